/*
 * Builds the connection settings pane and keeps its buttons, path and format summary in step with
 * the connected camera. Notifications and clicks come in, the rule functions decide, and the pane
 * applies the result to its widgets. Slow camera work is submitted as writes on links_.camera, and
 * the answers come back through callbacks that first check that the pane still lives. The
 * application's connectedDeviceDetails and restoreSetting are the shared state, read afresh on
 * each refresh. Widgets must exist before any refresh, so buildLayout runs first.
 */
#include "app/panes/connection/ConnectionSettingsPaneViewController.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/panes/connection/FormatSummaryRules.h"

#include "app/model/SettingNumbers.h"
#include "app/camera/CameraWriter.h"
#include "app/controls/NSButton_Hover.h"
#include "app/shared/Palette.h"
#include "app/utilities/Sounds.h"
#include "app/utilities/StateChecks.h"
#include "app/utilities/Utilities.h"

#include "platform/runloop/WorkQueue.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ColorQt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/View.h"

#include "app/shared/Constants.h"
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace solvane::connection {
namespace {

constexpr const char* kLayout = "ConnectionSettingsPaneViewController";
constexpr const char* kLayout150 = "ConnectionSettingsPaneViewController150";
constexpr double kPaneWidth = 530;
constexpr long long kLargeTitle = 16;
constexpr long long kSmallTitle = 12;
// The application capability of the save folder's undo entry (no camera capability).
constexpr std::int32_t kSaveFolderUndoCapability = 7;

// Rounds a non-negative length to the nearest pixel: 5 points at 1.5 give 7.5 + 0.5, so 8. A
// negative value would be rounded towards zero instead.
int px(double points, double scale) { return int(points * scale + 0.5); }

// The pane's spacing at each display size. The 150 % connection view is 239
// points high where the 100 % one is 204, so its spacing is its own, not the
// 100 % spacing scaled.
struct PaneSpacing {
    int margin, inset, gap, buttonHeight, pathInset;
};
PaneSpacing paneSpacing(bool view150) { return view150 ? PaneSpacing {6, 12, 6, 40, 3} : PaneSpacing {6, 12, 6, 30, 3}; }

const platform::ui::Color& colourOf(TitleColour c)
{
    switch (c) {
    case TitleColour::disabled:
        return Palette::buttonTextdisabledColor();
    case TitleColour::selected:
        return Palette::Colorsblack_19();
    case TitleColour::normal:
        break;
    }
    return Palette::buttonTextNormalColor();
}

void fill(QWidget& w, const platform::ui::Color& c)
{
    w.setAutoFillBackground(true);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, platform::ui::toQColor(c));
    w.setPalette(p);
}

// A detail of the format summary: it wraps under itself, and while empty (the
// second row's in movie mode) it keeps no line of the section.
class DetailLabel final : public platform::ui::Label {
public:
    explicit DetailLabel(QWidget* parent)
        : platform::ui::Label(parent)
    {
        setWordWrap(true);
    }
    // The three size queries have to agree on an empty text. If one still reported a line's
    // height, the layout could reserve a blank line in a section whose height is fixed.
    QSize sizeHint() const override { return emptied(platform::ui::Label::sizeHint()); }
    QSize minimumSizeHint() const override { return emptied(platform::ui::Label::minimumSizeHint()); }
    int heightForWidth(int width) const override
    {
        return QLabel::text().isEmpty() ? 0 : platform::ui::Label::heightForWidth(width);
    }

private:
    // Only the height is dropped; the width stays as the base label gave it.
    QSize emptied(QSize s) const
    {
        if (QLabel::text().isEmpty())
            s.setHeight(0);
        return s;
    }
};

std::string nameOf(const bridge::DeviceDetails& d) { return d.Name ? *d.Name : std::string(); }

} // namespace

// opener_ is built from links_, not from the parameter, which has been moved from by then. The
// saved destination is restored before the first titles are set, so they already show the value
// being sent to the camera. The closing updateUI fills in the summary, the section's height and
// the folder, which the earlier steps leave open.
ConnectionSettingsPaneViewController::ConnectionSettingsPaneViewController(bool view150, ConnectionPaneLinks links,
    panes::DetachedWindowContext detached, QWidget* parent)
    : QWidget(parent)
    , panes::BaseViewController(*this, std::move(detached))
    , view150_(view150)
    , scale_(view150 ? 1.5 : 1.0)
    , links_(std::move(links))
    , opener_(*this, links_.chooser, links_.camera, view150)
{
    setObjectName(view150 ? kLayout150 : kLayout);
    buildLayout();
    BaseViewController::viewDidLoad();
    restorePCSelctionSaveDestination();
    setButtonDefaultColor();
    updateDisConnectDeviceButton();
    observeNotifications();
    updateUI();
}

ConnectionSettingsPaneViewController::~ConnectionSettingsPaneViewController()
{
    // Observers go first, so that no notification reaches a half-destroyed pane. The event filter
    // is taken off by hand because Qt drops it only in the QObject destructor, after this class's
    // members are gone. The loaded check avoids asking for a detached window that does not exist.
    life_.stopObserving();
    if (watchingDetached_ && detachedWindowControllerLoaded())
        detachedWindowController().removeEventFilter(this);
}

std::string ConnectionSettingsPaneViewController::headerTitle() const
{
    return localized("IDS_CONNECTIONSETTINSPANEVC_HEADER_TITLE");
}

QSize ConnectionSettingsPaneViewController::sizeHint() const
{
    // The width is fixed by the design, 530 points or 795 at 150 %, while the height follows the
    // layout.
    return {px(kPaneWidth, scale_), QWidget::sizeHint().height()};
}

QSize ConnectionSettingsPaneViewController::minimumSizeHint() const
{
    QSize least = QWidget::minimumSizeHint();
    least.setWidth(summaryLeastWidth(least.width()));
    return least;
}

