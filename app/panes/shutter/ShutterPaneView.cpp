/*
 * Draws the shutter pane and keeps its buttons, labels, status page and battery icon in step with
 * the connected camera. Decisions come from plain rule functions; the code here reads the camera
 * and the context from `sources_`, asks the rules and applies the answers to the widgets. A
 * refresh is a list of steps run in order over one reading of the camera, and the order counts,
 * since a later step reads or overrides what an earlier one set. Presses go out through callbacks
 * that may be empty. `progressShown_` is shared by the steps and decides whether the
 * timed-shooting strip or the shooting buttons are on view.
 */
#include "app/panes/shutter/ShutterPaneView.h"

#include "app/controls/NSButton_Hover.h"
#include "app/shared/AppDelegateState.h"
#include "app/shared/AppLog.h"
#include "app/shared/Palette.h"

#include "platform/bundle/Bundle.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ColorQt.h"
#include "platform/ui/ImageStore.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace solvane::panes {

// Text, picture and text sit in one row without gaps, so they read as a single line. The picture
// stays hidden until setLine() is given an icon.
IconLine::IconLine(QWidget* parent)
    : QWidget(parent)
    , before_(new platform::ui::Label(this))
    , picture_(new platform::ui::Label(this))
    , after_(new platform::ui::Label(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (auto* part : {before_, picture_, after_}) {
        part->setStyleSheet("color: white;");
        row->addWidget(part, 0, Qt::AlignBottom);
    }
    // The stretch takes the spare width, so the three parts stay packed at the left.
    row->addStretch();
    picture_->hide();
}

// The face must carry a pixel size, because the style rule is built from pixelSize(), which is -1
// for a font sized in points. Call this before setLine(): the picture is not drawn again when the
// font changes.
void IconLine::setFont(const QFont& font)
{
    // The pane's labels take their size from its style sheet; the line's own rule wins over it.
    const QString size = QString("color: white; font-size: %1px;").arg(font.pixelSize());
    for (auto* part : {before_, after_}) {
        part->setFont(font);
        part->setStyleSheet(size);
    }
}

// setFont() gives both text parts the same face, so either one can answer for the line.
int IconLine::pixelSize() const { return after_->font().pixelSize(); }

// An empty icon hides the picture and leaves just the two texts. Otherwise the picture is padded
// below to sit right against the text. With size 12, drop 2 and a descent of 3, `below` is 1, so
// the canvas is 12 by 13; at a pixel ratio of 1.5 that is 18 by 20 pixels, rounded up so that no
// edge is cut.
void IconLine::setLine(
    const std::string& before, const std::string& icon, double size, double drop, const std::string& after)
{
    before_->setText(before);
    after_->setText(after);
    icon_ = icon;
    picture_->setVisible(!icon.empty());
    if (icon.empty())
        return;
    // The parts stand on the line's bottom: the text's baseline is its
    // descent above it, and the picture's bottom `drop` below the baseline.
    const double below = std::max(QFontMetricsF(after_->font()).descent() - drop, 0.0);
    const double dpr = devicePixelRatioF();
    QPixmap canvas(QSize(int(std::ceil(size * dpr)), int(std::ceil((size + below) * dpr))));
    canvas.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined, so the padding under the icon has to be cleared before
    // painting.
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    // The empty source rectangle means the whole pixmap, which is scaled into the square.
    p.drawPixmap(QRectF(0, 0, size, size), platform::ui::ImageStore::shared().pixmap(icon, dpr), QRectF());
    // Painting has to end before the canvas is handed to the label.
    p.end();
    picture_->setPixmap(canvas);
}

// The picture is represented by U+FFFC, the object replacement character, written here as its
// three UTF-8 bytes. The text thus shows where the icon stands, and a line without an icon has no
// such mark.
std::string IconLine::text() const
{
    return before_->text() + (icon_.empty() ? "" : "\xEF\xBF\xBC") + after_->text();
}

// A button of the top strip. Its drawing is painted at the pane's size: a
// button face fills the button, an icon sits before the title, a shutter
// drawing fills the middle; the title is drawn over it as usual.
class TopButton : public NSButton_Hover {
public:
    // The choice settles both the target rectangle and the painting order: Face goes under the
    // base class's drawing, Centre goes over it, and Icon replaces it altogether.
    enum class Fit { Face, Icon, Centre };
    TopButton(Fit fit, double scale, QWidget* parent) : NSButton_Hover(parent), fit_(fit), scale_(scale)
    {
        // A click on one of these buttons does not take the keyboard focus from the widget that
        // has it.
        setFocusPolicy(Qt::NoFocus);
    }
    // Only the selection buttons are made transparent.
    void setAlpha(double alpha)
    {
        // The value is read in paintWithIcon() alone, so it has no effect on Face and Centre
        // buttons.
        alpha_ = alpha;
        update();
    }
    double alpha() const { return alpha_; }
    // It paints its drawing itself, so the pressed drawings apply to it too.
    bool hasImage() const override { return true; }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // A face lies under the title; a shutter drawing goes over the
        // button's background colour.
        if (fit_ == Fit::Icon) {
            // The base class does not paint in this case, so background, icon and title must all
            // be drawn here to share one opacity.
            paintWithIcon();
            return;
        }
        // drawImage() opens and closes its own painter. It has to be finished before the base
        // class paints, since a widget can have just one active painter at a time.
        if (fit_ == Fit::Face)
            drawImage();
        NSButton_Hover::paintEvent(e);
        if (fit_ == Fit::Centre)
            drawImage();
    }

private:
    // Background, icon and title at the button's transparency.
    void paintWithIcon()
    {
        QPainter p(this);
        p.setOpacity(alpha_);
        p.setRenderHint(QPainter::Antialiasing);
        if (const auto bg = backgroundColor()) {
            p.setPen(Qt::NoPen);
            p.setBrush(platform::ui::toQBrush(*bg));
            p.drawRect(rect());
        }
        drawImage(p);
        QFont f = font();
        f.setPointSizeF(titleFontSize());
        f.setWeight(QFont::Medium);
        p.setFont(f);
        p.setPen(platform::ui::toQColor(titleColor()));
        // Title and icon both start 4 * scale_ from the left edge, so the title has to bring its
        // own gap for the icon. setUpTopButtons() puts kSelectionTitleLead in front of the text
        // for this.
        p.drawText(QRectF(rect()).adjusted(4 * scale_, 0, 0, 0), int(Qt::AlignLeft | Qt::AlignVCenter),
            QString::fromStdString(title()));
    }

    void drawImage()
    {
        QPainter p(this);
        drawImage(p);
    }

    // Nothing is drawn for an empty name or an image that cannot be found, so the button then
    // shows its background and title alone.
    void drawImage(QPainter& p)
    {
        if (imageName().empty())
            return;
        const QImage img = platform::ui::ImageStore::shared().image(imageName(), scale_ * devicePixelRatioF());
        if (img.isNull())
            return;
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The drawing is enlarged with the pane: one of 20 by 20 becomes 30 by 30 at a scale of
        // 1.5.
        const QSizeF natural = img.deviceIndependentSize() * scale_;
        QRectF target(QPointF(), natural);
        if (fit_ == Fit::Face) {
            target = QRectF(rect());
        } else if (fit_ == Fit::Icon) {
            // The centre is half the drawing's width past the margin, which puts the left edge on
            // the margin. At a scale of 1.5 and a width of 30 the centre is at 21 and the left
            // edge at 6.
            target.moveCenter(QPointF(4 * scale_ + natural.width() / 2, height() / 2.0));
        } else {
            QSizeF fitted = natural;
            // The drawing grows or shrinks to the largest size that fits with its proportions
            // kept. One of 30 by 15 in a 60 by 60 button becomes 60 by 30, with 15 free above and
            // below.
            fitted.scale(QSizeF(size()), Qt::KeepAspectRatio);
            target = QRectF(QPointF(), fitted);
            target.moveCenter(QRectF(rect()).center());
        }
        p.drawImage(target, img);
    }

    Fit fit_;
    double scale_;
    double alpha_ = 1;
};

