#include "app/panes/common/DetachedWindowController.h"

#include "platform/ui/Alert.h"
#include "platform/ui/GeometryQt.h"
#include "platform/ui/ScrollView.h"

#include "app/shared/Constants.h"
#include "app/shared/Palette.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace solvane::panes {

namespace {

// Holds the dialog: clear, without a frame, and scrolling only where the
// window is cut to the screen's room.
class DialogScroller : public QScrollArea {
public:
    explicit DialogScroller(DetachedWindowController& window)
        : QScrollArea(&window)
        , window_(window)
    {
        setFrameShape(QFrame::NoFrame);
        // The keyboard is the dialog's: the first focus and Tab go to its controls.
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        auto* bar = new platform::ui::OpaqueScrollBar(Qt::Vertical);
        bar->background = Palette::Colorsblack_33();
        setVerticalScrollBar(bar);
        for (QWidget* w : {static_cast<QWidget*>(this), viewport()}) {
            w->setAutoFillBackground(false);
            w->setAttribute(Qt::WA_TranslucentBackground);
        }
    }

protected:
    bool viewportEvent(QEvent* e) override
    {
        // A dialog sized by hand (without a layout of its own) tells its parent so.
        if (e->type() == QEvent::LayoutRequest)
            window_.fitToDialog();
        return QScrollArea::viewportEvent(e);
    }

private:
    DetachedWindowController& window_;
};

} // namespace

DetachedWindowController::DetachedWindowController(DetachedWindowContext context)
    // A tool window with a title and a close box only: it is never
    // minimised or maximised on its own.
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , context_(std::move(context))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window is as large as the dialog it holds asks, and follows it when
    // the dialog changes what it shows; no size stays from the dialog before.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    scroller_ = new DialogScroller(*this);
    layout->addWidget(scroller_);
    setpopUpDetachedWindowLevel();
    life_.observe(std::string(Constants::windowLevelNotifcation), [this](const auto&) { setpopUpDetachedWindowLevel(); });
    if (context_.flags)
        context_.flags->isDetachWindowOpen = true;
    life_.observe(std::string(Constants::closePopUpNotify), [this](const auto&) { popUpAction(); });
    life_.observe(std::string(Constants::closeTopPopUpNotify), [this](const auto&) { popUpTopAction(); });
    life_.observe(std::string(Constants::closeShootingButtonPopUpNotify), [this](const auto&) { popUpShootingAction(); });
    // Any of the program's windows the user moves or closes counts, the main window too.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

DetachedWindowController::~DetachedWindowController() = default;

void DetachedWindowController::setContent(std::unique_ptr<QWidget> dialog, DialogKind kind)
{
    if (content_) {
        // Hidden first, so that it ends as a closed dialog does while it is
        // still whole.
        content_->hide();
        delete scroller_->takeWidget();
    }
    kind_ = kind;
    content_ = dialog.release();
    if (!content_) {
        fitToDialog();
        return;
    }
    if (const QVariant room = property(platform::ui::kRoomHeight); room.isValid())
        content_->setProperty(platform::ui::kRoomHeight, room);
    scroller_->setWidget(content_);
    fitToDialog();
    // The window is named as its dialog is, and follows it when that changes.
    setWindowTitle(content_->windowTitle());
    content_->installEventFilter(this);
}

