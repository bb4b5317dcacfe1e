#include "platform/ui/Keyboard.h"

#include "platform/ui/Controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace platform::ui {

namespace {

// The desktop's keyboard-focus colour: a blue that stands out on the dark panes and on light panels alike.
const QColor kRingColour(0x3B, 0x99, 0xFC, 0xD0);
constexpr double kRingWidth = 2.5;

bool isBareContainer(const QWidget& w)
{
    // By the object's own type: a control made without a meta-object of its own shows Qt's.
    if (typeid(w) == typeid(QWidget) || typeid(w) == typeid(QFrame))
        return true;
    // A scroll area takes the focus for its bar only; a list or a text inside one is a control.
    if (qobject_cast<const QAbstractScrollArea*>(&w))
        return !qobject_cast<const QAbstractItemView*>(&w) && !qobject_cast<const QTextEdit*>(&w)
            && !qobject_cast<const QPlainTextEdit*>(&w);
    return false;
}

// Drawn fully transparent, by its own effect or a parent's: a click catcher the user never sees.
bool isTransparent(const QWidget& w, const QWidget& window)
{
    for (const QWidget* v = &w; v && v != &window; v = v->parentWidget())
        if (const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(v->graphicsEffect());
            effect && effect->isEnabled() && effect->opacity() <= 0)
            return true;
    return false;
}

bool isTabControl(QWidget& w, const QWidget& window)
{
    if (&w == &window || w.isWindow() || w.window() != &window || w.focusProxy())
        return false;
    if ((w.focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w.isEnabled() || !w.isVisibleTo(&window))
        return false;
    if (w.width() <= 0 || w.height() <= 0 || isBareContainer(w) || isTransparent(w, window))
        return false;
    // Scrolled or clipped out of its parents' room: out of sight.
    return !w.visibleRegion().isEmpty();
}

// A text that takes Tab as a character keeps it.
bool takesTab(const QWidget* w)
{
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->tabChangesFocus() && !t->isReadOnly();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->tabChangesFocus() && !t->isReadOnly();
    return false;
}

bool isDialogWindow(const QWidget& w)
{
    const Qt::WindowType type = w.windowType();
    return w.isWindow() && (type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet);
}

// The toolkit's own fields and drop-downs, which draw no ring of their own.
bool isToolkitField(const QObject& w)
{
    return qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QComboBox*>(&w)
        || qobject_cast<const QAbstractSpinBox*>(&w);
}

// The ring drawn over a control, above the children that cover it, for a
// control that cannot draw it itself: a field or drop-down of the toolkit, or
// one whose own children (a title, a field inside) lie over its face.
class RingOver final : public QWidget {
public:
    RingOver()
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        drawFocusRing(p, QRectF(rect()), 3);
    }
};

QPointer<RingOver> ringOver_;

bool coveredByChildren(const QWidget& w)
{
    for (const QObject* o : w.children())
        if (const auto* child = qobject_cast<const QWidget*>(o); child && child != ringOver_ && !child->isWindow() && child->isVisible())
            return true;
    return false;
}

void ringOver(QWidget& control)
{
    if (!showsFocusRing(control) || control.isWindow() || (!isToolkitField(control) && !coveredByChildren(control))) {
        if (ringOver_ && ringOver_->parentWidget() == &control)
            ringOver_->hide();
        return;
    }
    if (!ringOver_)
        ringOver_ = new RingOver;
    ringOver_->setParent(&control);
    ringOver_->setGeometry(control.rect());
    ringOver_->raise();
    ringOver_->show();
}

void showRing(QWidget& window, bool shown)
{
    if (window.testAttribute(Qt::WA_KeyboardFocusChange) == shown)
        return;
    window.setAttribute(Qt::WA_KeyboardFocusChange, shown);
    if (QWidget* f = window.focusWidget()) {
        f->update();
        ringOver(*f);
    }
}

class KeyboardRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            return tab(watched, *static_cast<QKeyEvent*>(e));
        case QEvent::FocusIn:
            if (auto* w = qobject_cast<QWidget*>(watched))
                ringOver(*w);
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            if (auto* w = qobject_cast<QWidget*>(watched); w && ringOver_ && ringOver_->parentWidget() == w)
                ringOver_->hide();
            break;
        case QEvent::Resize:
            if (auto* w = qobject_cast<QWidget*>(watched); w && ringOver_ && ringOver_->parentWidget() == w)
                ringOver_->setGeometry(w->rect());
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (auto* w = qobject_cast<QWidget*>(watched))
                showRing(*w->window(), false);
            break;
        case QEvent::Show:
            // A dialog opens ringed, whenever its first control comes (some fill in once the camera answers).
            if (auto* w = qobject_cast<QWidget*>(watched); w && isDialogWindow(*w)) {
                showRing(*w, true);
                giveFirstFocusSoon(*w);
                if (auto* panel = qobject_cast<QFileDialog*>(w))
                    fitFilePanelColumns(*panel);
            }
            break;
        case QEvent::WindowActivate:
            if (auto* w = qobject_cast<QWidget*>(watched); w && isDialogWindow(*w) && !w->focusWidget())
                giveFirstFocusSoon(*w);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool tab(QObject* watched, const QKeyEvent& k)
    {
        const bool forward = k.key() == Qt::Key_Tab && !(k.modifiers() & Qt::ShiftModifier);
        const bool backward = k.key() == Qt::Key_Backtab || (k.key() == Qt::Key_Tab && !forward);
        if ((!forward && !backward) || (k.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
            return false;
        auto* receiver = qobject_cast<QWidget*>(watched);
        if (!receiver)
            return false;
        QWidget* window = receiver->window();
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip)
            return false;
        QWidget* focus = QApplication::focusWidget();
        // Seen once, at the widget the key went to; its parents' turns pass.
        if (focus && receiver != focus)
            return false;
        if (takesTab(focus))
            return false;
        const std::vector<QWidget*> controls = tabControls(*window);
        if (controls.empty())
            return true;
        auto at = std::find(controls.begin(), controls.end(), focus);
        QWidget* next = nullptr;
        if (at == controls.end())
            next = forward ? controls.front() : controls.back();
        else if (forward)
            next = std::next(at) == controls.end() ? controls.front() : *std::next(at);
        else
            next = at == controls.begin() ? controls.back() : *std::prev(at);
        focusByKeyboard(*next, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    // Once the window is laid out and shown: its content may be filled after the show.
    static void giveFirstFocusSoon(QWidget& window)
    {
        QTimer::singleShot(0, &window, [w = QPointer<QWidget>(&window)] {
            if (!w || !w->isVisible())
                return;
            // The toolkit may have focused a control on the window's activation: it keeps it, ringed.
            QWidget* focus = w->focusWidget();
            if (!focus || !isTabControl(*focus, *w)) {
                const std::vector<QWidget*> controls = tabControls(*w);
                focus = controls.empty() ? nullptr : controls.front();
            }
            if (focus)
                focusByKeyboard(*focus);
        });
    }
};

} // namespace

void useKeyboardNavigation(QApplication& app)
{
    static QPointer<KeyboardRules> rules;
    if (rules)
        return;
    rules = new KeyboardRules(&app);
    app.installEventFilter(rules);
}

std::vector<QWidget*> tabControls(QWidget& window)
{
    struct Placed {
        QWidget* control;
        QPoint middle;
    };
    std::vector<Placed> placed;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (isTabControl(*w, window))
            placed.push_back({w, w->mapTo(&window, w->rect().center())});
    // As the user reads the window, which the desktop's own key loop follows:
    // row by row from the top, along a row from the left. Controls whose
    // middles lie within a few pixels in height share a row.
    constexpr int kSameRow = 8;
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.middle.y() < b.middle.y(); });
    for (std::size_t first = 0; first < placed.size();) {
        std::size_t end = first + 1;
        while (end < placed.size() && placed[end].middle.y() - placed[end - 1].middle.y() <= kSameRow)
            ++end;
        std::stable_sort(placed.begin() + std::ptrdiff_t(first), placed.begin() + std::ptrdiff_t(end),
            [](const Placed& a, const Placed& b) { return a.middle.x() < b.middle.x(); });
        first = end;
    }
    std::vector<QWidget*> controls;
    controls.reserve(placed.size());
    for (const Placed& p : placed)
        controls.push_back(p.control);
    return controls;
}

