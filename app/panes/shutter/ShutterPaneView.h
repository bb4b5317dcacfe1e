#pragma once

#include "app/panes/shutter/ReleaseTask.h"
#include "app/panes/shutter/ShutterPaneLooks.h"
#include "app/panes/shutter/ShutterPaneRules.h"
#include "app/shared/PaneLife.h"

#include "platform/ui/Controls.h"

#include <QWidget>

class QSpacerItem;
class QHBoxLayout;
namespace platform::ui {
class Button;
}

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The shutter pane's view: the shooting buttons, the status bar with its
// three pages, the battery icon, the timed-shooting titles, the information
// line and the remaining count. It only applies what ShutterPaneRules decide.
namespace solvane::panes {

class TopButton;

// One of the pane's text lines with a picture set in it, as the line is
// written: the text before the picture, the picture, the text after it.
// Its text holds U+FFFC where the picture stands.
class IconLine : public QWidget {
public:
    explicit IconLine(QWidget* parent);
    void setFont(const QFont& font);
    // A plain line, without a picture.
    void setText(const std::string& text) { setLine(text, {}, 0, {}); }
    // `icon` drawn `size` points square, its bottom `drop` points below the text's baseline.
    void setLine(const std::string& before, const std::string& icon, double size, double drop, const std::string& after);
    void setLine(const std::string& before, const std::string& icon, double size, const std::string& after)
    {
        setLine(before, icon, size, 0, after);
    }
    std::string text() const;
    std::string icon() const { return icon_; }
    int pixelSize() const;

private:
    platform::ui::Label* before_;
    platform::ui::Label* picture_;
    platform::ui::Label* after_;
    std::string icon_;
};

// Space and Return press a focused button as a click does; on a toggle (the
// AF and sound buttons) the click has switched the button's state before its
// action reads it, so the key press switches it too. For a button's event filter.
void switchStateOnKeyPress(platform::ui::Button& button, const QEvent& event);

class ShutterPaneView : public QWidget {
public:
    // What each refresh reads: the connected camera, the information line's
    // facts, the autofocus state and the texts of language keys. Outlives the view.
    class Sources {
    public:
        virtual ~Sources() = default;
        virtual std::shared_ptr<DeviceDetails> camera() = 0;
        virtual InfoContext info() = 0;
        virtual int autofocus() = 0;
        virtual std::string localized(std::string_view key) = 0;
    };
    ShutterPaneView(bool view150, Sources& sources, QWidget* parent = nullptr);

    // Recomputes the buttons, lines, battery and timed-shooting display.
    void refresh();
    // The last steps of the refresh on "UpdateUINotif": the buttons' layout,
    // the top buttons, and the special-shooting line cleared while the pane
    // counts no shooting as running.
    void refreshForUpdateUI();
    // The pieces of the refresh, each over its own reading of the sources, for
    // the entries that redraw only what their change concerns.
    // The AF, release and movie buttons, the AF mark and the window title;
    // `cameraAtCall`: whether a camera was connected when the pass was asked for.
    void refreshControls(bool cameraAtCall);
    // The information line and the remaining count, with the status page and
    // the movie timer they decide.
    void refreshInfoLines();
    // The live-view and selection buttons of the top strip, and the menu's live-view item.
    void refreshTopButtons();
    // Which of the live-view, release and movie buttons show, their widths and leading spaces.
    void refreshButtonLayout();
    // The main window's close button.
    void refreshCloseButton();
    void refreshBattery();
    void showBatteryImage(const std::string& image);
    // Only the AF button's look and state, and the menu's mark, from the AF choice.
    void syncAutofocus();
    // The movie button's images for the mode and recording state; callable
    // from any thread (the change is posted to the main loop).
    void setmovieButton();
    void loadStatusPage(StatusPage page);
    // The release button's press goes here; unset: the press does nothing.
    std::function<void()> onRelease;
    std::function<void()> onLiveView;
    std::function<void()> onMovie;
    std::function<void()> onStop;
    // The pause button shares the stop button's action, where it has no effect.
    std::function<void()> onPause;
    std::function<void()> onAF;
    std::function<void(int index)> onSelectMode; // 0 photo, 1 movie
    bool movieSelected() const;
    bool selectionEnabled() const;
    std::function<void(const std::string& title)> onWindowTitle;
    // The AF choice as each refresh shows it (off while there is no camera).
    std::function<void(bool on)> onAutofocusShown;

    // The movie timer's start (true) and stop (false) as the information line
    // decides them; a stop comes with the camera record it was decided from.
    std::function<void(bool start, DeviceDetails* camera)> onMovieTimer;
    // The image counter, which the information line hands over to while a shooting runs.
    std::function<void()> onImageCounter;
    void showImageCounter(const std::string& text)
    {
        info_->setText(text);
        remaining_->setText({});
    }
    void setMovieLook(bool enabled, const std::string& image);
    void setStopEnabled(bool enabled);
    // Hides the timed shooting's strip and shows the shooting buttons, as a
    // stop does whatever the flags it leaves.
    void showShootingButtons();
    // The timed shooting's title and, when it asks for it, its strip with
    // pause and stop in place of the shooting buttons.
    void showTimedShooting(const TimedShootingLook& look);
    // The special-shooting title by its text key; empty: the empty text.
    void setSpecialTitle(const std::string& key);
    void setInfoText(const std::string& text) { info_->setText(text); }
    // The pictures in the two lines, as the line is written: the recording
    // icon and the card-slot icons (15 and 18 points, 3.5 and 4 below the baseline).
    static constexpr double kRecIconSize = 15, kRecIconDrop = 3.5, kSlotIconSize = 18, kSlotIconDrop = 4;
    // The recording time (or time code) and the remaining movie time of a timer tick.
    void showRecordingTime(
        const std::string& info, const std::optional<std::string>& remaining, const std::string& slotIcon);

