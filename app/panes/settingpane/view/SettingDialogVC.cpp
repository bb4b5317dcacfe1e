/*
 * Gives setting dialogs a common frame: a titled box with a close button, refreshes on
 * notifications, and a way to write a value to the camera and redraw afterwards. The constructor
 * builds the empty frame and load() fills it; showing then adds observers and hiding removes them
 * if the row asks for that. A write goes through DialogWrites, which holds its own copy of the
 * context and asks whether the dialog still lives before touching it. Update and undo notices both
 * end in refreshControls by default.
 */
#include "app/panes/settingpane/view/SettingDialogVC.h"

#include "app/shared/Constants.h"
#include "app/utilities/UndoRedoStacks.h"
#include "app/shared/Palette.h"

#include "platform/runloop/RunLoop.h"
#include "platform/ui/ColorQt.h"

#include <QHBoxLayout>
#include <QShowEvent>

#include <utility>

namespace solvane::settingpane {
namespace {

// The 100 % layout; the 150 % one is the same times 1.5.
constexpr double kMargin = 12;
constexpr double kSpacing = 10;
constexpr double kTitleHeight = 22;
constexpr double kCloseSide = 20;
// Titles follow the buttons' font rule: 5 points more at 150 %.
constexpr double kTitlePoints = 13;
constexpr const char* kCloseImage = "chooser-close";

// The size test keeps the subtraction from wrapping and also makes a name of just "150" count as
// the 100 % layout.
bool endsWith150(const std::string& name)
{
    return name.size() > 3 && name.compare(name.size() - 3, 3, "150") == 0;
}

} // namespace

// No virtual hook is called here: in a base constructor the derived dialog's overrides are not yet
// in effect, so viewSetUp waits for load().
SettingDialogVC::SettingDialogVC(
    const FrameParameters& frame, const std::string& nibName, DialogContext context, QWidget* parent)
    : QWidget(parent)
    , frame_(frame)
    , nibName_(nibName)
    , context_(std::move(context))
    , scale_(endsWith150(nibName) ? 1.5 : 1.0)
{
    setObjectName(QString::fromStdString(nibName));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    box_ = new borderStackView(this);
    box_->setObjectName("box");
    box_->awakeFromLayout();
    outer->addWidget(box_);

    auto* column = new QVBoxLayout(box_);
    const int margin = px(kMargin);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(px(kSpacing));
    auto* header = new QHBoxLayout;
    header->setSpacing(px(kSpacing));
    titleLabel_ = new platform::ui::Label(box_);
    titleLabel_->setObjectName("titleLabel");
    titleLabel_->setPointSize(kTitlePoints + (isView150() ? 5 : 0), true);
    titleLabel_->setMinimumHeight(px(kTitleHeight));
    closeButton_ = new NSButton_Hover(box_);
    closeButton_->setObjectName("closeButton");
    closeButton_->setImagePosition(platform::ui::Button::ImagePosition::imageOnly);
    closeButton_->setImageName(kCloseImage);
    closeButton_->setFixedSize(px(kCloseSide), px(kCloseSide));
    closeButton_->setFocusPolicy(Qt::NoFocus);
    closeButton_->setAction([this](platform::ui::Button&) { closeWindow(); });
    header->addWidget(titleLabel_, 1);
    header->addWidget(closeButton_, 0, Qt::AlignTop);
    column->addLayout(header);
    content_ = new QVBoxLayout;
    content_->setSpacing(px(kSpacing));
    column->addLayout(content_);
}

SettingDialogVC::~SettingDialogVC() = default;

void SettingDialogVC::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    box_->setBackgroundColor(Palette::Colorsblack_33());
    closeButton_->behaviour().ishover = true;
    // grayColor: a grey of 0.5.
    closeButton_->setHoverColors(platform::ui::Color::components(0, 0, 0, 0), platform::ui::Color::components(0.5, 0.5, 0.5));
    // The controls must exist before setupOperations refreshes them, and nameWindow comes after it
    // because it reads the title label.
    viewSetUp();
    setupOperations();
    nameWindow();
    if (frame_.undoObserverAt == ObserverPlace::viewDidLoad)
        observeUndo();
    if (frame_.loadQueuesUpdate)
        updateUI();
}

