/*
 * Shows radio rows in a column, rebuilding all cells whenever the rows change, and reports a click
 * by the camera index held in the button's tag. Keyboard focus is carried across a rebuild, and
 * the first focus after the list is shown is sent to the chosen row by an event filter on the
 * buttons.
 */
#include "app/panes/settingpane/view/RadioRowListView.h"

#include "app/panes/settingpane/RangeStepper.h"
#include "app/shared/Palette.h"

#include "platform/ui/Keyboard.h"

#include <QFocusEvent>
#include <QVBoxLayout>

#include <utility>

namespace solvane::settingpane {
namespace {

constexpr double kRowHeight = 35;
constexpr int kListMargin = 10;
// 13 at both sizes: the button adds its 5 points at 150 %.
constexpr long long kTitleSize = 13;

} // namespace

RadioRowListView::RadioRowListView(double scale, QWidget* parent)
    : QWidget(parent)
    , scale_(scale)
    , titleColour_(Palette::buttonTextNormalColor())
{
    auto* column = new QVBoxLayout(this);
    // 10 points above and below at both sizes: the list is 35 n + 20 high.
    column->setContentsMargins(0, kListMargin, 0, kListMargin);
    column->setSpacing(0);
    // This stretch stays the column's last item; showRows inserts its rows in front of it.
    column->addStretch(1);
}

// References got from cell() before this call must not be used after it, as the old cells are on
// their way out.
void RadioRowListView::showRows(const std::vector<RadioRow>& rows, bool hasModel)
{
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Must be taken while the old buttons still exist; it is restored at the end, once the new
    // ones are in place.
    const platform::ui::FocusPlace focus = platform::ui::takeFocusPlace(buttons());
    // Later: the row clicked may be the one whose action refills the list.
    for (RadioButtontableCell* c : cells_) {
        // Deletion waits for the event loop, so the old cell is taken out of the layout and hidden
        // now, or it would share the column with the new rows.
        column->removeWidget(c);
        c->hide();
        c->deleteLater();
    }
    cells_.clear();
    for (const RadioRow& r : rows) {
        auto* cell = new RadioButtontableCell(this);
        // 35 points at both display sizes.
        cell->setFixedHeight(int(kRowHeight));
        NSButton_Hover& b = *cell->radioButton;
        b.behaviour().isCheckBox_RadioButton = true;
        b.setTag(r.tag);
        b.setOn(r.on);
        b.setImagePosition(platform::ui::Button::ImagePosition::imageLeft);
        b.setImage(radioImage(r.on));
        b.setText(r.title, titleColour_, kTitleSize);
        // The arrows go from row to row and choose, as in a radio group.
        b.setArrowGroup(this, true);
        b.installEventFilter(this);
        b.setAction([this](platform::ui::Button& sender) {
            if (action_)
                action_(CameraIndex {static_cast<std::int32_t>(sender.tag())});
        });
        // Inserts before the stretch: the first row finds one item and goes to 0, the second finds
        // two and goes to 1, which keeps the rows in order.
        column->insertWidget(column->count() - 1, cell);
        cells_.push_back(cell);
    }
    setFixedHeight(int(radioListHeight(hasModel, rows.size())));
    platform::ui::restoreFocusPlace(focus, buttons());
}

void RadioRowListView::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    firstFocus_ = true;
}

bool RadioRowListView::eventFilter(QObject* watched, QEvent* e)
{
    // The event type is tested first, so only a FocusIn uses up the flag. It is cleared before
    // focus is moved, so the FocusIn caused by focusByKeyboard passes straight through instead of
    // redirecting again.
    if (e->type() != QEvent::FocusIn || !std::exchange(firstFocus_, false))
        return QWidget::eventFilter(watched, e);
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
    // A click also uses up the first focus, so later focus changes are not redirected until the
    // list is shown again.
    if (reason == Qt::MouseFocusReason)
        return QWidget::eventFilter(watched, e);
    // Focus stays where it landed if that row is the chosen one or no row is on.
    for (RadioButtontableCell* c : cells_)
        if (c->radioButton->isOn() && c->radioButton != watched) {
            platform::ui::focusByKeyboard(*c->radioButton, reason);
            break;
        }
    return QWidget::eventFilter(watched, e);
}

// Buttons in row order, collected afresh on each call because showRows replaces the cells.
std::vector<QWidget*> RadioRowListView::buttons() const
{
    std::vector<QWidget*> all;
    for (RadioButtontableCell* c : cells_)
        all.push_back(c->radioButton);
    return all;
}

} // namespace solvane::settingpane
