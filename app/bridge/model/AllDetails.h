#pragma once

// Every area of the camera model, for the code that walks all its fields;
// any other file includes only the areas it reads.
#include "BracketingDetails.h"
#include "ColourDetails.h"
#include "ExposureDetails.h"
#include "FocusDetails.h"
#include "ImageDetails.h"
#include "IntervalDetails.h"
#include "LiveViewDetails.h"
#include "MovieDetails.h"
#include "PixelShiftDetails.h"
#include "ReleaseDetails.h"
#include "SpecialShootingDetails.h"

namespace solvane::bridge {

// Calls visit(name, field) for every field of the model but its identity,
// area by area, in table order.
template <class Model, class Visit> void forEachField(Model& model, Visit&& visit)
{
#define DEVICE_DETAILS_AREA(type, accessor) type::eachField(model.accessor(), visit);
#include "Areas.def"
}

} // namespace solvane::bridge
