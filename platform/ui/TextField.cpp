#include "platform/ui/TextField.h"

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

} // namespace platform::ui
