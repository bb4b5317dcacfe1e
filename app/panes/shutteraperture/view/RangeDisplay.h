#pragma once

#include "app/bridge/DeviceDetailsTypes.h"
#include "app/panes/settingpane/view/RangeStepperView.h"

#include "platform/ui/Controls.h"

#include <QVBoxLayout>

#include <cstdint>
#include <optional>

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

// A slider burst: each move stores its index in the model at once (the
// label and arrows follow it), and the one write after the debounce
// restores, on undo, the index before the burst's first move.
class SliderBurst {
public:
    void moved(bridge::OwnedField<std::int32_t>& modelIndex, std::int32_t to)
    {
        if (!start_)
            start_ = modelIndex;
        modelIndex = to;
    }
    std::optional<std::int32_t> take()
    {
        const auto s = start_;
        start_.reset();
        return s;
    }

private:
    std::optional<std::int32_t> start_;
};

} // namespace solvane::shutteraperture