// Finds the least pane width at which the summary's wrapped lines fit the section's height. It
// doubles a width until one fits, then halves the interval between the last failure and that
// success. From 300 with a true limit of 420 it tries 600, 450, 375 and so on, and ends at 420.
// This needs the height not to grow as the width does.
int ConnectionSettingsPaneViewController::summaryLeastWidth(int from) const
{
    const QLayout* rows = imageSettingView_->layout();
    if (imageSettingView_->isHidden() || !rows->hasHeightForWidth())
        return from;
    // The section's height is its own; narrower, its wrapped details grow
    // taller, so the least width is the narrowest at which they still fit.
    const PaneSpacing sp = paneSpacing(view150_);
    // What lies between the pane's edge and the section on both sides: 2 * (6 + 12) = 36 pixels,
    // taken off before the rows are measured.
    const int sides = 2 * (sp.margin + sp.inset);
    // updateSettingsView fixes this height. Before its first run the maximum is Qt's default, so
    // every width fits and the search ends at once.
    const int room = imageSettingView_->maximumHeight();
    const auto fits = [&](int w) { return rows->totalHeightForWidth(w - sides) <= room; };
    if (fits(from))
        return from;
    int tooNarrow = from;
    // The lower bound of 1 keeps the doubling going when the layout reports a width of 0.
    int wide = 2 * std::max(from, 1);
    while (!fits(wide)) {
        if (wide > QWIDGETSIZE_MAX / 4)
            return from; // no width holds it: the section is shorter than its lines
        tooNarrow = wide;
        wide *= 2;
    }
    // Holds throughout: tooNarrow does not fit and wide does. When they are neighbours, wide is
    // the answer.
    while (wide - tooNarrow > 1) {
        const int mid = tooNarrow + (wide - tooNarrow) / 2;
        (fits(mid) ? wide : tooNarrow) = mid;
    }
    return wide;
}

std::string ConnectionSettingsPaneViewController::localized(std::string_view key) const
{
    return links_.chooser.localized(key);
}

