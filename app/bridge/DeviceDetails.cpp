#include "DeviceDetails.h"

#include "model/AllDetails.h"

namespace solvane::bridge {

template <class Area>
AreaOf<Area>::AreaOf()
    : area_(std::make_unique<Area>())
{
}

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

template <class Area> AreaOf<Area>::~AreaOf() = default;

#define DEVICE_DETAILS_AREA(type, accessor) template class AreaOf<type>;
#include "model/Areas.def"

// The reaches of every field (AreaReaches.inc), area by area.
#define DEVICE_DETAILS_FIELD(type, name)                                                                               \
    OwnedField<type>& fields::name(DeviceDetails& model)                                                               \
    {                                                                                                                  \
        return model.DEVICE_DETAILS_REACH_AREA().name;                                                                 \
    }
#define DEVICE_DETAILS_REACH_AREA exposure
#define DEVICE_DETAILS_TABLE "model/ExposureDetails.def"
#include "model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA colour
#define DEVICE_DETAILS_TABLE "model/ColourDetails.def"
#include "model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA focus
#define DEVICE_DETAILS_TABLE "model/FocusDetails.def"
#include "model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA image
#define DEVICE_DETAILS_TABLE "model/ImageDetails.def"
#include "model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA release
#define DEVICE_DETAILS_TABLE "model/ReleaseDetails.def"
#include "model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA interval
#define DEVICE_DETAILS_TABLE "model/IntervalDetails.def"
#include "model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA bracketing
#define DEVICE_DETAILS_TABLE "model/BracketingDetails.def"
#include "model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA specialShooting
#define DEVICE_DETAILS_TABLE "model/SpecialShootingDetails.def"
#include "model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA pixelShift
#define DEVICE_DETAILS_TABLE "model/PixelShiftDetails.def"
#include "model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA movie
#define DEVICE_DETAILS_TABLE "model/MovieDetails.def"
#include "model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA liveView
#define DEVICE_DETAILS_TABLE "model/LiveViewDetails.def"
#include "model/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#undef DEVICE_DETAILS_FIELD

} // namespace solvane::bridge