namespace {

// The alpha is written as well, as #AARRGGBB, so a transparent colour stays transparent in a style
// sheet.
QString css(const platform::ui::Color& c) { return platform::ui::toQColor(c).name(QColor::HexArgb); }

// This replaces the widget's whole style sheet, so it suits widgets that carry no other rule.
void fill(QWidget& w, const Color& c)
{
    w.setStyleSheet(QString("background: %1;").arg(css(c)));
}

// The line keeps its place in the layout even when its colour is clear. Selecting a mode therefore
// only recolours it, and the rows below do not move.
QWidget* underline(QWidget* parent, double scale)
{
    auto* line = new QWidget(parent);
    // This attribute makes a plain widget paint the background given in its style sheet.
    line->setAttribute(Qt::WA_StyledBackground);
    line->setFixedHeight(int(2 * scale));
    fill(*line, clearColor());
    return line;
}

} // namespace

// `sources` is kept by reference and must outlive the pane. The widgets are built first, then the
// height is fixed, and the first refresh comes last because its steps touch widgets from every
// row.
ShutterPaneView::ShutterPaneView(bool view150, Sources& sources, QWidget* parent)
    : QWidget(parent)
    , scale_(view150 ? 1.5 : 1.0)
    , sources_(sources)
{
    setObjectName("ShutterPaneViewController");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::ui::toQColor(Palette::Colorsblack_33()));
    setPalette(pal);
    const int fontPx = int(12 * scale_);
    setStyleSheet(QString("QLabel { color: #C2C2C2; font-size: %1px; }").arg(fontPx));

    auto* column = new QVBoxLayout(this);
    // At 150 % the pane and the bottom bar fill the folded window's height.
    column->setContentsMargins(int(12 * scale_), int(8 * scale_), int(12 * scale_), int(3 * scale_));
    // At 150 % the rows' gaps are a point short of one and a half times, so
    // that the pane and the bottom bar fit the folded window's height.
    column->setSpacing(view150 ? 8 : 6);

    // Sizes are given for the 100 % pane and cut to whole pixels after scaling: 64 by 32 becomes
    // 96 by 48 at 150 %.
    const auto make = [this](TopButton::Fit fit, int width, int height) {
        auto* b = new TopButton(fit, scale_, this);
        b->setFixedSize(int(width * scale_), int(height * scale_));
        return b;
    };
    liveView_ = make(TopButton::Fit::Face, 64, 32);
    pause_ = make(TopButton::Fit::Face, 64, 32);
    stop_ = make(TopButton::Fit::Face, 64, 32);
    photoMode_ = make(TopButton::Fit::Icon, 104, 30);
    movieMode_ = make(TopButton::Fit::Icon, 104, 30);
    af_ = make(TopButton::Fit::Centre, 56, 24);
    release_ = make(TopButton::Fit::Centre, 60, 60);
    movie_ = make(TopButton::Fit::Centre, 60, 60);
    // Each control carries its outlet name.
    const std::pair<QWidget*, const char*> names[] = {{liveView_, "lVButton"}, {pause_, "pauseButton"},
        {stop_, "stopButton"}, {photoMode_, "photoSelectionButton"}, {movieMode_, "movieSelectionButton"},
        {af_, "aFShootButton"}, {release_, "shootButton"}, {movie_, "movieButton"}};
    for (auto [w, name] : names)
        w->setObjectName(name);
    // The AF and movie buttons change their drawings under the pointer and
    // while pressed; the movie button starts with its idle set.
    movie_->behaviour().ishoverImageChange = true;
    movie_->behaviour().isbuttonPressImageRequired = true;
    movie_->behaviour().isPressedImageChange = true;
    af_->behaviour().ishoverImageChange = true;
    af_->behaviour().ishoverImageAF = true;
    af_->behaviour().isbuttonPressImageRequired = true;
    af_->behaviour().isPressedImageChange = true;
    // The filter sees the AF button's key presses before the button does; eventFilter() uses this
    // to switch the state first.
    af_->installEventFilter(this);
    movie_->behaviour().hoverBackgroundImage = "Icon_Video_Rec_hover";
    movie_->behaviour().pressedBackgroundImage = "Icon_Video_Rec_pressed";
    // The release button shows its hover and pressed drawings.
    auto& shoot = release_->behaviour();
    shoot.ishoverImageChange = true;
    shoot.isbuttonPressImageRequired = true;
    shoot.isPressedImageChange = true;
    shoot.hoverBackgroundImage = "Icon_Single_hover";
    shoot.originalBackgroundImage = "Icon_Single_Shoot";
    shoot.currentBackgroundImage = "Icon_Single_Shoot";
    shoot.pressedBackgroundImage = "Icon_Single_Pressed";
    afCaption_ = new platform::ui::Label(this);
    afCaption_->setObjectName("autoFocusTextLabel");
    afCaption_->setAlignment(Qt::AlignCenter);
    afCaption_->setFixedWidth(af_->width());

    // The callback is tested at the press, not here, so it can be set after the pane is built.
    // Photo mode is reported as 0 and movie mode as 1.
    photoMode_->setAction([this](platform::ui::Button&) {
        if (onSelectMode)
            onSelectMode(0);
    });
    movieMode_->setAction([this](platform::ui::Button&) {
        if (onSelectMode)
            onSelectMode(1);
    });
    auto* modes = new QHBoxLayout;
    modes->setSpacing(int(4 * scale_));
    photoLine_ = underline(this, scale_);
    movieLine_ = underline(this, scale_);
    for (auto [b, line] : {std::pair {photoMode_, photoLine_}, std::pair {movieMode_, movieLine_}}) {
        auto* stack = new QVBoxLayout;
        stack->setSpacing(0);
        stack->addWidget(b);
        stack->addWidget(line);
        modes->addLayout(stack);
    }
    modes->addStretch();
    column->addLayout(modes);

    topRow_ = new QHBoxLayout;
    topRow_->setSpacing(0);
    // Both spacers start at zero width and get their real widths in setButtonConstaint(). The
    // layout owns them once added; the members are kept so that they can be resized.
    liveViewLeftLeading_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    liveViewLeadingSpace_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    topRow_->addSpacerItem(liveViewLeftLeading_);
    topRow_->addWidget(liveView_);
    topRow_->addSpacerItem(liveViewLeadingSpace_);
    auto* afStack = new QVBoxLayout;
    afStack->setSpacing(int(2 * scale_));
    afStack->addWidget(af_, 0, Qt::AlignHCenter);
    afStack->addWidget(afCaption_);
    topRow_->addLayout(afStack);
    topRow_->addStretch();
    topRow_->addWidget(release_);
    topRow_->addWidget(movie_);
    topRow_->addStretch();
    topRow_->addWidget(pause_);
    topRow_->addSpacing(int(4 * scale_));
    topRow_->addWidget(stop_);
    column->addLayout(topRow_);
    // Each button calls its handler as set when pressed.
    const std::pair<TopButton*, std::function<void()> ShutterPaneView::*> actions[] = {
        {release_, &ShutterPaneView::onRelease}, {liveView_, &ShutterPaneView::onLiveView},
        {movie_, &ShutterPaneView::onMovie}, {stop_, &ShutterPaneView::onStop}, {pause_, &ShutterPaneView::onPause},
        {af_, &ShutterPaneView::onAF}};
    // The member pointer is followed at each press, so a handler replaced later takes effect
    // without setting the actions again.
    for (auto [b, handler] : actions)
        b->setAction([this, handler](platform::ui::Button&) {
            if (this->*handler)
                (this->*handler)();
        });
    setButtonDefaultColor();

    timedTitle_ = new platform::ui::Label(this);
    special_ = new platform::ui::Label(this);
    auto* titles = new QHBoxLayout;
    titles->addWidget(timedTitle_);
    titles->addStretch();
    titles->addWidget(special_);
    column->addLayout(titles);

    auto* bar = new QHBoxLayout;
    statusBar_ = new platform::ui::TextView(this);
    statusBar_->setFixedHeight(int(24 * scale_));
    statusBar_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statusBar_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statusBar_->setFrameShape(QFrame::NoFrame);
    QFont pageFont = statusBar_->font();
    pageFont.setPixelSize(fontPx);
    // The pane's style sheet sizes QLabel alone, so the status page needs its font size given to
    // the document.
    statusBar_->document()->setDefaultFont(pageFont);
    battery_ = new platform::ui::Label(this);
    battery_->setMinimumWidth(int(90 * scale_));
    battery_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(statusBar_, 1);
    bar->addWidget(battery_);
    column->addLayout(bar);

    // The information lines lie on the pane's darker bottom strip.
    auto* strip = new QWidget(this);
    strip->setObjectName("bottomView");
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet(QString("#bottomView { background: %1; }").arg(css(Palette::Colorsblack_19())));
    auto* lines = new QHBoxLayout(strip);
    lines->setContentsMargins(0, 0, 0, 0);
    info_ = new IconLine(strip);
    remaining_ = new IconLine(strip);
    // The line's own face, or the nearest with its metrics: a wider one
    // would not leave the line whole in the window's least width.
    lineFace_.setFamilies({"Helvetica Neue", "Helvetica", "Nimbus Sans", "Liberation Sans"});
    lineFace_.setStyleHint(QFont::SansSerif);
    lineFace_.setBold(true);
    // The recording time is written a size smaller at 150 %.
    recordingFace_ = lineFace_;
    lineFace_.setPixelSize(view150 ? 19 : 12);
    recordingFace_.setPixelSize(view150 ? 18 : 12);
    // Both lines must exist by now, since the face is applied to each of them.
    setLineFace(lineFace_);
    lines->addWidget(info_, 1);
    lines->addWidget(remaining_);
    column->addWidget(strip);
    column->addStretch();
    // As tall as its rows with every one of them shown, before the refresh
    // hides the timed shooting's: the pane keeps its height while they come and go.
    setFixedHeight(column->sizeHint().height());
    refresh();
}

