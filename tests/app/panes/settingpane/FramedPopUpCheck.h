#pragma once

#include "app/panes/settingpane/view/PopUpRowView.h"
#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"

#include <gtest/gtest.h>

#include <QImage>

#include <initializer_list>

// The framed pop-up of the shooting dialogs as drawn in `picture` (a grab of
// `dialog`): a round corner shows the dialog's background, the frame's edge
// its buttonNormalColor border; the system font of 16 points (22 at 150 %),
// the label in Colorsgrey_c8.
namespace settingpanetest {

inline void expectShootingPopUpLook(const QImage& picture, const QWidget& dialog,
    const solvane::settingpane::PopUpRowView& row, bool big)
{
    const QWidget& frame = *row.parentWidget();
    ASSERT_NE(dynamic_cast<const solvane::settingpane::FramedPopUpRow*>(&frame), nullptr);
    const QPoint corner = frame.mapTo(&dialog, QPoint(0, 0));
    EXPECT_EQ(picture.pixelColor(corner), platform::ui::toQColor(Palette::Colorsblack_33()));
    EXPECT_EQ(picture.pixelColor(corner + QPoint(0, frame.height() / 2)),
        platform::ui::toQColor(Palette::buttonNormalColor()));
    EXPECT_EQ(row.popUp().font().pointSizeF(), big ? 22 : 16);
    EXPECT_EQ(row.label().palette().color(QPalette::WindowText), platform::ui::toQColor(Palette::Colorsgrey_c8()));
}

// The same at both display sizes: `open(big)` makes the dialog with the
// delegate's size already set, `rows(dialog)` names its framed pop-ups.
template <class Delegate, class Open, class Rows>
void expectShootingPopUpsAtBothSizes(Delegate& delegate, Open open, Rows rows)
{
    for (bool big : {false, true}) {
        SCOPED_TRACE(big);
        delegate.view150 = big;
        auto d = open(big);
        d->show();
        const QImage picture = d->grab().toImage();
        for (solvane::settingpane::PopUpRowView* row : rows(*d))
            expectShootingPopUpLook(picture, *d, *row, big);
    }
    delegate.view150 = false;
}

} // namespace settingpanetest
