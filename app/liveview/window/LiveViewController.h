#pragma once

#include "app/liveview/window/CameraTasks.h"
#include "app/liveview/window/CompactLiveViewRules.h"
#include "app/liveview/window/LiveViewRelease.h"
#include "app/liveview/window/LiveViewViews.h"

#include "app/camera/work/LiveViewCamera.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/TaskGroup.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PopUpButton.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CustomSlider;
class NSButton_Hover;

namespace solvane::utilities {
struct AppState;
}

// The compact live-view screen: the live image with its focus frame and
// grid, a zoom frame over a picture-sized panel, a zoom slider, pop-ups for
// the grid and two AF choices, and buttons for AF, release, movie and
// rotation. No window of the application opens it yet; it is built and
// tested like the others.
namespace solvane::liveview {

// What the compact screen needs of the application: the shooting settings
// of the dialogs, the transfer counters, the menu's live-view item and the
// warning alert. Every call is required. Main thread only.
class CompactLiveViewHost : public LiveViewReleaseHost {
public:
    virtual void enableLiveItem() = 0;

protected:
    ~CompactLiveViewHost() = default;
};

class LiveViewController : public QWidget {
public:
    // `link`: the screen's link to the connected camera's road; it outlives the screen.
    LiveViewController(bool view150, CompactLiveViewHost& host, camera::CameraLink& link,
        camera::LiveViewCamera* controller,
        std::function<std::shared_ptr<bridge::DeviceDetails>()> camera, utilities::AppState* app = nullptr,
        QWidget* parent = nullptr);
    ~LiveViewController() override;

    // Observes frames and the movie-complete event, starts live view, reads
    // the zoom list, then builds the controls and sets the zoom slider.
    void viewDidLoad();
    // Stops live view, then stops observing and enables the menu's live-view item.
    void viewWillDisappear();

    // Handlers. A frame's announcement carries the frame.
    void updateLiveViewData(const std::shared_ptr<const bridge::LiveViewFrame>& frame);
    void updateVideoUI();
    // Actions.
    void zoomSliderAction(double value);
    void popUpAction(int tag, int index);
    void rightRotationAction();
    void leftRotationAction();
    void AFShootingAction();
    void shootButtonAction();
    void MovingShootingAction();
    // A click in the screen at a point of the main image view (bottom-left
    // points), placed by the displayed area of the bridge's newest record.
    void clickInImage(Point p);

    // The parts of a frame's display.
    void makeFocusAreaView(const HvLiveViewHeader& h);
    platform::ui::Rect focusAreaFrame(const HvLiveViewHeader& h) const;
    void rotate(double degrees);
    void makeZoomAreaView(const HvLiveViewHeader& h);
    void setMovieRecordingTime(const HvLiveViewHeader& h);
    void setUpUI();
    void getZoomInOutCapbilities();
    void setZoomValueToHvManager(int value);
    void checkFileTransferDestination();
    void checkIntervalTimeShooting();

    // Read access for tests and the window that will host it.
    const compact::CompactControls& controls() const { return controls_; }
    const std::vector<std::string>& rangeArray() const { return rangeArray_; }
    std::string infoText() const { return infoLabel_->text(); }
    FrameImageView& mainImageView() { return *mainImageView_; }
    platform::ui::View& zoomImageView() { return *zoomImageView_; }
    GridView& overlayer() { return *Overlayer_; }
    platform::ui::View* focusView() { return focusView_; }
    platform::ui::View* zoomView() { return zoomView_; }
    CustomSlider& gridSlider() { return *gridSlider_; }
    NSButton_Hover& AFShootButton() { return *AFShootButton_; }
    NSButton_Hover& movieRecordingButton() { return *movieRecordingButton_; }
    platform::ui::PopUpButton& popUp(int tag) { return *popUps_[static_cast<std::size_t>(tag - compact::kAFPopUpTag)]; }
    int observerCount() const { return static_cast<int>(observers_.size()); }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    LiveViewReleaseScreen releaseScreen();
    void layoutViews();
    void showLabel(int tag);
    // What a press of the movie button gives its background task: copies,
    // the model and the button's state as the press found them, so the task
    // reaches the screen only through the main thread.
    struct MoviePress {
        CameraContext cx;
        platform::TaskGroup group;
        bool buttonOn;
        LiveViewController* screen;
    };
    // The press's two steps on the background queue, each leaving the group
    // once: whether the live view stands on movie, then the start or stop.
    static bool checkMovieMode(camera::LiveViewCalls* camera, platform::TaskGroup group);
    static void movieRecordingStart(MoviePress& press, camera::LiveViewCalls* camera, bool isMovie);

    double scale_;
    CompactLiveViewHost& host_;
    camera::LiveViewCamera* controller_ = nullptr;
    std::function<std::shared_ptr<bridge::DeviceDetails>()> camera_;
    utilities::AppState* app_;
    CameraTasks tasks_;
    compact::CompactControls controls_;
    std::vector<std::string> rangeArray_;

    FrameImageView* mainImageView_;
    GridView* Overlayer_;
    platform::ui::View* zoomImageView_;
    platform::ui::View* controllsView_;
    std::array<platform::ui::PopUpButton*, 6> popUps_ {};
    std::array<platform::ui::Label*, 6> labels_ {};
    std::array<platform::ui::Label*, 6> captions_ {};
    std::array<platform::ui::View*, 6> buttonViews_ {};
    CustomSlider* gridSlider_;
    NSButton_Hover* leftRotationButton_;
    NSButton_Hover* rightRotationButton_;
    NSButton_Hover* AFShootButton_;
    NSButton_Hover* ShootingButton_;
    NSButton_Hover* movieRecordingButton_;
    platform::ui::Label* infoLabel_;
    platform::ui::View* focusView_ = nullptr;
    platform::ui::View* zoomView_ = nullptr;
    // The frame on screen, held while it shows.
    std::shared_ptr<const bridge::LiveViewFrame> frame_;
    // Orders each movie press's mode check before its start or stop, and a
    // later press's after an earlier one's.
    platform::TaskGroup dispatchGroup_;

    std::vector<platform::NotificationCenter::ObserverId> observers_;
};

} // namespace solvane::liveview
