/*
 * Restyles a QLineEdit through changed copies of its palette and font, and can paint its cursor in
 * a separate colour. The constructor ties editingFinished to whatever action is set at that
 * moment, so one set or replaced later is used.
 */
#include "platform/ui/TextField.h"

#include <QPainter>

namespace platform::ui {

TextField::TextField(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (action_)
            action_(*this);
    });
}

void TextField::setTextColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, c);
    setPalette(p);
}

void TextField::setPointSize(double points)
{
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void TextField::setInsertionPointColor(const QColor& c)
{
    insertionPointColor_ = c;
    update();
}

void TextField::paintEvent(QPaintEvent* e)
{
    // The base class draws first, since the coloured cursor has to cover its result.
    QLineEdit::paintEvent(e);
    if (!insertionPointColor_ || !hasFocus() || isReadOnly() || hasSelectedText())
        return;
    // Drawn over the line's own cursor, which sits 5 pixels into its rectangle.
    const QRect r = cursorRect();
    QPainter p(this);
    p.fillRect(QRect(r.left() + 5, r.top(), 1, r.height()), *insertionPointColor_);
}

} // namespace platform::ui
