#pragma once
// Where the interval timer keeps its values: the connected camera's
// DeviceDetails (read by the shutter pane's interval release), the interval
// in seconds on the application, and the restore record when the dialog goes.
#include "app/panes/interval/IntervalCounters.h"
#include "app/utilities/AppState.h"

namespace interval {

// The counters the dialog shows; without a camera the fixed starting values.
IntervalTime intervalOf(const solvane::utilities::AppState& app);
std::int32_t shotsOf(const solvane::utilities::AppState& app);

// The interval into the camera's counters (when one is connected) and, in
// any case, the release's interval in seconds.
void storeInterval(solvane::utilities::AppState& app, const IntervalTime& t);
void storeShots(solvane::utilities::AppState& app, std::int32_t shots);

// The seven interval fields into the restore record; false when there is no
// record (nothing is then created or saved).
bool copyToRestore(solvane::utilities::AppState& app);

} // namespace interval
