#pragma once

#include "app/model/liveview/context/CameraViewMapping.h"
#include "app/liveview/focusframes/FocusFrameRules.h"
#include "app/model/liveview/frames/LiveViewImage.h"
#include "app/liveview/overlays/OverlayRules.h"

#include "platform/ui/View.h"

#include <QImage>
#include <QRegion>
#include <QTransform>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What lies over one image view of the live-view screen, painted in picture
// space through the one transform that turns the picture: the frames, the
// highlight marks and the navigator's zoom area need no code of their own
// for a turned picture. The level indicators stand upright at the view's
// edges, and the spot white-balance frame upright on its surface.
namespace solvane::liveview {

struct OverlayContent {
    std::optional<CameraViewMapping> mapping;
    std::vector<PlacedFrame> frames;
    HighlightMarks highlight; // over the picture, in the frame's pixels
    // In the view's own points, upright: it lies on the spot surface.
    std::optional<Rect> spotWbFrame;
    std::string spotWbImage; // the frame's picture by name, chosen when the frame was laid
    std::optional<Rect> zoomArea; // the shaded band goes round it
    // With no picture to lie on, the zoom area is in the view's own points.
    bool zoomAreaInView = false;
    // The indicators' pictures by name, at the display size's scale.
    std::optional<LevelPicture> verticalLevel, horizontalLevel;
    double levelScale = 1;
};

// The painter's transform from picture space (top-left form, so that
// images are drawn the right way up) to the view's Qt coordinates.
QTransform pictureTransform(const CameraViewMapping& mapping, double viewHeight);
// Where the spot white-balance frame is drawn, in the view's Qt coordinates.
std::optional<QRectF> spotWbFrameInView(const OverlayContent& c, double viewHeight);

class PictureOverlayView : public platform::ui::View {
public:
    explicit PictureOverlayView(QWidget* imageView);
    OverlayContent content;
    void setContent(OverlayContent c);
    void clear();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // The indicators `c` shows (true: the vertical one).
    static std::vector<std::pair<const LevelPicture*, bool>> levelPictures(const OverlayContent& c);
    // Where an indicator's picture lies in the view, in whole points: the
    // vertical one at the right edge, the horizontal one at the bottom, each
    // no longer than 0.6 of the view; empty for a picture the store lacks.
    QRectF levelRect(const LevelPicture& picture, bool vertical, double scale) const;
    // The part of the view that `c` paints, in whole points.
    QRegion drawnRegion(const OverlayContent& c) const;
    void paintLevels(QPainter& p) const;
};

} // namespace solvane::liveview
