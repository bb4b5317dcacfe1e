/*
 * Stacks the value label, the stepper and a row with the two end labels into the caller's layout,
 * and hands back pointers the caller fills and wires later.
 */
#include "app/panes/shutteraperture/view/RangeDisplay.h"

#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"

#include <QHBoxLayout>

namespace solvane::shutteraperture {

platform::ui::Label* dialogLabel(QWidget& parent, double scale, double points)
{
    auto* l = new platform::ui::Label(&parent);
    l->setTextColor(platform::ui::toQColor(Palette::textColor194()));
    // Sizes are given for scale 1: 16 points at scale 1.5 become 24.
    l->setPointSize(points * scale, false);
    return l;
}

RangeDisplay addRangeDisplay(QWidget& box, QVBoxLayout& layout, double scale, settingpane::TimerSource& timers)
{
    // The box is the parent of each widget and deletes them, so the returned pointers must not be
    // deleted or outlive it.
    RangeDisplay r;
    r.value = dialogLabel(box, scale, 16);
    layout.addWidget(r.value, 0, Qt::AlignHCenter);
    r.stepper = new settingpane::RangeStepperView(scale > 1, timers, &box);
    // The range dialogs' bars are drawn without the ordinary tick marks.
    r.stepper->slider().isDrawNOTickMark = true;
    layout.addWidget(r.stepper, 0, Qt::AlignHCenter);
    auto* ends = new QHBoxLayout;
    r.minimum = dialogLabel(box, scale, 11);
    r.maximum = dialogLabel(box, scale, 11);
    ends->addWidget(r.minimum);
    // The stretch takes the spare width, keeping the minimum at one edge and the maximum at the
    // other.
    ends->addStretch(1);
    ends->addWidget(r.maximum);
    layout.addLayout(ends);
    return r;
}

} // namespace solvane::shutteraperture