    StatusPage statusPage() const { return page_; }
    bool releaseEnabled() const;
    bool movieEnabled() const;
    // The movie button stands in the release button's place (movie mode).
    bool movieShown() const;
    bool afEnabled() const;
    // The AF button is a toggle: a click has switched its state when onAF runs.
    bool afOn() const;
    // Switches the AF button's state as a click does, then runs its action.
    void switchAF();
    bool liveViewEnabled() const;
    // What the top strip shows, for checks without pixels.
    struct ButtonState {
        std::string title, image;
        Color titleColor;
        bool shown = false, enabled = false, on = false;
        double alpha = 1;
        int width = 0;
    };
    struct TopLook {
        ButtonState liveView, photo, movieMode, release, movie, pause, stop;
        std::string afCaption;
        Color photoUnderline, movieUnderline;
    };
    TopLook topLook() const;
    // The drawings shown on the release and movie buttons; empty until one is shown.
    std::string releaseImage() const { return releaseImage_; }
    std::string movieImage() const { return movieImage_; }
    std::string infoText() const { return info_->text(); }
    std::string remainingText() const { return remaining_->text(); }
    bool remainingShown() const { return remaining_->isVisibleTo(this); }
    std::string infoIcon() const { return info_->icon(); }
    std::string remainingIcon() const { return remaining_->icon(); }
    std::pair<int, int> linePixelSizes() const { return {info_->pixelSize(), remaining_->pixelSize()}; }
    std::string batteryImage() const { return batteryImage_; }
    std::string specialTitle() const { return special_->text(); }
    bool progressShown() const { return progressShown_; }
    std::string localized(std::string_view key) const { return sources_.localized(key); }
    // The title of the pane's section in the main window's stack.
    static constexpr const char* kHeaderTitle = "Record";

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setTitle(TopButton& b, const std::string& text, const Color& color, int size);
    void applyImage(TopButton& b, std::string& shown, const std::string& name);
    void setButtonDefaultColor();
    void setUpTopButtons(const DeviceDetails* d, const PaneContext& ctx);
    void setButtonConstaint(const DeviceDetails* d, const PaneContext& ctx);
    void applyMovieLook(const DeviceDetails* d, bool movieMode);
    void applyAutofocusLook(const DeviceDetails* d, bool on);
    using Step = void (ShutterPaneView::*)(const DeviceDetails* d, const InfoContext& ctx);
    // Runs the steps in turn over one reading of the sources.
    void run(std::initializer_list<Step> steps);
    void closeButtonStep(const DeviceDetails* d, const InfoContext& ctx);
    void controlsStep(const DeviceDetails* d, const InfoContext& ctx);
    void applyControls(const ControlsDecision& controls, const DeviceDetails* d, const InfoContext& ctx);
    void layoutStep(const DeviceDetails* d, const InfoContext& ctx);
    void topButtonsStep(const DeviceDetails* d, const InfoContext& ctx);
    // The information pass: its building task, which posts the others.
    void infoLinesStep(const DeviceDetails* d, const InfoContext& ctx);
    // The same tasks one after the other, for the full refresh.
    void infoLinesAtOnceStep(const DeviceDetails* d, const InfoContext& ctx);
    // The information pass's tasks: the building one (the values line, and
    // the page and the count's text without a camera), the movie timer's
    // start, the status one over the camera the building one read, and the
    // label one over the camera as it is when it runs.
    InfoLine infoBuildStep(const DeviceDetails* d, const InfoContext& ctx);
    void startMovieTimer();
    void infoStatusStep(const std::shared_ptr<DeviceDetails>& d, const InfoContext& ctx);
    void infoLabelStep(const InfoLine& built, const DeviceDetails* d, const InfoContext& ctx);
    void batteryStep(const DeviceDetails* d, const InfoContext& ctx);
    void timedShootingStep(const DeviceDetails* d, const InfoContext& ctx);
    void specialLineStep(const DeviceDetails* d, const InfoContext& ctx);
    void clearSpecialLineStep(const DeviceDetails* d, const InfoContext& ctx);
    // The timed shooting's strip, or the shooting buttons as the layout shows them.
    void showTimedStrip(const DeviceDetails* d, const PaneContext& ctx);
    double scale_;
    Sources& sources_;
    TopButton* af_;
    platform::ui::Label* afCaption_;
    TopButton* release_;
    TopButton* movie_;
    TopButton* liveView_;
    TopButton* pause_;
    TopButton* stop_;
    TopButton* photoMode_;
    TopButton* movieMode_;
    QWidget* photoLine_;
    QWidget* movieLine_;
    Color photoUnderline_;
    Color movieUnderline_;
    QHBoxLayout* topRow_;
    QSpacerItem* liveViewLeftLeading_;
    QSpacerItem* liveViewLeadingSpace_;
    platform::ui::TextView* statusBar_;
    platform::ui::Label* battery_;
    platform::ui::Label* timedTitle_;
    platform::ui::Label* special_;
    IconLine* info_;
    IconLine* remaining_;
    QFont lineFace_;
    QFont recordingFace_;
    void setLineFace(const QFont& face);
    StatusPage page_ = StatusPage::Normal;
    std::string batteryImage_;
    std::string releaseImage_;
    std::string movieImage_;
    bool progressShown_ = false;
    PaneLife life_; // last: its end drops the looks still queued for this view
};

} // namespace solvane::panes
