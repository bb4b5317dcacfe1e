// The shake-damping dialog over a plain road to a logging camera: its rows
// by side, what a click writes, a refused write; drawn at 100 % and 150 %.
#include "ElectronicQS.h"
#include "ExposurDimVC.h"
#include "OnOffDialogVC.h"
#include "ShakeDampingVC.h"

#include "AppController.h"
#include "Constants.h"
#include "UndoRedoStacks.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"
#include "../settingpane/DialogTestBench.h"
#include "../settingpane/LanguageTexts.h"

#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <any>

using namespace std::chrono_literals;
using namespace solvane::settingpane;
using solvane::bridge::TitleList;

namespace {

class LookReleaseViews : public QtAppSuite, public settingpanetest::DialogTestBench {
protected:
    void setList(std::vector<std::string> names, std::int32_t current)
    {
        model->edit().shakeDampingArray = std::make_shared<TitleList>(names);
        model->edit().shakeDampingCurrentIndex = current;
        camera.lists[53] = std::move(names);
        camera.values[53] = current;
    }

    FakeAppDelegate appDelegateDouble;
};

TEST_F(LookReleaseViews, ShakeDampingRowsAClickAndARefusal)
{
    setList({"OFF", "ON_Normal", "SPT_Sports"}, 0);
    ShakeDampingVC d("ShakeDampingVC", context);
    d.load();
    d.show();
    EXPECT_EQ(d.titleLabel().text(), "IDS_SHAKE_DAMPINGVC_TITLE");
    EXPECT_TRUE(d.list().cell(0).radioButton->isOn());
    EXPECT_EQ(d.list().cell(2).radioButton->title(), "   IDS_SHAKE_DAMPINGVC_SPTSPORTS");

    d.list().cell(2).radioButton->sendAction();
    settleAfter(2);
    EXPECT_EQ(camera.log().front(), "enum 53=2");
    EXPECT_TRUE(d.list().cell(2).radioButton->isOn());
    EXPECT_EQ(takeUndoValue(), 0);

    // Refused: not read back, the camera's row stays on, the entry stays.
    camera.accept = false;
    d.list().cell(1).radioButton->sendAction();
    settleAfter(3);
    EXPECT_EQ(camera.log().back(), "enum 53=1");
    EXPECT_TRUE(d.list().cell(2).radioButton->isOn());
    EXPECT_FALSE(d.list().cell(1).radioButton->isOn());
    EXPECT_EQ(takeUndoValue(), 2);

    // A row from before the list shrank writes nothing.
    model->edit().shakeDampingArray = std::make_shared<TitleList>(std::vector<std::string> {"OFF"});
    d.buttonAction(CameraIndex {2});
    settleAfter(4);
    EXPECT_EQ(camera.log().size(), 3u);
}

TEST_F(LookReleaseViews, ShakeDampingAtBothSizesOnTheMovieSide)
{
    context.localized = settingpanetest::languageFileTexts();
    movie = true;
    setList({"OFF", "ON_Normal", "SPT_Sports", "Same as still image (SPT)"}, 3);
    for (bool big : {false, true}) {
        auto d = makeShakeDampingDialog(shakeDampingDialog(), layoutName(shakeDampingDialog(), big), context);
        d->show();
        d->adjustSize();
        EXPECT_EQ(d->titleLabel().text(), context.text("IDS_SHAKE_DAMPINGVC_TITLE_VIDEO"));
        EXPECT_TRUE(static_cast<ShakeDampingVC&>(*d).list().cell(3).radioButton->isOn());
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
}

TEST_F(LookReleaseViews, ElectronicQSSwitchesAtBothSizes)
{
    model->edit().electronicQS = 0;
    context.localized = [](std::string_view key) {
        return key == "IDS_ELECTRONICQSVC_ON" ? "ON"
            : key == "IDS_ELECTRONICQSVC_OFF" ? "OFF"
            : key == "IDS_ELECTRONICQSVC_TITLE" ? "Electronic QS"
                                                : std::string(key);
    };
    for (bool big : {false, true}) {
        auto d = makeOnOffDialog(electronicQSDialog(), layoutName(electronicQSDialog(), big), context);
        d->show();
        d->adjustSize();
        EXPECT_TRUE(static_cast<OnOffDialogVC&>(*d).OFFButton().isOn());
        EXPECT_EQ(static_cast<OnOffDialogVC&>(*d).ONButton().title(), "ON");
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
    auto d = makeOnOffDialog(electronicQSDialog(), "ElectronicIEVVC", context);
    d->show();
    static_cast<OnOffDialogVC&>(*d).ONButton().sendAction();
    settleAfter(2);
    ASSERT_FALSE(camera.log().empty());
    EXPECT_EQ(camera.log().front(), "uint 54=1");
    EXPECT_EQ(model->electronicQS, 1);
    EXPECT_EQ(takeUndoValue(), 0);
}

TEST_F(LookReleaseViews, FlashCompensationStepsTheFlashsRangeAndCountsItsOwnEvent)
{
    context.localized = settingpanetest::languageFileTexts();
    std::vector<std::int32_t> usage;
    countUsageInto(usage);
    solvane::bridge::HvTROVRange r;
    r.rangeLower = -3;
    r.rangeUpper = 1;
    r.ulSteps = 13;
    r.ulValueIndex = 9;
    r.currValue = 0;
    model->edit().internalFlashComp = r;
    camera.ranges[15] = r;
    for (bool big : {false, true}) {
        auto d = makeFlashCompDialog(flashCompDialog(), layoutName(flashCompDialog(), big), context);
        d->show();
        d->adjustSize();
        auto& flash = static_cast<ExposurDimVC&>(*d);
        EXPECT_EQ(flash.valueLabel().text(), "0.0");
        EXPECT_EQ(flash.minValueLabel().text(), "-3.0");
        EXPECT_EQ(flash.maxValueLabel().text(), "+1.0");
        EXPECT_EQ(flash.stepper().slider().tickZeroSteps, 9);
        EXPECT_EQ(flash.stepper().slider().tickSteps, 2);
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
    ExposurDimVC d("ExposurDimVC", context);
    d.load();
    d.show();
    d.stepper().arrow(StepperArrow::right).sendAction();
    settleAfter(2);
    ASSERT_FALSE(camera.log().empty());
    EXPECT_EQ(camera.log().front(), "range 15=10");
    EXPECT_EQ(model->internalFlashComp.ulValueIndex, 10);
    EXPECT_EQ(d.valueLabel().text(), "+0.3");
    EXPECT_EQ(takeUndoValue(), 9);
    EXPECT_EQ(usage, (std::vector<std::int32_t> {kFlashCompUsageEvent}));
}

} // namespace
