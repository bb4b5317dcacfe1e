#pragma once

#include "platform/uitypes/Color.h"
#include "platform/uitypes/Geometry.h"
#include "platform/ui/UiExport.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace platform::ui {

// Drawing in a view's own coordinates, bottom-left origin, in points.
class SLV_UI_API Painter {
public:
    Painter(QPainter& painter, double viewHeight) : p_(painter), height_(viewHeight) {}
    void fillRect(const Rect& r, const Color& c);
    void strokeRect(const Rect& r, const Color& c, double lineWidth);
    // Rounded by `radius` points; 0 gives the square forms above.
    void fillRect(const Rect& r, const Color& c, double radius);
    void strokeRect(const Rect& r, const Color& c, double lineWidth, double radius);
    // The part `source` of the named image (its own points, bottom-left) drawn into `destination`.
    void drawImage(const std::string& imageName, const Rect& destination, const Rect& source);
    void drawImage(const std::string& imageName, const Rect& destination);
    QPainter& qt() { return p_; }
    double height() const { return height_; }

private:
    QPainter& p_;
    double height_;
};

// A view as AppKit code uses one: frames in bottom-left form, drawRect, a
// layer border (inside the edge) and external borders (a band outside it).
// Qt clips children to their parent, so an external border is a widget beside
// the view in its parent, stacked directly under it; it moves, shows and hides
// with its view and keeps the size it was made with, held at the view's origin.
class SLV_UI_API View : public QWidget {
public:
    explicit View(QWidget* parent = nullptr);
    ~View() override;

    Rect frame() const;
    void setFrame(const Rect& frame);
    Rect bounds() const { return {0, 0, double(width()), double(height())}; }
    void setNeedsDisplay() { update(); }

    // Layer backing: off until turned on, here or by a write to the layer's
    // border or corner radius.
    bool hasLayer() const { return wantsLayer_; }
    void setWantsLayer(bool on) { wantsLayer_ = on; }

    // The layer border: absent colour when none is set.
    std::optional<Color> borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<Color> c);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double w);
    void addBorder(double width, const Color& color);
    // The layer's corner radius, in points: rounds the background and the border.
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);

    static constexpr const char* kExternalBorderName = "externalBorder";
    static constexpr double kExternalBorderWidth = 220;
    // Needs a layer and a parent widget to place the band in; without them nothing is added.
    // A later band goes below the earlier ones.
    // By default a band of kExternalBorderWidth points of half-transparent black.
    QWidget* addExternalBorder(
        double borderWidth = kExternalBorderWidth, const Color& borderColor = Color::components(0, 0, 0, 0.5));
    void removeExternalBorders();
    void removeExternalBorder(QWidget* externalBorder);
    std::vector<QWidget*> externalBorders() const;

    // A background filled before drawRect; none by default.
    void setBackgroundColor(std::optional<Color> c);
    std::optional<Color> backgroundColor() const { return background_; }

protected:
    virtual void drawRect(Painter&) {}
    void paintEvent(QPaintEvent*) override;

private:
    bool wantsLayer_ = false;
    std::optional<Color> borderColor_;
    double borderWidth_ = 0;
    double cornerRadius_ = 0;
    std::optional<Color> background_;
};

} // namespace platform::ui
