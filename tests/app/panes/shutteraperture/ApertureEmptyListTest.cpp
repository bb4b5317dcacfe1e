// The aperture dialog over a list the camera empties: placeholders, and the
// arrows disabled with the looks they had.
#include "app/panes/shutteraperture/view/ApertureVC.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"

#include "DialogFixture.h"

#include <QGraphicsOpacityEffect>

using namespace solvane;
using namespace solvane::shutteraperture;
using namespace solvane::settingpane;

namespace {

class ApertureEmptyList : public shutterapertest::DialogFixture {
protected:
    ApertureEmptyList()
        : DialogFixture({{"IDS_APERTUREVC_TITLE", "Aperture"}})
    {
        auto& d = model->edit();
        d.exposure().apertureSettingsArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"2.8", "3.2", "3.5", "4", "4.5", "5", "5.6", "6.3"});
        // Entry 4 is "4.5", with at least three entries on each side, so the double arrows, which
        // move by 3, start enabled too.
        d.exposure().apertureSettingCurrentIndex = 4;
    }
};

double opacity(const QWidget& w)
{
    // The cast gives null for a widget with no effect and for one with an effect of another kind;
    // both count as fully opaque.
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
    // The list is empty, not null, and the index stays 4, so it now points past the end.
    model->edit().exposure().apertureSettingsArray = std::make_shared<bridge::TitleList>();
    // The dialog answers with a refresh and one updateUINotif, which is the post the fixture
    // counts.
    center().post(std::string(Constants::undoApNotif));
    runUntilPosted(1);
    EXPECT_EQ(d->apatureValueLabel().text(), "F-");
    EXPECT_EQ(d->apatureMinValueLabel().text(), "-");
    EXPECT_EQ(d->apatureMaxValueLabel().text(), "-");
    // apertureTexts gives an empty title for an empty list, and the dialog then leaves its title
    // alone.
    EXPECT_EQ(d->titleLabel().text(), "Aperture (F2.8 - F6.3)"); // the previous range stays
    EXPECT_FALSE(d->stepper().slider().isEnabled());
    for (StepperArrow a : kStepperArrows) {
        EXPECT_FALSE(d->stepper().arrow(a).isEnabled());
        EXPECT_EQ(opacity(d->stepper().arrow(a)), 1.0);
    }
}