void ShutterPaneView::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    applog::toSystemLog("viewWillAppear called------------>");
}

void ShutterPaneView::setTitle(TopButton& b, const std::string& text, const Color& color, int size)
{
    // The hover button's title rule: 5 points more at the 150 % size.
    b.setTitle(text);
    b.setTitleFont(size + (scale_ > 1 ? 5 : 0), platform::ui::Button::FontWeight::medium);
    b.setTitleColor(color);
}

// The remembered name, the button's image and the two names in its hover logic change together;
// otherwise leaving the button could bring back an outdated drawing. A non-empty `shown` also
// tells applyControls() that the movie button has had its first drawing.
void ShutterPaneView::applyImage(TopButton& b, std::string& shown, const std::string& name)
{
    // An empty name keeps the image.
    if (name.empty())
        return;
    shown = name;
    b.setImageName(name);
    b.behaviour().originalBackgroundImage = name;
    b.behaviour().currentBackgroundImage = name;
}

// Sets the look the buttons start with, before any camera state is applied. It needs the AF
// caption and the strip's buttons to exist already.
void ShutterPaneView::setButtonDefaultColor()
{
    liveView_->behaviour().ishoverImageChange = true;
    liveView_->behaviour().isDeafultbuttonPressRequired = true;
    liveView_->setImageName("buttonbtn_bgsetting_btn-normal");
    setTitle(*liveView_, localized(kLiveViewTitleKey), Palette::buttonTextNormalColor(), kTopTitleSize);
    liveView_->setOn(false);

    pause_->behaviour().ishoverImageChange = true;
    stop_->behaviour().ishoverImageChange = true;
    stop_->behaviour().isDeafultbuttonPressRequired = true;
    for (auto* b : {pause_, stop_}) {
        b->setImageName("buttonbtn_bgsetting_btn-normal");
        b->setOn(false);
    }
    stop_->setTag(kStopButtonTag);
    stop_->setCornerRadius(4);
    // The pause title keeps the default font.
    pause_->setTitle(localized(kPauseTitleKey));
    pause_->setTitleColor(Palette::Colorsgrey_c8());
    setTitle(*stop_, localized(kStopTitleKey), Palette::buttonTextNormalColor(), stopTitleSize(scale_ > 1));
    afCaption_->setText(localized(kAutoFocusCaptionKey));
    afCaption_->setStyleSheet(QString("color: %1;").arg(css(Palette::textColor194())));
}

