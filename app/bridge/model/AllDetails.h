#pragma once

// Every area of the camera model, for the code that walks all its fields;
// any other file includes only the areas it reads.
#include "app/bridge/model/BracketingDetails.h"
#include "app/bridge/model/ColourDetails.h"
#include "app/bridge/model/ExposureDetails.h"
#include "app/bridge/model/FocusDetails.h"
#include "app/bridge/model/ImageDetails.h"
#include "app/bridge/model/IntervalDetails.h"
#include "app/bridge/model/LiveViewDetails.h"
#include "app/bridge/model/MovieDetails.h"
#include "app/bridge/model/PixelShiftDetails.h"
#include "app/bridge/model/ReleaseDetails.h"
#include "app/bridge/model/SpecialShootingDetails.h"

namespace solvane::bridge {

// Calls visit(name, field) for every field of the model but its identity,
// area by area, in table order.
template <class Model, class Visit> void forEachField(Model& model, Visit&& visit)
{
#define DEVICE_DETAILS_AREA(type, accessor) type::eachField(model.accessor(), visit);
#include "app/bridge/model/Areas.def"
}

} // namespace solvane::bridge
