#pragma once

#include "platform/uitypes/Color.h"
#include "platform/ui/UiExport.h"

#include <QWidget>

#include <functional>

// AppKit's stepper: a value between a minimum and a maximum that the upper
// half raises and the lower half lowers by the increment, wrapping at the
// ends only when asked. Each click sends the action.
namespace platform::ui {

class SLV_UI_API Stepper : public QWidget {
public:
    explicit Stepper(QWidget* parent = nullptr);

    double minValue() const { return min_; }
    double maxValue() const { return max_; }
    void setMinValue(double v);
    void setMaxValue(double v);
    double increment() const { return increment_; }
    void setIncrement(double v) { increment_ = v; }
    bool valueWraps() const { return wraps_; }
    void setValueWraps(bool w) { wraps_ = w; }
    double value() const { return value_; }
    // Held inside the range.
    void setValue(double v);
    void setArrowColor(const Color& c);

    // One click of the upper (+1) or lower (-1) half, as the mouse does it.
    void step(int direction);
    void setAction(std::function<void(Stepper&)> action) { action_ = std::move(action); }

    QSize sizeHint() const override { return {13, 22}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    double min_ = 0;
    double max_ = 59;
    double increment_ = 1;
    double value_ = 0;
    bool wraps_ = false;
    Color arrow_ = Color::components(0.78, 0.78, 0.78, 1);
    std::function<void(Stepper&)> action_;
};

} // namespace platform::ui
