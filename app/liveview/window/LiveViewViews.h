#pragma once

#include "app/liveview/LVImageLayers/ViewExtensions.h"
#include "app/model/liveview/frames/LiveViewImage.h"
#include "app/liveview/window/LiveViewEnums.h"
#include "app/liveview/window/OverlayGeometry.h"

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <QRegion>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The live-view screen's drawn views: the live image, the composition grid,
// the histogram and the zoom navigator's draggable frame.
namespace solvane::liveview {

// The picture surface under the pointer, shared by the overlays and the screen:
// the application-wide value (the delegate's trackAreaView); main thread only.
TrackViewType& trackAreaView();
TrackViewType trackViewForTag(long tag);
// True from a press on the zoom navigator's frame to its release, whether or
// not a drag moved it: the navigator is not built again meanwhile. The
// application-wide value (the delegate's lvZoomNavigatorIsDragging).
bool& lvZoomNavigatorIsDragging();

// A transparent overlay that reports which surface the pointer is over and
// announces a click's point ("afPointNotif", the window point under "data").
class PointTrackView : public platform::ui::View, public HoverTracking {
public:
    explicit PointTrackView(QWidget* parent = nullptr);
    long ponitTag = -1;
    void entered();
    void exited();
    // The click at a point of the window (bottom-left points).
    void clicked(Point inWindow);

protected:
    // The pointer is followed over the whole window: an overlay laid over the
    // picture (the spot white-balance view) takes the toolkit's enter and
    // leave, but not the area's entry.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void follow(QPointF global);
    QPointer<QWindow> watched_;
    bool pointerInside_ = false;
};

// A plain view that knows whether the pointer is over it: inside after the
// pointer entered it or pressed in it, outside once it left. It draws
// nothing; the live-view screen lays one over each AF frame it shows, so a
// press can ask whether it landed on the frame.
class TrackingAreaView : public platform::ui::View, public HoverTracking {
public:
    explicit TrackingAreaView(QWidget* parent = nullptr);
    bool isMouseOverTheView = false;
    // One area over the present bounds, the earlier ones removed.
    void updateTrackingAreas() { HoverTracking::updateTrackingAreas(bounds()); }

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    // The press goes on to the view below as well (the picture's point-track view).
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

// The pixels of a picture on screen in the decoded frames' layout, for the
// marks and the histogram worked out again from it.
DecodedFrame framePixels(const QImage& image);

// Shows one decoded frame scaled into its bounds, keeping the aspect ratio.
// The view holds the frame it draws, so a newer frame arriving (or the
// bridge dropping its copy) never frees the pixels while they are painted.
class FrameImageView : public platform::ui::View {
public:
    using View::View;
    ~FrameImageView() override;
    // `scaled`: the frame drawn ahead for this view; drawn when it was made
    // for the view's present picture rectangle, else the frame is scaled here.
    void setFrameImage(std::shared_ptr<const QImage> image, std::shared_ptr<const ScaledFrame> scaled = nullptr);
    // The view whose paints tell the delivery thread where to draw frames ahead.
    void setSharesDrawTarget(bool shares) { sharesDrawTarget_ = shares; }
    void setNamedImage(const std::string& name);
    const std::shared_ptr<const QImage>& image() const { return image_; }
    // Where the image lies inside the bounds; empty without an image.
    Rect imageRect() const;
    // Turns the drawn picture about the view's centre; turns add up.
    void rotateByAngle(double degrees);
    // Sets the turn of the drawn picture (degrees, counter-clockwise).
    void setBoundsRotation(double degrees);
    double boundsRotation() const { return rotation_; }
    // The ground round the picture: unlike a view's background it is not
    // filled under an opaque, upright picture, which covers it anyway.
    void setGroundColor(const platform::ui::Color& c);

protected:
    void paintEvent(QPaintEvent* e) override;
    void drawRect(platform::ui::Painter& p) override;

private:
    // Where a picture lies in Qt's top-left coordinates, out to whole points.
    QRect pictureBounds() const;
    std::shared_ptr<const QImage> image_;
    std::shared_ptr<const ScaledFrame> scaled_;
    // The name of the image shown, while it is one of the named images.
    std::optional<std::string> namedImage_;
    QRegion exposed_; // of the paint under way
    bool sharesDrawTarget_ = false;
    double rotation_ = 0;
    std::optional<platform::ui::Color> ground_;
};

// A view's left-button press, drag and release as calls with the pointer in
// the view's own bottom-left points.
template <typename Base>
class PointerDrag : public Base {
public:
    using Base::Base;
    virtual void pressAt(Point inView) = 0;
    virtual void dragTo(Point inView) = 0;
    virtual void release() = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            pressAt(pointIn(e));
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (e->buttons() & Qt::LeftButton)
            dragTo(pointIn(e));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            release();
    }

private:
    Point pointIn(const QMouseEvent* e) const { return {e->position().x(), this->height() - e->position().y()}; }
};

// An image view the user drags about its parent: the point grabbed at the
// press stays under the pointer for the whole drag. It moves only itself and
// is not kept inside its parent. Layouts may use it; the screens do not.
class MovableImageView : public PointerDrag<FrameImageView> {
public:
    // It starts with a zero frame.
    explicit MovableImageView(QWidget* parent) : PointerDrag(parent) { setFrame({}); }
    // The press point in the view's own bottom-left points.
    Point firstMouseDownPoint;