// Creates every widget the other methods use and must run once, before them. Each widget has a
// parent in the pane, so Qt deletes it with the pane and the member pointers own nothing. Texts
// that depend on the camera are left to the refresh methods.
void ConnectionSettingsPaneViewController::buildLayout()
{
    fill(*this, Palette::Colorsblack_33());
    const PaneSpacing sp = paneSpacing(view150_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(sp.margin, sp.margin, sp.margin, sp.margin);
    auto* box = new platform::ui::View(this);
    box->setObjectName("box");
    box->setBackgroundColor(Palette::Colorsblack_19());
    box->setCornerRadius(3);
    outer->addWidget(box);
    // The controls above the format section, then the section, whose height is its own.
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(sp.inset, sp.inset, sp.inset, sp.inset);
    boxColumn->setSpacing(0);
    auto* column = new QVBoxLayout;
    column->setSpacing(sp.gap);
    boxColumn->addLayout(column);

    // Styles a label as a caption, either one handed in or a new one on the box. The summary texts
    // pass their own label and then override its colour and minimum width.
    const auto caption = [&](const char* name, platform::ui::Label* made = nullptr) {
        auto* l = made ? made : new platform::ui::Label(box);
        l->setObjectName(name);
        l->setTextColor(platform::ui::toQColor(Palette::buttonTextNormalColor()));
        l->setPointSize(view150_ ? 17 : 12, true);
        l->setTextFormat(Qt::PlainText);
        // A long name or path is cut at the pane's edge; it never widens the window.
        l->setMinimumWidth(1);
        return l;
    };
    // The order must follow PaneButton, because button() uses the enum value as an index into
    // buttons_. A swapped name would give a button another one's object name.
    const char* names[kPaneButtons] = {"disConnectDeviceButton", "changeButton", "browseButton", "pcButton",
        "deviceButton"};
    for (std::size_t i = 0; i < kPaneButtons; ++i) {
        auto* b = new NSButton_Hover(box);
        b->setObjectName(names[i]);
        b->setImagePosition(platform::ui::Button::ImagePosition::imageOverlaps);
        b->setImageScaling(platform::ui::Button::ImageScaling::axesIndependently);
        b->setFixedHeight(sp.buttonHeight);
        buttons_[i] = b;
    }
    // The layout's width constraints, at rest until a title needs more.
    for (PaneButton b : {PaneButton::disconnect, PaneButton::pc, PaneButton::browse})
        button(b).setFixedWidth(int(restingWidth(b, view150_)));
    button(PaneButton::device).setMinimumWidth(1); // the camera's name is cut like the captions
    button(PaneButton::device).setAction([this](platform::ui::Button&) { deviceSelectionAction(); });
    button(PaneButton::disconnect).setAction([this](platform::ui::Button&) { disConnectButtonAction(); });
    button(PaneButton::pc).setAction([this](platform::ui::Button&) { pcButtonAction(); });
    button(PaneButton::browse).setAction([this](platform::ui::Button&) { browseButtonAction(); });
    button(PaneButton::change).setAction([this](platform::ui::Button&) { changeButtonAction(); });

    conectedTitleLabel_ = caption("conectedTitleLabel");
    column->addWidget(conectedTitleLabel_);
    auto* cameraRow = new QHBoxLayout;
    cameraRow->addWidget(&button(PaneButton::device), 1);
    cameraRow->addWidget(&button(PaneButton::disconnect));
    column->addLayout(cameraRow);

    destinationTitleLabel_ = caption("destinationTitleLabel");
    column->addWidget(destinationTitleLabel_);
    auto* destinationRow = new QHBoxLayout;
    destinationRow->addWidget(&button(PaneButton::pc));
    destinationRow->addStretch();
    destinationRow->addWidget(&button(PaneButton::browse));
    column->addLayout(destinationRow);

    auto* pathView = new QWidget(box);
    pathView->setObjectName("browsePathView");
    fill(*pathView, Palette::buttonNormalColor());
    auto* pathRow = new QHBoxLayout(pathView);
    pathRow->setContentsMargins(px(6, scale_), sp.pathInset, px(6, scale_), sp.pathInset);
    browsePathLabel_ = caption("browsePathLabel");
    browsePathLabel_->setTextInteractionFlags(Qt::NoTextInteraction);
    pathRow->addWidget(browsePathLabel_);
    // A bare button over the path, there only to carry the folder as its tip.
    browseToolTipButton_ = new NSButton_Hover(browsePathLabel_);
    browseToolTipButton_->setObjectName("browseToolTipButton");
    browseToolTipButton_->setFocusPolicy(Qt::NoFocus);
    browseToolTipButton_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* overPath = new QHBoxLayout(browsePathLabel_);
    overPath->setSizeConstraint(QLayout::SetNoConstraint); // the path alone sizes the label
    overPath->setContentsMargins(0, 0, 0, 0);
    overPath->addWidget(browseToolTipButton_);
    column->addWidget(pathView);

    auto* divider = new QWidget(box);
    divider->setObjectName("divderLine");
    divider->setFixedHeight(std::max(1, px(1, scale_)));
    fill(*divider, Palette::Colorsblack_33());
    column->addWidget(divider);

    imageSettingView_ = new QWidget(box);
    imageSettingView_->setObjectName("imageSettingView");
    auto* sectionColumn = new QVBoxLayout(imageSettingView_);
    sectionColumn->setContentsMargins(0, sp.gap, 0, 0);
    sectionColumn->setSpacing(px(4, scale_));
    auto* section = new QHBoxLayout;
    settingDispalyTitle_ = caption("settingDispalyTitle");
    // The caption helper made it a child of the box; as a child of the section it hides together
    // with it.
    settingDispalyTitle_->setParent(imageSettingView_);
    section->addWidget(settingDispalyTitle_, 1);
    // As wide as the pane's other buttons at rest: its title grows to the
    // camera button's size while its dialog is open.
    button(PaneButton::change).setMinimumWidth(px(100, scale_));
    section->addWidget(&button(PaneButton::change));
    sectionColumn->addLayout(section);
    // The summary is drawn whole: a detail too long for the row wraps under
    // itself, and the pane is never narrower than its section's height holds.
    const auto text = [&](const char* name, bool detail = false) {
        auto* made = detail ? new DetailLabel(imageSettingView_) : new platform::ui::Label(imageSettingView_);
        auto* l = caption(name, made);
        l->setTextColor(Qt::white);
        // For Qt a minimum of 0 means that none is set, so the layout goes back to the label's own
        // minimum size hint. The caption's minimum of 1 would let these texts be cut.
        l->setMinimumWidth(0);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    const auto icon = [&](const char* name, const QFont& beside) {
        auto* l = new platform::ui::Label(imageSettingView_);
        l->setObjectName(name);
        const QPixmap marker = platform::ui::ImageStore::shared().pixmap(view150_ ? "Disclosure_Reveal_150" : "Disclosure_Reveal");
        l->setPixmap(marker);
        // Beside the first line of its row's texts.
        const int marked = int(std::ceil(marker.deviceIndependentSize().height()));
        // A label centres its pixmap vertically by default, so giving it the height of one text
        // line puts the marker level with the first line even when the details wrap. The marker's
        // own height is the floor, so it is not cropped.
        l->setFixedSize(px(16, scale_), std::max(marked, QFontMetrics(beside).height()));
        return l;
    };
    // Builds one summary row and stores its four labels through the references. The names come in
    // the order marker, title, destination, details. The title is made before the marker, which
    // needs its font, though the marker stands first in the row.
    const auto row = [&](platform::ui::Label*& play, platform::ui::Label*& title, platform::ui::Label*& destination,
                         platform::ui::Label*& details, const char* names[4]) {
        auto* r = new QHBoxLayout;
        r->setSpacing(px(6, scale_));
        title = text(names[1]);
        play = icon(names[0], title->font());
        destination = text(names[2]);
        details = text(names[3], true);
        r->addWidget(play, 0, Qt::AlignTop);
        r->addWidget(title);
        r->addWidget(destination);
        r->addWidget(details, 1);
        sectionColumn->addLayout(r);
    };
    const char* rawNames[4] = {"rawImagePlay", "rawImageTilteLabel", "rawImageDestinationLabel", "rawImageDetailsLabel"};
    const char* jpgNames[4] = {"jpgImagePlay", "jpgImageTilteLabel", "jpgImageDestinationLabel", "jpgImageDetailsLabel"};
    row(rawImagePlay_, rawImageTilteLabel_, rawImageDestinationLabel_, rawImageDetailsLabel_, rawNames);
    row(jpgImagePlay_, jpgImageTilteLabel_, jpgImageDestinationLabel_, jpgImageDetailsLabel_, jpgNames);
    movieScreenSizeLabel_ = text("movieScreenSizeLabel");
    // Lines the text up with the titles above: a marker of 16 and a spacing of 6 make 22 points,
    // and at 150 % 24 + 9 = 33 pixels.
    movieScreenSizeLabel_->setContentsMargins(px(22, scale_), 0, 0, 0);
    sectionColumn->addWidget(movieScreenSizeLabel_);
    sectionColumn->addStretch(1);
    boxColumn->addWidget(imageSettingView_);
    boxColumn->addStretch(1);

    conectedTitleLabel_->setText(localized("IDS_CONNECTIONSETTINSPANEVC_CONNECTED_CAMERA"));
    destinationTitleLabel_->setText(localized("IDS_CONNECTIONSETTINSPANEVC_DESTINATION"));
    settingDispalyTitle_->setText(localized("IDS_IMAGESETTINGS_TITLE"));
}

// Connects the notifications to the refresh methods. Handlers that go through onMain may be called
// on another thread; the others touch widgets directly, so their notifications have to be posted
// on the main thread.
void ConnectionSettingsPaneViewController::observeNotifications()
{
    // Every observer goes with the pane (PaneLife removes them).
    life_.observe(std::string(Constants::callBack_kHvTROVEvent_DeviceInfoChanged), [this](const platform::Notification& n) {
        std::optional<std::int64_t> event;
        // The event number may arrive as an unsigned 64-bit value or as an int; any other type
        // leaves it absent. It is copied out here because the notification is only a reference and
        // the task runs later.
        if (const auto* v = n.find<std::uint64_t>("data"))
            event = static_cast<std::int64_t>(*v);
        else if (const auto* i = n.find<int>("data"))
            event = *i;
        life_.onMain([this, event] { updateDeviceConnectionStatus(event); });
    });
    life_.observe(std::string(Constants::timerShootingNotif), [this](const auto&) { life_.onMain([this] { updateConnectionUI(); }); });
    life_.observe(std::string(Constants::undoPCNotif), [this](const auto&) { setButtonDefaultColor(); });
    life_.observe(std::string(Constants::updateUINotif), [this](const auto&) { updateUI(); });
    life_.observe(std::string(Constants::update_DeviceTitleNameNotif), [this](const auto&) { updateUI(); });
    life_.observe(std::string(Constants::deviceConnectionNotif), [this](const auto&) { restorePCSelctionSaveDestination(); });
    life_.observe(std::string(Constants::about_option_DisplayNotif), [this](const auto&) {
        life_.onMain([this] {
            // While a modal window is up the buttons take no keyboard focus. The state is read
            // when the task runs, not when the notification came.
            const bool modal = links_.host.modalWindowOpen();
            for (auto* b : buttons_)
                b->setFocusPolicy(modal ? Qt::NoFocus : Qt::StrongFocus);
        });
    });
    life_.observe(std::string(Constants::close_NSOpenSavePanel_DisplayNotif), [this](const auto&) {
        // Rejecting the panel makes it emit finished, so the menu and the modal mark are restored
        // by the same handler as after a cancel.
        if (dialog_ && dialog_->isVisible())
            dialog_->reject();
    });
    life_.observe(std::string(Constants::Live_View_SpotWBONNotif), [this](const auto&) { life_.onMain([this] { applyLooks(); }); });
    life_.observe(std::string(Constants::muteSoundNotification), [this](const auto&) { updateSound(); });
}

std::string ConnectionSettingsPaneViewController::disconnectClickSound() const { return disconnectClickSound_; }

// Looks the click sound up ahead of time and keeps its name, so a click has nothing to work out.
// Without an application the name is empty and the click is silent.
void ConnectionSettingsPaneViewController::updateSound()
{
    auto* a = app();
    std::optional<bool> mute;
    if (a && a->restoreSetting)
        mute = a->restoreSetting->isMute;
    disconnectClickSound_
        = connection::disconnectClickSound(mute, a ? utilities::soundFileName(*a, utilities::kDisconnectionSound) : std::string());
}

NSButton_Hover& ConnectionSettingsPaneViewController::button(PaneButton b) const
{
    return *buttons_[static_cast<std::size_t>(b)];
}

// Takes the on state as the record of which dialog is open. If several buttons were on, the first
// in PaneButton order would count.
std::optional<PaneButton> ConnectionSettingsPaneViewController::openButton() const
{
    for (std::size_t i = 0; i < kPaneButtons; ++i)
        if (buttons_[i]->isOn())
            return static_cast<PaneButton>(i);
    return std::nullopt;
}

// Brings availability, image and title colour in line with the camera's state without changing
// titles or on states. It replaces the image of every button, so a mark set by markOpen lasts
// until the next call, except on the format button, whose rule keeps the current image.
void ConnectionSettingsPaneViewController::applyLooks()
{
    PaneState state;
    if (auto* a = app()) {
        state.connected = a->connectedDeviceDetails != nullptr;
        // Being busy is asked only while a camera is connected; without one the connection rule
        // alone decides.
        state.busy = state.connected && (utilities::shootingGoing(*a) || utilities::checkisLiveViewSpotWBGoing(*a));
    }
    state.open = openButton();
    const auto looks = paneButtonLooks(state);
    for (std::size_t i = 0; i < kPaneButtons; ++i) {
        NSButton_Hover& b = *buttons_[i];
        const ButtonLook& look = looks[i];
        b.setEnabled(look.enabled);
        b.setImageName(std::string(look.image));
        // A disabled button keeps its state: its dialog may still be open.
        b.setTitleTextColor(colourOf(look.title));
    }
}

// Returns all five buttons to rest. The on states are cleared before applyLooks reads them,
// otherwise a button would still count as open. Callers that then open a dialog call markOpen
// afterwards, since this would wipe the mark.
void ConnectionSettingsPaneViewController::setButtonDefaultColor()
{
    for (auto* b : buttons_) {
        b->behaviour().ishoverImageChange = true;
        b->behaviour().isDeafultbuttonPressRequired = true;
        b->setOn(false);
    }
    applyLooks();
    // The widths are measured before the small titles are set: a change of
    // those reaches the widths at the next measurement.
    updatePcButtonTitle();
    // At rest the label names only a chosen folder; the refresh shows the Pictures folder in its place.
    browsePathLabel_->setText(controller() ? controller()->transferLocation().value_or(std::string()) : std::string());
    button(PaneButton::browse).setText(localized("IDS_CONNECTIONSETTINSPANEVC_REFERENCE"),
        Palette::buttonTextNormalColor(), kSmallTitle);
    button(PaneButton::change).setText(localized("IDS_IMAGESETTINGS_BUTTON_TITLE"), Palette::buttonTextNormalColor(),
        kSmallTitle);
    button(PaneButton::disconnect).setText(localized("IDS_CONNECTIONSETTINSPANEVC_DISCONNECT"),
        Palette::buttonTextNormalColor(), kSmallTitle);
    // setText has just painted these titles in the normal colour, so the disabled ones need their
    // colour again. The camera button is not in the list because setDeviceButtonTitle picks its
    // colour from its state.
    for (PaneButton b : {PaneButton::disconnect, PaneButton::change, PaneButton::pc, PaneButton::browse})
        if (!button(b).isEnabled())
            button(b).setTitleTextColor(Palette::buttonTextdisabledColor());
}

// Sets the destination and camera titles, the folder's tip and the three measured widths. The tip
// carries a chosen folder only and is empty otherwise, even when the label shows the Pictures
// folder.
void ConnectionSettingsPaneViewController::updatePcButtonTitle()
{
    std::shared_ptr<bridge::DeviceDetails> camera = app() ? app()->connectedDeviceDetails : nullptr;
    // No camera, or an index without a title, gives an empty key and the title becomes two dashes.
    const std::string_view key = destinationTitleKey(
        camera ? std::optional<std::int32_t>(camera->image().saveMediaCurrentIndex) : std::nullopt);
    button(PaneButton::pc).setText(key.empty() ? std::string("--") : localized(key), Palette::buttonTextNormalColor(),
        kLargeTitle);
    setDeviceButtonTitle();
    const auto location = controller() ? controller()->transferLocation() : std::nullopt;
    const QString tip = location ? QString::fromStdString(*location) : QString();
    browsePathLabel_->setToolTip(tip);
    // The button over the path keeps its tracking area for the tip, so a cut-off path reads whole.
    browseToolTipButton_->behaviour().showToolTip = true;
    browseToolTipButton_->setToolTip(tip);
    // The widths are the display size's own points: the title as drawn in
    // its font, against the button's frame; the fixed width is the constraint.
    for (PaneButton b : {PaneButton::disconnect, PaneButton::pc, PaneButton::browse}) {
        NSButton_Hover& w = button(b);
        const double title = QFontMetricsF(w.titleFont()).horizontalAdvance(QString::fromStdString(w.title()));
        // What the button keeps around its title, taken from the live widget. The rule adds it to
        // the title's width before comparing with the frame, since the title is drawn inside it.
        const double margins = w.width() - w.titleRect().width();
        if (const auto width = buttonWidthFor(b, title, margins, w.width(), view150_))
            w.setFixedWidth(int(std::lround(*width)));
    }
}

// Shows the camera's name, or two dashes without a camera. The colour comes from the button's
// enabled and on states, so those must be settled first. A camera without a name gives an empty
// title, not the dashes.
void ConnectionSettingsPaneViewController::setDeviceButtonTitle()
{
    std::shared_ptr<bridge::DeviceDetails> camera = app() ? app()->connectedDeviceDetails : nullptr;
    const std::string noCamera = "--";
    NSButton_Hover& device = button(PaneButton::device);
    TitleColour colour = TitleColour::normal;
    if (camera)
        colour = !device.isEnabled() ? TitleColour::disabled : device.isOn() ? TitleColour::selected : TitleColour::normal;
    device.setText(camera ? nameOf(*camera) : noCamera, colourOf(colour), kLargeTitle);
}

// applyLooks has to come first, because the title's colour depends on whether the button is
// enabled. The window title follows the camera's name and is emptied without one.
void ConnectionSettingsPaneViewController::updateDisConnectDeviceButton()
{
    applyLooks();
    setDeviceButtonTitle();
    auto* a = app();
    if (a && a->connectedDeviceDetails)
        links_.host.setWindowTitle(nameOf(*a->connectedDeviceDetails));
    else
        links_.host.setWindowTitle({});
}

// Shows or hides the format section and fixes the heights. Without an application or a restore
// record the camera counts as fully supported, so the section shows. At 100 % the pane is then 334
// high, with 130 for the section; hidden, the pane is 204.
void ConnectionSettingsPaneViewController::updateSettingsView()
{
    const bool full = !app() || !app()->restoreSetting || app()->restoreSetting->isFullySupportedSize;
    const SectionHeights h = settingsSectionHeights(full, view150_);
    imageSettingView_->setVisible(h.imageSettingShown);
    if (h.imageSettingShown)
        imageSettingView_->setFixedHeight(int(std::lround(h.imageSetting)));
    setFixedHeight(int(std::lround(h.connectionView)));
}

bool ConnectionSettingsPaneViewController::settingsSectionShown() const { return !imageSettingView_->isHidden(); }

// Collects the facts for the format summary, lets formatSummary decide, and applies the result to
// the labels. The facts carry a raw pointer to the camera, so the local shared pointer has to live
// until the summary is made.
void ConnectionSettingsPaneViewController::setMediaSettingsTitles()
{
    auto* a = app();
    const std::shared_ptr<bridge::DeviceDetails> camera = a ? a->connectedDeviceDetails : nullptr;
    FormatSummaryFacts f;
    f.camera = camera.get();
    f.movieMode = controller() && controller()->movieMode();
    if (a && a->restoreSetting) {
        f.rawToComputer = a->restoreSetting->isPhotoSettingRAWDataPCtransfer;
        f.moviesToComputer = a->restoreSetting->isVideoSettingVideoDataPCtransfer;
    }
    if (a && camera) {
        f.fileFormat = utilities::Utilities::checkCompressionLevelFileTypeFormate(*a);
        // The second quality is looked up only when pictures go to both the computer and the card;
        // otherwise the field keeps its default.
        if (camera->image().saveMediaCurrentIndex == static_cast<std::int32_t>(SaveMediaTag::PC_Card))
            f.rawJpegQuality = utilities::Utilities::checkCompressionLevelFileType(*a);
    }
    // The button carries the title of the current destination: updateUI sets it first.
    f.pcButtonTitle = button(PaneButton::pc).title();
    const FormatSummaryLook look = formatSummary(f, [this](std::string_view key) { return localized(key); });
    settingDispalyTitle_->setText(localized("IDS_IMAGESETTINGS_TITLE"));
    // An absent text or visibility leaves the control as it was.
    const std::pair<platform::ui::Label*, const std::optional<std::string>*> texts[] = {
        {rawImageTilteLabel_, &look.rawTitle}, {rawImageDestinationLabel_, &look.rawDestination},
        {rawImageDetailsLabel_, &look.rawDetails}, {jpgImageTilteLabel_, &look.jpgTitle},
        {jpgImageDestinationLabel_, &look.jpgDestination}, {jpgImageDetailsLabel_, &look.jpgDetails},
        {movieScreenSizeLabel_, &look.movieSize}};
    for (const auto& [label, t] : texts)
        if (*t)
            label->setText(**t);
    // The two type words take one column, as wide as the wider of them, so the destinations line up.
    double typeColumn = px(36, scale_);
    // Measured anew on each refresh because the words depend on the language and mode; the 36
    // points are a floor, so short words do not narrow the column.
    for (const auto* l : {rawImageTilteLabel_, jpgImageTilteLabel_})
        typeColumn = std::max(typeColumn, QFontMetricsF(l->font()).horizontalAdvance(l->QLabel::text()));
    for (auto* l : {rawImageTilteLabel_, jpgImageTilteLabel_})
        l->setFixedWidth(int(std::ceil(typeColumn)));
    const std::pair<QWidget*, std::optional<bool>> visibility[] = {{rawImagePlay_, look.rawIconShown},
        {jpgImagePlay_, look.jpgIconShown}, {jpgImageTilteLabel_, look.jpgTitleShown},
        {jpgImageDestinationLabel_, look.jpgDestinationShown}, {jpgImageDetailsLabel_, look.jpgDetailsShown},
        {movieScreenSizeLabel_, look.movieSizeShown}};
    for (const auto& [widget, shown] : visibility)
        if (shown)
            widget->setVisible(*shown);
    for (auto* l : {rawImageDetailsLabel_, jpgImageDetailsLabel_, rawImageTilteLabel_, rawImageDestinationLabel_,
             jpgImageTilteLabel_, jpgImageDestinationLabel_, movieScreenSizeLabel_})
        l->setTextColor(Qt::white);
}

// Finds a label of the section by its object name, the one given in buildLayout. The result is
// null when no label has that name.
platform::ui::Label* ConnectionSettingsPaneViewController::summaryLabel(std::string_view outlet) const
{
    return imageSettingView_->findChild<platform::ui::Label*>(QString::fromUtf8(outlet.data(), qsizetype(outlet.size())));
}

// The full refresh. The destination title is set first because the summary reads it back from the
// button. The folder comes last, so that the label ends up with the Pictures folder when none was
// chosen.
void ConnectionSettingsPaneViewController::updateUI()
{
    updatePcButtonTitle();
    updateSettingsView();
    updateDisConnectDeviceButton();
    setMediaSettingsTitles();
    showTransferFolder();
}

// The short refresh for a shooting that starts or ends: availability and folder change, while
// titles, heights and summary stay.
void ConnectionSettingsPaneViewController::updateConnectionUI()
{
    applyLooks();
    showTransferFolder();
}

// Shows the chosen folder, else the Pictures folder, else nothing. The fallback is for display
// only and is not stored as the transfer location.
void ConnectionSettingsPaneViewController::showTransferFolder()
{
    auto location = controller() ? controller()->transferLocation() : std::nullopt;
    if (!location && app())
        location = app()->picturesFolder;
    browsePathLabel_->setText(location.value_or(std::string()));
}

void ConnectionSettingsPaneViewController::deviceselectionUpdate()
{
    // The destination and the rest follow with the chooser's refresh.
    updateDisConnectDeviceButton();
}

std::string ConnectionSettingsPaneViewController::pathText() const { return browsePathLabel_->text(); }
std::string ConnectionSettingsPaneViewController::destinationText() const { return button(PaneButton::pc).title(); }
std::string ConnectionSettingsPaneViewController::deviceText() const { return button(PaneButton::device).title(); }

platform::ui::Point ConnectionSettingsPaneViewController::anchor() const
{
    const QWidget* top = window();
    const QPoint p = mapTo(top, QPoint(0, 0));
    // Qt counts y down from the window's top, while the placement counts up from the bottom. A
    // pane starting 40 below the top of a 600 high window gives y = 560.
    return {double(p.x()), double(top->height() - p.y())};
}

bool ConnectionSettingsPaneViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Hiding stands for closing, however the window was closed. The loaded check comes before the
    // comparison so that the window is asked for only once it exists. The event is passed on, not
    // swallowed.
    if (event->type() == QEvent::Hide && detachedWindowControllerLoaded() && watched == &detachedWindowController())
        detachedWindowWillClose();
    return QWidget::eventFilter(watched, event);
}

// Runs when the detached window hides, whichever way it was closed, including the close made by
// dialogButtonAction.
void ConnectionSettingsPaneViewController::detachedWindowWillClose()
{
    // Every button back at rest, the one whose dialog showed included.
    setButtonDefaultColor();
    // The window lets its dialog go, so the next opening starts afresh
    // beside the pane. Once the close has run its course: the dialog may be
    // what closed it, and a dialog shown since stays.
    life_.onMain([this, shown = QPointer<QWidget>(detachedWindowController().content())] {
        auto& window = detachedWindowController();
        // All three must hold: the dialog still exists, it is still the window's content, and the
        // window has stayed hidden. If another dialog was put in or the window was shown again
        // meanwhile, nothing is released.
        if (shown && window.content() == shown && !window.isVisible())
            window.setContent(nullptr, window.contentKind());
    });
}

// The common start of a button press. The focus is handed off for later through a guarded pointer,
// so a button deleted in between is skipped. The disconnect button passes false and takes no
// focus.
void ConnectionSettingsPaneViewController::pressed(PaneButton b, bool takesFocus)
{
    links_.host.setShootingButtonsClicked(false);
    if (!takesFocus)
        return;
    // The focus follows once the click has been handled, even when refused.
    life_.handOff()([target = QPointer<NSButton_Hover>(&button(b))] {
        if (target && target->window())
            target->setFocus(Qt::OtherFocusReason);
    });
}

void ConnectionSettingsPaneViewController::deviceSelectionAction()
{
    NSButton_Hover& sender = button(PaneButton::device);
    pressed(PaneButton::device);
    // The position choice and the anchor are read before anything is closed or reset, so they
    // describe the state at the time of the click.
    const bool keepPosition = keepDialogPosition();
    const platform::ui::Point at = anchor();
    if (links_.host.modalWindowOpen()) {
        sender.setOn(false);
        return;
    }
    // One filter serves every dialog shown in the detached window. The flag stops a second
    // installation and tells the destructor that there is a filter to remove.
    if (!watchingDetached_) {
        detachedWindowController().installEventFilter(this);
        watchingDetached_ = true;
    }
    // With the chooser already showing, the press goes to the opener without a callback and the
    // button ends off, so it is not marked open again.
    if (opener_.showing()) {
        opener_.cameraButtonAction(this, at, keepPosition);
        sender.setOn(false);
        return;
    }
    setButtonDefaultColor();
    // The button shows the chooser open once the list is back and the chooser shows.
    opener_.cameraButtonAction(this, at, keepPosition, [this] { markOpen(PaneButton::device); });
}

// Marks the button whose dialog shows. It writes the look directly instead of through applyLooks,
// so it must come after setButtonDefaultColor and after the dialog is really open.
void ConnectionSettingsPaneViewController::markOpen(PaneButton b)
{
    NSButton_Hover& sender = button(b);
    sender.setOn(true);
    sender.setImageName(std::string(kCurrentButtonImage));
    // The open dialog's button: its own title, dark and at the camera button's size.
    sender.setText(sender.title(), Palette::Colorsblack_19(), kLargeTitle);
}

void ConnectionSettingsPaneViewController::pcButtonAction()
{
    pressed(PaneButton::pc);
    dialogButtonAction(PaneButton::pc);
}

void ConnectionSettingsPaneViewController::changeButtonAction()
{
    pressed(PaneButton::change);
    if (!app() || !app()->connectedDeviceDetails)
        return;
    dialogButtonAction(PaneButton::change);
}

// Shared by the destination and format buttons: finds the dialog for the button and mode, then
// turns the button off, closes the showing dialog, or opens a new one in its place.
void ConnectionSettingsPaneViewController::dialogButtonAction(PaneButton b)
{
    NSButton_Hover& sender = button(b);
    const bool movie = controller() && controller()->movieMode();
    const PaneDialogRow* row = dialogRowFor(b, movie);
    panes::DetachedWindowController* window = popWindow();
    const bool keepPosition = keepDialogPosition();
    std::string showing;
    if (window && window->isVisible() && window->content())
        showing = window->content()->objectName().toStdString();
    // Dialogs laid out for 150 % carry that number at the end of their name, while the table holds
    // the bare class name. Without cutting it, a second press at 150 % would reopen the dialog
    // instead of closing it.
    if (showing.ends_with("150"))
        showing.resize(showing.size() - 3);
    const bool connected = app() && app()->connectedDeviceDetails;
    switch (decideDialogPress(links_.host.modalWindowOpen(), connected, showing, row ? row->dialogClass : "")) {
    case DialogPress::buttonOff:
        sender.setOn(false);
        return;
    case DialogPress::close:
        // The window pointer is set in this case: the close answer needs a showing class, and that
        // was read from the window.
        window->close();
        setButtonDefaultColor();
        return;
    case DialogPress::open:
        break;
    }
    // The dialog is made before anything on screen changes, so a failure leaves the present dialog
    // in its place.
    std::unique_ptr<QWidget> dialog = row ? links_.host.makeDialog(row->dialog, dialogLayout(*row, view150_)) : nullptr;
    // A dialog not built yet opens nothing.
    if (!dialog) {
        sender.setOn(false);
        return;
    }
    if (!watchingDetached_) {
        detachedWindowController().installEventFilter(this);
        watchingDetached_ = true;
    }
    // The dialog's ownership passes to the window. Putting it in may hide the old dialog and reset
    // the buttons, so this button is marked last.
    addPopWindow(std::move(dialog), panes::DialogKind::Connection, anchor(), keepPosition);
    setButtonDefaultColor();
    markOpen(b);
}

// Starts a disconnection; endDisconnection finishes it when the camera's queue answers. The click
// sounds and the button goes off even when a modal window stops the rest. From here until the
// answer, disconnecting_ is true.
void ConnectionSettingsPaneViewController::disConnectButtonAction()
{
    NSButton_Hover& sender = button(PaneButton::disconnect);
    pressed(PaneButton::disconnect, false);
    auto* a = app();
    // The button's own click sound, on every click, before the disconnection's.
    if (a && !disconnectClickSound_.empty())
        utilities::playSound(*a, disconnectClickSound_);
    sender.setOn(false);
    if (links_.host.modalWindowOpen() || !a)
        return;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::closePopUpNotify));
    links_.chooser.setDisconnectedCalled();
    disconnecting_ = true;
    const auto camera = a->connectedDeviceDetails;
    const bool locked = camera && camera->release().isPCModeLockCamera == 1;
    // The camera is freed and let go on its road, behind the writes on it;
    // the camera model and the undo lists are cleared on the main thread,
    // where they are read.
    camera::Unlock letGo;
    letGo.locked = locked;
    letGo.letGo = true;
    // Captures the chooser and not the pane, so it needs no check that the pane lives; the chooser
    // has to outlive the submitted write.
    letGo.beforeLetGo = [&host = links_.chooser] { host.resetCameraImageMonitorOnDisconnect(); };
    // The pane may be gone when the answer comes, so the check stands before any member is used. A
    // missing answer counts as a failed unlock: a locked camera stays connected, an unlocked one
    // is disconnected all the same.
    letGo.done = [locked, alive = life_.watch(), this](std::optional<bool> unlocked) {
        if (alive())
            endDisconnection(disconnectOutcome(locked, unlocked.value_or(false)).disconnected);
    };
    links_.camera.submit(std::move(letGo));
}

