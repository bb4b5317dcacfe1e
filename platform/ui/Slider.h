#pragma once

#include "platform/uitypes/Color.h"
#include "platform/uitypes/Geometry.h"
#include "platform/ui/UiExport.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <functional>
#include <optional>

namespace platform::ui {

// A slider with AppKit's value model (a real value between a minimum and a
// maximum, tick marks, linear or circular) whose drawing a subclass supplies
// piece by piece, in the control's flipped coordinates (y down, as AppKit's
// controls draw). Wheel events are taken here and never reach the parents.
class SLV_UI_API Slider : public QWidget {
public:
    explicit Slider(QWidget* parent = nullptr);

    double minValue() const { return min_; }
    double maxValue() const { return max_; }
    void setMinValue(double v);
    void setMaxValue(double v);
    double value() const { return value_; }
    void setValue(double v);
    int numberOfTickMarks() const { return ticks_; }
    void setNumberOfTickMarks(int n);
    bool isVertical() const { return false; }
    bool isCircular() const { return circular_; }
    void setCircular(bool c) { circular_ = c; }
    // The pointer stops the knob only on a tick mark: a drag changes the
    // value (and sends the action) only as it reaches another tick.
    bool allowsTickMarkValuesOnly() const { return tickValuesOnly_; }
    void setAllowsTickMarkValuesOnly(bool on) { tickValuesOnly_ = on; }

    void setAction(std::function<void(Slider&)> action) { action_ = std::move(action); }
    void sendAction();

    // The whole control in one colour (the false-colour tint with equal ends).
    void setTint(std::optional<Color> tint);

    // Geometry the drawing asks for (flipped coordinates).
    virtual double knobThickness() const { return 15; }
    Rect knobRectForValue() const;
    Rect barInsideRect() const;
    Rect rectOfTickMarkAtIndex(int i) const;

    QSize sizeHint() const override { return {200, 30}; }

    struct WheelEvent {
        double deltaX = 0;
        double deltaY = 0;
        bool invertedFromDevice = false;
    };

protected:
    virtual void drawBar(QPainter&, const Rect&) {}
    virtual void drawTickMarks(QPainter&) {}
    virtual void drawKnob(QPainter&, const Rect&) {}
    virtual void scrollWheel(const WheelEvent&) {}

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    void trackTo(double x);
    double min_ = 0;
    double max_ = 1;
    double value_ = 0;
    int ticks_ = 0;
    bool circular_ = false;
    bool tickValuesOnly_ = false;
    std::optional<Color> tint_;
    std::function<void(Slider&)> action_;
};

} // namespace platform::ui