    void pressAt(Point inView) override;
    void dragTo(Point inView) override;
    void release() override;
};

class GridView : public platform::ui::View {
public:
    explicit GridView(QWidget* parent = nullptr);
    double numberOfRow = 1;
    double numberOfCol = 1;
    double tickness = 1;
    platform::ui::Color gridLineColor = platform::ui::Color::components(1, 1, 1);
    bool showDiagnalGrid = false;
    long gridTag = -1;

protected:
    void drawRect(platform::ui::Painter& p) override;
};

// A panel tinted with a translucent colour, which it fills in bands of rows
// (`paintInRowBands`) to keep the fill on the main thread.
// The information bar's remaining-capacity indicator: its card-slot icon
// stands before the title, 18 points wide and as high as the title's size,
// its foot 4 points below the title's baseline, the picture stretched to it.
class RemainingCountButton : public platform::ui::Button {
public:
    using Button::Button;
    const std::string& iconName() const { return icon_; }
    // Empty: no icon.
    void setIconName(std::string name);
    // Where the icon is drawn, in the button's points (top-left origin).
    QRectF iconRect() const;
    QSize sizeHint() const override;
    // How many times a count's title has been measured for its size so far (tests).
    static int titleMeasures();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::string icon_;
    // The size last measured and what it was measured from: the layout asks
    // several times a refresh, mostly for the same title.
    struct Sized {
        std::string title, image, icon;
        QString font;
        ImagePosition position {};
        QSize size;
    };
    mutable std::optional<Sized> sized_;
};

class TintedPanelView : public platform::ui::View {
public:
    using View::View;
    void setTint(const platform::ui::Color& c);

protected:
    void drawRect(platform::ui::Painter& p) override;

private:
    std::optional<platform::ui::Color> tint_;
};

class HistogramView : public platform::ui::View {
public:
    using View::View;
    ~HistogramView() override;
    std::optional<std::array<double, 256>> histYData;
    // The colour channels: held for a caller, never drawn.
    std::optional<std::array<double, 256>> histRedData, histGreenData, histBlueData;
    // The panel drawn ahead for the frame: copied when it is for these levels
    // and this size, else the view strokes the curve itself.
    std::shared_ptr<const DrawnPanel> drawnAhead;
    // The screen's panel tells frame preparation its size and how it paints,
    // so that frames come with the panel drawn.
    void setSharesDrawTarget(bool shares) { sharesDrawTarget_ = shares; }
    // What the view paints for `levels` on a panel of `size` points (top-left
    // origin), on any thread.
    static void paintPanel(QPainter& p, QSizeF size, const std::array<double, 256>* levels);

protected:
    void drawRect(platform::ui::Painter& p) override;

private:
    bool isdrawing_ = false;
    bool sharesDrawTarget_ = false;
};

// The zoom navigator's frame: dragged inside `imageframe`, announcing its centre.
class DraggableNSView : public PointerDrag<platform::ui::View>, public HoverTracking {
public:
    explicit DraggableNSView(QWidget* parent = nullptr);
    // A frame that goes while pressed gets no release: its press ends with it.
    ~DraggableNSView() override;
    enum class BorderPosition { top, left, bottom, right, none };
    // The width of the edge zone that counts as a border.
    static constexpr double resizableArea = 0;
    // The edge a point of the view lies on (or beyond), with the cursor for it.
    BorderPosition cursorBorderPosition(Point p);
    double borderPadding = 10;
    Rect imageframe;
    bool isMouseDragging = false;
    // False while the camera is not zoomed: drags are then ignored.
    std::function<bool()> canDrag = [] { return true; };
    std::function<void(Point centre)> onMoved;

    void pressAt(Point inView) override;
    void dragTo(Point inView) override;
    void release() override;

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void showHoverBorder();
    Point draggedPoint_;
    bool pressed_ = false;
};

} // namespace solvane::liveview
