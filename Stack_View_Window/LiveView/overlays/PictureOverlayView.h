#pragma once

#include "CameraViewMapping.h"
#include "OverlayRules.h"
#include "focusframes/FocusFrameRules.h"
#include "LiveViewImage.h"

#include "platform/ui/View.h"

#include <QImage>
#include <QRegion>
#include <QTransform>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// What lies over one image view of the live-view screen, painted in picture
// space through the one transform that turns the picture: the frames, the
// highlight marks, the spot white-balance frame and the navigator's zoom
// area need no code of their own for a turned picture. The level indicators
// stand upright at the view's edges.
namespace solvane::liveview {

struct OverlayContent {
    std::optional<CameraViewMapping> mapping;
    std::vector<PlacedFrame> frames;
    HighlightMarks highlight; // over the picture, in the frame's pixels
    std::optional<Rect> spotWbFrame;
    bool spotWbSucceeded = true;
    std::optional<Rect> zoomArea; // the shaded band goes round it
    std::optional<LevelMark> verticalLevel, horizontalLevel;
};

// The painter's transform from picture space (top-left form, so that
// images are drawn the right way up) to the view's Qt coordinates.
QTransform pictureTransform(const CameraViewMapping& mapping, double viewHeight);

class PictureOverlayView : public platform::ui::View {
public:
    explicit PictureOverlayView(QWidget* imageView);
    OverlayContent content;
    void setContent(OverlayContent c);
    void clear();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // Where a level scale lies in the view: its centre, its direction and
    // the one across it, and its length.
    struct LevelScale {
        QPointF centre, along, across;
        double length = 0;
    };
    LevelScale levelScale(bool vertical) const;
    // The scales `c` shows (true: the vertical one) and where each lies.
    static std::vector<std::pair<const LevelMark*, bool>> levelMarks(const OverlayContent& c);
    QRect levelBounds(bool vertical) const;
    // The part of the view that `c` paints, in whole points.
    QRegion drawnRegion(const OverlayContent& c) const;
    void paintLevels(QPainter& p) const;
};

} // namespace solvane::liveview
