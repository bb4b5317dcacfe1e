#include "ShutterPaneView.h"

#include "Palette.h"

#include "platform/bundle/Bundle.h"
#include "platform/ui/ColorQt.h"
#include "platform/ui/ImageStore.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

namespace solvane::panes {
namespace {

QString css(const platform::ui::Color& c) { return platform::ui::toQColor(c).name(QColor::HexArgb); }

} // namespace

ShutterPaneView::ShutterPaneView(bool view150, Sources sources, QWidget* parent)
    : QWidget(parent)
    , scale_(view150 ? 1.5 : 1.0)
    , sources_(std::move(sources))
{
    setObjectName("ShutterPaneViewController");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::ui::toQColor(Palette::Colorsblack_33()));
    setPalette(pal);
    setFixedHeight(int(kHeight * scale_));
    const int fontPx = int(12 * scale_);
    setStyleSheet(QString("QLabel { color: #C2C2C2; font-size: %1px; }"
                          "QPushButton { color: %2; background: %3; border: 1px solid #555; border-radius: 3px;"
                          " font-size: %4px; font-weight: 500; }"
                          "QPushButton:checked { background: #2f6fbf; color: white; }"
                          "QPushButton:disabled { color: #6b6b6b; background: #2a2a2a; border-color: #3a3a3a; }"
                          "QPushButton#release { border-radius: %5px; font-size: %6px; }")
                      .arg(fontPx)
                      .arg(css(Palette::buttonTextNormalColor()))
                      .arg(css(Palette::buttonNormalColor()))
                      .arg(int(13 * scale_))
                      .arg(int(40 * scale_))
                      .arg(int(15 * scale_)));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(12 * scale_), int(10 * scale_), int(12 * scale_), int(8 * scale_));
    column->setSpacing(int(8 * scale_));

    auto* top = new QHBoxLayout;
    liveView_ = button("LV", 64);
    af_ = button("AF", 64);
    release_ = button("Release", 80);
    release_->setObjectName("release");
    release_->setFixedHeight(int(80 * scale_));
    movie_ = button("Rec", 64);
    stop_ = button("Stop", 64);
    photoMode_ = button("Photo", 64);
    movieMode_ = button("Movie", 64);
    for (auto* b : {photoMode_, movieMode_})
        b->setCheckable(true);
    photoMode_->setAction([this] {
        if (onSelectMode)
            onSelectMode(0);
    });
    movieMode_->setAction([this] {
        if (onSelectMode)
            onSelectMode(1);
    });
    auto* modes = new QHBoxLayout;
    modes->addWidget(photoMode_);
    modes->addWidget(movieMode_);
    modes->addStretch();
    column->addLayout(modes);
    top->addWidget(liveView_);
    top->addWidget(af_);
    top->addStretch();
    top->addWidget(release_);
    top->addStretch();
    top->addWidget(movie_);
    top->addWidget(stop_);
    column->addLayout(top);
    // Each button calls its handler as set when pressed.
    const std::pair<platform::ui::PushButton*, std::function<void()> ShutterPaneView::*> actions[] = {
        {release_, &ShutterPaneView::onRelease}, {liveView_, &ShutterPaneView::onLiveView},
        {movie_, &ShutterPaneView::onMovie}, {stop_, &ShutterPaneView::onStop}, {af_, &ShutterPaneView::onAF}};
    for (auto [b, handler] : actions)
        b->setAction([this, handler] {
            if (this->*handler)
                (this->*handler)();
        });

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
    statusBar_->document()->setDefaultFont(pageFont);
    battery_ = new platform::ui::Label(this);
    battery_->setMinimumWidth(int(90 * scale_));
    battery_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(statusBar_, 1);
    bar->addWidget(battery_);
    column->addLayout(bar);

    auto* lines = new QHBoxLayout;
    info_ = new platform::ui::Label(this);
    remaining_ = new platform::ui::Label(this);
    QFont mono("monospace");
    mono.setStyleHint(QFont::Monospace);
    mono.setBold(true);
    mono.setPixelSize(view150 ? 19 : 12);
    info_->setFont(mono);
    remaining_->setFont(mono);
    info_->setStyleSheet("color: white;");
    remaining_->setStyleSheet("color: white;");
    lines->addWidget(info_, 1);
    lines->addWidget(remaining_);
    column->addLayout(lines);
    column->addStretch();
    refresh();
}

