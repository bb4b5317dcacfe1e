/*
 * Draws a push button with optional background, image, title and border, and turns mouse and
 * keyboard input into its action. The appearance setters store a value and ask for a repaint, some
 * also for a new size. faces() works out where image and title go; drawInset paints from that and
 * titleRect reports from it, so the layout lives in one place. Mouse clicks, plain Space and
 * Return and, where the group asks for it, arrow keys end in sendAction rather than in the
 * toolkit's own click.
 */
#include "platform/ui/Button.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/GeometryQt.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Keyboard.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <vector>

namespace platform::ui {

Button::Button(QWidget* parent) : QAbstractButton(parent)
{
    setMouseTracking(false);
    setAttribute(Qt::WA_Hover, true);
    setFocusPolicy(Qt::StrongFocus);
}

void Button::sendAction()
{
    if (action_)
        action_(*this);
}

void Button::setBackgroundColor(std::optional<Color> c)
{
    background_ = std::move(c);
    update();
}

void Button::setTitleColor(const Color& c)
{
    titleColor_ = c;
    update();
}

void Button::setTitle(std::string title)
{
    title_ = std::move(title);
    // The toolkit's button gets the text too and asks for a new size itself, so no updateGeometry
    // is needed here; painting reads title_.
    setText(QString::fromStdString(title_));
    update();
}

void Button::setTitleFont(double pointSize, FontWeight weight)
{
    fontSize_ = pointSize;
    fontWeight_ = weight;
    updateGeometry();
    update();
}

void Button::setAlignment(Qt::Alignment a)
{
    alignment_ = a;
    update();
}

void Button::setAlternateTitle(std::string title, const Color& color, double pointSize, FontWeight weight)
{
    alternateTitle_ = std::move(title);
    alternateStyle_ = {color, pointSize, weight};
    // No new size is asked for, as sizeHint measures title_ alone.
    update();
}

bool Button::showsAlternateTitle() const { return on_ && !alternateTitle_.empty(); }

void Button::setImageName(std::string name)
{
    image_ = std::move(name);
    updateGeometry();
    update();
}

void Button::setImagePosition(ImagePosition p)
{
    imagePosition_ = p;
    updateGeometry();
    update();
}

void Button::setImageScaling(ImageScaling s)
{
    imageScaling_ = s;
    update();
}

void Button::setBorder(double width, std::optional<Color> color)
{
    borderWidth_ = width;
    borderColor_ = std::move(color);
    update();
}

void Button::setOn(bool on)
{
    // Kept apart from the toolkit's checked state; setting it sends no action.
    on_ = on;
    update();
}

void Button::setContentPaddings(const ContentPaddings& p)
{
    paddings_ = p;
    update();
}

QSize Button::sizeHint() const
{
    // Measured in the title's own weight: a medium title is wider than a regular one.
    const QFontMetrics m(titleFont());
    // A title 50 wide in a font 16 high gives 74 by 26; a 20 by 20 image on its left makes that 98
    // by 26.
    int w = m.horizontalAdvance(QString::fromStdString(title_)) + 24;
    int h = m.height() + 10;
    if (!image_.empty() && imagePosition_ != ImagePosition::noImage) {
        const QSize img = ImageStore::shared().pointSize(image_);
        if (imagePosition_ == ImagePosition::imageOnly || imagePosition_ == ImagePosition::imageOverlaps)
            w = std::max(w, img.width()), h = std::max(h, img.height());
        else
            w += img.width() + 4, h = std::max(h, img.height() + 4);
    }
    return {w, h};
}

QFont Button::titleFont() const { return fontOf(fontSize_, fontWeight_); }

QFont Button::shownTitleFont() const
{
    // An on button draws its alternate title, in that title's own size and weight.
    return showsAlternateTitle() ? fontOf(alternateStyle_.pointSize, alternateStyle_.weight) : titleFont();
}

QFont Button::fontOf(double pointSize, FontWeight weight) const
{
    QFont f = font();
    f.setPointSizeF(pointSize);
    f.setWeight(weight == FontWeight::medium     ? QFont::Medium
                : weight == FontWeight::semibold ? QFont::DemiBold
                                                 : QFont::Normal);
    return f;
}

// The early returns leave f.image empty, which drawInset takes as no separate image to draw; the
// title then keeps the margins set so far.
Button::Faces Button::faces(double insetX, double insetY) const
{
    Faces f;
    f.box = QRectF(rect()).adjusted(insetX, insetY, -insetX, -insetY);
    const QRectF& box = f.box;
    f.title = box.adjusted(6, 0, -6, 0);
    if (image_.empty() || imagePosition_ == ImagePosition::noImage) {
        // A title alone in the middle keeps clear of the rounded corners only.
        if (alignment_ & Qt::AlignHCenter)
            f.title = box.adjusted(3, 0, -3, 0);
        return f;
    }
    f.picture = ImageStore::shared().image(image_, devicePixelRatioF());
    if (f.picture.isNull())
        return f;
    // The picture is made for the screen's pixel ratio, so its size is taken in device-independent
    // units, the same as the box.
    QSizeF size = f.picture.deviceIndependentSize();
    if (imageScaling_ == ImageScaling::axesIndependently) {
        f.stretched = true;
        return f;
    }
    // A 40 by 20 image in a 20 by 20 box becomes 20 by 10.
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box.size(), Qt::KeepAspectRatio); // proportionally down, never up
    QRectF target(QPointF(), size);
    switch (imagePosition_) {
    case ImagePosition::imageLeft:
        // With the box starting at 0, an image 16 wide lies from 4 to 20 and the title starts at
        // 24.
        target.moveCenter(QPointF(box.left() + 4 + size.width() / 2, box.center().y()));
        f.title.setLeft(target.right() + 4);
        break;
    case ImagePosition::imageRight:
        target.moveCenter(QPointF(box.right() - 4 - size.width() / 2, box.center().y()));
        f.title.setRight(target.left() - 4);
        break;
    case ImagePosition::imageAbove:
    case ImagePosition::imageBelow: {
        target.moveCenter(box.center());
        if (title_.empty())
            break;
        // The image and one line of title, stacked and centred as a pair.
        const double line = QFontMetricsF(titleFont()).height();
        constexpr double gap = 2;
        // In a box 60 high starting at 0, an image of 24 and a line of 16 leave 18 spare, so top
        // is 9. Above, the image runs from 9 to 33 and the title from 35 to 51; below, the title
        // starts at 9 and the image at 27.
        const double top = box.top() + (box.height() - size.height() - gap - line) / 2;
        const bool above = imagePosition_ == ImagePosition::imageAbove;
        target.moveTop(above ? top : top + line + gap);
        // setTop moves the top edge and holds the bottom one, so the height must be set after it.
        f.title.setTop(above ? target.bottom() + gap : top);
        f.title.setHeight(line);
        break;
    }
    default:
        target.moveCenter(box.center());
        break;
    }
    f.image = target;
    return f;
}