// The live-view look depends on whether that button is enabled at this moment, which
// setButtonConstaint() decides. A pass that changes both has to run the layout first, as refresh()
// does.
void ShutterPaneView::setUpTopButtons(const DeviceDetails* d, const PaneContext& ctx)
{
    for (auto* b : {movieMode_, photoMode_}) {
        b->behaviour().isHoverForMainPhotVideoTitleButton = true;
        b->setOn(false);
    }
    const auto lv = liveViewButtonLook(ctx.liveViewDisplayed, liveView_->isEnabled());
    liveView_->setOn(lv.on);
    liveView_->setImageName(lv.image);
    setTitle(*liveView_, localized(kLiveViewTitleKey), lv.titleColor, kTopTitleSize);
    setDisplayLiveViewButton(); // the menu's live-view item as well

    const auto looks = selectionLooks(d, ctx);
    // Without a camera this overrides the enabled state and title colour given just above, so it
    // must come after them.
    if (looks.noCamera) {
        liveView_->setEnabled(false);
        liveView_->setTitleTextColor(Palette::buttonTextdisabledColor());
    }
    const std::pair<TopButton*, const SelectionButtonLook*> rows[] = {
        {movieMode_, &looks.movie}, {photoMode_, &looks.photo}};
    for (auto [b, look] : rows) {
        if (looks.noCamera)
            b->behaviour().mouseExited(); // back to the plain look
        b->setEnabled(look->enabled);
        b->setAlpha(look->alpha);
        b->setOn(look->on);
        b->setImageName(look->image);
        const char* key = b == movieMode_ ? kMovieTitleKey : kPhotoTitleKey;
        setTitle(*b, kSelectionTitleLead + localized(key), look->titleColor, kTopTitleSize);
        // The colour is also kept in a member, because the style sheet holds it merely as text and
        // topLook() has to report it.
        fill(b == movieMode_ ? *movieLine_ : *photoLine_, look->underline);
        (b == movieMode_ ? movieUnderline_ : photoUnderline_) = look->underline;
    }
}

