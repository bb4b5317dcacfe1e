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

// The arrows' cell look: the normal background, the hover colour over it,
// then the pressed look below.
void arrowButtonHoverSetting(settingpane::RangeStepperView& stepper, bool view150);
// Every refresh: the pressed images at the display size, each arrow off.
void arrowButtonPressedSetting(settingpane::RangeStepperView& stepper, bool view150);

// A text label in the dialogs' title colour at `points` (scaled).
platform::ui::Label* dialogLabel(QWidget& parent, double scale, double points);

} // namespace solvane::shutteraperture