// Ends a disconnection whether it succeeded or not. The camera model is reset before the buttons
// are refreshed, because their looks and titles are read from it. The general refreshes are posted
// in both cases; the sound and the disconnected notices only on success.
void ConnectionSettingsPaneViewController::endDisconnection(bool disconnected)
{
    disconnecting_ = false;
    // Rebuilds the full outcome from the one flag: true gives (false, true) and sets all three
    // fields, false gives (true, false) and clears them.
    const DisconnectOutcome outcome = disconnectOutcome(!disconnected, disconnected);
    auto* a = app();
    if (disconnected && a) {
        a->connectedDeviceDetails.reset();
        a->undoRedo.clearAll();
    }
    links_.host.closeLiveViewWindow();
    setButtonDefaultColor();
    auto& center = platform::NotificationCenter::defaultCenter();
    if (outcome.playSound && a)
        utilities::playSound(*a, utilities::soundFileName(*a, utilities::kDisconnectionSound));
    if (outcome.postDisconnected)
        center.post(std::string(Constants::disConnectDeviceNotif));
    updateDisConnectDeviceButton();
    center.post(std::string(Constants::updateUINotif));
    if (outcome.postDisconnected)
        center.post(std::string(Constants::iconDisconnectNotif));
    center.post(std::string(Constants::updateMainUINotif));
}

