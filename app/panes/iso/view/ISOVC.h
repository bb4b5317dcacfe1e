#pragma once

#include "app/panes/iso/IsoDialog.h"

#include "app/panes/settingpane/Debounce.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"
#include "app/panes/shutteraperture/view/RangeDisplay.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <array>
#include <optional>

// The ISO sensitivity dialog ("ISOVC"): ISO sensitivity and, with automatic
// ISO, its upper limit, its upper limit with flash (or none) and its lower
// limit (the slowest shutter speed, or Auto), each a range stepper.
namespace solvane::iso {

class ISOVC : public settingpane::SettingDialogVC {
public:
    ISOVC(const std::string& nibName, settingpane::DialogContext context,
        settingpane::TimerSource& timers = settingpane::TimerSource::mainLoop(), QWidget* parent = nullptr);

    struct Group {
        QWidget* view = nullptr;
        // The first group's title is the dialog's own.
        platform::ui::Label* title = nullptr;
        shutteraperture::RangeDisplay range;
    };
    const Group& group(IsoGroup g) const { return groups_[static_cast<std::size_t>(g)]; }
    NSButton_Hover& checkBox() const { return *checkBox_; }
    NSButton_Hover& movieCheckBox() const { return *movieCheckBox_; }
    NSButton_Hover& noFlashCheckBox() const { return *noFlash_; }
    NSButton_Hover& lowerAutoButton() const { return *lowerAuto_; }
    NSButton_Hover& lowerManualButton() const { return *lowerManual_; }
    platform::ui::Label& movieTitle() const { return *movieTitle_; }
    // The first group with the automatic-ISO boxes below it.
    QWidget& firstBlock() const { return *firstBlock_; }
    platform::ui::ScrollView& scrollView() const { return *scrollView_; }
    const settingpane::Debounce& autoDebounce() const { return autoDebounce_; }

    void iSOAutoSensitivityAction();
    void noFlashAction();
    void lowerLimitAutoAction();
    void lowerLimitManualAction();

protected:
    void viewSetUp() override;
    void setupOperations() override;
    void refreshControls() override;
    // The refresh asks once more, after the check boxes, whether ISO can be set.
    void refreshAfterCheck() override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    // The value display, the check boxes, the titles and the arrows' looks;
    // `closesWhenNotSettable`: between the check boxes and the titles the
    // window closes when ISO cannot be set.
    void redraw(bool closesWhenNotSettable);
    Group& groupAt(IsoGroup g) { return groups_[static_cast<std::size_t>(g)]; }
    bool movie() const;
    bool canSet(std::int32_t setting) const;
    // `titleRowExtra`: a row under the group's title (its special choice).
    // Into `into` (null: the body).
    void addGroup(IsoGroup g, QWidget* titleRowExtra = nullptr, QVBoxLayout* into = nullptr);
    NSButton_Hover* addCheckBox(QLayout& layout, QWidget& parent, std::function<void()> action);
    void setIsoValueLabelText();
    void setISOAutoCheckBox();
    void setTitles();
    // The dialog at the arrangement's height; the body scrolls within it when
    // scrolling is on.
    void fitToHeight();
    void scrollToTop();
    void writeSetting(std::int32_t setting, std::int64_t value, camera::WriteMode mode = camera::WriteMode::userChange);
    // The same for a write after a pause, which may go after the dialog has closed.
    static void writeSetting(const settingpane::DialogWrites& w, std::int32_t setting, std::int64_t value,
        camera::WriteMode mode = camera::WriteMode::userChange);
    void writeChoice(std::int32_t setting, const LimitChoice& c);
    // The undo entry, the read-back and the redraw of a write that sends nothing.
    void writeNothing(std::int32_t setting);
    void sliderMoved(IsoGroup g, CameraIndex i);

    settingpane::TimerSource& timers_;
    std::array<Group, 4> groups_ {};
    NSButton_Hover* checkBox_ = nullptr;
    NSButton_Hover* movieCheckBox_ = nullptr;
    NSButton_Hover* noFlash_ = nullptr;
    NSButton_Hover* lowerAuto_ = nullptr;
    NSButton_Hover* lowerManual_ = nullptr;
    platform::ui::Label* movieTitle_ = nullptr;
    QWidget* firstBlock_ = nullptr;
    platform::ui::ScrollView* scrollView_ = nullptr;
    // The dialog's height for the arrangement shown (still mode's with
    // automatic ISO on until a camera gives another).
    int height_ = 720;
    std::optional<int> chrome_;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
    // The dialog's own border, drawn over the box's.
    platform::ui::View* border_ = nullptr;
    // Automatic ISO flips in the model at each click, each with its undo
    // entry, and reaches the camera once the clicks stop.
    settingpane::Debounce autoDebounce_;
};

std::unique_ptr<QWidget> makeIsoDialog(const std::string& nibName, settingpane::DialogContext context);

} // namespace solvane::iso
