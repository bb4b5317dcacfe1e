// The pointer over the live view's spot white-balance surface is the pen
// drawn for it, its tip on the hot spot.
#include "app/liveview/overlays/SpotWbView.h"

#include "platform/ui/ImageStore.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"

#include <QCursor>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class SpotWbCursor : public QtAppSuite {};

TEST_F(SpotWbCursor, IsThePenWithItsTipOnTheHotSpot)
{
    const auto& store = platform::ui::ImageStore::shared();
    ASSERT_TRUE(store.contains("LV_SpotWB_Pen_Icon"));
    QWidget screen;
    solvane::liveview::SpotWbView surface(&screen);
    const QCursor c = surface.cursor();
    EXPECT_EQ(c.shape(), Qt::BitmapCursor);
    EXPECT_EQ(c.hotSpot(), QPoint(1, 1));
    const QImage pen = store.image("LV_SpotWB_Pen_Icon");
    ASSERT_FALSE(pen.isNull());
    EXPECT_EQ(c.pixmap().size(), pen.size());
    // The drawing's tip lies where the click lands; its far corner is clear.
    EXPECT_GT(qAlpha(c.pixmap().toImage().pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(c.pixmap().toImage().pixel(pen.width() - 2, 1)), 0);
    EXPECT_TRUE(screens::save(store.image("LV_SpotWB_Pen_Icon", 4), "LV_SpotWB_Pen_Icon"));
}

} // namespace