// Lists the cameras again and decides afterwards, since the old list says nothing about the
// reported change. With event 3, a connected camera missing from a list that still holds others is
// kept here, while an empty list lets it go.
void ConnectionSettingsPaneViewController::updateDeviceConnectionStatus(std::optional<std::int64_t> event)
{
    links_.chooser.updateDeviceList([this, event, alive = life_.watch()] {
        if (!alive())
            return;
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateDeviceListUINotif));
        // The new list decides: the camera the module lost goes when it
        // is still listed, or when nothing is.
        bool forgettable = false;
        if (camera::ConnectionCamera* now = controller()) {
            const auto listed = now->devices();
            const auto& connected = app() ? app()->connectedDeviceDetails : nullptr;
            forgettable = listed.empty()
                || (connected && std::any_of(listed.begin(), listed.end(), [&](const auto& d) {
                       return d && d->ID == connected->ID;
                   }));
        }
        // The application forgets it and asks every window to refresh.
        if (deviceInfoAction(event, forgettable).forgetConnected)
            links_.host.disconnectCurrentDevice();
    });
}

// Sends the saved destination to the connected camera and takes back what the camera reports. It
// works in three steps: the value goes into the model at once, the write and the read-back run on
// the camera's queue, and apply updates model and record on the main thread. Without an
// application, camera or controller it does nothing.
void ConnectionSettingsPaneViewController::restorePCSelctionSaveDestination()
{
    auto* a = app();
    camera::ConnectionCamera* c = controller();
    if (!a || !a->connectedDeviceDetails || !c)
        return;
    const auto camera = a->connectedDeviceDetails;
    const auto& restore = a->restoreSetting;
    const std::int32_t value = restoredSaveDestination(
        restore ? restore->saveDestinationSetting : std::nullopt, c->movieMode(), camera->isDeviceFullSupported);
    // The model holds the value to write until the camera's answer replaces it.
    camera->edit().image().saveMediaCurrentIndex = value;
    const bool full = camera->isDeviceFullSupported;
    // The flag is written inverted: a record that sends RAW data to the computer writes false, and
    // true is written otherwise, also without a record.
    const bool rawTransfer = !(restore && restore->isPhotoSettingRAWDataPCtransfer);
    // What the camera answered, written on its queue and read on the main thread after.
    struct Answer {
        bool ran = false;
        std::int32_t readBack = -1;
        std::optional<std::int32_t> rawStatus;
    };
    // Shared by the two closures, because the read-back fills it on one thread and apply reads it
    // later on another, after this method has returned.
    auto answer = std::make_shared<Answer>();
    auto destination = [value](camera::CameraWriter& w) {
        return camera::writeValue(w, bridge::setting::SaveMedia, camera::ValueKind::unsignedInt, value);
    };
    auto readBack = [full, rawTransfer, answer](camera::CameraWriter& w) {
        answer->readBack = w.getUnsignedIntCapability(bridge::setting::SaveMedia);
        // The status is read back only after its own write succeeded, so an absent value means
        // that the model keeps what it had.
        if (full && camera::writeValue(w, bridge::setting::RawJpegTransferStatus, camera::ValueKind::boolean, rawTransfer))
            answer->rawStatus = w.getBoolCapability(bridge::setting::RawJpegTransferStatus);
        answer->ran = true;
    };
    auto apply = [this, answer] {
        auto* a = app();
        // If the read-back did not run, neither the model nor the record is touched and no refresh
        // is posted.
        if (!answer->ran || !a)
            return;
        // The answer is the road's camera's: it goes to the camera connected
        // now, when one is. A read that failed (-1) or a value out of range
        // is not kept.
        const auto& now = a->connectedDeviceDetails;
        if (isSaveDestination(answer->readBack)) {
            if (now)
                now->edit().image().saveMediaCurrentIndex = answer->readBack;
            // The record takes the camera's answer, not the value sent, so the next connection
            // starts from what the camera accepted.
            if (a->restoreSetting)
                a->restoreSetting->saveDestinationSetting = answer->readBack;
        }
        if (answer->rawStatus && now)
            now->edit().image().iSrawJpegTransferStatus = *answer->rawStatus;
        // The destination read back decides whether movies go to the computer too.
        links_.host.reapplyMovieFolder();
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    };
    // The destination's write with its transfer status, read back in its turn;
    // no undo entry: it restores what the user chose before.
    // The hand-back posts the screen's update itself, after the movie folder.
    auto write = camera::callAndReadBack(bridge::setting::SaveMedia, destination, readBack);
    write.refresh = [alive = life_.watch(), apply] {
        if (alive())
            apply();
    };
    links_.camera.submit(std::move(write));
}

