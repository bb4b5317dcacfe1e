#pragma once

#include "app/settingsfile/apply/ApplyPort.h"

#include "app/bridge/ExternalPrograms.h"

// Applies the older application's settings, as the bridge's importer read
// them, to the connected camera: the steps of OlderSteps.def in their order,
// each code turned into a value the camera offers now (mostly the position
// of a title in the camera's current list) and checked before it is written;
// a code that selects nothing gives the camera its present value back, and so
// does a title the camera lacks where the step falls back; elsewhere such a
// title leaves the setting unwritten. The PC-mode lock is taken and given back as for a
// camera-settings file; the caller blocked the controls.
namespace solvane::settingsfile {

enum class OlderOutcome { applied, otherCamera };

OlderOutcome applyOlderState(const bridge::ImportedSettings& settings, ApplyPort& port);

// The title a code selects in a title table, in the given mode; empty when none.
std::string olderTitle(std::string_view table, bool movie, std::int64_t code);

// The order table's rows as the pass reads them: step, setting, shape name.
struct OlderStepShape {
    int step;
    std::int32_t setting;
    std::string_view shape;
};
std::vector<OlderStepShape> olderStepShapes();

} // namespace solvane::settingsfile