QRectF Button::titleRect() const
{
    // drawInset shifts the title by the same paddings; the two must stay in step.
    return faces().title.translated(paddings_.textLeft, paddings_.textTop);
}

void Button::paintEvent(QPaintEvent*) { drawInset(0, 0); }

// Paints from back to front: background, image, title, border, focus ring. It opens a painter on
// the widget, so it belongs inside a paint event. The insets move the background, image and title
// only; border and ring keep to the full rectangle.
void Button::drawInset(double horizontal, double vertical)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Faces f = faces(horizontal, vertical);
    if (background_) {
        p.setPen(Qt::NoPen);
        p.setBrush(toQBrush(*background_));
        p.drawRoundedRect(f.box, cornerRadius_, cornerRadius_);
    }
    if (f.stretched) {
        // A face stretched to the bounds keeps its corners and edges as drawn.
        const QMargins edges(4, 4, 4, 4);
        qDrawBorderPixmap(&p, f.box.toRect(), edges, QPixmap::fromImage(f.picture));
    } else if (!f.image.isEmpty())
        p.drawImage(f.image.translated(paddings_.imageLeft, paddings_.imageTop), f.picture);
    const bool alternate = showsAlternateTitle();
    const std::string& shown = alternate ? alternateTitle_ : title_;
    if (imagePosition_ != ImagePosition::imageOnly && !shown.empty()) {
        p.setFont(shownTitleFont());
        p.setPen(toQColor(alternate ? alternateStyle_.color : titleColor_));
        p.drawText(f.title.translated(paddings_.textLeft, paddings_.textTop), int(alignment_ | Qt::AlignVCenter),
            QString::fromStdString(shown));
    }
    if (borderWidth_ > 0 && borderColor_) {
        p.setPen(QPen(toQColor(*borderColor_), borderWidth_));
        p.setBrush(Qt::NoBrush);
        // The pen is centred on its path, so a border 2 wide is drawn 1 inside the edge; otherwise
        // its outer half would be cut off.
        const double half = borderWidth_ / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), cornerRadius_, cornerRadius_);
    }
    // The ring follows the button's whole rectangle.
    if (showsFocusRing(*this))
        drawFocusRing(p, QRectF(rect()), cornerRadius_);
}