// Opens the folder panel, or refuses while a modal window or the panel itself is up. The call
// returns at once and the choice arrives in the finished handler. Menu and modal mark are switched
// here and must be switched back there, for accept and cancel alike.
void ConnectionSettingsPaneViewController::browseButtonAction()
{
    NSButton_Hover& sender = button(PaneButton::browse);
    pressed(PaneButton::browse);
    if (links_.host.modalWindowOpen() || (dialog_ && dialog_->isVisible())) {
        sender.setOn(false);
        return;
    }
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::closePopUpNotify));
    setButtonDefaultColor();
    // The previous panel is kept until the next opening, because its finished handler still reads
    // the selection from it. Deleting a null pointer does nothing on the first run.
    delete dialog_;
    dialog_ = new QFileDialog(window(), QStringLiteral("Choose Path"));
    dialog_->setFileMode(QFileDialog::Directory);
    dialog_->setOption(QFileDialog::ShowDirsOnly, true);
    dialog_->setOption(QFileDialog::DontUseNativeDialog, true);
    // The panel starts in the folder from the restore record, else in the Pictures folder, else
    // with an empty path when there is no application.
    std::string start = app() ? app()->picturesFolder : std::string();
    if (app() && app()->restoreSetting && app()->restoreSetting->saveFolderPath)
        start = *app()->restoreSetting->saveFolderPath;
    dialog_->setDirectory(QString::fromStdString(start));
    dialog_->setWindowModality(Qt::WindowModal);
    if (app())
        app()->services().setMenuMainItemListEnable(false);
    links_.host.setModalWindowOpen(true);
    // A main window kept in front floats while the panel is up, then goes back above the others.
    const bool front = app() && app()->restoreSetting && app()->restoreSetting->isFrontScreen;
    if (QWidget* main = window())
        platform::ui::setWindowLevel(*main, front ? platform::ui::kFloatingWindowLevel : platform::ui::kNormalWindowLevel);
    QObject::connect(dialog_, &QFileDialog::finished, this, [this, front](int result) {
        if (QWidget* main = window())
            platform::ui::setWindowLevel(*main, front ? platform::ui::kPopUpMenuWindowLevel : platform::ui::kNormalWindowLevel);
        links_.host.setModalWindowOpen(false);
        if (app())
            app()->services().setMenuMainItemListEnable(true);
        // The selection is read on a cancel too, so the result has to be checked along with it.
        const QStringList chosen = dialog_->selectedFiles();
        if (result == QDialog::Accepted && !chosen.isEmpty())
            folderChosen(chosen.front().toStdString());
        else
            folderChosen(std::nullopt);
    });
    dialog_->open();
    platform::ui::keepCompletionsWithPanel(*dialog_);
}

