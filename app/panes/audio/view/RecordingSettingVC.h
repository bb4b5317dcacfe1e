#pragma once

#include "app/panes/audio/MovieSound.h"

#include "app/controls/LVMicLevelView.h"
#include "app/panes/settingpane/view/SettingDialogVC.h"

#include "platform/ui/Controls.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The movie-sound dialog ("RecordingSettingVC"): microphone sensitivity with
// the manual value and its arrows, attenuator, recording band, wind-noise
// reduction and audio input, each written on the camera's one road, and the
// stereo level meter that follows the live view.
namespace audio {

// An image by name, drawn over the whole view (the meter's channel marks).
class NamedImageView : public platform::ui::View {
public:
    using View::View;
    void setImageName(std::string name);
    const std::string& imageName() const { return name_; }

protected:
    void drawRect(platform::ui::Painter& p) override;

private:
    std::string name_;
};

class RecordingSettingVC : public solvane::settingpane::SettingDialogVC {
public:
    // `liveViewDisplayed` answers whether the live view is displayed now
    // (the meter shows levels only then).
    RecordingSettingVC(const std::string& nibName, solvane::settingpane::DialogContext context,
        std::function<bool()> liveViewDisplayed, QWidget* parent = nullptr);

    // The buttons of a group (choiceGroups order), in the order shown.
    NSButton_Hover& choiceButton(std::size_t group, std::size_t button) const;
    NSButton_Hover& arrow(solvane::settingpane::StepperArrow a) const;
    platform::ui::Label& microphoneValueLabel() const { return *value_; }
    // The meter scale's marks, left to right.
    const platform::ui::RunLabel& scaleLabel(std::size_t i) const { return *scale_.at(i); }
    LVMicLevelView& levelMeter() const { return *meter_; }
    NamedImageView& channelImage(bool left) const { return *(left ? left_ : right_); }
    QWidget& doNotRecordView() const { return *recordingView_; }

    void updateAudioMeterUI();

protected:
    void viewSetUp() override;
    void refreshControls() override;
    bool closesOnRefreshNow() const override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void setdefaultRadioButton();
    void setRadioButtonTitles();
    void setMicrophoneValueValueLabelText();
    void choicePressed(std::size_t group, std::int32_t tag);
    void arrowPressed(solvane::settingpane::StepperArrow a);
    bool settable(std::int32_t setting) const;

    std::vector<std::vector<NSButton_Hover*>> choices_;
    std::array<NSButton_Hover*, 4> arrows_ {};
    platform::ui::Label* value_ = nullptr;
    std::array<platform::ui::RunLabel*, 3> scale_ {};
    LVMicLevelView* meter_ = nullptr;
    NamedImageView* left_ = nullptr;
    NamedImageView* right_ = nullptr;
    QWidget* recordingView_ = nullptr;
    bool observingMeter_ = false;
    std::function<bool()> liveViewDisplayed_;
};

std::unique_ptr<QWidget> makeRecordingSettingDialog(
    const std::string& nibName, solvane::settingpane::DialogContext context, std::function<bool()> liveViewDisplayed);

} // namespace audio
