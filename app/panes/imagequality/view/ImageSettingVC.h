#pragma once

#include "app/panes/imagequality/ImageQuality.h"

#include "app/panes/settingpane/view/PopUpRowView.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"

#include "platform/ui/View.h"

#include <array>
#include <functional>
#include <optional>
#include <memory>

// The image-quality dialog ("ImageSettingVC"): image quality, RAW compression
// and bit depth, slot-2 recording method, image area and colour space as
// pop-ups, the RAW, JPEG and slot-2 image sizes as radio rows, and the
// JPEG-only transfer of a RAW+JPEG shot. Each choice is written on the
// camera's one road.
namespace imagequality {

class ImageSettingVC : public solvane::settingpane::SettingDialogVC {
public:
    ImageSettingVC(const std::string& nibName, solvane::settingpane::DialogContext context,
        solvane::utilities::AppState& app, std::function<void()> saveRestore, QWidget* parent = nullptr);

    // By tag (100 to 105).
    solvane::settingpane::PopUpRowView& popUp(std::int32_t tag) const;
    // Large, medium, small.
    enum class SizeKind { raw, jpeg, slot2 };
    NSButton_Hover& sizeButton(SizeKind kind, std::size_t largeMediumSmall) const;
    NSButton_Hover& transferCheckBox() const { return *transfer_; }

    void rawJpegTransferButtonAction();
    // A radio button's own click: its state kept as on or off, its image redrawn; nothing is written.
    void expourseRadioButtonAction(NSButton_Hover& sender);

protected:
    void viewSetUp() override;
    void refreshControls() override;
    bool closesOnRefreshNow() const override;
    // An open menu closes without a choice when the dialog goes.
    void hideEvent(QHideEvent* e) override;

private:
    struct SizeButtons {
        std::int32_t setting = 0;
        std::array<NSButton_Hover*, 3> buttons {};
        SizeRow shown;
    };
    void setUpWindowUI();
    void setUPControlsEnable();
    void setUIWidthLayoutConstraint();
    void showSizeRow(SizeButtons& row, const SizeRow& look);
    // The image for its state; marked as a radio.
    void setRadioButtonImage(NSButton_Hover& sender);
    void sizePressed(SizeButtons& row, std::size_t i);
    void setPCTransfetCheckBox();
    bool allowed(std::int32_t setting) const;
    SizeRow sizeLook(SizeKind kind) const;

    solvane::utilities::AppState& app_;
    std::function<void()> saveRestore_;
    // The JPEG-only choice of the clicks the camera has not answered yet, as
    // the record will hold it: the box shows it, the next click goes on from it.
    std::optional<bool> pendingRaw_;
    int transfersOnWay_ = 0;
    std::array<solvane::settingpane::PopUpRowView*, 6> popUps_ {};
    std::array<SizeButtons, 3> sizes_ {};
    NSButton_Hover* transfer_ = nullptr;
    // The separator lines: above the RAW rows, above the JPEG rows, above the check box.
    struct Lines {
        platform::ui::View* left = nullptr;
        platform::ui::View* right = nullptr;
        platform::ui::View* jpgLeft = nullptr;
        platform::ui::View* jpgRight = nullptr;
        platform::ui::View* bottom = nullptr;
    } lines_;
};

std::unique_ptr<QWidget> makeImageSettingDialog(const std::string& nibName,
    solvane::settingpane::DialogContext context, solvane::utilities::AppState& app, std::function<void()> saveRestore);

} // namespace imagequality
