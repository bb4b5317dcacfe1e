#include "platform/ui/Alert.h"

#include "platform/ui/GeometryQt.h"
#include "platform/ui/QtRunLoop.h"

#include <QApplication>
#include <QPushButton>
#include <QWindow>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::ui {

Alert::Alert(QWidget* parent) : QMessageBox(parent)
{
    // Messages may carry text from a camera or a file: never rich text.
    setTextFormat(Qt::PlainText);
    setAlertStyle(Warning);
}

void Alert::setMessageText(const std::string& text) { setText(QString::fromStdString(text)); }

void Alert::setInformativeText(const std::string& text)
{
    QMessageBox::setInformativeText(QString::fromStdString(text));
}

std::string Alert::messageText() const { return text().toStdString(); }

std::string Alert::informativeText() const { return QMessageBox::informativeText().toStdString(); }

void Alert::setAlertStyle(int style)
{
    style_ = style;
    setIcon(style == Critical ? QMessageBox::Critical
            : style == Informational ? QMessageBox::Information
                                     : QMessageBox::Warning);
}

QPushButton* Alert::addButtonWithTitle(const std::string& title)
{
    // The first button answers Return, as the default one.
    QPushButton* button = addButton(QString::fromStdString(title),
        buttons_.empty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    if (buttons_.empty())
        setDefaultButton(button);
    buttons_.push_back(button);
    return button;
}

int Alert::responseOf(const QAbstractButton* clicked) const
{
    const auto it = std::find(buttons_.begin(), buttons_.end(), clicked);
    // Closed without a button of ours (Escape with none to take it): the first.
    return kFirstButtonReturn + (it == buttons_.end() ? 0 : int(it - buttons_.begin()));
}

void Alert::beginSheetModalForWindow(QWidget& window, std::function<void(int)> completion)
{
    setParent(&window, windowFlags() | Qt::Sheet);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(this, &QDialog::finished, this, [this, completion = std::move(completion)](int) {
        const int response = responseOf(clickedButton());
        if (completion)
            completion(response);
        deleteLater();
    });
    open();
}

namespace {
constexpr const char* kStoppedProperty = "slvModalStopped";

std::vector<ModalRun*>& modalRuns()
{
    static std::vector<ModalRun*> runs;
    return runs;
}

void stopDialog(QDialog& dialog, int response)
{
    dialog.setProperty(kStoppedProperty, response);
    dialog.done(response);
}
} // namespace

ModalRun::ModalRun(std::function<void(int)> stop) : stop_(std::move(stop)) { modalRuns().push_back(this); }

ModalRun::~ModalRun() { std::erase(modalRuns(), this); }

int Alert::runModal()
{
    execModal(*this);
    const QVariant stopped = property(kStoppedProperty);
    return stopped.isValid() ? stopped.toInt() : responseOf(clickedButton());
}

int execModal(QDialog& dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setProperty(kStoppedProperty, QVariant());
    int answer = 0;
    {
        const ModalRun run([&dialog](int response) { stopDialog(dialog, response); });
        const MainLoopInsideModal loop;
        answer = dialog.exec();
    }
    const QVariant stopped = dialog.property(kStoppedProperty);
    return stopped.isValid() ? stopped.toInt() : answer;
}

void stopModal(int response)
{
    // A dialog's own exec, run after the newest of ours, is the innermost.
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->windowModality() == Qt::ApplicationModal && !dynamic_cast<Alert*>(dialog)) {
        stopDialog(*dialog, response);
        return;
    }
    // Else the newest of ours, past any sheet shown on top of it.
    if (modalRuns().empty())
        return;
    modalRuns().back()->stop_(response);
}

void Alert::setFrameOrigin(Point origin)
{
    adjustSize();
    const double screenHeight = parentHeightOf(*this);
    move(int(std::lround(origin.x)), int(std::lround(screenHeight - origin.y - height())));
}

void Alert::makeKeyAndOrderFront()
{
    show();
    raise();
    activateWindow();
}

namespace {

Qt::WindowType hintOf(WindowButton button)
{
    switch (button) {
    case WindowButton::Close: return Qt::WindowCloseButtonHint;
    case WindowButton::Miniaturize: return Qt::WindowMinimizeButtonHint;
    case WindowButton::Zoom: return Qt::WindowMaximizeButtonHint;
    }
    return Qt::WindowCloseButtonHint;
}

// A shown window keeps its native window: its new flags (title-bar buttons,
// staying in front) go to the window system in place. Setting them on the
// widget would hide it and map it again, and a window manager then puts it
// in front of the others and takes its focus. A window not shown yet takes
// them as it is made.
void changeFlags(QWidget& window, Qt::WindowFlags flags)
{
    if (flags == window.windowFlags())
        return;
    QWindow* native = window.windowHandle();
    if (!window.isVisible() || !native) {
        window.setWindowFlags(flags);
        return;
    }
    window.overrideWindowFlags(flags);
    native->setFlags(flags);
}

constexpr const char* kLevelProperty = "slvWindowLevel";

} // namespace

void setWindowButtonEnabled(QWidget& window, WindowButton button, bool enabled)
{
    Qt::WindowFlags flags = window.windowFlags();
    // Every button of an uncustomised title bar is there already.
    if (enabled && !(flags & Qt::CustomizeWindowHint))
        return;
    if (!(flags & Qt::CustomizeWindowHint)) {
        // Hints take effect only on a customised title bar; keep what it had.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    }
    flags.setFlag(hintOf(button), enabled);
    changeFlags(window, flags);
}

bool isWindowButtonEnabled(const QWidget& window, WindowButton button)
{
    const Qt::WindowFlags flags = window.windowFlags();
    return !(flags & Qt::CustomizeWindowHint) || flags.testFlag(hintOf(button));
}

void setWindowLevel(QWidget& window, int level)
{
    window.setProperty(kLevelProperty, level);
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, level > kNormalWindowLevel);
    changeFlags(window, flags);
}

int windowLevel(const QWidget& window)
{
    const QVariant level = window.property(kLevelProperty);
    return level.isValid() ? level.toInt() : kNormalWindowLevel;
}

Size contentMinSize(const QWidget& window) { return {double(window.minimumWidth()), double(window.minimumHeight())}; }

Size contentMaxSize(const QWidget& window) { return {double(window.maximumWidth()), double(window.maximumHeight())}; }

void setContentMinSize(QWidget& window, Size size)
{
    window.setMinimumSize(int(std::lround(size.width)), int(std::lround(size.height)));
}

void setContentMaxSize(QWidget& window, Size size)
{
    // Qt caps a limit at its own largest size.
    const auto clamp = [](double v) { return int(std::min<double>(std::lround(v), QWIDGETSIZE_MAX)); };
    window.setMaximumSize(clamp(size.width), clamp(size.height));
}

} // namespace platform::ui