void SettingDialogVC::nameWindow()
{
    // The window that shows the dialog is named by the setting, as its title.
    setWindowTitle(QString::fromStdString(titleLabel_->text()));
}

void SettingDialogVC::setupOperations()
{
    setLocatization();
    refreshControls();
}

void SettingDialogVC::viewWillAppear()
{
    addNotifications();
}

void SettingDialogVC::viewDidDisappear()
{
    if (!frame_.removesObserversOnDisappear)
        return;
    // Clearing the flags along with the observers lets addNotifications register anew at the next
    // appearance.
    life_.stopObserving();
    observingUpdate_ = observingUndo_ = false;
}

void SettingDialogVC::addNotifications()
{
    // Each observer once, though a view may appear more than once.
    if (!observingUpdate_ && frame_.observesUpdate) {
        observingUpdate_ = true;
        life_.observe(std::string(Constants::updateUINotif), [this](const platform::Notification&) { updateUI(); });
    }
    if (frame_.undoObserverAt == ObserverPlace::addNotifications)
        observeUndo();
}

platform::Notification SettingDialogVC::withEntryValue(const platform::Notification& posted)
{
    // The menu posts its entry as the object, valid only while the post runs:
    // its value goes on in the user info, and the object is read no later.
    platform::Notification n {posted.name, nullptr, posted.userInfo};
    // The cast is unchecked, so whoever posts these undo names must post a ChangeRecord or null as
    // the object. A value of another type than int32 is not passed on.
    if (const auto* entry = static_cast<const utilities::ChangeRecord*>(posted.object))
        if (const auto* value = std::any_cast<std::int32_t>(&entry->Value))
            n.userInfo.insert_or_assign(std::string(kUndoValueKey), *value);
    return n;
}

void SettingDialogVC::observeUndo()
{
    if (observingUndo_ || frame_.undoNotification.empty())
        return;
    observingUndo_ = true;
    for (const std::string_view name : {frame_.undoNotification, frame_.otherUndoNotification}) {
        if (name.empty())
            continue;
        // The hand-off to the main thread is made now, at registration, and not when a post
        // arrives, perhaps on another thread.
        life_.observe(std::string(name), [this, toMain = life_.handOff()](const platform::Notification& posted) {
            const platform::Notification n = withEntryValue(posted);
            // A post on the main thread is handled on the spot unless the row asks for queueing;
            // otherwise the copy n travels to the main thread, its object already cleared.
            if (!frame_.queuesUndo && platform::RunLoop::isMainThread()) {
                undoHandler(n);
                nameWindow();
                return;
            }
            toMain([this, n] {
                undoHandler(n);
                nameWindow();
            });
        });
    }
}

void SettingDialogVC::runOnMain(std::function<void()> task)
{
    life_.onMain(std::move(task));
}

void SettingDialogVC::updateUI()
{
    runOnMain([this] {
        // Closing does not end the refresh: closeWindow may only have put the close off, and the
        // controls are redrawn either way.
        if (closesOnRefreshNow())
            closeWindow();
        refreshAfterCheck();
        nameWindow();
    });
}

bool SettingDialogVC::closesOnRefreshNow() const
{
    return closesOnRefresh(frame_, refreshFacts(frame_, context_));
}

void SettingDialogVC::setLocatization()
{
    titleLabel_->setText(context_.text(frame_.titleKey));
    titleLabel_->setTextColor(platform::ui::toQColor(Palette::textColor194()));
}

void SettingDialogVC::closeWindow()
{
    // Not in a window yet (a close from the first refresh, before the opener
    // puts the dialog in one): the window closes once it shows the dialog,
    // rather than showing it hidden.
    if (isWindow() && !isVisible()) {
        closeWhenShown_ = true;
        return;
    }
    // window() is the top-level widget that holds the dialog, or the dialog itself when it is its
    // own window.
    window()->close();
}