// Applies widths, visibility and gaps for the present mode. The visibility set here ignores a
// running timed shooting, so layoutStep() calls showTimedStrip() straight afterwards.
void ShutterPaneView::setButtonConstaint(const DeviceDetails* d, const PaneContext& ctx)
{
    const auto layout = topButtonsLayout(d, ctx);
    liveView_->setFixedWidth(int(layout.liveViewWidth));
    liveView_->setVisible(layout.liveViewShown);
    for (auto [b, w, shown] : {std::tuple {release_, layout.releaseWidth, layout.releaseShown},
             std::tuple {movie_, layout.movieWidth, layout.movieShown}}) {
        // The shutter drawings are round: the height follows the width.
        if (w > 0)
            b->setFixedSize(int(w), int(w));
        b->setVisible(shown);
    }
    liveViewLeftLeading_->changeSize(int(layout.liveViewLeftLeading), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    liveViewLeadingSpace_->changeSize(int(layout.liveViewLeadingSpace), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // A spacer resized after it was added has no effect until its layout is invalidated.
    topRow_->invalidate();
    liveView_->setEnabled(layout.liveViewEnabled);
}

// There are three outcomes: nothing changes, just the on state is cleared, or the normal, hover
// and pressed drawings are replaced as a set.
void ShutterPaneView::applyMovieLook(const DeviceDetails* d, bool movieMode)
{
    const auto look = movieButtonLook(d, movieMode);
    if (!look.apply)
        return;
    movie_->setOn(false);
    if (!look.images)
        return;
    applyImage(*movie_, movieImage_, look.images->image);
    movie_->behaviour().hoverBackgroundImage = look.images->hover;
    movie_->behaviour().pressedBackgroundImage = look.images->pressed;
}

// The camera and mode are read when the task runs, not when it is posted, so the look follows the
// state at that time. The local shared pointer keeps the record alive while it is used.
void ShutterPaneView::setmovieButton()
{
    life_.onMain([this] {
        const auto camera = sources_.camera();
        applyMovieLook(camera.get(), sources_.info().pane.movieMode);
    });
}

// Brings the button and the callback's listener to the present AF choice without touching the
// enabled flag, unlike applyControls().
void ShutterPaneView::syncAutofocus()
{
    const auto camera = sources_.camera();
    const bool on = sources_.autofocus() != 0;
    applyAutofocusLook(camera.get(), on);
    // The button drops its hover look and redraws with its normal image.
    af_->behaviour().mouseExited();
    if (onAutofocusShown)
        onAutofocusShown(on);
}

void ShutterPaneView::applyAutofocusLook(const DeviceDetails* d, bool on)
{
    const auto images = autofocusImages(d, on);
    af_->setOn(on);
    auto& logic = af_->behaviour();
    logic.originalBackgroundImage = images.normal;
    logic.currentBackgroundImage = images.normal;
    logic.hoverBackgroundImage = images.hover;
    // An empty name keeps the pressed drawing already set.
    if (!images.pressed.empty())
        logic.pressedBackgroundImage = images.pressed;
    // A disabled button keeps its image; applyControls() sets the disabled drawing itself. The
    // enabled flag must therefore be up to date before this is called.
    if (af_->isEnabled())
        af_->setImageName(images.normal);
}

void ShutterPaneView::setStopEnabled(bool enabled)
{
    // Out of use while the camera cancels; only the cancel's end gives it back.
    if (!enabled)
        stop_->setOn(false);
    stop_->setEnabled(enabled);
    stop_->setImageName(enabled ? "buttonbtn_bgsetting_btn-normal" : "buttonbtn_bgsetting_btn-disabled");
    stop_->setTitleTextColor(enabled ? Palette::buttonTextNormalColor() : Palette::buttonTextdisabledColor());
}

void ShutterPaneView::showShootingButtons()
{
    // The camera's focus-shift mode alone decides neither strip, so a refresh
    // would keep the one a stopped shooting showed. The strip alone: the
    // information pass the stop queues next draws the rest.
    progressShown_ = false;
    const auto camera = sources_.camera();
    showTimedStrip(camera.get(), sources_.info().pane);
}

// This can bring the strip up but never takes it down. showShootingButtons(), or a refresh whose
// status asks for the buttons, does that.
void ShutterPaneView::showTimedShooting(const TimedShootingLook& look)
{
    if (look.titleKey)
        timedTitle_->setText(sources_.localized(*look.titleKey));
    if (!look.progress)
        return;
    progressShown_ = true;
    const auto camera = sources_.camera();
    showTimedStrip(camera.get(), sources_.info().pane);
}

void ShutterPaneView::setSpecialTitle(const std::string& key)
{
    special_->setText(key.empty() ? std::string() : sources_.localized(key));
}

// An empty image changes just the enabled flag. The hover and pressed drawings are left alone in
// either case.
void ShutterPaneView::setMovieLook(bool enabled, const std::string& image)
{
    movie_->setEnabled(enabled);
    applyImage(*movie_, movieImage_, image);
}

void ShutterPaneView::showRecordingTime(
    const std::string& info, const std::optional<std::string>& remaining, const std::string& slotIcon)
{
    // A tick without a remaining time (photo mode) leaves that label whole, its face too.
    info_->setFont(recordingFace_);
    // The face is set before the line because setLine() measures the font to place the icon.
    info_->setLine({}, "rec_icon", kRecIconSize, kRecIconDrop, "   " + info);
    if (remaining) {
        remaining_->setFont(recordingFace_);
        remaining_->setLine({}, slotIcon, kSlotIconSize, kSlotIconDrop, " " + *remaining);
        // An earlier information pass may have hidden this label, so it is shown again here.
        remaining_->setVisible(true);
    }
}

void ShutterPaneView::setLineFace(const QFont& face)
{
    info_->setFont(face);
    remaining_->setFont(face);
}

bool ShutterPaneView::movieSelected() const { return movieMode_->isOn(); }
bool ShutterPaneView::selectionEnabled() const { return movieMode_->isEnabled(); }
// isHidden() tells whether the button itself was hidden, so the answer holds even while the window
// is not on screen.
bool ShutterPaneView::movieShown() const { return !movie_->isHidden(); }

bool ShutterPaneView::releaseEnabled() const { return release_->isEnabled(); }
bool ShutterPaneView::movieEnabled() const { return movie_->isEnabled(); }
bool ShutterPaneView::liveViewEnabled() const { return liveView_->isEnabled(); }

bool ShutterPaneView::afEnabled() const { return af_->isEnabled(); }

bool ShutterPaneView::afOn() const { return af_->isOn(); }

// Flips the state for a plain Space, Return or Enter press on an enabled button. The keypad flag
// is masked out, so the keypad's Enter counts, while Ctrl+Return leaves a modifier over and is
// ignored.
void switchStateOnKeyPress(platform::ui::Button& button, const QEvent& event)
{
    if (event.type() != QEvent::KeyPress || !button.isEnabled())
        return;
    const auto& key = static_cast<const QKeyEvent&>(event);
    const bool press = key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (press && !(key.modifiers() & ~Qt::KeypadModifier))
        button.setOn(!button.isOn());
}

// The event is passed on, not consumed. The button still handles the key itself, by which time its
// state is already switched.
bool ShutterPaneView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == af_)
        switchStateOnKeyPress(*af_, *event);
    return QWidget::eventFilter(watched, event);
}

