#pragma once

#include "app/controls/SliderCellGeometry.h"

#include "platform/ui/Slider.h"

#include <QTimer>

#include <optional>

// The slider of the setting dialogs: the cell's flat bar, round knob, ticks of
// three lengths and the down arrow at the knob's first place; the wheel moves
// the value by a hundredth of the range per notch and sends the action, and
// so do the keys of a slider that takes them.
class CustomSlider : public platform::ui::Slider {
public:
    explicit CustomSlider(QWidget* parent = nullptr);
    // What loading from a layout does: range 0 to 100, the cell's colours.
    void awakeFromLayout();

    // The cell's settings.
    std::optional<platform::ui::Color> barColor;
    std::optional<platform::ui::Color> knobColor;
    std::optional<platform::ui::Color> downArrowColor;
    bool iSdarwDownArrow = false;
    bool isDrawNOTickMark = false;
    bool isWhiteBalanceTickMark = false;
    long long tickSteps = 0;
    long long tickZeroSteps = 0;
    double tickZeroXPosition = 50;
    double zeroXPositionvalueDiff = 0;
    bool isKelvinDrawDownArrow = true;
    // Off unless the holder asks: the arrow keys step the value one tick (a
    // hundredth of the range without ticks), Home and End take it to the
    // ends; the value is held in the range and the action is sent even when
    // the value stays, as for any key change.
    bool takesKeys = false;
    // True while the action of a key change runs.
    bool isKeyChange() const { return keyChange_; }
    std::optional<platform::ui::Rect> currentKnobRect() const { return currentKnobRect_; }
    // Never started here: a wheel change and actionTo() stop it, so an action
    // a holder queued on it gives way to the one sent now.
    QTimer timer;

    void addFilter();
    void actionTo();

protected:
    void drawBar(QPainter& p, const platform::ui::Rect& r) override;
    void drawTickMarks(QPainter& p) override;
    void drawKnob(QPainter& p, const platform::ui::Rect& k) override;
    void scrollWheel(const WheelEvent& e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void drawDownArrow(QPainter& p);
    SliderCellGeometry::Offsets offsets_;
    std::optional<platform::ui::Rect> currentKnobRect_;
    bool keyChange_ = false;
};
