/*
 * Draws one settings cell from its CellLook and follows the pointer and presses over it. setLook
 * sets the base state; the enter, leave and move handlers then change shown_, hoverLook_ and
 * hoverBackground_, and the shown... methods pick from these what to draw at the moment.
 * paintEvent keeps the finished cell in a pixmap and runs paintCell again only when something
 * visible differs. Image, press and focus ring are found by comparison there, but a change of
 * background or title colour is not, so code that makes one must clear paintedValid_.
 */
#include "app/panes/shootingsettings/view/SettingCellButton.h"

#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"
#include "platform/ui/ImageStore.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>

#include <utility>

namespace solvane::shootingsettings {

SettingCellButton::SettingCellButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Set before the handler runs, so a repaint the handler causes already sees that the cell
        // has acted. The clicked signal also comes from the keyboard, so a key press sets the mark
        // too, and only the pointer's next entry clears it.
        actedThisHover_ = true;
        if (onPress)
            onPress(*this);
    });
}

void SettingCellButton::setLook(const CellLook& look)
{
    // A rebuild draws the cell as built, under the pointer too: the hover
    // look comes back at the next entry.
    const bool showedHover = std::exchange(hoverLook_, false) || hoverBackground_;
    // Skipping is right only if the pixmap still shows this very look. shown_ is compared as well
    // because hovering may have replaced the look's image with a hover or normal face while look_
    // stayed the same.
    if (paintedValid_ && !showedHover && look == look_ && look.image == shown_)
        return;
    // From here shownBackground falls back to the look's own colour.
    hoverBackground_.reset();
    // The second test catches a tip that the widget has and the look lacks, or the reverse, even
    // when both looks carry the same text.
    if (look.toolTip != look_.toolTip || toolTip().isEmpty() != look.toolTip.empty())
        setToolTip(QString::fromStdString(look.toolTip));
    look_ = look;
    setEnabled(look.enabled);
    setFocusPolicy(look.focusRing ? Qt::StrongFocus : Qt::NoFocus);
    shown_ = look.image;
    // The image, ring and press may all equal the last painted ones while the title or colours
    // differ, so paintEvent could not tell by itself that the pixmap is stale.
    paintedValid_ = false;
    update();
}

namespace {

// The application's button faces for a cell without images of its own.
constexpr std::string_view kHoverFace = "buttonbtn_bgsetting_btn-hover";
constexpr std::string_view kNormalFace = "buttonbtn_bgsetting_btn-normal";
constexpr std::string_view kCurrentFace = "buttonbtn_bgsetting_btn-current";

std::string orFace(const std::string& image, std::string_view face)
{
    // The cell's own image wins; the shared face only fills in for an empty name.
    return image.empty() ? std::string(face) : image;
}

} // namespace

void SettingCellButton::enterEvent(QEnterEvent* e)
{
    // Set for disabled and selected cells too; shownTitleColor leaves the hover colour out for
    // those.
    hoverLook_ = true;
    actedThisHover_ = false;
    if (look_.hoverImageChange && isEnabled() && !look_.on)
        shown_ = orFace(look_.hoverImage, kHoverFace);
    // showBackground also drops the painted pixmap, which is what brings the hover title colour to
    // the screen: paintEvent does not compare colours.
    if (isEnabled() && !look_.on)
        showBackground(Palette::buttonhoverColor());
    update();
    QAbstractButton::enterEvent(e);
}

void SettingCellButton::leaveEvent(QEvent* e)
{
    showLeft();
    QAbstractButton::leaveEvent(e);
}

void SettingCellButton::showLeft()
{
    hoverLook_ = false;
    // A cell selected while the pointer was over it leaves with its current face, any other with
    // its normal one. A disabled cell keeps the image and background it has.
    if (look_.hoverImageChange && isEnabled())
        shown_ = look_.on ? orFace(look_.currentImage, kCurrentFace) : orFace(look_.originalImage, kNormalFace);
    if (isEnabled())
        showBackground(look_.on ? Palette::Primary_100() : Palette::Colorsgrey_56());
    update();
}

void SettingCellButton::mousePressEvent(QMouseEvent* e)
{
    // Cleared before the base class handles the press. Left set, the mark would make
    // mouseMoveEvent swallow the moves of this new press as well.
    if (e->button() == Qt::LeftButton)
        pressLeft_ = false;
    QAbstractButton::mousePressEvent(e);
}

void SettingCellButton::mouseMoveEvent(QMouseEvent* e)
{
    // The toolkit would set the cell down again as the pointer comes back,
    // and its release would act.
    if (pressLeft_) {
        e->accept();
        return;
    }
    if ((e->buttons() & Qt::LeftButton) && isDown() && !hitButton(e->position().toPoint())) {
        // The toolkit reports the exit only at the release; the look goes now.
        pressLeft_ = true;
        // With the button no longer down, the base class emits no click at the release. pressLeft_
        // is set first, so that later moves of the same press cannot set it down again.
        setDown(false);
        showLeft();
        e->accept();
        return;
    }
    QAbstractButton::mouseMoveEvent(e);
}