void focusByKeyboard(QWidget& control, Qt::FocusReason reason)
{
    QWidget* window = control.window();
    showRing(*window, true);
    control.setFocus(reason);
    control.update();
}

bool showsFocusRing(const QWidget& control)
{
    return control.hasFocus() && control.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void drawFocusRing(QPainter& painter, const QRectF& bounds, double cornerRadius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kRingColour, kRingWidth));
    painter.setBrush(Qt::NoBrush);
    const double half = kRingWidth / 2;
    const double radius = std::max(0.0, cornerRadius);
    painter.drawRoundedRect(bounds.adjusted(half, half, -half, -half), radius, radius);
    painter.restore();
}

QWidget* neighbourTowards(const QWidget& from, const std::vector<QWidget*>& among, Qt::Key arrow)
{
    const QWidget* window = from.window();
    const QPointF here = from.mapTo(window, QPointF(from.rect().center()));
    const bool horizontal = arrow == Qt::Key_Left || arrow == Qt::Key_Right;
    const double sign = (arrow == Qt::Key_Right || arrow == Qt::Key_Down) ? 1 : -1;
    QWidget* best = nullptr;
    double bestScore = std::numeric_limits<double>::max();
    for (QWidget* w : among) {
        if (w == &from || w->window() != window || !w->isVisible() || !w->isEnabled())
            continue;
        const QPointF there = w->mapTo(window, QPointF(w->rect().center()));
        const QPointF d = there - here;
        const double along = (horizontal ? d.x() : d.y()) * sign;
        const double across = std::abs(horizontal ? d.y() : d.x());
        if (along < 1)
            continue;
        // A step across the row costs more than one along it.
        const double score = along + 3 * across;
        if (score < bestScore) {
            bestScore = score;
            best = w;
        }
    }
    return best;
}

FocusPlace takeFocusPlace(const std::vector<QWidget*>& controls)
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->hasFocus()) {
            const FocusPlace place {i, showsFocusRing(*controls[i])};
            controls[i]->clearFocus();
            return place;
        }
    }
    return {};
}

void restoreFocusPlace(const FocusPlace& place, const std::vector<QWidget*>& controls)
{
    if (!place.index || *place.index >= controls.size())
        return;
    QWidget& control = *controls[*place.index];
    if (place.ring)
        focusByKeyboard(control);
    else
        control.setFocus(Qt::OtherFocusReason);
}

} // namespace platform::ui
