/*
 * Builds dialog widgets on top of Qt's own and adds free functions for file panels, opacity and
 * the application's life. Most widgets set properties and let Qt paint; RunLabel measures and
 * paints its runs itself, using one font for both. The file panel helpers are QObject children of
 * the panel, so they live as long as it does, and they work through event filters and signals. A
 * termination signal travels from the handler through a pipe to the event loop, so the application
 * object must exist before that is set up.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/Alert.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileSystemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSocketNotifier>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform::ui {

TextView::TextView(QWidget* parent) : QTextBrowser(parent)
{
    // A clicked link leaves the shown document in place; QTextBrowser would otherwise load the
    // link's target into this view.
    setOpenLinks(false);
    setReadOnly(true);
}

bool TextView::loadDocument(const std::filesystem::path& file)
{
    // A file that does not open returns false before setHtml, so the former content stays.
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
    // Merging sets the foreground alone, so bold, sizes and the like survive. The colour is
    // written into the present text: call this after loadDocument, whose setHtml replaces that
    // text, and again when the palette changes.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setForeground(palette().color(QPalette::WindowText));
    cursor.mergeCharFormat(format);
}

void TextView::printModal(QWidget* window)
{
    // The dialog stores the user's choices in this printer, so print must get the same object. On
    // cancel nothing is printed.
    QPrinter printer;
    QPrintDialog dialog(&printer, window);
    if (execModal(dialog) == QDialog::Accepted)
        print(&printer);
}

// With QLabel's default format, a text that looks like HTML would be rendered as markup instead of
// shown as typed.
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

RunLabel::RunLabel(QWidget* parent) : QWidget(parent) {}

void RunLabel::setRuns(std::vector<TextRun> runs)
{
    // New texts may change the size hint, which the layout learns through updateGeometry; update
    // repaints even when the size stays the same, as when just an underline changed.
    runs_ = std::move(runs);
    updateGeometry();
    update();
}

void RunLabel::setTextColor(const QColor& c)
{
    color_ = c;
    update();
}

void RunLabel::setPointSize(double points)
{
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    updateGeometry();
}

double RunLabel::underlineWidth(Underline u) const
{
    // Rounded and at least 1, so a thin font still gets a visible line: a line width of 0.7 gives
    // 1 for single and 2 for thick, 1.6 gives 2 and 4.
    const double single = std::max(1.0, std::round(QFontMetricsF(font()).lineWidth()));
    switch (u) {
    case Underline::none:
        return 0;
    case Underline::single:
        return single;
    case Underline::thick:
        return 2 * single;
    }
    return 0;
}

QSize RunLabel::sizeHint() const
{
    const QFontMetricsF m(font());
    double width = 0;
    for (const TextRun& r : runs_)
        width += m.horizontalAdvance(QString::fromStdString(r.text));
    // Room below the descent for the thickest line.
    const double height = m.ascent() + std::max(m.descent(), m.underlinePos() + underlineWidth(Underline::thick));
    // toSize rounds to nearest, so the extra unit each way keeps the last pixels: a width of 40.4
    // becomes 40, then 41. The height allows for a thick line even when no run has one, so
    // changing underlines leaves the hint as it was.
    return QSizeF(width, height + 1).toSize().grownBy(QMargins(0, 0, 1, 0));
}

void RunLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(color_);
    const QFontMetricsF m(font());
    const double baseline = m.ascent();
    double x = 0;
    for (const TextRun& r : runs_) {
        const QString text = QString::fromStdString(r.text);
        const double advance = m.horizontalAdvance(text);
        p.drawText(QPointF(x, baseline), text);
        // The line spans the run's whole advance, spaces included, so underlines of neighbouring
        // runs join.
        if (const double w = underlineWidth(r.underline); w > 0)
            p.fillRect(QRectF(x, baseline + m.underlinePos(), advance, w), color_);
        x += advance;
    }
}

void PushButton::setAction(std::function<void()> action)
{
    // Drops every connection of clicked, including those made elsewhere, so a second action
    // replaces the first instead of running after it.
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
    // The trailing stretch takes the spare width and packs the widgets at the left; with `stretch`
    // the widgets share that width by equal factors.
    if (!alignRight && !stretch)
        row->addStretch(1);
    // Joining the window's layout makes this window the widgets' parent, which then deletes them.
    // A stretched row also takes spare height.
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
        // The filter runs before the list handles its Show event, so the hide is queued until
        // showing is done. The QPointer covers a list destroyed in between.
        if (e->type() == QEvent::Show && panel_ && !panel_->isVisible())
            QMetaObject::invokeMethod(watched, [w = QPointer<QObject>(watched)] {
                if (auto* list = qobject_cast<QWidget*>(w.data()))
                    list->hide();
            }, Qt::QueuedConnection);
        return false;
    }

private:
    // A widget pointer: while the dialog is destroyed its filters see a plain QWidget.
    QPointer<QWidget> panel_;
};

} // namespace

void keepCompletionsWithPanel(QFileDialog& panel)
{
    // popup() creates a list the completer does not have yet, so the filter is in place before it
    // first shows. `finished` hides lists open at that moment; the filter catches those that show
    // later.
    auto* keeper = new PanelCompletions(panel);
    for (QCompleter* c : panel.findChildren<QCompleter*>())
        c->popup()->installEventFilter(keeper);
    QObject::connect(&panel, &QFileDialog::finished, keeper, [keeper] { keeper->hideLists(); });
}

namespace {

// Keeps a file panel's list columns as wide as their texts.
class PanelFit : public QObject {
public:
    static constexpr const char* kName = "slvPanelFit";

    explicit PanelFit(QFileDialog& panel) : QObject(&panel), panel_(&panel)
    {
        setObjectName(kName);
        soon_.setSingleShot(true);
        // Starting the timer again restarts the wait, so a burst of row changes ends in one fit.
        soon_.setInterval(30);
        QObject::connect(&soon_, &QTimer::timeout, this, [this] { fit(); });
        if (auto* model = panel.findChild<QFileSystemModel*>()) {
            QObject::connect(model, &QFileSystemModel::directoryLoaded, this, [this] {
                // A new listing starts afresh: a column dragged in the former folder no longer
                // holds back fitting.
                userSized_ = false;
                fitSoon();
            });
            // Sizes and types arrive after the listing, row by row: the
            // columns follow them until the user drags one.
            QObject::connect(model, &QAbstractItemModel::dataChanged, this, [this] {
                if (!userSized_)
                    fitSoon();
            });
        }
        // The columns stay the user's to drag: they are fitted at each listing only.
        if (QHeaderView* h = header()) {
            // A stretched last column would change width with the panel, and sectionResized would
            // take that for a user's drag.
            h->setStretchLastSection(false);
            QObject::connect(h, &QHeaderView::sectionResized, this, [this] {
                if (!fitting_)
                    userSized_ = true;
            });
        }
        panel.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == panel_ && e->type() == QEvent::Show)
            fitSoon();
        return false;
    }

private:
    QHeaderView* header() const
    {
        auto* tree = panel_ ? panel_->findChild<QTreeView*>("treeView") : nullptr;
        return tree ? tree->header() : nullptr;
    }
    void fitSoon() { soon_.start(); }
    // Widens the panel by what the columns lack, as far as its screen allows.
    void fit()
    {
        QHeaderView* h = header();
        if (!panel_ || !h || !panel_->isVisible())
            return;
        // resizeSections emits sectionResized too; the flag keeps those changes from counting as
        // the user's.
        fitting_ = true;
        h->resizeSections(QHeaderView::ResizeToContents);
        fitting_ = false;
        const auto* tree = static_cast<const QTreeView*>(h->parentWidget());
        const int lacking = h->length() - tree->viewport()->width();
        if (lacking <= 0)
            return;
        const QScreen* screen = panel_->screen();
        // With columns of 700 in a viewport of 520, 180 is lacking; a frame of 1800 on a screen of
        // 1920 leaves room for 120, so the panel grows by 120. A frame wider than the screen gives
        // negative room, which counts as 0.
        const int room = screen ? screen->availableGeometry().width() - panel_->frameGeometry().width() : lacking;
        panel_->resize(panel_->width() + std::clamp(lacking, 0, std::max(0, room)), panel_->height());
    }

    // A widget pointer: while the dialog is destroyed its filters see a plain QWidget.
    QPointer<QWidget> panel_;
    QTimer soon_;
    bool fitting_ = false;
    bool userSized_ = false;
};

} // namespace

void fitFilePanelColumns(QFileDialog& panel)
{
    // The object name marks a panel already served. The panel owns the helper as its parent and
    // deletes it.
    if (!panel.findChild<QObject*>(PanelFit::kName, Qt::FindDirectChildrenOnly))
        new PanelFit(panel);
}

void setOpacity(QWidget& widget, double alpha)
{
    // An opaque widget keeps no effect: effects cost a pass of their own.
    if (alpha >= 1) {
        if (qobject_cast<QGraphicsOpacityEffect*>(widget.graphicsEffect()))
            widget.setGraphicsEffect(nullptr);
        return;
    }
    // An opacity effect already in place is reused. One of another kind is deleted by
    // setGraphicsEffect, since a widget holds a single effect.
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
    // Qt must not be called from a signal handler, but write may be. When the pipe is full the
    // write fails at once, and the bytes already waiting still wake the loop.
    const char c = 1;
    [[maybe_unused]] ssize_t n = ::write(gSignalPipe[1], &c, 1);
}
} // namespace

void quitOnTerminationSignals()
{
    // An open pipe means an earlier call did the work. If no pipe can be made, the signals keep
    // their present handling.
    if (gSignalPipe[0] >= 0 || ::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char c = 0;
        // Drains the waiting bytes; O_NONBLOCK makes read fail on the empty pipe, which ends the
        // loop instead of hanging it.
        while (::read(gSignalPipe[0], &c, 1) > 0) {
        }
        QApplication::quit();
    });
    // The handlers go in last, once the pipe and the notifier are ready to carry a signal.
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

} // namespace platform::ui