// Takes a chosen folder into the undo list, the controller, the camera's write queue, the restore
// record and the label. An absent or empty path changes nothing, so a cancel leaves no undo entry.
void ConnectionSettingsPaneViewController::folderChosen(std::optional<std::string> path)
{
    auto* a = app();
    if (!path || path->empty() || !a)
        return;
    camera::ConnectionCamera* c = controller();
    // A new choice starts a new branch, so steps that could have been redone no longer apply.
    a->undoRedo.clearRedoStack();
    // Must be read before setTransferLocation overwrites it, or undo would lead back to the new
    // folder.
    const auto previous = c ? c->transferLocation() : std::nullopt;
    // With no earlier folder the entry holds the integer 0 in place of a string, so whoever
    // applies it has to check the held type first.
    a->undoRedo.registerUndoRedo(kSaveFolderUndoCapability,
        previous ? std::any(*previous) : std::any(std::int32_t(0)), std::string(Constants::undoPCNotif));
    const bool movies = a->restoreSetting && a->restoreSetting->isVideoSettingVideoDataPCtransfer;
    if (c) {
        c->setTransferLocation(*path);
        // Folder and movie choice are copied into the closure, since it runs on the camera's queue
        // after this method's locals are gone.
        auto savePath = [folder = *path, movies](camera::CameraWriter& w) { return camera::writeSaveFolder(w, folder, movies); };
        links_.camera.submit(camera::callAsWrite(camera::kNoSetting, savePath));
    }
    if (a->restoreSetting)
        a->restoreSetting->saveFolderPath = *path;
    // Comes after the record has its new path, so that the file is saved with it.
    links_.host.saveRestoreJsonFile();
    browsePathLabel_->setText(*path);
    // The label has its text already; this renews the tip, which is read from the controller's
    // location.
    updatePcButtonTitle();
}

} // namespace solvane::connection