void SettingDialogVC::valueAction(std::int64_t tag)
{
    if (const auto value = valueForTag(frame_, tag))
        writeValue(*value);
}

void SettingDialogVC::registerStepUndo(std::int32_t before, const FrameParameters* row)
{
    registerValueUndo(before, row);
}

void SettingDialogVC::registerValueUndo(std::any before, const FrameParameters* row)
{
    // The row picks both the setting and its undo notification, so a dialog that writes a second
    // setting must pass that setting's row.
    const FrameParameters& r = row ? *row : frame_;
    context().registerUndo(r.setting, std::move(before), std::string(r.undoNotification));
}

void DialogWrites::operator()(std::int64_t value, WriteChoice how) const
{
    const auto post = [] { platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif)); };
    // Read before how.afterUpdate is moved into the callback below, after which it could no longer
    // tell.
    const bool postsAfter = bool(how.afterUpdate);
    // The callback runs handBack first, then an early post if asked, then afterRead or the redraw,
    // then the late post with afterUpdate, and last the window's name.
    camera::SettingWrite w = userWrite(how.row ? *how.row : *frame_, value,
        [d = dialog_, alive = alive_, afterRead = std::move(how.afterRead), first = how.postsUpdateFirst,
            afterUpdate = std::move(how.afterUpdate), handBack = std::move(how.handBack), post] {
        if (handBack)
            handBack();
        if (first)
            post();
        // The dialog may have gone while the camera answered.
        if (!alive()) {
            // With afterUpdate set the write's own post is switched off below, so it is made here
            // even though the dialog has gone and afterUpdate itself is skipped.
            if (afterUpdate)
                post();
            return;
        }
        if (afterRead)
            afterRead();
        else
            d->refreshControls();
        if (afterUpdate) {
            post();
            afterUpdate();
        }
        d->nameWindow();
    });
    w.undoValue = how.undoValue;
    if (how.usageEvent)
        w.usageEvent = *how.usageEvent;
    w.mode = how.mode;
    w.undoOnlyWhenAccepted = how.undoOnlyWhenAccepted;
    if (how.readAfter)
        w.readAfter = std::move(how.readAfter);
    w.writesCameraValue = how.writesCameraValue;
    // In these cases the callback posts or nothing does, so the write must not post as well.
    if (how.postsUpdateFirst || postsAfter || !how.postsUpdate)
        w.postUpdate = false;
    if (how.write)
        w.write = std::move(how.write);
    context_.submit(std::move(w));
}

void SettingDialogVC::undoHandler(const platform::Notification&)
{
    // The controls are redrawn before the post, which also reaches this dialog if it observes
    // updates and then refreshes it once more.
    refreshControls();
    if (frame_.undoPostsUpdate)
        platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
}

void SettingDialogVC::showEvent(QShowEvent* e)
{
    viewWillAppear();
    QWidget::showEvent(e);
    // A close that was put off is carried out once, and handed to the main queue rather than done
    // inside the show event.
    if (std::exchange(closeWhenShown_, false))
        runOnMain([this] { closeWindow(); });
}

void SettingDialogVC::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    viewDidDisappear();
}

platform::ui::ScrollView* darkScrollView(QWidget& parent, QWidget* content)
{
    auto* s = new platform::ui::ScrollView(&parent);
    s->setFrameShape(QFrame::NoFrame);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setWidgetResizable(true);
    auto* bar = new platform::ui::OpaqueScrollBar(Qt::Vertical);
    bar->background = Palette::Colorsblack_33();
    s->setVerticalScrollBar(bar);
    QPalette clip = content->palette();
    clip.setColor(QPalette::Window, platform::ui::toQColor(Palette::Colorsblack_33()));
    // The viewport is coloured as well as the content, since it shows wherever the content does
    // not cover it.
    for (QWidget* w : {content, s->viewport()}) {
        w->setPalette(clip);
        w->setAutoFillBackground(true);
    }
    s->setWidget(content);
    return s;
}

} // namespace solvane::settingpane