bool SettingCellButton::showsPress() const
{
    // Once the cell has acted, a press before the pointer leaves shows nothing.
    return isDown() && isEnabled() && !actedThisHover_;
}

const std::string& SettingCellButton::shownImage() const
{
    if (showsPress() && !shown_.empty() && !look_.originalImage.empty())
        return look_.originalImage;
    return shown_;
}

const platform::ui::Color& SettingCellButton::shownBackground() const
{
    // Read from the palette once, at the first call, and shared by all cells; being static, it can
    // be returned by reference.
    static const platform::ui::Color pressed = Palette::buttonPressedColor();
    if (showsPress())
        return pressed;
    return hoverBackground_ ? *hoverBackground_ : look_.background;
}

const platform::ui::Color& SettingCellButton::shownTitleColor() const
{
    static const platform::ui::Color hover = Palette::buttonTexthoverColor();
    // Selection comes first, so neither hovering nor pressing changes a selected cell's title
    // colour.
    if (look_.on)
        return look_.alternateColor;
    if (hoverLook_ && isEnabled() && !showsPress())
        return hover;
    return look_.titleColor;
}

void SettingCellButton::showBackground(const platform::ui::Color& c)
{
    hoverBackground_ = c;
    paintedValid_ = false;
}

namespace {

QFont titleFont(double points, bool semibold)
{
    // The grid's sizes are points of the window's geometry, not of type.
    QFont f;
    // Rounded to the nearest whole pixel: 12.4 gives 12 and 12.5 gives 13.
    f.setPixelSize(int(points + 0.5));
    f.setWeight(semibold ? QFont::DemiBold : QFont::Medium);
    return f;
}

} // namespace

void SettingCellButton::drawTitle(QPainter& p, const QRectF& area) const
{
    const std::string all = look_.first + look_.second;
    if (all.empty())
        return;
    const bool semibold = look_.on || look_.weight == TitleWeight::semibold;
    const QFont firstFont = titleFont(look_.firstSize, semibold);
    // Without a second part its size is not used; the first size stands in, so the font made here
    // has a usable size whatever secondSize holds.
    const QFont secondFont = titleFont(look_.second.empty() ? look_.firstSize : look_.secondSize, semibold);
    p.setPen(platform::ui::toQColor(shownTitleColor()));
    // The lines of the title, each a run of parts in their own fonts.
    struct Run {
        QString text;
        // Points at firstFont or secondFont above. The metrics lambda tells the two apart by
        // address, so a run must not point at a copy.
        const QFont* font;
    };
    // Starts with one empty line, so lines.back() is valid from the first part on.
    std::vector<std::vector<Run>> lines(1);
    const auto add = [&](const std::string& part, const QFont* font) {
        // The second part continues the line the first one ended on. "ISO\n" and "100" give two
        // lines, "ISO" and "100", while "ISO" and "100" share a single line.
        const QStringList pieces = QString::fromStdString(part).split('\n');
        for (int i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                lines.emplace_back();
            if (!pieces[i].isEmpty())
                lines.back().push_back({pieces[i], font});
        }
    };
    add(look_.first, &firstFont);
    add(look_.second, &secondFont);
    // Measured once per font: making metrics is much of a title's cost.
    const QFontMetricsF firstMetrics(firstFont), secondMetrics(secondFont);
    const auto metrics = [&](const QFont* f) -> const QFontMetricsF& { return f == &firstFont ? firstMetrics : secondMetrics; };
    std::vector<double> heights;
    double total = 0;
    for (const auto& line : lines) {
        // An empty line has no run to measure and takes the height of the first font.
        double h = metrics(line.empty() ? &firstFont : line.front().font).height();
        for (const Run& r : line)
            h = std::max(h, metrics(r.font).height());
        heights.push_back(h);
        total += h;
    }
    // A title ending in a bare line break spaces nothing below its text.
    const double spacing = lines.back().empty() ? 0 : look_.lineSpace;
    // Two lines of 15 with a spacing of 2 make 32; in an area 40 high the title then starts 4
    // below the top, before textPaddingTop moves it.
    total += spacing * double(lines.size() - 1);
    double y = area.top() + (area.height() - total) / 2 + look_.textPaddingTop;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<double> widths;
        double width = 0;
        for (const Run& r : lines[i])
            width += widths.emplace_back(metrics(r.font).horizontalAdvance(r.text));
        double x = look_.leftAligned ? area.left() + look_.textPaddingLeft : area.left() + (area.width() - width) / 2;
        for (std::size_t k = 0; k < lines[i].size(); ++k) {
            const Run& r = lines[i][k];
            const QFontMetricsF& m = metrics(r.font);
            p.setFont(*r.font);
            p.drawText(QPointF(x, y + (heights[i] + m.ascent() - m.descent()) / 2), r.text);
            x += widths[k];
        }
        y += heights[i] + spacing;
    }
}

