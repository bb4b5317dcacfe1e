/*
 * Builds the movie-sound dialog's controls and keeps them in step with the camera, leaving the
 * decisions to the functions of MovieSound. viewSetUp() must have run before any refresh, because
 * the refresh methods use the buttons, labels and meter it creates. A refresh reads the model and
 * sets selection, titles, manual value and arrows, then the meter. Presses go the other way: the
 * button's tag or the arrow's target index is handed to writeValue() with the row of its setting.
 * The level meter has a second trigger, a live-view notification observed while the dialog is
 * shown.
 */
#include "app/panes/audio/view/RecordingSettingVC.h"

#include "app/model/SettingNumbers.h"
#include "app/panes/settingpane/RadioRowList.h"
#include "app/panes/shutteraperture/view/RangeDisplay.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>

namespace audio {

namespace s = solvane::bridge::setting;
using solvane::settingpane::StepperArrow;
using solvane::settingpane::radioImage;
using solvane::settingpane::sizedImage;

namespace {

// The opacity of a choice or arrow that cannot be used; 1.0 restores it.
constexpr double kDimmed = 0.4;
// In the order of StepperArrow: left, left double, right, right double.
constexpr const char* kArrowImages[] = {"Icon_Left_Arrow", "Icon_DoubleLeft_Arrow", "Icon_Right_Arrow",
    "Icon_DoubleRight_Arrow"};
// Shown left double, left, right, right double.
constexpr StepperArrow kArrowOrder[] = {
    StepperArrow::leftDouble, StepperArrow::left, StepperArrow::right, StepperArrow::rightDouble};

} // namespace

void NamedImageView::setImageName(std::string name)
{
    name_ = std::move(name);
    update();
}

// An empty name draws nothing, which is the state before the first setImageName().
void NamedImageView::drawRect(platform::ui::Painter& p)
{
    if (!name_.empty())
        p.drawImage(name_, bounds());
}

// No control exists yet after construction. `liveViewDisplayed` must hold a callable, since the
// meter update calls it without testing it.
RecordingSettingVC::RecordingSettingVC(const std::string& nibName, solvane::settingpane::DialogContext context,
    std::function<bool()> liveViewDisplayed, QWidget* parent)
    : SettingDialogVC(recordingSettingDialog(), nibName, std::move(context), parent)
    , liveViewDisplayed_(std::move(liveViewDisplayed))
{
}

// Both indices are checked: group 0 has a button 2, but asking group 1 for it throws
// std::out_of_range, as does any call before viewSetUp().
NSButton_Hover& RecordingSettingVC::choiceButton(std::size_t group, std::size_t button) const
{
    return *choices_.at(group).at(button);
}

// The enum value is the array index. The entries are null until viewSetUp() has filled them, so
// this must not be called earlier.
NSButton_Hover& RecordingSettingVC::arrow(StepperArrow a) const
{
    return *arrows_[static_cast<std::size_t>(a)];
}

// Meant to run once for a dialog: the button lists are appended to, so a second run would put the
// new buttons behind the old ones and the group indices would no longer fit.
void RecordingSettingVC::viewSetUp()
{
    const double sc = scale();
    auto label = [this, sc](const std::string& text) {
        platform::ui::Label* l = solvane::shutteraperture::dialogLabel(box(), sc, 13);
        l->setText(text);
        return l;
    };
    // One grid line per group: the heading in column 0, its buttons stacked in column 1.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(px(12));
    grid->setVerticalSpacing(px(8));
    const auto groups = choiceGroups();
    int line = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        grid->addWidget(label(context().text(groups[g].headingKey)), line, 0, Qt::AlignTop);
        auto* column = new QVBoxLayout;
        column->setSpacing(px(4));
        // Exactly one list is added per group, which keeps choices_[g] matched to
        // choiceGroups()[g] in the refresh methods.
        choices_.emplace_back();
        for (std::size_t b = 0; b < groups[g].count; ++b) {
            auto* button = new NSButton_Hover(&box());
            button->behaviour().isCheckBox_RadioButton = true;
            button->setImagePosition(platform::ui::Button::ImagePosition::imageLeft);
            // The tag is both the value a press writes and the value the refresh compares with the
            // camera's.
            button->setTag(groups[g].buttons[b].tag);
            // The group index is captured by value because the loop variable is gone when the
            // press comes; the tag is read from the pressed button.
            button->setAction([this, g](platform::ui::Button& pressed) {
                choicePressed(g, static_cast<std::int32_t>(pressed.tag()));
            });
            choices_.back().push_back(button);
            column->addWidget(button, 0, Qt::AlignLeft);
        }
        // The manual value sits under the sensitivity's choices.
        if (groups[g].setting == s::MovieRecMicrophone) {
            // The arrows and the value are children of this one widget, so hiding it when the
            // sensitivity is off takes them all away together.
            recordingView_ = new QWidget(&box());
            auto* row = new QHBoxLayout(recordingView_);
            row->setContentsMargins(px(24), 0, 0, 0);
            row->setSpacing(px(4));
            // The loop follows the order shown, while images and arrows_ are indexed by the enum.
            // The first pass handles leftDouble, which is index 1, and so picks
            // "Icon_DoubleLeft_Arrow" and fills arrows_[1].
            for (StepperArrow a : kArrowOrder) {
                auto* b = new NSButton_Hover(recordingView_);
                b->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
                b->setImage(sizedImage(kArrowImages[static_cast<int>(a)], isView150()));
                b->behaviour().ishoverBackOriginalColor = true;
                b->behaviour().isbuttonPressImageRequired = true;
                b->behaviour().pressedBackgroundImage
                    = sizedImage(std::string(kArrowImages[static_cast<int>(a)]) + "-Pressed", isView150());
                b->setBackgroundColor(Palette::buttonNormalColor());
                b->setCornerRadius(2);
                b->setFixedSize(px(28), px(28));
                b->setAction([this, a](platform::ui::Button& pressed) {
                    // Clears the on state before the write, so an arrow acts once per press and
                    // does not stay lit like a choice.
                    pressed.setOn(false);
                    arrowPressed(a);
                });
                arrows_[static_cast<std::size_t>(a)] = b;
                // The value goes in just before the right arrow, which leaves two arrows on each
                // side of it.
                if (a == StepperArrow::right) {
                    value_ = label("-");
                    value_->setAlignment(Qt::AlignCenter);
                    // Texts narrower than this do not shift the arrows when the value changes.
                    value_->setMinimumWidth(px(48));
                    row->addWidget(value_);
                }
                row->addWidget(b);
            }
            row->addStretch(1);
            column->addWidget(recordingView_);
        }
        grid->addLayout(column, line, 1);
        ++line;
    }
    contentLayout().addLayout(grid);

