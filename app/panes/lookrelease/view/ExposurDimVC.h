#pragma once

#include "app/panes/exposure/view/ExposureAdjVC.h"
#include "app/panes/lookrelease/FlashComp.h"

// The flash compensation dialog: the compensation dialog over the flash's
// range record.
namespace solvane::settingpane {

class ExposurDimVC : public ExposureAdjVC {
public:
    ExposurDimVC(const std::string& nibName, DialogContext context, TimerSource& timers = TimerSource::mainLoop(),
        QWidget* parent = nullptr)
        : ExposureAdjVC(flashCompDialog(), nibName, std::move(context), timers, parent)
    {
    }

protected:
    // The flash's pointer steps leave no line.
    std::string_view pointerStepLine() const override { return {}; }
};

std::unique_ptr<SettingDialogVC> makeFlashCompDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