const QPixmap& SettingCellButton::iconPixmap(double devicePixelRatio)
{
    const std::string& shown = shownImage();
    // The reference returned is to the one kept pixmap, so the next call for another name or scale
    // changes what it refers to.
    if (pixmapName_ != shown || pixmapScale_ != devicePixelRatio) {
        pixmap_ = platform::ui::ImageStore::shared().pixmap(shown, devicePixelRatio);
        pixmapName_ = shown;
        pixmapScale_ = devicePixelRatio;
    }
    return pixmap_;
}

void SettingCellButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The target's own ratio: a widget rendered into a sharper image keeps its sharpness.
    const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    const double dpr = target ? target->devicePixelRatioF() : devicePixelRatioF();
    const bool ring = hasFocus() && look_.focusRing;
    // The pixmap is measured in device pixels: a cell of 60 by 40 at ratio 2 needs 120 by 80.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (!paintedValid_ || painted_.size() != pixels || painted_.devicePixelRatio() != dpr || paintedImage_ != shownImage()
        || paintedRing_ != ring || paintedDown_ != showsPress()) {
        if (painted_.size() != pixels || painted_.devicePixelRatio() != dpr) {
            painted_ = QPixmap(pixels);
            painted_.setDevicePixelRatio(dpr);
        }
        // A pixmap kept from the last painting still holds the old cell, and a new one has
        // undefined content; the corners outside the rounded frame must be clear.
        painted_.fill(Qt::transparent);
        // This painter ends with the block, before painted_ is itself drawn onto the widget.
        QPainter cell(&painted_);
        paintCell(cell, devicePixelRatioF());
        paintedValid_ = true;
        paintedImage_ = shownImage();
        paintedRing_ = ring;
        paintedDown_ = showsPress();
    }
    p.drawPixmap(QPointF(0, 0), painted_);
}

void SettingCellButton::paintCell(QPainter& p, double dpr)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so a cell of 60 by 40 has a frame of 59 by 39.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath frame;
    frame.addRoundedRect(r, 3, 3);
    p.fillPath(frame, platform::ui::toQBrush(shownBackground()));
    if (hasFocus() && look_.focusRing) {
        p.setPen(QPen(QColor(0xFF, 0xF7, 0x00, 160), 1.5));
        p.drawPath(frame);
    }
    QPixmap icon;
    // If no pixmap comes of this, the title gets the whole frame, even in a cell meant to show
    // only its image.
    if (look_.imagePosition != ImagePosition::none && !shownImage().empty())
        icon = iconPixmap(dpr);
    QSizeF iconSize = icon.isNull() ? QSizeF() : QSizeF(platform::ui::ImageStore::shared().pointSize(shownImage()));
    QRectF titleArea = r;
    if (!icon.isNull()) {
        // Scaled down to the cell, never up.
        const double limit = look_.imagePosition == ImagePosition::only ? r.height() - 6 : r.height() * 0.5;
        // In a frame of 59 by 39 an icon above or below the title may be 53 by 19.5, so one of 40
        // by 40 shrinks to 19.5 by 19.5. An icon alone may be 33 high.
        if (iconSize.height() > limit || iconSize.width() > r.width() - 6)
            iconSize.scale(QSizeF(r.width() - 6, limit), Qt::KeepAspectRatio);
        QRectF place(QPointF(), iconSize);
        const double gap = 2;
        switch (look_.imagePosition) {
        case ImagePosition::only:
            place.moveCenter(r.center() + QPointF(0, look_.imagePaddingTop));
            // An empty area keeps drawTitle from being called at all.
            titleArea = QRectF();
            break;
        case ImagePosition::above:
            // In that frame the icon's centre is at 12.2 and its bottom at 21.95, which leaves the
            // title from 23.95 down to 39.5.
            place.moveCenter(QPointF(r.center().x(), r.top() + r.height() * 0.3));
            titleArea = QRectF(r.left(), place.bottom() + gap, r.width(), r.bottom() - place.bottom() - gap);
            break;
        case ImagePosition::below:
            place.moveCenter(QPointF(r.center().x(), r.top() + r.height() * 0.68));
            titleArea = QRectF(r.left(), r.top(), r.width(), place.top() - r.top());
            break;
        case ImagePosition::none:
            break;
        }
        // The source rectangle is in the pixmap's own pixels, the target in the cell's points; the
        // two differ on a dense screen.
        p.drawPixmap(place, icon, QRectF(QPointF(), QSizeF(icon.size())));
    }
    if (!titleArea.isEmpty())
        drawTitle(p, titleArea);
}

} // namespace solvane::shootingsettings