void Button::setCornerRadius(double radius)
{
    cornerRadius_ = radius;
    update();
}

void Button::mouseDown() {}

// A release outside the button cancels the click.
void Button::mouseUp(bool inside)
{
    if (inside && isEnabled())
        sendAction();
}

void Button::enterEvent(QEnterEvent*) { mouseEntered(); }

void Button::leaveEvent(QEvent*) { mouseExited(); }

void Button::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    e->accept();
    mouseDown();
}

void Button::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    mouseDragged(pointInWidget(*this, e->position()));
}

void Button::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    mouseUp(rect().contains(e->position().toPoint()));
}

void Button::setArrowGroup(const QWidget* group, bool selects)
{
    arrowGroup_ = group;
    arrowSelects_ = selects;
}

void Button::keyPressEvent(QKeyEvent* e)
{
    if (keyDown(e->text().toStdString()))
        return;
    const int key = e->key();
    // The keypad modifier is let through, as the keypad's Enter carries it; Shift or Ctrl leaves
    // the key to the toolkit.
    const bool plain = !(e->modifiers() & ~Qt::KeypadModifier);
    // Space and Return press the focused button, as a click does.
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (isEnabled())
            sendAction();
        e->accept();
        return;
    }
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (plain && arrow && arrowGroup_) {
        std::vector<QWidget*> members;
        // The search goes through all levels below the group; buttons set to another group and
        // hidden ones are left out.
        for (QAbstractButton* b : arrowGroup_->findChildren<QAbstractButton*>())
            if (auto* m = dynamic_cast<Button*>(b); m && m->arrowGroup_ == arrowGroup_ && m->isVisible())
                members.push_back(m);
        // The downcast relies on members holding only Button objects; on null the focus stays
        // where it is.
        if (auto* next = static_cast<Button*>(neighbourTowards(*this, members, Qt::Key(key)))) {
            focusByKeyboard(*next);
            if (arrowSelects_ && next->isEnabled())
                next->sendAction();
        }
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

// A Space pressed with a modifier such as Shift went to the toolkit and set its down state, so its
// release goes there too and finishes that press.
void Button::keyReleaseEvent(QKeyEvent* e)
{
    // The press above took Space whole; the toolkit's release would click a second time.
    if (e->key() == Qt::Key_Space && !isDown()) {
        e->accept();
        return;
    }
    QAbstractButton::keyReleaseEvent(e);
}

} // namespace platform::ui
