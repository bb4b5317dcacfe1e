#include "platform/ui/Controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QPointer>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QPrintDialog>
#include <QPrinter>
#include <QSocketNotifier>
#include <QTextCharFormat>
#include <QTextCursor>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform::ui {

TextView::TextView(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setReadOnly(true);
}

bool TextView::loadDocument(const std::filesystem::path& file)
{
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Cap the read: the document is a shipped file, a few kilobytes.
    const QByteArray bytes = f.read(8 * 1024 * 1024);
    setHtml(QString::fromUtf8(bytes));
    return true;
}

void TextView::useControlTextColor()
{
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setForeground(palette().color(QPalette::WindowText));
    cursor.mergeCharFormat(format);
}

void TextView::printModal(QWidget* window)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, window);
    if (dialog.exec() == QDialog::Accepted)
        print(&printer);
}

Label::Label(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void Label::setTextColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

void Label::setPointSize(double points, bool medium)
{
    QFont f = font();
    f.setPointSizeF(points);
    f.setWeight(medium ? QFont::Medium : QFont::Normal);
    setFont(f);
}

void PushButton::setAction(std::function<void()> action)
{
    disconnect(this, &QPushButton::clicked, nullptr, nullptr);
    connect(this, &QPushButton::clicked, this, [a = std::move(action)] {
        if (a)
            a();
    });
}

Window::Window() : layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(16, 16, 16, 16);
    layout_->setSpacing(10);
}

void Window::addRow(const std::vector<QWidget*>& widgets, bool stretch, bool alignRight)
{
    auto* row = new QHBoxLayout;
    if (alignRight)
        row->addStretch(1);
    for (QWidget* w : widgets)
        row->addWidget(w, stretch ? 1 : 0);
    if (!alignRight && !stretch)
        row->addStretch(1);
    layout_->addLayout(row, stretch ? 1 : 0);
}

void Window::setTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

void Window::setFloating() { setWindowFlag(Qt::WindowStaysOnTopHint, true); }

namespace {

// Hides a completer's list that shows while its panel does not.
class PanelCompletions : public QObject {
public:
    explicit PanelCompletions(QFileDialog& panel) : QObject(&panel), panel_(&panel) {}
    void hideLists()
    {
        for (QCompleter* c : panel_->findChildren<QCompleter*>())
            if (c->popup())
                c->popup()->hide();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && panel_ && !panel_->isVisible())
            QMetaObject::invokeMethod(watched, [w = QPointer<QObject>(watched)] {
                if (auto* list = qobject_cast<QWidget*>(w.data()))
                    list->hide();
            }, Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QFileDialog> panel_;
};

} // namespace

void keepCompletionsWithPanel(QFileDialog& panel)
{
    auto* keeper = new PanelCompletions(panel);
    for (QCompleter* c : panel.findChildren<QCompleter*>())
        c->popup()->installEventFilter(keeper);
    QObject::connect(&panel, &QFileDialog::finished, keeper, [keeper] { keeper->hideLists(); });
}

void setOpacity(QWidget& widget, double alpha)
{
    // An opaque widget keeps no effect: effects cost a pass of their own.
    if (alpha >= 1) {
        if (qobject_cast<QGraphicsOpacityEffect*>(widget.graphicsEffect()))
            widget.setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget.graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(&widget);
        widget.setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

int runApplication() { return QApplication::exec(); }

void quitApplication() { QApplication::quit(); }

namespace {
int gSignalPipe[2] = {-1, -1};
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] ssize_t n = ::write(gSignalPipe[1], &c, 1);
}
} // namespace

void quitOnTerminationSignals()
{
    if (gSignalPipe[0] >= 0 || ::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char c = 0;
        while (::read(gSignalPipe[0], &c, 1) > 0) {
        }
        QApplication::quit();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

} // namespace platform::ui
