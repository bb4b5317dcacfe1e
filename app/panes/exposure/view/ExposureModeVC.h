#pragma once

#include "app/panes/exposure/ExposureMode.h"
#include "app/panes/settingpane/view/ListGridDialogVC.h"

// The exposure-mode dialog: the camera's modes as icon cells with the
// current mode named under the title. A click only arms the write for the
// main loop's next pass, so a burst of clicks writes the last one once; the
// grid is disabled until the camera has answered.
namespace solvane::settingpane {

class ExposureModeVC : public ListGridDialogVC {
public:
    ExposureModeVC(const std::string& nibName, DialogContext context, QWidget* parent = nullptr);

    platform::ui::Label& exposerModeSubTitle() const { return currentNameLabel(); }
    // True from the armed write's start until the camera's answer is shown.
    bool exposureModeCalled() const { return writing_; }

protected:
    void viewSetUp() override;
    void writeCell(ListPosition cell) override;
    void refreshControls() override;
    bool reloadsAtRefresh(bool markMoved) const override;

private:
    // A click as it was made: the cell, the camera's mode before it (0
    // without a camera) and its usage event (none without the mode's name).
    struct Click {
        ListPosition cell {};
        std::int32_t before = 0;
        std::optional<std::int32_t> usage {};
    };
    Click clickAt(ListPosition cell) const;
    void exposureModetimerAction(std::uint64_t armed);
    // A click whose write a later click replaced, or that found no camera
    // when its write was due: its undo entry and its count, on the road in
    // its turn, with nothing written.
    void keepClick(const Click& click);
    // `markPending`: the mark goes to the mode being written (the click's pass).
    void showWriting(bool markPending);

    std::uint64_t armed_ = 0;
    Click pending_ {};
    // A click waits for the armed write.
    bool clickPending_ = false;
    bool writing_ = false;
};

std::unique_ptr<SettingDialogVC> makeExposureModeDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
