#pragma once

#include "platform/uitypes/Color.h"
#include "platform/ui/UiExport.h"

#include <QScrollArea>
#include <QScrollBar>

#include <optional>

namespace platform::ui {

// A scroll view whose wheel can be switched off: while `disableScroll` is
// set, wheel and trackpad scrolling over it is taken and dropped, so neither
// it nor any view around it moves. Dragging the scroll bars still works.
class SLV_UI_API ScrollView : public QScrollArea {
public:
    explicit ScrollView(QWidget* parent = nullptr);
    bool disableScroll = true;

protected:
    bool viewportEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
};

// A scroll bar painted as one background (a colour or pattern) with a light
// knob and no track.
class SLV_UI_API OpaqueScrollBar : public QScrollBar {
public:
    explicit OpaqueScrollBar(Qt::Orientation o, QWidget* parent = nullptr) : QScrollBar(o, parent) {}
    std::optional<Color> background;

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace platform::ui
