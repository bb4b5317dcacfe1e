#pragma once

#include "app/panes/settingpane/view/PopUpRowView.h"
#include "app/shared/Palette.h"

#include "platform/ui/ColorQt.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

#include <initializer_list>

// The framed pop-up of the shooting dialogs as drawn in `picture` (a grab of
// `dialog`): a round corner shows the dialog's background, the frame's edge
// its buttonNormalColor border; the system font of 16 points (22 at 150 %),
// the label in Colorsgrey_c8 and alone naming the value.
namespace settingpanetest {

// Only the label names the value: the framed row looks the same with nothing
// chosen in its pop-up, and the label lies over the pop-up, short of its
// arrow (0.67 of its height from the right end), with room for every item.
inline void expectOnlyTheLabelNamesTheValue(solvane::settingpane::PopUpRowView& row)
{
    auto& popUp = row.popUp();
    QWidget& frame = *row.parentWidget();
    const int chosen = popUp.indexOfSelectedItem();
    const QImage shown = frame.grab().toImage();
    popUp.selectItem(-1);
    EXPECT_TRUE(frame.grab().toImage() == shown) << "the pop-up draws \"" << popUp.itemTitle(chosen) << "\" itself";
    popUp.selectItem(chosen);
    const QRect face = popUp.geometry();
    const QRect name = row.label().geometry();
    EXPECT_TRUE(face.contains(name)) << "label not over the pop-up";
    EXPECT_LT(name.right(), face.x() + face.width() - 0.67 * face.height()) << "label over the arrow";
    const QFontMetricsF metrics(row.label().font());
    for (int i = 0; i < popUp.numberOfItems(); ++i)
        EXPECT_LE(metrics.horizontalAdvance(popUp.itemText(i)), name.width()) << popUp.itemTitle(i);
    // A click on the name reaches the pop-up.
    EXPECT_TRUE(row.label().testAttribute(Qt::WA_TransparentForMouseEvents));
}

inline void expectShootingPopUpLook(
    const QImage& picture, const QWidget& dialog, solvane::settingpane::PopUpRowView& row, bool big)
{
    const QWidget& frame = *row.parentWidget();
    ASSERT_NE(dynamic_cast<const solvane::settingpane::FramedPopUpRow*>(&frame), nullptr);
    const QPoint corner = frame.mapTo(&dialog, QPoint(0, 0));
    EXPECT_EQ(picture.pixelColor(corner), platform::ui::toQColor(Palette::Colorsblack_33()));
    EXPECT_EQ(picture.pixelColor(corner + QPoint(0, frame.height() / 2)),
        platform::ui::toQColor(Palette::buttonNormalColor()));
    EXPECT_EQ(row.popUp().font().pointSizeF(), big ? 22 : 16);
    EXPECT_EQ(row.label().palette().color(QPalette::WindowText), platform::ui::toQColor(Palette::Colorsgrey_c8()));
    expectOnlyTheLabelNamesTheValue(row);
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