    // The meter with its channel marks and the decibel scale.
    auto* meterRow = new QHBoxLayout;
    auto* channels = new QVBoxLayout;
    left_ = new NamedImageView(&box());
    right_ = new NamedImageView(&box());
    for (NamedImageView* c : {left_, right_}) {
        c->setFixedSize(px(16), px(16));
        // Starts with the same image updateAudioMeterUI() sets while the live view is not
        // displayed.
        c->setImageName("audioMic0");
        channels->addWidget(c);
    }
    meterRow->addLayout(channels);
    auto* meterColumn = new QVBoxLayout;
    meter_ = new LVMicLevelView(&box());
    meter_->isMic150 = isView150();
    meter_->zeroVolumeImage = isView150() ? "LevelIndicator_0ZQ_150" : "LevelIndicator_0ZQ";
    meter_->fullVolumeImage = isView150() ? "LevelIndicator_FullZQ_150" : "LevelIndicator_FullZQ";
    // The meter's artwork and segment geometry are drawn for these sizes.
    meter_->setFixedSize(isView150() ? QSize(350, 60) : QSize(232, 40));
    meterColumn->addWidget(meter_);
    auto* scaleRow = new QHBoxLayout;
    // Only the numbers are underlined, thick, as on the camera's own scale.
    using platform::ui::Underline;
    // Each mark is a list of runs so that "-dB " and "40" can differ in underlining within one
    // label. The count must equal the size of scale_.
    const std::array<std::vector<platform::ui::TextRun>, 3> marks {{
        {{"-dB ", Underline::none}, {"40", Underline::thick}},
        {{"12", Underline::thick}},
        {{"0", Underline::thick}},
    }};
    for (std::size_t i = 0; i < marks.size(); ++i) {
        auto* l = new platform::ui::RunLabel(&box());
        l->setPointSize(13 * sc);
        l->setRuns(marks[i]);
        l->setTextColor(platform::ui::toQColor(Palette::textColor194()));
        scale_[i] = l;
        scaleRow->addWidget(l);
        // The stretch follows every mark, the last included, so "0" stands short of the row's
        // right end.
        scaleRow->addStretch(1);
    }
    meterColumn->addLayout(scaleRow);
    meterRow->addLayout(meterColumn);
    meterRow->addStretch(1);
    contentLayout().addLayout(meterRow);
}

