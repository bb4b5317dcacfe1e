#pragma once

#include "ExposureDialogs.h"
#include "SelectionGridView.h"
#include "SettingDialogVC.h"

// The metering-mode dialog: the current mode's name over a grid of the
// camera's modes, in its order. A click writes the clicked mode's index.
namespace solvane::settingpane {

class MeteringModeVC : public SettingDialogVC {
public:
    MeteringModeVC(const std::string& nibName, DialogContext context, QWidget* parent = nullptr);

    SelectionGridView& grid() const { return *grid_; }
    platform::ui::Label& meteringModeTitleLabel() const { return *modeTitle_; }
    // The grid position shown as selected; none: nothing selected.
    std::optional<ListPosition> selected() const { return selected_; }

    void meteringModeButtonAction(ListPosition cell);

protected:
    void viewSetUp() override;
    void setupOperations() override;
    // Also the undo's refresh: the menu has re-read the model by then, so
    // the entry's value is the model's current index.
    void refreshControls() override;

private:
    void showGrid();
    std::int32_t listCount() const;

    SelectionGridView* grid_ = nullptr;
    platform::ui::Label* modeTitle_ = nullptr;
    std::optional<ListPosition> selected_;
};

std::unique_ptr<SettingDialogVC> makeMeteringModeDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
