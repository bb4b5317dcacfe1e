#include "app/options/ValuePopUp.h"

#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace solvane::options {

namespace {

constexpr double kCornerRadius = 4;
constexpr double kBorderWidth = 1.5;
// Room for the arrow at the pop-up's right end, and the label's left margin (points).
constexpr double kArrowRoom = 22;
constexpr double kLabelMargin = 8;
// The pop-up's inset from the frame's edge (pixels).
constexpr int kFrameInside = 2;

QColor colour(const platform::ui::Color& c)
{
    return platform::ui::toQColor(c);
}

} // namespace

TitlelessPopUp::TitlelessPopUp(QWidget* parent)
    : QComboBox(parent)
{
    // A pick that changes the index is heard as that change; the toolkit
    // reports every pick after it.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { changedInList_ = true; });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!std::exchange(changedInList_, false) && pickedAgain_)
            pickedAgain_(index);
    });
}

void TitlelessPopUp::showPopup()
{
    changedInList_ = false;
    QComboBox::showPopup();
}

void TitlelessPopUp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (fill_) {
        // Inside the framing view's rounded border.
        QPainterPath body;
        body.addRoundedRect(QRectF(rect()), kCornerRadius / 2, kCornerRadius / 2);
        p.fillPath(body, *fill_);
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
    QColor ink = colour(Palette::Colorsgrey_c8());
    if (!isEnabled())
        ink.setAlphaF(0.3);
    p.fillPath(arrow, ink);
    // The keyboard's place, since no title shows it.
    if (hasFocus()) {
        p.setPen(QPen(colour(Palette::buttonhoverColor()), 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius / 2, kCornerRadius / 2);
    }
}

ValuePopUp::ValuePopUp(const Look& look, double scale, int labelPixels, QWidget* parent)
    : QWidget(parent)
    , look_(look)
    , scale_(scale)
{
    popUp_ = new TitlelessPopUp(this);
    QFont f = font();
    f.setPixelSize(labelPixels);
    popUp_->setFont(f);
    if (look_.darkPopUp)
        popUp_->setFill(colour(Palette::Colorsblack_44()));
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    label_->setFont(f);
    QPalette p = label_->palette();
    p.setColor(QPalette::WindowText, colour(Palette::Colorsgrey_c8()));
    label_->setPalette(p);
    // Clicks on the name open the pop-up beneath it.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->raise();
    setFocusProxy(popUp_);
}

void ValuePopUp::showChosen()
{
    label_->setText(popUp_->currentText());
}

void ValuePopUp::followChoice()
{
    if (!std::exchange(labelKept_, false))
        showChosen();
}

void ValuePopUp::setLabel(const std::string& text)
{
    label_->setText(QString::fromStdString(text));
}

QSize ValuePopUp::sizeHint() const
{
    // Wide enough for the name of any item beside the arrow, inside the border.
    const QFontMetricsF metrics(label_->font());
    double widest = metrics.horizontalAdvance(label_->text());
    for (int i = 0; i < popUp_->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(popUp_->itemText(i)));
    const double room = widest + (kLabelMargin + kArrowRoom) * scale_ + 2 * kFrameInside;
    return {std::max(int(150 * scale_ + 0.5), int(std::ceil(room))), int(30 * scale_ + 0.5)};
}

void ValuePopUp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double inset = kBorderWidth / 2;
    const QRectF edge = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (look_.framed)
        p.setBrush(colour(Palette::dropDownButtonBackgroundNormalColor()));
    p.setPen(QPen(colour(Palette::buttonNormalColor()), kBorderWidth));
    p.drawRoundedRect(edge, kCornerRadius, kCornerRadius);
}

void ValuePopUp::resizeEvent(QResizeEvent*)
{
    // The pop-up fills the frame inside its border; the name lies over it.
    const QRect inside = rect().adjusted(kFrameInside, kFrameInside, -kFrameInside, -kFrameInside);
    popUp_->setGeometry(inside);
    label_->setGeometry(inside.adjusted(int(kLabelMargin * scale_ + 0.5), 0, -int(kArrowRoom * scale_ + 0.5), 0));
}

} // namespace solvane::options