// The state changes before the callback, so a handler that reads afOn() finds the new choice, just
// as after a key press.
void ShutterPaneView::switchAF()
{
    af_->setOn(!af_->isOn());
    if (onAF)
        onAF();
}

ShutterPaneView::TopLook ShutterPaneView::topLook() const
{
    const auto state = [](const TopButton& b) {
        return ButtonState {b.title(), b.imageName(), b.titleColor(), !b.isHidden(), b.isEnabled(), b.isOn(),
            b.alpha(), b.width()};
    };
    return {state(*liveView_), state(*photoMode_), state(*movieMode_), state(*release_), state(*movie_),
        state(*pause_), state(*stop_), afCaption_->text(), photoUnderline_, movieUnderline_};
}

// `page_` records the page asked for even if no resources folder is found. File names follow the
// constants to the letter: the Transfer page is read from pages/TansferStatus.html, so constant
// and file must be renamed together.
void ShutterPaneView::loadStatusPage(StatusPage page)
{
    page_ = page;
    const auto folder = platform::bundle::resourcesFolder();
    if (!folder)
        return;
    // A missing page leaves the bar as it was.
    statusBar_->loadDocument(*folder / "pages" / (std::string(statusPageName(page)) + ".html"));
}

// Everything is finished when this returns, since the information lines use the variant that posts
// nothing. The layout comes before the top buttons, which read the live-view button's enabled
// flag, and the timed-shooting step comes after the layout because it may change which strip is
// shown.
void ShutterPaneView::refresh()
{
    run({&ShutterPaneView::closeButtonStep, &ShutterPaneView::controlsStep, &ShutterPaneView::layoutStep,
        &ShutterPaneView::topButtonsStep, &ShutterPaneView::infoLinesAtOnceStep, &ShutterPaneView::batteryStep,
        &ShutterPaneView::timedShootingStep, &ShutterPaneView::specialLineStep});
}