void DetachedWindowController::fitToDialog()
{
    if (!content_) {
        scroller_->setFixedSize(0, 0);
        layout()->activate();
        return;
    }
    // As a layout takes a widget's size (its hint within its limits); wrapping
    // text asks its height at the width the dialog gets.
    const QWidgetItem item(content_);
    QSize own = item.sizeHint();
    if (item.hasHeightForWidth())
        own.setHeight(item.heightForWidth(own.width()));
    const QVariant room = property(platform::ui::kRoomHeight);
    const bool cut = room.isValid() && own.height() > room.toInt();
    scroller_->setVerticalScrollBarPolicy(cut ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (cut)
        own = {own.width() + scroller_->verticalScrollBar()->sizeHint().width(), room.toInt()};
    scroller_->setFixedSize(own);
    layout()->activate();
    keepBesideTheMainWindow();
}

void DetachedWindowController::keepBesideTheMainWindow()
{
    // Placed left of the main window, it widens away from it, not over it,
    // also while it is being fitted to the screen's room; only a new width
    // moves it, not a place the screen's fit gave it.
    if (!besideWidth_ || width() == *besideWidth_ || !isVisible() || kept_)
        return;
    const int grown = width() - *besideWidth_;
    besideWidth_ = width();
    const bool placing = placing_;
    placing_ = true;
    move(x() - grown, y());
    platform::ui::keepWindowOnScreen(*this);
    placing_ = placing;
}

bool DetachedWindowController::event(QEvent* e)
{
    // The screen's room, told by the fit: the dialog hears it first (one that
    // scrolls its own body fits it there), then the window takes its size.
    if (e->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == platform::ui::kRoomHeight) {
        if (content_)
            content_->setProperty(platform::ui::kRoomHeight, property(platform::ui::kRoomHeight));
        fitToDialog();
    }
    return QWidget::event(e);
}

bool DetachedWindowController::movedByUser(const QWidget& window) const
{
    if (!window.isWindow() || !window.isVisible())
        return false;
    // Menus and tips follow the pointer: never a move of a window of ours.
    const Qt::WindowType type = window.windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
        return false;
    // Placing a window is the program's move, not the user's.
    if (&window == this && placing_)
        return false;
    return !window.property(platform::ui::kKeepingOnScreen).toBool();
}

bool DetachedWindowController::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == content_ && e->type() == QEvent::WindowTitleChange)
        setWindowTitle(content_->windowTitle());
    // The dialog lays itself out anew: laid out here already, so that the
    // window follows its new size at once.
    if (watched == content_ && e->type() == QEvent::LayoutRequest) {
        if (QLayout* own = content_->layout())
            own->activate();
        fitToDialog();
    }
    // Every event of the program passes here: only moves, closes and what
    // places a window (its resizes and shows) are looked at.
    const QEvent::Type type = e->type();
    if (context_.flags
        && (type == QEvent::Move || type == QEvent::Close || type == QEvent::Resize || type == QEvent::Show)) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The window system's own moves are not the user's either.
        const bool windowSystems = w && platform::ui::isWindowSystemsMove(*w, *e);
        if (type == QEvent::Move && w && !windowSystems && movedByUser(*w)) {
            context_.flags->isDetachWindowMoved = true;
            // Where the user puts it, it widens where it stands.
            if (w == this)
                besideWidth_.reset();
        }
        // Any of the program's windows closing clears the open mark.
        if (type == QEvent::Close && w && w->isWindow())
            context_.flags->isDetachWindowOpen = false;
    }
    return QWidget::eventFilter(watched, e);
}

void DetachedWindowController::keyPressEvent(QKeyEvent* e)
{
    // Escape is the window's cancel, with the cancel's rules.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cancel();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void DetachedWindowController::closeBy(CloseRule rule)
{
    const auto camera = context_.host.camera();
    if (detachedWindowCloses(rule, kind_, camera.get(), context_.host.focusShiftPopUpShowing(), context_.console))
        close();
}

void DetachedWindowController::setpopUpDetachedWindowLevel()
{
    QWidget* main = context_.host.mainWindow();
    const bool popUp = main && platform::ui::windowLevel(*main) == platform::ui::kPopUpMenuWindowLevel;
    platform::ui::setWindowLevel(*this, popUp ? platform::ui::kPopUpMenuWindowLevel : platform::ui::kNormalWindowLevel);
}

void DetachedWindowController::place(const platform::ui::Rect& frame, bool kept)
{
    placing_ = true;
    kept_ = kept;
    platform::ui::setFrame(*this, frame);
    besideWidth_.reset();
    if (QWidget* main = context_.host.mainWindow();
        main && main != this && !kept_ && geometry().x() + width() == main->geometry().x())
        besideWidth_ = width();
    // Next to a main window that reaches off the screen, it is kept on it;
    // where the user put it, it stays, no higher than the screen.
    if (!kept_)
        platform::ui::keepWindowOnScreen(*this);
    else
        platform::ui::tellRoomOnScreen(*this);
    placing_ = false;
}

void DetachedWindowController::showEvent(QShowEvent* e)
{
    // Owned by the main window for the window manager: kept above it, never
    // listed or stacked on its own.
    if (QWidget* main = context_.host.mainWindow(); main && main != this && windowHandle()) {
        main->winId();
        windowHandle()->setTransientParent(main->windowHandle());
    }
    QWidget::showEvent(e);
}

void DetachedWindowController::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A dialog that grows while shown (rows coming in) keeps its window on the screen.
    if (isVisible() && !placing_ && !kept_) {
        placing_ = true;
        platform::ui::keepWindowOnScreen(*this);
        placing_ = false;
    }
}

void DetachedWindowController::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    e->accept();
    // The window manager moves it where it can; elsewhere the drag is followed here.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    dragFrom_ = e->globalPosition().toPoint() - pos();
}

void DetachedWindowController::mouseMoveEvent(QMouseEvent* e)
{
    if (dragFrom_ && (e->buttons() & Qt::LeftButton)) {
        e->accept();
        move(e->globalPosition().toPoint() - *dragFrom_);
        return;
    }
    QWidget::mouseMoveEvent(e);
}

void DetachedWindowController::mouseReleaseEvent(QMouseEvent* e)
{
    dragFrom_.reset();
    QWidget::mouseReleaseEvent(e);
}

void DetachedWindowController::closeEvent(QCloseEvent* e)
{
    if (context_.flags)
        context_.flags->isDetachWindowOpen = false;
    if (onWillClose)
        onWillClose();
    QWidget::closeEvent(e);
}

} // namespace solvane::panes
