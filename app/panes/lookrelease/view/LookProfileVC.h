#pragma once

#include "app/panes/lookrelease/LookProfile.h"
#include "app/panes/settingpane/view/RadioRowListView.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"

#include "platform/ui/PopUpButton.h"
#include "platform/ui/View.h"

#include <functional>

// The look-profile dialog: a group drop-down over radio rows of the
// camera's look profiles (the HLG ones while the HLG tone mode is used), and
// a button that writes back the profile current when the dialog opened.
namespace solvane::settingpane {

// What the dialog asks of the application. Every member is required: the
// program's wiring implements them all, a test's fake says what each does.
class LookProfileHost {
public:
    virtual ~LookProfileHost() = default;
    // The HLG tone mode is in use (asked afresh each time).
    virtual bool hlgMode() = 0;
    // The capability sync's group of the camera's current profile, into the model.
    virtual void setDefaultDropdown() = 0;
    // The user picked a group: kept while the camera's profile stays.
    virtual void groupChosen() = 0;
    // A label's title.
    virtual std::string titleOf(std::string_view label) = 0;
};

class LookProfileVC : public SettingDialogVC {
public:
    LookProfileVC(const std::string& nibName, DialogContext context, std::shared_ptr<LookProfileHost> host,
        QWidget* parent = nullptr);

    RadioRowListView& lookProfileTableView() const { return *list_; }
    platform::ui::ScrollView& tableScrollView() const { return *tableScroll_; }
    platform::ui::PopUpButton& dropDownPopUp() const { return *dropDown_; }
    NSButton_Hover& revertChangeButton() const { return *revert_; }
    platform::ui::Label& typeTitleLabel() const { return *typeTitle_; }
    platform::ui::Label& dropDownPopUpLabel() const { return *dropDownLabel_; }
    platform::ui::View& dropDownView() const { return *dropDownView_; }
    NSButton_Hover& captureCameraButton() const { return *captureCamera_; }
    QWidget& stackView() const { return box(); }
    std::int32_t dropDwonSlectedIndexPath() const { return group_; }
    std::int32_t defaultValueIndex() const { return defaultValueIndex_; }

    void button_Action(CameraIndex row);
    void revertToBefore();
    void popUpAction(int tag);

protected:
    bool closesOnRefreshNow() const override;
    void viewSetUp() override;
    void setupOperations() override;
    void refreshControls() override;
    // The menu's undo has written and re-read: the dialog only tells everyone.
    void undoHandler(const platform::Notification& n) override;

private:
    bool hlg() const { return host_->hlgMode(); }
    const bridge::TitleList* activeList() const;
    std::int32_t activeIndex() const;
    void setUpDeafultValues();
    void showRows();
    void setUIWidthLayoutConstraint();
    void write(std::int32_t index, bool revert);

    std::shared_ptr<LookProfileHost> host_;
    std::int32_t group_ = 0;
    std::int32_t defaultValueIndex_ = -1;
    platform::ui::Label* typeTitle_ = nullptr;
    platform::ui::PopUpButton* dropDown_ = nullptr;
    platform::ui::View* dropDownView_ = nullptr;
    platform::ui::Label* dropDownLabel_ = nullptr;
    NSButton_Hover* captureCamera_ = nullptr;
    double stackWidth_ = 0;
    NSButton_Hover* revert_ = nullptr;
    RadioRowListView* list_ = nullptr;
    platform::ui::ScrollView* tableScroll_ = nullptr;
};

std::unique_ptr<SettingDialogVC> makeLookProfileDialog(
    const std::string& nibName, DialogContext context, std::shared_ptr<LookProfileHost> host);

} // namespace solvane::settingpane