// A shorter pass that leaves the shooting controls' enabling, the information lines and the
// battery as they are.
void ShutterPaneView::refreshForUpdateUI()
{
    run({&ShutterPaneView::layoutStep, &ShutterPaneView::topButtonsStep, &ShutterPaneView::clearSpecialLineStep});
}

// `cameraAtCall` describes the moment of the request, while the camera is read now. If it was
// disconnected in between, the rules receive true together with a null record.
void ShutterPaneView::refreshControls(bool cameraAtCall)
{
    const auto camera = sources_.camera();
    applyControls(decideControls(camera.get(), sources_.info().pane, sources_.autofocus(), cameraAtCall), camera.get(),
        sources_.info());
}
void ShutterPaneView::refreshInfoLines() { run({&ShutterPaneView::infoLinesStep}); }
void ShutterPaneView::refreshTopButtons() { run({&ShutterPaneView::topButtonsStep}); }
void ShutterPaneView::refreshButtonLayout() { run({&ShutterPaneView::layoutStep}); }
void ShutterPaneView::refreshCloseButton() { run({&ShutterPaneView::closeButtonStep}); }
void ShutterPaneView::refreshBattery() { run({&ShutterPaneView::batteryStep}); }

// All steps receive the same record and context. The shared pointer lives until the last step
// ends, so a step may use its raw pointer freely but must not keep it.
void ShutterPaneView::run(std::initializer_list<Step> steps)
{
    const auto camera = sources_.camera();
    const InfoContext ctx = sources_.info();
    for (Step step : steps)
        (this->*step)(camera.get(), ctx);
}

// Nothing is done while the pane is its own top-level window. The button is written to only when
// its state differs.
void ShutterPaneView::closeButtonStep(const DeviceDetails* d, const InfoContext&)
{
    // The main window's close button waits while a shooting or spot white balance runs.
    if (QWidget* w = window(); w && w != this) {
        const bool closable = closeButtonEnabled(d);
        if (platform::ui::isWindowButtonEnabled(*w, platform::ui::WindowButton::Close) != closable)
            platform::ui::setWindowButtonEnabled(*w, platform::ui::WindowButton::Close, closable);
    }
}

void ShutterPaneView::controlsStep(const DeviceDetails* d, const InfoContext& ctx)
{
    applyControls(decideControls(d, ctx.pane, sources_.autofocus(), d != nullptr), d, ctx);
}

// The order matters for the AF button: first its enabled flag, then the look, which sets an image
// only on an enabled button, and last the disabled drawing. With `afKept`, flag and disabled
// drawing are skipped, but the on state and hover names still follow.
void ShutterPaneView::applyControls(const ControlsDecision& controls, const DeviceDetails* d, const InfoContext& ctx)
{
    if (!controls.afKept)
        af_->setEnabled(controls.af.enabled);
    applyAutofocusLook(d, controls.afOn);
    if (onAutofocusShown)
        onAutofocusShown(controls.afOn);
    if (!controls.afKept && !controls.af.enabled)
        af_->setImageName(controls.af.image);
    release_->setEnabled(controls.release.enabled);
    movie_->setEnabled(controls.movie.enabled);
    applyImage(*release_, releaseImage_, controls.release.image);
    // An enabled movie button keeps the drawing it has, until its own images
    // are set; only its first drawing is made here.
    if (!controls.movie.enabled)
        applyImage(*movie_, movieImage_, controls.movie.image);
    else if (movieImage_.empty())
        applyMovieLook(d, ctx.pane.movieMode);
    if (onWindowTitle)
        onWindowTitle(controls.windowTitle);
}

void ShutterPaneView::layoutStep(const DeviceDetails* d, const InfoContext& ctx)
{
    setButtonConstaint(d, ctx.pane);
    // A running timed shooting's strip keeps the shooting buttons' place.
    showTimedStrip(d, ctx.pane);
}

void ShutterPaneView::topButtonsStep(const DeviceDetails* d, const InfoContext& ctx) { setUpTopButtons(d, ctx.pane); }

// Builds the line now and posts the rest in order: timer start, status page and timer stop, then
// the labels. A camera can change or go between these tasks, so each reads the context when it
// runs.
void ShutterPaneView::infoLinesStep(const DeviceDetails* d, const InfoContext& ctx)
{
    // The building task: what follows is posted behind whatever the main
    // queue holds, and the label task reads the camera again.
    auto built = infoBuildStep(d, ctx);
    if (d) {
        if (built.startMovieTimer)
            life_.onMain([this] { startMovieTimer(); });
        // The captured shared pointer keeps this record alive until the task has run, even if the
        // camera is disconnected meanwhile.
        life_.onMain([this, camera = sources_.camera()] { infoStatusStep(camera, sources_.info()); });
    }
    life_.onMain([this, built = std::move(built)] {
        const auto now = sources_.camera();
        infoLabelStep(built, now.get(), sources_.info());
    });
}

// The same sequence as infoLinesStep(), run straight through, so the labels are right as soon as
// it returns.
void ShutterPaneView::infoLinesAtOnceStep(const DeviceDetails* d, const InfoContext& ctx)
{
    const auto built = infoBuildStep(d, ctx);
    if (d) {
        if (built.startMovieTimer)
            startMovieTimer();
        infoStatusStep(sources_.camera(), ctx);
    }
    infoLabelStep(built, d, ctx);
}

