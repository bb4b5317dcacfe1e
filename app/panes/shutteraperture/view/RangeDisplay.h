#pragma once

#include "app/panes/settingpane/view/RangeStepperView.h"

#include "platform/ui/Controls.h"

#include <QVBoxLayout>


// What the shutter-speed and aperture dialogs both show: the value, the
// range stepper, and the list's two ends under it.
namespace solvane::shutteraperture {

struct RangeDisplay {
    platform::ui::Label* value = nullptr;
    settingpane::RangeStepperView* stepper = nullptr;
    platform::ui::Label* minimum = nullptr;
    platform::ui::Label* maximum = nullptr;
};
RangeDisplay addRangeDisplay(
    QWidget& box, QVBoxLayout& layout, double scale, settingpane::TimerSource& timers);

// A text label in the dialogs' title colour at `points` (scaled).
platform::ui::Label* dialogLabel(QWidget& parent, double scale, double points);

} // namespace solvane::shutteraperture
