#pragma once

// Whether a window as drawn fits a 1920 x 1080 desktop: the window with a
// window manager's frame on the screen, every text in the room its control
// gives it (by the control's own font), no two shown sibling controls over
// each other. Each fault names the screen and the control.

// The program's own button draws its title where it says; a test program
// without the program's controls has none of them to check.
#if __has_include("platform/ui/Button.h")
#include "platform/ui/Button.h"
#define SOLVANE_FIT_OWN_BUTTON 1
#endif

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace screens {

// The desktop the windows must fit, and the room a window manager's frame
// takes around a window (openbox: a title bar and thin sides).
inline constexpr int kScreenWidth = 1920;
inline constexpr int kScreenHeight = 1080;
inline constexpr int kFrameWidth = 2;
inline constexpr int kFrameHeight = 28;

namespace fit {

inline std::string className(const QWidget& w)
{
    const char* mangled = typeid(w).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : mangled;
}

// The control as a person finds it: its object name, else its class, with its text.
inline std::string controlName(const QWidget& w, const QString& text)
{
    std::string name = w.objectName().isEmpty() ? className(w) : w.objectName().toStdString();
    if (!text.isEmpty())
        name += " \"" + text.toStdString() + "\"";
    return name;
}

// A button's title as drawn: "&&" shows one "&", a single "&" marks the shortcut.
inline QString withoutMnemonic(const QString& text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The width of the widest line of a text.
inline double textWidth(const QFontMetricsF& metrics, const QString& text)
{
    double widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// A text cut on purpose is one whose whole text the tool tip shows.
inline bool toolTipShows(const QWidget& w, const QString& text)
{
    return !w.toolTip().isEmpty() && w.toolTip().contains(text);
}

struct Faults {
    std::string screen;
    std::vector<std::string> lines;

    void cut(const QWidget& w, const QString& text, double need, double room, const char* what = "wide")
    {
        lines.push_back(screen + ": " + controlName(w, text) + " is cut: its text needs "
            + std::to_string(int(std::ceil(need))) + " px " + what + ", the control gives it "
            + std::to_string(int(std::floor(room))));
    }
    // The text against its room: its advance across, its ink up and down as
    // drawn centred on the room's middle (as every control here draws one
    // line); half a pixel of slack for rounding.
    void check(const QWidget& w, const QString& text, const QFontMetricsF& metrics, const QRectF& room)
    {
        if (text.isEmpty() || toolTipShows(w, text) || unlocalised(text))
            return;
        const double need = textWidth(metrics, text);
        if (need > room.width() + 0.5)
            cut(w, text, need, room.width());
        const QStringList lines = text.split('\n');
        const double block = metrics.height() + (lines.size() - 1) * metrics.lineSpacing();
        const double baseline = room.top() + (room.height() - block) / 2 + metrics.ascent();
        const QRectF firstInk = metrics.tightBoundingRect(lines.front());
        const QRectF lastInk = metrics.tightBoundingRect(lines.back());
        const double top = baseline + firstInk.top();
        const double bottom = baseline + (lines.size() - 1) * metrics.lineSpacing() + lastInk.bottom();
        if (top < room.top() - 0.5 || bottom > room.bottom() + 1.5)
            cut(w, text, bottom - top, room.height(), "tall");
    }
    // A language key stands for its text where a test has no language file:
    // no user sees it.
    static bool unlocalised(const QString& text) { return text.contains("IDS_"); }
};

inline void checkLabel(Faults& f, const QLabel& label)
{
    const QString text = label.text();
    if (text.isEmpty() || !label.pixmap().isNull())
        return;
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    const bool rich = label.textFormat() == Qt::RichText
        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich || label.wordWrap()) {
        // Laid out by the label's own document: the height it needs at its width.
        QTextDocument doc;
        doc.setDefaultFont(label.font());
        doc.setDocumentMargin(0);
        if (rich)
            doc.setHtml(text);
        else
            doc.setPlainText(text);
        if (label.wordWrap())
            doc.setTextWidth(room.width());
        const QSizeF need = doc.size();
        if (toolTipShows(label, text) || Faults::unlocalised(text))
            return;
        if (!label.wordWrap() && need.width() > room.width() + 0.5)
            f.cut(label, doc.toPlainText(), need.width(), room.width());
        if (need.height() > room.height() + 1.0)
            f.cut(label, doc.toPlainText(), need.height(), room.height(), "tall");
        return;
    }
    QRectF area(room);
    if (label.indent() > 0)
        area.adjust(label.indent(), 0, 0, 0);
    f.check(label, text, QFontMetricsF(label.font()), area);
}

inline void checkButton(Faults& f, QAbstractButton& button)
{
#ifdef SOLVANE_FIT_OWN_BUTTON
    if (auto* own = dynamic_cast<platform::ui::Button*>(&button)) {
        if (own->title().empty() || own->imagePosition() == platform::ui::Button::ImagePosition::imageOnly)
            return;
        f.check(button, QString::fromStdString(own->title()), QFontMetricsF(own->titleFont()), own->titleRect());
        return;
    }
#endif
    const QString text = withoutMnemonic(button.text());
    if (text.isEmpty())
        return;
    QStyle* style = button.style();
    QRect room;
    if (auto* push = qobject_cast<QPushButton*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        option.icon = push->icon();
        option.iconSize = push->iconSize();
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        if (!push->icon().isNull())
            room.adjust(push->iconSize().width() + 4, 0, 0, 0);
    } else if (qobject_cast<QCheckBox*>(&button) || qobject_cast<QRadioButton*>(&button)) {
        const bool check = qobject_cast<QCheckBox*>(&button) != nullptr;
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        room = style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
            &option, &button);
        if (!button.icon().isNull())
            room.adjust(button.iconSize().width() + 4, 0, 0, 0);
    } else {
        return; // a tool button or one that draws itself
    }
    f.check(button, text, QFontMetricsF(button.font()), room);
}

// Each item of a pop-up shows on its face once chosen: every one must fit there.
inline void checkComboBox(Faults& f, QComboBox& combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect face = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    const QFontMetricsF metrics(combo.font());
    // A pop-up whose face draws no title (a label beside it names the choice)
    // shows its texts in its list only.
    const QColor faceInk = combo.palette().color(QPalette::ButtonText);
    if (faceInk.alpha() == 0) {
        const int list = std::max(combo.width(), combo.view() ? combo.view()->minimumWidth() : 0);
        // The list's items keep a few pixels from its edges.
        const QRectF room(0, 0, list - 8, metrics.height());
        for (int i = 0; i < combo.count(); ++i)
            f.check(combo, combo.itemText(i), metrics, room);
        return;
    }
    // A box sized to its current value shows only that on its face: its list
    // opens as wide as its longest item.
    const bool byValue = combo.sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon;
    for (int i = 0; i < combo.count(); ++i) {
        if (byValue && i != combo.currentIndex())
            continue;
        QRectF room(face);
        if (!combo.itemIcon(i).isNull())
            room.adjust(combo.iconSize().width() + 4, 0, 0, 0);
        // A line edit of an editable box keeps its own margins.
        if (combo.isEditable())
            room.adjust(2, 0, -2, 0);
        f.check(combo, combo.itemText(i), metrics, room);
    }
    if (!combo.placeholderText().isEmpty() && combo.currentIndex() < 0)
        f.check(combo, combo.placeholderText(), metrics, face);
}

inline void checkLineEdit(Faults& f, QLineEdit& edit)
{
    if (qobject_cast<QComboBox*>(edit.parentWidget()))
        return; // checked as its box
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    QRectF room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    // Qt keeps two pixels free on each side of a line edit's text.
    room.adjust(margins.left() + 2, margins.top(), -margins.right() - 2, -margins.bottom());
    const QFontMetricsF metrics(edit.font());
    // An editable field scrolls what it holds; the text of a field that only shows it must fit.
    if (edit.isReadOnly() && edit.echoMode() == QLineEdit::Normal)
        f.check(edit, edit.text(), metrics, room);
    f.check(edit, edit.placeholderText(), metrics, room);
}

inline QString textOf(const QWidget& w)
{
    if (auto* l = qobject_cast<const QLabel*>(&w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(&w))
        return b->text();
    return {};
}

// A control shows a text or takes the user's input; any other view is a
// drawing (a background, a frame, an image, an overlay) that may lie under
// or over others by design.
inline bool isControl(const QWidget& w)
{
    if (auto* label = qobject_cast<const QLabel*>(&w))
        return !label->text().isEmpty();
#ifdef SOLVANE_FIT_OWN_BUTTON
    // A click area over a row draws nothing of its own.
    if (auto* own = dynamic_cast<const platform::ui::Button*>(&w))
        return !own->title().empty() || !own->imageName().empty();
#endif
    return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QComboBox*>(&w)
        || qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QAbstractSlider*>(&w)
        || qobject_cast<const QAbstractSpinBox*>(&w);
}

// Not seen, or seen through: a band around a view, a layer the pointer
// passes through, a view drawn fully transparent.
inline bool unseen(const QWidget& w)
{
    if (w.objectName() == "externalBorder" || w.testAttribute(Qt::WA_TransparentForMouseEvents))
        return true;
    auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(w.graphicsEffect());
    return effect && effect->isEnabled() && effect->opacity() <= 0.0;
}

// Two shown siblings over each other, where a control is in the way: two
// controls, or a drawing that covers part of a control (one it holds whole
// is its background).
inline void checkOverlaps(Faults& f, const QWidget& parent, const QWidget& root)
{
    if (qobject_cast<const QAbstractScrollArea*>(&parent) || qobject_cast<const QComboBox*>(&parent)
        || qobject_cast<const QLineEdit*>(&parent) || qobject_cast<const QAbstractSpinBox*>(&parent))
        return;
    std::vector<const QWidget*> shown;
    for (QObject* o : parent.children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && w->isVisibleTo(&root) && !unseen(*w)
            && !w->geometry().isEmpty())
            shown.push_back(w);
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const QWidget& a = *shown[i];
            const QWidget& b = *shown[j];
            const QRect both = a.geometry() & b.geometry();
            // Two points in common (three pixels at 150 %) are the rounding
            // of frames, not an overlap.
            if (both.width() <= 3 || both.height() <= 3)
                continue;
            const bool controlA = isControl(a), controlB = isControl(b);
            if (!controlA && !controlB)
                continue;
            if (controlA != controlB && (controlA ? b : a).geometry().contains((controlA ? a : b).geometry()))
                continue;
            f.lines.push_back(f.screen + ": " + controlName(a, textOf(a)) + " and " + controlName(b, textOf(b))
                + " overlap by " + std::to_string(both.width()) + "x" + std::to_string(both.height()) + " px in "
                + controlName(parent, QString()));
        }
}

} // namespace fit

// The faults of a widget and what it holds, as drawn at its present size;
// empty when it fits.
inline std::vector<std::string> fitFaults(QWidget& root, const std::string& screen)
{
    fit::Faults f {screen, {}};
    root.ensurePolished();
    // A text set by the last event before the check has asked for a layout
    // that has not run yet: measure the layout it asked for, not the old one.
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // A window a window manager has framed is measured with its own frame;
    // any other with the room a frame would take.
    const bool framed = root.isWindow() && QGuiApplication::platformName() != "offscreen"
        && root.frameGeometry().size() != root.size();
    const QSize size = framed ? root.frameGeometry().size()
                              : root.size() + QSize(2 * kFrameWidth, kFrameHeight + kFrameWidth);
    if (size.width() > kScreenWidth || size.height() > kScreenHeight)
        f.lines.push_back(screen + ": the window (" + std::to_string(size.width()) + "x"
            + std::to_string(size.height()) + " px with its frame) does not fit a "
            + std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + " screen");
    std::vector<QWidget*> widgets {&root};
    for (QWidget* w : root.findChildren<QWidget*>())
        if (!w->isWindow() && w->isVisibleTo(&root))
            widgets.push_back(w);
    for (QWidget* w : widgets) {
        if (auto* label = qobject_cast<QLabel*>(w))
            fit::checkLabel(f, *label);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            fit::checkButton(f, *button);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            fit::checkComboBox(f, *combo);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            fit::checkLineEdit(f, *edit);
        fit::checkOverlaps(f, *w, root);
    }
    return f.lines;
}

// Fails the running test with every fault of the screen.
inline void expectFits(QWidget& root, const std::string& screen)
{
    for (const std::string& fault : fitFaults(root, screen))
        ADD_FAILURE() << fault;
}

} // namespace screens
