#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "app/panes/whitebalance/WhiteBalance.h"

#include "app/panes/settingpane/Debounce.h"
#include "app/panes/settingpane/view/ListGridDialogVC.h"
#include "app/panes/shutteraperture/view/RangeDisplay.h"

#include <array>
#include <optional>

// The white-balance dialog ("WhiteBalanceVC"): the camera's modes as a grid,
// under it what the current mode brings (the automatic or lamp-type choices,
// or the colour temperature with its green-magenta fine tune) and a preset's
// comment.
namespace solvane::whitebalance {

class WhiteBalanceVC : public settingpane::ListGridDialogVC {
public:
    WhiteBalanceVC(const std::string& nibName, settingpane::DialogContext context,
        settingpane::TimerSource& timers = settingpane::TimerSource::mainLoop(), QWidget* parent = nullptr);

    // A fine control: the stepper's arrows and slider, driven by value.
    struct Range {
        QWidget* view = nullptr;
        platform::ui::Label* title = nullptr;
        shutteraperture::RangeDisplay display;
    };
    QWidget& autoView() const { return *autoView_; }
    QWidget& fluorescentView() const { return *fluorescentView_; }
    QWidget& kelvinView() const { return *kelvinView_; }
    QWidget& commentView() const { return *commentView_; }
    platform::ui::Label& commentTextField() const { return *comment_; }
    NSButton_Hover& autoRadio(std::size_t i) const { return *autoRadios_.at(i); }
    NSButton_Hover& flourenceRadio(std::size_t i) const { return *lampRadios_.at(i); }
    const Range& colourTemperature() const { return temperature_; }
    const Range& greenMagenta() const { return greenMagenta_; }

protected:
    void viewSetUp() override;
    void setupOperations() override;
    void refreshControls() override;

private:
    NSButton_Hover* addRadio(QLayout& layout, QWidget& parent);
    void addRange(Range& r, QWidget& parent, QVBoxLayout& layout, const FineControl& c);
    Range& range(const FineControl& c)
    {
        return c.setting == kColourTemperature.setting ? temperature_ : greenMagenta_;
    }
    // setColorTempValueLabelText, setColorGMValueLabelText: the model's record.
    void showRange(const FineControl& c);
    // The arrows' pressed looks, all eight.
    void arrowButtonPressedSetting();
    void arrowAction(const FineControl& c, settingpane::StepperArrow a);
    void colorTempSliderChangeValue();
    void colorGMSliderChangeValue();
    // A slider move the model takes: an undo entry when the value under the
    // knob is not the model's, the model's new value, the wait started again.
    void keepSliderMove(const FineControl& c, bridge::DeviceDetails& m, double underKnob, double value);
    struct ReadBack;
    // colorTempSlideraction, colorGMSlideraction: the timer's write of the
    // slider's value, also once the pane has closed (`pane` null: the
    // position of the last move, the pane's slider gone with it).
    static void sliderPaused(const settingpane::DialogWrites& w, WhiteBalanceVC* pane,
        const std::shared_ptr<ReadBack>& back, const FineControl& c, double position);
    // An arrow's value with its undo entry, or the slider's after its pause
    // (its moves kept the undo entries); `pane` null: the pane has closed.
    void writeFineValue(const FineControl& c, std::int64_t value, bool withUndo)
    {
        writeFineValue(writes(), this, readBack_, c, value, withUndo);
    }
    static void writeFineValue(const settingpane::DialogWrites& w, WhiteBalanceVC* pane,
        const std::shared_ptr<ReadBack>& back, const FineControl& c, std::int64_t value, bool withUndo);
    void showChoices(const bridge::DeviceDetails& d, SubControls sub);
    // setRadioButtonImage: the radio's image by its state, and the width it wants.
    void showRadio(NSButton_Hover& b, bool on, bool lamp);
    // setConstraints: the pane's width for the selected mode's sub-controls.
    void setConstraints(SubControls sub);
    // The mode the grid marks (the camera's before the first refresh).
    std::string selectedMode(const bridge::DeviceDetails& d) const;
    // isKelvinDrawDownArrow of both sliders.
    void showKelvinMarker(bool on);
    static bridge::RangeMember rangeField(std::int32_t setting);

    settingpane::TimerSource& timers_;
    QWidget* autoView_ = nullptr;
    QWidget* fluorescentView_ = nullptr;
    QWidget* kelvinView_ = nullptr;
    QWidget* commentView_ = nullptr;
    platform::ui::Label* commentTitle_ = nullptr;
    platform::ui::Label* comment_ = nullptr;
    std::array<NSButton_Hover*, kAutoChoices.size()> autoRadios_ {};
    std::array<NSButton_Hover*, kFluorescentChoices> lampRadios_ {};
    Range temperature_;
    Range greenMagenta_;
    PaneWidths widths_;
    // A wait per slider: a move of one never drops the other's pending
    // write, which would leave a shown value the camera never got.
    settingpane::Debounce temperatureWait_;
    settingpane::Debounce greenMagentaWait_;
    settingpane::Debounce& waitOf(const FineControl& c);
    // Main thread: per sub-control, writes whose answer is not back yet.
    std::map<std::int32_t, int> onWay_;
    // The road's: what each sub-control's latest write read back.
    struct ReadBack {
        std::mutex mutex;
        std::map<std::int32_t, double> value;
    };
    std::shared_ptr<ReadBack> readBack_ = std::make_shared<ReadBack>();
};

std::unique_ptr<settingpane::SettingDialogVC> makeWhiteBalanceDialog(
    const settingpane::FrameParameters& frame, const std::string& nibName, settingpane::DialogContext context);

} // namespace solvane::whitebalance
