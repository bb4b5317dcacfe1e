#pragma once

#include "app/panes/settingpane/view/RangeStepperView.h"
#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"

#include <gtest/gtest.h>

#include <QImage>

// A range stepper's arrows as the dialogs style them: an enabled arrow is
// drawn on buttonNormalColor, takes buttonhoverColor under the pointer and
// is drawn on the normal colour again on leaving, with rounded corners of
// `radius`; a refresh leaves none on.
namespace settingpanetest {

// Just inside the arrow image's own frame, above the arrow.
inline QColor topMiddle(solvane::settingpane::RangeStepperView& s, solvane::settingpane::StepperArrow a)
{
    QWidget& b = s.arrow(a);
    return b.grab().toImage().pixelColor(b.width() / 2, 2);
}

inline void expectStyledArrows(solvane::settingpane::RangeStepperView& s, double radius)
{
    using solvane::settingpane::StepperArrow;
    for (StepperArrow a : solvane::settingpane::kStepperArrows) {
        NSButton_Hover& b = s.arrow(a);
        EXPECT_EQ(b.cornerRadius(), radius);
        EXPECT_FALSE(b.isOn());
        if (!b.isEnabled())
            continue;
        EXPECT_EQ(topMiddle(s, a), platform::ui::toQColor(Palette::buttonNormalColor()));
        ASSERT_TRUE(b.behaviour().ishoverBackOriginalColor);
        b.behaviour().mouseEntered();
        EXPECT_EQ(b.background(), Palette::buttonhoverColor());
        b.behaviour().mouseExited();
        EXPECT_EQ(b.background(), Palette::buttonNormalColor());
        EXPECT_EQ(topMiddle(s, a), platform::ui::toQColor(Palette::buttonNormalColor()));
    }
}

} // namespace settingpanetest