// Asks for the sensitivity's permission, not that of the other settings: losing one of those only
// dims its group.
bool RecordingSettingVC::closesOnRefreshNow() const
{
    return closesOnRefresh(model() != nullptr, settable(s::MovieRecMicrophone), context().movieMode());
}

// A show without a hide in between must not register a second observer, or each notification would
// update the meter twice.
void RecordingSettingVC::showEvent(QShowEvent* e)
{
    SettingDialogVC::showEvent(e);
    if (observingMeter_)
        return;
    observingMeter_ = true;
    // Paced by the live view, which stores the levels before it posts.
    life().observe(std::string(Constants::live_View_DataToMainUINotif), [this](const platform::Notification&) {
        // The update touches widgets, which Qt allows only on the GUI thread, so it goes through
        // onMain() and does not run in the observer itself.
        life().onMain([this] { updateAudioMeterUI(); });
    });
}

void RecordingSettingVC::hideEvent(QHideEvent* e)
{
    // The frame ends every observer of the dialog when it disappears.
    SettingDialogVC::hideEvent(e);
    // Cleared so that the next show registers the observer again; left set, the meter would stop
    // following the live view after the first hide.
    observingMeter_ = false;
}

// canSet() is asked about the mapped capability, not the setting number itself.
bool RecordingSettingVC::settable(std::int32_t setting) const
{
    return context().canSet(context().mapCapValue(setting));
}

// Also runs without a camera: the selection and the manual value then stay as they were, while
// titles and meter are still updated.
void RecordingSettingVC::refreshControls()
{
    setdefaultRadioButton();
    setRadioButtonTitles();
    setMicrophoneValueValueLabelText();
    // No hover colour or pressed state outlives a refresh.
    for (NSButton_Hover* b : arrows_) {
        b->setBackgroundColor(Palette::buttonNormalColor());
        b->setOn(false);
    }
    // Brings the meter up to date at once, without waiting for the next live-view notification.
    updateAudioMeterUI();
}

// With a sensitivity of 4 the button tagged 4 goes on, the other two go off, and the manual
// value's row is hidden.
void RecordingSettingVC::setdefaultRadioButton()
{
    const auto m = model();
    if (!m)
        return;
    const auto groups = choiceGroups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const bool allowed = !groups[g].followsPermission || settable(groups[g].setting);
        const auto on = selectedTag(groups[g], *m);
        for (NSButton_Hover* b : choices_[g]) {
            // The sensitivity's buttons skip this block, so their enabled state and opacity are
            // left untouched here.
            if (groups[g].followsPermission) {
                b->setEnabled(allowed);
                platform::ui::setOpacity(*b, allowed ? 1.0 : kDimmed);
            }
            // When no tag is selected, every button of the group goes off, as for an unknown audio
            // input.
            const bool selected = on && *on == b->tag();
            b->setOn(selected);
            b->setImage(radioImage(selected));
        }
    }
    recordingView_->setVisible(showsRecordingView(*m));
}

