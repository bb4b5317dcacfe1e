// The aperture and shutter-speed dialogs over a list the camera empties:
// placeholders, and the arrows disabled with the looks they had.
#include "app/panes/shutteraperture/view/ApertureVC.h"
#include "app/panes/shutteraperture/view/ShutterSpeedVC.h"
#include "../../shared/BulbHandOverDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"

#include "DialogFixture.h"

#include <QGraphicsOpacityEffect>

#include <algorithm>
#include <vector>

using namespace solvane;
using namespace solvane::shutteraperture;
using namespace solvane::settingpane;

namespace {

// Starts at a stop with room on both sides, so the test begins with all four arrows enabled.
class ApertureEmptyList : public shutterapertest::DialogFixture {
protected:
    ApertureEmptyList()
        : DialogFixture({{"IDS_APERTUREVC_TITLE", "Aperture"}})
    {
        auto& d = model->edit();
        d.exposure().apertureSettingsArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"2.8", "3.2", "3.5", "4", "4.5", "5", "5.6", "6.3"});
        // Index 4 ("4.5") is in the range 0 to 7 with three entries to spare each way: a double
        // step lands on 1 or on 7, both in the list.
        d.exposure().apertureSettingCurrentIndex = 4;
    }
};

class ShutterEmptyList : public shutterapertest::DialogFixture {
protected:
    ShutterEmptyList()
        : DialogFixture({{"IDS_SHUTTERSPEEDVC_TITLE", "Shutter speed"}})
    {
        auto& d = model->edit();
        d.exposure().shutterSettingsArray = shutterapertest::shutterRows({"1/8000", "1/4000", "1/2000", "1", "2.5", "30"});
        // Index 3 of 0 to 5: a double step left lands on 0, still in the list, while a double step
        // right would need 6, one past the end. One arrow is therefore dimmed from the start.
        d.exposure().shutterSettingCurrentIndex = 3;
    }
    // A fixture member rather than a local, so it is still there when the dialog built in the test
    // body is destroyed.
    BulbHandOverDouble handed;
};

double opacity(const QWidget& w)
{
    // The cast gives null both for a widget with no effect and for an effect of another class;
    // either counts as fully opaque below.
    const auto* e = qobject_cast<const QGraphicsOpacityEffect*>(w.graphicsEffect());
    return e ? e->opacity() : 1.0;
}

} // namespace

TEST_F(ApertureEmptyList, AnEmptyListShowsPlaceholdersAndKeepsTheArrowsLooks)
{
    auto d = makeSettingDialog<ApertureVC>(layoutName(apertureDialog(), false), context, clock);
    d->show();
    for (StepperArrow a : kStepperArrows)
        ASSERT_TRUE(d->stepper().arrow(a).isEnabled());
    // The pointer is replaced by one to an empty list, not by null, so this is the list that
    // exists but holds nothing.
    model->edit().exposure().apertureSettingsArray = std::make_shared<bridge::TitleList>();
    center().post(std::string(Constants::undoApNotif));
    runUntilPosted(1);
    EXPECT_EQ(d->apatureValueLabel().text(), "F-");
    EXPECT_EQ(d->apatureMinValueLabel().text(), "-");
    EXPECT_EQ(d->apatureMaxValueLabel().text(), "-");
    EXPECT_EQ(d->titleLabel().text(), "Aperture (F2.8 - F6.3)"); // the previous range stays
    EXPECT_FALSE(d->stepper().slider().isEnabled());
    // Enablement and look are checked apart: every arrow goes off, yet none takes the dimmed look
    // that an arrow at the end of a list has.
    for (StepperArrow a : kStepperArrows) {
        EXPECT_FALSE(d->stepper().arrow(a).isEnabled());
        EXPECT_EQ(opacity(d->stepper().arrow(a)), 1.0);
    }
}

TEST_F(ShutterEmptyList, AnEmptyListShowsPlaceholdersAndKeepsTheArrowsLooks)
{
    auto d = makeSettingDialog<ShutterSpeedVC>(
        layoutName(shutterSpeedDialog(), false), context, handed, bridgeFlicker, clock);
    d->show();
    // At 3 of 6 the three arrows that can move are lit, the double right one dimmed.
    std::vector<double> before;
    // Recorded in the order of kStepperArrows; the closing loop must walk the same array for
    // before[i++] to meet its own arrow.
    for (StepperArrow a : kStepperArrows)
        before.push_back(opacity(d->stepper().arrow(a)));
    // The mixed looks matter: with all four at 1.0 the final comparison could not tell keeping the
    // looks from resetting them.
    ASSERT_EQ(std::count(before.begin(), before.end(), 1.0), 3);
    model->edit().exposure().shutterSettingsArray = std::make_shared<bridge::KeyedList>();
    center().post(std::string(Constants::undoShutterNotif));
    runUntilPosted(1);
    EXPECT_EQ(d->shutterValueLabel().text(), "-");
    EXPECT_EQ(d->titleLabel().text(), "Shutter speed (1/8000 - 30)"); // the previous range stays
    EXPECT_FALSE(d->stepper().slider().isEnabled());
    std::size_t i = 0;
    for (StepperArrow a : kStepperArrows) {
        EXPECT_FALSE(d->stepper().arrow(a).isEnabled());
        EXPECT_EQ(opacity(d->stepper().arrow(a)), before[i++]);
    }
}