// Without a camera the error page and the plain remaining text are set here at once, since
// infoStatusStep() does nothing for a null record.
InfoLine ShutterPaneView::infoBuildStep(const DeviceDetails* d, const InfoContext& ctx)
{
    auto line = buildInfoLine(d, ctx);
    if (!d) {
        if (line.showErrorPage)
            loadStatusPage(StatusPage::Error);
        remaining_->setText(line.remaining);
    }
    return line;
}

// A start is reported with a null record, whereas a stop passes the camera's.
void ShutterPaneView::startMovieTimer()
{
    if (onMovieTimer)
        onMovieTimer(true, nullptr);
}

// The line is built again so that the page and the timer stop follow the record's state as this
// runs, not as it was when the pass began.
void ShutterPaneView::infoStatusStep(const std::shared_ptr<DeviceDetails>& d, const InfoContext& ctx)
{
    if (!d)
        return;
    const auto line = buildInfoLine(d.get(), ctx);
    if (line.showNormalPage)
        loadStatusPage(StatusPage::Normal);
    if (line.stopMovieTimer && onMovieTimer)
        onMovieTimer(false, d.get());
}

// Two results are combined: the information text and slot icon come from `built`, while the count,
// the progress and the flags come from a line built now. A camera that has gone in the meantime
// leaves just the information text.
void ShutterPaneView::infoLabelStep(const InfoLine& built, const DeviceDetails* d, const InfoContext& ctx)
{
    if (!d) {
        setLineFace(lineFace_);
        info_->setText(built.info);
        remaining_->setVisible(false);
        return;
    }
    const auto line = buildInfoLine(d, ctx);
    // When the values are not rewritten, the face stays too, so a recording time keeps its own
    // size.
    if (line.rewriteValues) {
        setLineFace(lineFace_);
        remaining_->setLine("    ", built.slotIcon, kSlotIconSize, kSlotIconDrop, " " + line.remaining);
        // The gap goes on here, whichever way the line was built.
        info_->setText(built.info + "    ");
    }
    // Progress text replaces what was just written and takes precedence over the image counter,
    // which is asked for only when there is none.
    if (line.progress)
        info_->setText(*line.progress);
    else if (line.callImageCounter && onImageCounter)
        onImageCounter();
    remaining_->setVisible(!line.remainingHidden);
}

void ShutterPaneView::batteryStep(const DeviceDetails* d, const InfoContext&) { showBatteryImage(batteryLook(d).image); }

void ShutterPaneView::showBatteryImage(const std::string& image)
{
    batteryImage_ = image;
    // The icon at the pane's size, drawn for the screen's pixels.
    const double dpr = devicePixelRatioF();
    QPixmap icon = platform::ui::ImageStore::shared().pixmap(image, scale_ * dpr);
    // An image that cannot be found leaves the previous icon in the label, though `batteryImage_`
    // already holds the new name.
    if (!icon.isNull()) {
        // Marks the pixels as belonging to a dense screen: a pixmap 60 pixels wide takes up 30 in
        // the layout at a ratio of 2.
        icon.setDevicePixelRatio(dpr);
        battery_->setPixmap(icon);
    }
}

// An Unchanged status keeps the strip that is showing, but visibility is still applied again,
// because the layout may have changed.
void ShutterPaneView::timedShootingStep(const DeviceDetails* d, const InfoContext& ctx)
{
    const auto status = intervalStatus(d);
    if (status.shootingTitleKey)
        timedTitle_->setText(sources_.localized(*status.shootingTitleKey));
    if (status.controls == IntervalStatus::Controls::Progress)
        progressShown_ = true;
    else if (status.controls == IntervalStatus::Controls::Buttons)
        progressShown_ = false;
    showTimedStrip(d, ctx.pane);
}

void ShutterPaneView::specialLineStep(const DeviceDetails* d, const InfoContext&)
{
    const auto key = intervalStatus(d).specialTitleKey;
    special_->setText(key.empty() ? std::string() : sources_.localized(key));
}

void ShutterPaneView::clearSpecialLineStep(const DeviceDetails* d, const InfoContext&)
{
    // A running shooting's title stays until the timed-shooting display changes it.
    if (!shootingGoingOutsideMirrorUp(d))
        special_->setText({});
}

// The one place where `progressShown_` turns into visibility. The release and movie buttons need
// both the strip to be off and the layout to want them: in photo or movie mode, a button the
// layout hides stays hidden when the shooting ends.
void ShutterPaneView::showTimedStrip(const DeviceDetails* d, const PaneContext& ctx)
{
    // Pause and stop belong to the timed shooting's strip: shown only while
    // it runs, in place of the shooting buttons.
    timedTitle_->setVisible(progressShown_);
    pause_->setVisible(progressShown_);
    stop_->setVisible(progressShown_);
    af_->setVisible(!progressShown_);
    afCaption_->setVisible(!progressShown_);
    const auto layout = topButtonsLayout(d, ctx);
    release_->setVisible(!progressShown_ && layout.releaseShown);
    movie_->setVisible(!progressShown_ && layout.movieShown);
}

} // namespace solvane::panes
