#include "platform/ui/PopUpButton.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QAbstractItemView>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

constexpr double kCornerRadius = 2;
// Room for the arrow at the right end and the title's left margin (points).
constexpr double kArrowRoom = 22;
constexpr double kTitleMargin = 8;

} // namespace

PopUpButton::PopUpButton(QWidget* parent)
    : QComboBox(parent)
{
    // The texts may come from a camera: shown as they are, never as markup.
    setEditable(false);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        if (action_)
            action_(*this);
    });
}

void PopUpButton::addItems(const std::vector<std::string>& titles)
{
    for (const std::string& t : titles)
        addItem(QString::fromStdString(t));
}

std::string PopUpButton::itemTitle(int index) const
{
    return index >= 0 && index < count() ? itemText(index).toStdString() : std::string();
}

void PopUpButton::selectItem(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

std::string PopUpButton::titleOfSelectedItem() const
{
    return itemTitle(currentIndex());
}

void PopUpButton::drawNoTitle(const TitlelessFace& face)
{
    face_ = face;
    placeTitleLabel();
    update();
}

void PopUpButton::layTitleLabel(QLabel& label)
{
    titleLabel_ = &label;
    label.setAttribute(Qt::WA_TransparentForMouseEvents);
    label.raise();
    placeTitleLabel();
}

QRect PopUpButton::titleRoom() const
{
    const double scale = face_ ? face_->scale : 1;
    return rect().adjusted(int(kTitleMargin * scale + 0.5), 0, -int(kArrowRoom * scale + 0.5), 0);
}

int PopUpButton::widthForTitleLabel(const QLabel& label) const
{
    const QFontMetricsF metrics(label.font());
    double widest = metrics.horizontalAdvance(label.text());
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    return int(std::ceil(widest)) + width() - titleRoom().width();
}

void PopUpButton::placeTitleLabel()
{
    if (titleLabel_ && titleLabel_->parentWidget() == parentWidget())
        titleLabel_->setGeometry(titleRoom().translated(pos()));
}

void PopUpButton::moveEvent(QMoveEvent* event)
{
    QComboBox::moveEvent(event);
    placeTitleLabel();
}

void PopUpButton::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    placeTitleLabel();
}

void PopUpButton::wheelEvent(QWheelEvent* event)
{
    // A wheel turned over a setting would otherwise pick the next item and
    // send the action, as a choice by the user does.
    if (view() && view()->isVisible()) {
        QComboBox::wheelEvent(event);
        return;
    }
    event->ignore();
}

void PopUpButton::paintEvent(QPaintEvent* event)
{
    if (!face_) {
        QComboBox::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (face_->fill) {
        QPainterPath body;
        body.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
        p.fillPath(body, *face_->fill);
    }
    // A small downward triangle; dimmed while the choice cannot change.
    const double h = height();
    const double size = h * 0.22;
    const QPointF centre(width() - h * 0.45, h / 2 + size * 0.25);
    QPainterPath arrow;
    arrow.moveTo(centre.x() - size, centre.y() - size * 0.6);
    arrow.lineTo(centre.x() + size, centre.y() - size * 0.6);
    arrow.lineTo(centre.x(), centre.y() + size * 0.6);
    arrow.closeSubpath();
    QColor ink = face_->arrow;
    if (!isEnabled())
        ink.setAlphaF(0.3);
    p.fillPath(arrow, ink);
    // The keyboard's place, since no title shows it.
    if (hasFocus()) {
        p.setPen(QPen(face_->focusRing, 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    }
}

} // namespace platform::ui
