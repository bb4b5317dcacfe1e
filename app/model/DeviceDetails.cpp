/*
 * Turns the area tables into code: the holder behind each area of a model, and one function per
 * field that finds it in a given model. A reach goes through the area's accessor and returns the
 * field by reference without an owner check; that runs when the field is assigned.
 */
#include "app/model/DeviceDetails.h"

#include "app/model/areas/AllDetails.h"

namespace solvane::bridge {

// Allocates at once. The declared copy members leave no implicit move, so moving a model copies
// its areas and area_ is never null.
template <class Area>
AreaOf<Area>::AreaOf()
    : area_(std::make_unique<Area>())
{
}

// Built with the fields' copy constructors, which skip the owner check that assignment makes.
template <class Area>
AreaOf<Area>::AreaOf(const AreaOf& other)
    : area_(std::make_unique<Area>(*other.area_))
{
}

// Field by field, so that the owner check sees the write.
template <class Area> AreaOf<Area>& AreaOf<Area>::operator=(const AreaOf& other)
{
    *area_ = *other.area_;
    // The area object itself stays in place, so references to its fields remain valid after the
    // assignment.
    return *this;
}

// Defined where Area is complete, as unique_ptr needs to delete it.
template <class Area> AreaOf<Area>::~AreaOf() = default;

// Emits the members for each listed area; other files see only their declarations and link against
// these.
#define DEVICE_DETAILS_AREA(type, accessor) template class AreaOf<type>;
#include "app/model/areas/Areas.def"

// The reaches of every field (AreaReaches.inc), area by area.
#define DEVICE_DETAILS_FIELD(type, name)                                                                               \
    OwnedField<type>& fields::name(DeviceDetails& model)                                                               \
    {                                                                                                                  \
        return model.DEVICE_DETAILS_REACH_AREA().name;                                                                 \
    }
// Expanded only where a field is generated, so it must be set before the include:
// isoSettingCurrentIndex becomes a function returning model.exposure().isoSettingCurrentIndex.
#define DEVICE_DETAILS_REACH_AREA exposure
#define DEVICE_DETAILS_TABLE "app/model/areas/ExposureDetails.def"
#include "app/model/areas/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
// All reaches share the namespace fields, so a field name must be unique across the tables, or one
// function is defined twice.
#define DEVICE_DETAILS_REACH_AREA colour
#define DEVICE_DETAILS_TABLE "app/model/areas/ColourDetails.def"
#include "app/model/areas/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA focus
#define DEVICE_DETAILS_TABLE "app/model/areas/FocusDetails.def"
#include "app/model/areas/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA image
#define DEVICE_DETAILS_TABLE "app/model/areas/ImageDetails.def"
#include "app/model/areas/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA release
#define DEVICE_DETAILS_TABLE "app/model/areas/ReleaseDetails.def"
#include "app/model/areas/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA interval
#define DEVICE_DETAILS_TABLE "app/model/areas/IntervalDetails.def"
#include "app/model/areas/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA bracketing
#define DEVICE_DETAILS_TABLE "app/model/areas/BracketingDetails.def"
#include "app/model/areas/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA specialShooting
#define DEVICE_DETAILS_TABLE "app/model/areas/SpecialShootingDetails.def"
#include "app/model/areas/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA pixelShift
#define DEVICE_DETAILS_TABLE "app/model/areas/PixelShiftDetails.def"
#include "app/model/areas/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#define DEVICE_DETAILS_REACH_AREA movie
#define DEVICE_DETAILS_TABLE "app/model/areas/MovieDetails.def"
#include "app/model/areas/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
// A new area needs such a block besides its row in Areas.def, or its reaches have no definition.
#define DEVICE_DETAILS_REACH_AREA liveView
#define DEVICE_DETAILS_TABLE "app/model/areas/LiveViewDetails.def"
#include "app/model/areas/EachField.inc"
#undef DEVICE_DETAILS_TABLE
#undef DEVICE_DETAILS_REACH_AREA
#undef DEVICE_DETAILS_FIELD

} // namespace solvane::bridge
