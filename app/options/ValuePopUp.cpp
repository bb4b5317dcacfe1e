#include "app/options/ValuePopUp.h"

#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace solvane::options {

namespace {

constexpr double kCornerRadius = 4;
constexpr double kBorderWidth = 1.5;
// The pop-up's inset from the frame's edge (pixels).
constexpr int kFrameInside = 2;

QColor colour(const platform::ui::Color& c)
{
    return platform::ui::toQColor(c);
}

} // namespace

TitlelessPopUp::TitlelessPopUp(double scale, QWidget* parent)
    : PopUpButton(parent)
    , face_ {.fill = std::nullopt,
          .arrow = colour(Palette::Colorsgrey_c8()),
          .focusRing = colour(Palette::buttonhoverColor()),
          .scale = scale}
{
    drawNoTitle(face_);
    // A pick that changes the index is heard as that change; the toolkit
    // reports every pick after it.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { changedInList_ = true; });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!std::exchange(changedInList_, false) && pickedAgain_)
            pickedAgain_(index);
    });
}

void TitlelessPopUp::setFill(std::optional<QColor> fill)
{
    face_.fill = fill;
    drawNoTitle(face_);
}

void TitlelessPopUp::showPopup()
{
    changedInList_ = false;
    QComboBox::showPopup();
}

ValuePopUp::ValuePopUp(const Look& look, double scale, int labelPixels, QWidget* parent)
    : QWidget(parent)
    , look_(look)
    , scale_(scale)
{
    popUp_ = new TitlelessPopUp(scale, this);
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
    popUp_->layTitleLabel(*label_);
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
    return {std::max(int(150 * scale_ + 0.5), popUp_->widthForTitleLabel(*label_) + 2 * kFrameInside),
        int(30 * scale_ + 0.5)};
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
    popUp_->setGeometry(rect().adjusted(kFrameInside, kFrameInside, -kFrameInside, -kFrameInside));
}

} // namespace solvane::options
