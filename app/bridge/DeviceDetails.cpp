/*
 * Gives each area of the camera model its owning holder and defines the functions that reach a
 * single field from a whole DeviceDetails. AreaOf keeps its Area behind a unique_ptr, so copying a
 * holder copies the area's fields rather than sharing the object. The area list and the per-area
 * field tables are included repeatedly under changing macros, and each inclusion generates one set
 * of definitions.
 */
#include "app/bridge/DeviceDetails.h"

#include "app/bridge/model/AllDetails.h"

namespace solvane::bridge {

template <class Area>
AreaOf<Area>::AreaOf()
    : area_(std::make_unique<Area>())
{
}

// The new holder gets an Area of its own, so a later assignment to a field of one model leaves the
// other's field as it was. Lists and strings inside the area are shared pointers.
template <class Area>
AreaOf<Area>::AreaOf(const AreaOf& other)
    : area_(std::make_unique<Area>(*other.area_))
{
}

// Field by field, so that the owner check sees the write.
template <class Area> AreaOf<Area>& AreaOf<Area>::operator=(const AreaOf& other)
{
    *area_ = *other.area_;
    return *this;
}

// Defaulted here, where AllDetails.h has been included, because unique_ptr must see the complete
// Area to delete it.
template <class Area> AreaOf<Area>::~AreaOf() = default;

// The member templates are defined in this source file, so the explicit instantiations are what
// other files link against.
#define DEVICE_DETAILS_AREA(type, accessor) template class AreaOf<type>;
#include "app/bridge/model/Areas.def"

// The reaches of every field (AreaReaches.inc), area by area.
#define DEVICE_DETAILS_FIELD(type, name)                                                                               \
    OwnedField<type>& fields::name(DeviceDetails& model)                                                               \
    {                                                                                                                  \
        return model.DEVICE_DETAILS_REACH_AREA().name;                                                                 \
    }
// The area macro is expanded where a field is generated, not where DEVICE_DETAILS_FIELD is
// defined. With exposure set, a field isBulbFound gets a body returning
// model.exposure().isBulbFound. Both macros are undefined after each block so the next can set its
// own.
#define DEVICE_DETAILS_REACH_AREA exposure
#define DEVICE_DETAILS_TABLE "app/bridge/model/ExposureDetails.def"
#include "app/bridge/model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA colour
#define DEVICE_DETAILS_TABLE "app/bridge/model/ColourDetails.def"
#include "app/bridge/model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA focus
#define DEVICE_DETAILS_TABLE "app/bridge/model/FocusDetails.def"
#include "app/bridge/model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA image
#define DEVICE_DETAILS_TABLE "app/bridge/model/ImageDetails.def"
#include "app/bridge/model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA release
#define DEVICE_DETAILS_TABLE "app/bridge/model/ReleaseDetails.def"
#include "app/bridge/model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA interval
#define DEVICE_DETAILS_TABLE "app/bridge/model/IntervalDetails.def"
#include "app/bridge/model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA bracketing
#define DEVICE_DETAILS_TABLE "app/bridge/model/BracketingDetails.def"
#include "app/bridge/model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA specialShooting
#define DEVICE_DETAILS_TABLE "app/bridge/model/SpecialShootingDetails.def"
#include "app/bridge/model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA pixelShift
#define DEVICE_DETAILS_TABLE "app/bridge/model/PixelShiftDetails.def"
#include "app/bridge/model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA movie
#define DEVICE_DETAILS_TABLE "app/bridge/model/MovieDetails.def"
#include "app/bridge/model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA liveView
#define DEVICE_DETAILS_TABLE "app/bridge/model/LiveViewDetails.def"
#include "app/bridge/model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#undef DEVICE_DETAILS_FIELD

} // namespace solvane::bridge
