#pragma once

#include "app/panes/movie/MovieSettings.h"
#include "app/panes/settingpane/view/PopUpRowView.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"

#include <array>

// The movie settings dialog, opened by the connection pane's format button in
// movie mode: four rows, each a title over a framed pop-up with the current
// value named beside it. A row the camera does not let be set is dimmed and
// its pop-up disappears; a choice writes the row's setting. It has no
// transfer check box: that box belongs to photo mode, where this dialog is
// never open.
namespace solvane::settingpane {

class VideoSettingVC : public SettingDialogVC {
public:
    VideoSettingVC(const std::string& nibName, DialogContext context, QWidget* parent = nullptr);

    platform::ui::Label& rowTitleLabel(MovieRow row) const { return *rows_[index(row)].title; }
    platform::ui::View& rowBgView(MovieRow row) const { return *rows_[index(row)].background; }
    platform::ui::PopUpButton& popUpButton(MovieRow row) const { return rows_[index(row)].background->row().popUp(); }
    platform::ui::Label& popUpLabel(MovieRow row) const { return rows_[index(row)].background->row().label(); }
    // The alpha last set on a row's background and pop-up.
    double backgroundAlpha(MovieRow row) const { return rows_[index(row)].backgroundAlpha; }
    double popUpAlpha(MovieRow row) const { return rows_[index(row)].popUpAlpha; }

    // A choice of `index` in the pop-up tagged `tag`.
    void popUpAction(std::int64_t tag, std::int32_t index);
    void cancelPopUpButtonTracking();

protected:
    void viewSetUp() override;
    void setupOperations() override;
    // setUpWindowUI: every pop-up refilled from the model, then the enable rules.
    void refreshControls() override;
    void hideEvent(QHideEvent* e) override;
    // An undo or redo only tells everyone, this dialog's refresh included.
    void undoHandler(const platform::Notification& n) override;

private:
    struct Row {
        platform::ui::Label* title = nullptr;
        FramedPopUpRow* background = nullptr;
        double backgroundAlpha = 1;
        double popUpAlpha = 1;
    };
    static std::size_t index(MovieRow row) { return static_cast<std::size_t>(row); }
    void fillRows();
    void setUPControlsEnable();

    std::array<Row, 4> rows_ {};
};

std::unique_ptr<SettingDialogVC> makeVideoSettingDialog(
    const FrameParameters& frame, const std::string& nibName, DialogContext context);

} // namespace solvane::settingpane