platform::ui::PushButton* ShutterPaneView::button(const char* title, int width)
{
    auto* b = new platform::ui::PushButton(this);
    b->setText(title);
    b->setFixedSize(int(width * scale_), int(36 * scale_));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void ShutterPaneView::applyImage(platform::ui::PushButton& b, std::string& shown, const std::string& name)
{
    // An empty name keeps the image; a name without a drawing keeps the title alone.
    auto& store = platform::ui::ImageStore::shared();
    if (name.empty() || name == shown || !store.contains(name))
        return;
    shown = name;
    const double dpr = b.devicePixelRatioF();
    b.setIcon(QIcon(store.pixmap(name, scale_ * dpr)));
    b.setIconSize(store.pointSize(name) * scale_);
    // The drawing is the button's face; its title stays as the tool tip.
    if (!b.text().isEmpty()) {
        b.setToolTip(b.text());
        b.setText(QString());
    }
}

void ShutterPaneView::setMovieLook(bool enabled, const std::string& image)
{
    movie_->setEnabled(enabled);
    const QString title = image == "movieshutter" ? "Stop Rec" : "Rec";
    applyImage(*movie_, movieImage_, image);
    if (movieImage_.empty())
        movie_->setText(title);
    else
        movie_->setToolTip(title);
}

void ShutterPaneView::showRecordingTime(const std::string& info, const std::optional<std::string>& remaining)
{
    info_->setText("REC   " + info);
    if (remaining) {
        remaining_->setText(" " + *remaining);
        remaining_->setVisible(true);
    }
}

bool ShutterPaneView::movieSelected() const { return movieMode_->isChecked(); }
bool ShutterPaneView::selectionEnabled() const { return movieMode_->isEnabled(); }

bool ShutterPaneView::releaseEnabled() const { return release_->isEnabled(); }
bool ShutterPaneView::movieEnabled() const { return movie_->isEnabled(); }
bool ShutterPaneView::movieShown() const { return !movie_->isHidden(); }
bool ShutterPaneView::liveViewEnabled() const { return liveView_->isEnabled(); }

bool ShutterPaneView::afEnabled() const { return af_->isEnabled(); }

void ShutterPaneView::loadStatusPage(StatusPage page)
{
    page_ = page;
    const auto folder = platform::bundle::resourcesFolder();
    if (!folder)
        return;
    // A missing page leaves the bar as it was.
    statusBar_->loadDocument(*folder / "pages" / (std::string(statusPageName(page)) + ".html"));
}

void ShutterPaneView::refresh()
{
    const auto camera = sources_.camera();
    const InfoContext ctx = sources_.info();
    const DeviceDetails* d = camera.get();

    const auto controls = decideControls(d, ctx.pane, sources_.autofocus());
    af_->setEnabled(controls.af.enabled);
    af_->setText(controls.afOn ? "AF On" : "AF");
    release_->setEnabled(controls.release.enabled);
    movie_->setEnabled(controls.movie.enabled);
    applyImage(*release_, releaseImage_, controls.release.image);
    applyImage(*movie_, movieImage_, controls.movie.image);
    const bool movieInPlace = movieButtonShown(d, ctx.pane);
    movie_->setHidden(!movieInPlace);
    release_->setHidden(movieInPlace);
    liveView_->setEnabled(d != nullptr);
    // The selection shows the camera's mode, also after a switch it refused.
    const bool selectable = selectionButtonsEnabled(d, ctx.pane);
    photoMode_->setEnabled(selectable);
    movieMode_->setEnabled(selectable);
    photoMode_->setChecked(!ctx.pane.movieMode);
    movieMode_->setChecked(ctx.pane.movieMode);
    stop_->setEnabled(d != nullptr && anyShootingGoing(d));
    if (onWindowTitle)
        onWindowTitle(controls.windowTitle);

    const auto line = buildInfoLine(d, ctx);
    if (onMovieTimer && (line.startMovieTimer || (d && line.stopMovieTimer)))
        onMovieTimer(line.startMovieTimer);
    if (line.showErrorPage)
        loadStatusPage(StatusPage::Error);
    else if (line.showNormalPage)
        loadStatusPage(StatusPage::Normal);
    if (!d) {
        info_->setText(line.info);
        remaining_->setVisible(false);
    } else {
        if (line.rewriteValues) {
            remaining_->setText("    " + line.remaining);
            info_->setText(line.info);
        }
        if (line.progress)
            info_->setText(*line.progress);
        remaining_->setVisible(!line.remainingHidden);
    }

    const auto battery = batteryLook(d);
    batteryImage_ = battery.image;
    if (lowBattery_.shouldWarn(d) && onWarning)
        onWarning("IDS_WARNING_Camera_BATTERY_LEVEL");
    // The icon at the pane's size, drawn for the screen's pixels.
    const double dpr = devicePixelRatioF();
    QPixmap icon = platform::ui::ImageStore::shared().pixmap(battery.image, scale_ * dpr);
    if (!icon.isNull()) {
        icon.setDevicePixelRatio(dpr);
        battery_->setPixmap(icon);
    }

    const auto status = intervalStatus(d);
    if (status.shootingTitleKey)
        timedTitle_->setText(sources_.localized(*status.shootingTitleKey));
    if (status.controls == IntervalStatus::Controls::Progress)
        progressShown_ = true;
    else if (status.controls == IntervalStatus::Controls::Buttons)
        progressShown_ = false;
    timedTitle_->setVisible(progressShown_);
    special_->setText(status.specialTitleKey.empty() ? std::string() : sources_.localized(status.specialTitleKey));
}

} // namespace solvane::panes
