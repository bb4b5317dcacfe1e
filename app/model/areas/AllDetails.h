#pragma once

// Every area of the camera model, for the code that walks all its fields;
// any other file includes only the areas it reads.
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

namespace solvane::bridge {

// Calls visit(name, field) for every field of the model but its identity,
// area by area, in table order.
template <class Model, class Visit> void forEachField(Model& model, Visit&& visit)
{
#define DEVICE_DETAILS_AREA(type, accessor) type::eachField(model.accessor(), visit);
#include "app/model/areas/Areas.def"
}

} // namespace solvane::bridge
