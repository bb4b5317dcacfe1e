#pragma once

#include "app/liveview/component/LiveViewScreenComponent.h"
#include "app/liveview/component/LiveViewScreenParts.h"
#include "app/liveview/overlays/OverlayRules.h"
#include "app/liveview/overlays/PictureOverlayView.h"
#include "app/controls/LVGraphicUtilities.h"
#include "app/model/liveview/context/CameraViewMapping.h"
#include "app/model/liveview/context/LiveViewHeaderSnapshot.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

// What the live-view screen lays over its two pictures from each frame's
// header: the camera's face, subject and AF frames, the navigator's zoom
// area, the highlight marks, the virtual horizon and the spot white-balance
// surface with its frame. The screen calls its drawing by name.
namespace solvane::liveview {

class LiveViewScreenBase;
class LiveViewScreenContext;
class SpotWbView;

class LiveViewOverlays : public LiveViewScreenComponent, public OverlaysPart {
public:
    LiveViewOverlays(LiveViewScreenBase& screen, LiveViewScreenContext& context);
    ~LiveViewOverlays() override;

    void drawHighlightView() override;
    void drawHighlightOfNewestFrame() override;
    void makeFocusAreaView() override;
    void makeFocusAreaForNavigatorView() override;
    void removeFoucsAreaView() override;
    void removeZoomAreaView() override;
    void removeHighlightView() override;
    void showZoomNavigationViewOnLV() override;
    void drawSpotWBView() override;
    void setHorizonPitchingandRolling() override;

    // The navigator refresh timer's tick.
    void updateZoomNavigationImage();

    void frameShown() override;
    void refresh() override;
    void liveViewStopped() override;

    const OverlayContent& mainContent() const;
    const OverlayContent& navigatorContent() const;
    bool spotWbViewShown() const;

private:
    // The frames of `header`, the frame on screen's when absent.
    void makeFocusArea(bool navigator, const LiveViewHeaderSnapshot* header = nullptr);
    void removeFocusArea();
    void drawHighlight();
    // The overlay over the picture: while the live-view switch is off, none.
    void drawHighlightMarks(HighlightMarks marks);
    // Whether the frames' thread makes the marks of each frame.
    void wantHighlightMarks(bool wanted);
    void drawLevels();
    void drawSpotWb();
    // From `header`, the frame just shown or the camera's newest data; false
    // when it gives no zoom area.
    bool placeZoomArea(const LiveViewHeaderSnapshot* header);
    // The focus frames of the newest record, where the toggles want them.
    void layFocusFramesFromNewest();
    void repaint();
    // The timer runs while the rules show the navigator, from a refresh that finds the whole frame shown.
    void followNavigator();
    void startZoomNavigationUpdateTimer();
    void stopZoomNavigationUpdateTimer();
    // A camera, the live-view switch on and its zoom index 0.
    bool wholeFrameShown() const;
    void layGrids();

    LiveViewScreenBase* screen_ = nullptr;
    LiveViewScreenContext& cx_;
    // Children of the image views: gone with the window if it goes first.
    QPointer<PictureOverlayView> main_;
    QPointer<PictureOverlayView> navigator_;
    QPointer<SpotWbView> spotWb_;
    // The AF frame's hover view, in the track view's points.
    void placeFocusView(bool onNavigator, const Rect& inView);
    std::vector<PlacedFrame> mainFrames_, navigatorFrames_;
    // Where the frames were placed, for drawing them while no frame is on screen.
    std::optional<CameraViewMapping> mainFramesMapping_, navigatorFramesMapping_;
    // How many of them are face or subject frames.
    std::size_t mainFaces_ = 0, navigatorFaces_ = 0;
    HighlightMarks highlight_;
    // The frames' thread makes the marks with it: the image store is the main thread's.
    const QImage highlightPattern_;
    std::optional<Rect> zoomArea_, spotFrame_;
    bool zoomAreaInView_ = false; // laid with no navigator picture
    std::string spotImage_;
    std::optional<LevelPicture> vertical_, horizontal_;
    // Hears the zoom frame move, so its band follows a drag.
    std::unique_ptr<QObject> zoomFrameWatch_;
};

} // namespace solvane::liveview