// The manual button's title carries the camera's range, so titles are set again on each refresh.
// Without a model the range text is empty and the plain title remains.
void RecordingSettingVC::setRadioButtonTitles()
{
    const auto m = model();
    const auto groups = choiceGroups();
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (std::size_t b = 0; b < groups[g].count; ++b) {
            std::string title = "   " + context().text(groups[g].buttons[b].titleKey);
            // The button is recognised by its text key, so renaming the key in the group table
            // must be matched here or the range disappears from the title.
            if (groups[g].buttons[b].titleKey == "IDS_IMAGESETTINGVC_MICROPHONE_SENSITIVITY_MANUAL")
                title += manualRangeText(m.get());
            choices_[g][b]->setText(title, Palette::buttonTextNormalColor(), 13);
        }
}

void RecordingSettingVC::setMicrophoneValueValueLabelText()
{
    const auto m = model();
    if (!m)
        return;
    value_->setText(microphoneReadout(*m, context().text("IDS_IMAGESETTINGVC_MICROPHONE_SENSITIVITY_AUTO")));
    // The permission asked for is that of the manual value, which is separate from the
    // sensitivity's own.
    const MicrophoneArrows a = microphoneArrows(*m, settable(s::MovieRecMicrophoneValue));
    for (StepperArrow which : solvane::settingpane::kStepperArrows) {
        NSButton_Hover& b = arrow(which);
        // At index 0 the left arrows have nowhere to go, and in automatic sensitivity all four are
        // off whatever the index.
        const bool on = a.enabled.enabled(which);
        b.setEnabled(on);
        // Without a range the arrows only go off; otherwise a closed one is dimmed.
        if (a.hasRange)
            platform::ui::setOpacity(b, on ? 1.0 : kDimmed);
        // An arrow that goes off here, for example on reaching the end of the range, gets its
        // normal background back, so a hover colour does not stay on it.
        if (a.hasRange && a.usable && !on)
            b.setBackgroundColor(Palette::buttonNormalColor());
    }
}

// Whether the live view is displayed is asked on every call and not remembered. No levels means
// return without touching the meter; a displayed live view without a camera gives four zeros,
// which are drawn.
void RecordingSettingVC::updateAudioMeterUI()
{
    const auto m = model();
    const auto levels = meterLevels(m.get(), liveViewDisplayed_());
    if (!levels) {
        left_->setImageName("audioMic0");
        right_->setImageName("audioMic0");
        return;
    }
    meter_->setPeakVolume(levels->peakLeft, levels->peakRight, levels->currentLeft, levels->currentRight);
}

void RecordingSettingVC::choicePressed(std::size_t group, std::int32_t tag)
{
    // The tag is written as it is: the camera refuses one its list lacks.
    const ChoiceGroup& g = choiceGroups()[group];
    // Each group's setting has a row in the table, so writeRow() does not return null here.
    // Pressing the manual button writes 5 to the sensitivity.
    writeValue(tag, {.row = writeRow(g.setting)});
}

// What is written is an index into the range, not the number shown: from index 7 a step of 1
// writes 8. When there is no target, nothing is sent.
void RecordingSettingVC::arrowPressed(StepperArrow a)
{
    const auto m = model();
    if (!m)
        return;
    // The value's redraw is left to the refresh its "UpdateUINotif" brings.
    if (const auto target = microphoneArrowTarget(*m, a))
        writeValue(*target, {.afterRead = [] { }, .row = writeRow(s::MovieRecMicrophoneValue)});
}

// The caller owns the returned dialog. The live-view callable is stored in it and called as long
// as it updates its meter, so whatever it captures must live as long as the dialog.
std::unique_ptr<QWidget> makeRecordingSettingDialog(
    const std::string& nibName, solvane::settingpane::DialogContext context, std::function<bool()> liveViewDisplayed)
{
    return solvane::settingpane::makeSettingDialog<RecordingSettingVC>(
        nibName, std::move(context), std::move(liveViewDisplayed));
}

} // namespace audio
