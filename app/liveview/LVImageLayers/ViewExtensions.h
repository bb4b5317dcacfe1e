#pragma once

#include "platform/uitypes/Color.h"
#include "platform/uitypes/Geometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <optional>
#include <vector>

// What every view of the live-view overlays gains: geometry over its frame,
// styling over its layer (border, rounded corners, shadow) and hover
// tracking areas.
namespace solvane::liveview {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

// Geometry: each write updates the frame in steps (x then y; width then height).
Point origin(const platform::ui::View& v);
void setOrigin(platform::ui::View& v, Point p);
Size size(const platform::ui::View& v);
void setSize(platform::ui::View& v, Size s);
double width(const platform::ui::View& v);
void setWidth(platform::ui::View& v, double w);
double height(const platform::ui::View& v);
void setHeight(platform::ui::View& v, double h);

// Styling. A view has a layer once a style has been written; reads of a
// view without one give absent or zero and do not give it one.
bool hasLayer(const platform::ui::View& v);
std::optional<platform::ui::Color> borderColor(const platform::ui::View& v);
void setBorderColor(platform::ui::View& v, std::optional<platform::ui::Color> c);
double borderWidth(const platform::ui::View& v);
void setBorderWidth(platform::ui::View& v, double w);
// The corners of any widget (a button too).
double cornerRadius(const QWidget& v);
// Also clips the view's content to its rounded bounds.
void setCornerRadius(QWidget& v, double r);
// Which corners the radius rounds, in the frame's bottom-left terms; all four
// until set. The others stay square.
enum Corner : unsigned { minXMinYCorner = 1, maxXMinYCorner = 2, minXMaxYCorner = 4, maxXMaxYCorner = 8, allCorners = 15 };
unsigned maskedCorners(const QWidget& v);
void setMaskedCorners(QWidget& v, unsigned corners);
bool masksToBounds(const QWidget& v);
std::optional<platform::ui::Color> shadowColor(const platform::ui::View& v);
void setShadowColor(platform::ui::View& v, std::optional<platform::ui::Color> c);
Size shadowOffset(const platform::ui::View& v);
void setShadowOffset(platform::ui::View& v, Size s);
float shadowOpacity(const platform::ui::View& v);
void setShadowOpacity(platform::ui::View& v, float o);
double shadowRadius(const platform::ui::View& v);
void setShadowRadius(platform::ui::View& v, double r);

// The radius a layer keeps: two decimals, truncated, never negative.
double storedCornerRadius(double r);

// The bars' rounded look: corners of 3 points and a clear border of 1 point
// (no visible outline), for a bar button and for a section or panel.
void setButtonBorder(platform::ui::Button& b);
void setViewBorder(platform::ui::View& v);

// Puts `subview` last among `superview`'s subviews, drawn over its siblings,
// which keep their order; a view that is not a subview changes nothing.
void bringSubviewToFront(QWidget& superview, QWidget& subview);

// The hover tracking areas of a view: rectangles of its own points in which
// the pointer's entering, leaving and moving are reported.
class HoverTracking {
public:
    virtual ~HoverTracking() = default;
    const std::vector<Rect>& trackingAreas() const { return areas_; }
    // Adds one area; earlier ones stay.
    void addTrackingRect(const Rect& r) { areas_.push_back(r); }
    void removeTrackingAreas() { areas_.clear(); }
    // The standard area: all earlier ones removed, one over the bounds.
    void updateTrackingAreas(const Rect& bounds)
    {
        removeTrackingAreas();
        addTrackingRect(bounds);
    }
    // Whether a point of the view (bottom-left) lies in an area.
    bool tracks(Point p) const;

private:
    std::vector<Rect> areas_;
};

} // namespace solvane::liveview
