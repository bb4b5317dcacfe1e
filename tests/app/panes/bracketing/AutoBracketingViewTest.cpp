// The auto-bracketing dialog on the frame against a logging camera: the
// kind, ON and the number of shots each write their setting with undo, the
// graph follows the read-back; drawn at 100 % and 150 %.
#include "../settingpane/DialogCameraDouble.h"
#include "BracketingFactsDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/panes/bracketing/view/AutoBracketingVC.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"
#include "../settingpane/DialogTestBench.h"
#include "../settingpane/FramedPopUpCheck.h"
#include "../settingpane/LanguageTexts.h"

#include "app/model/SettingNumbers.h"

#include <QAbstractItemView>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

#include "app/shared/Constants.h"
#include "app/shared/Palette.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <vector>

using namespace solvane;
using namespace solvane::settingpane;

namespace {

class AutoBracketingView : public QtAppSuite {
protected:
    AutoBracketingView()
    {
        auto& d = bench.model->edit();
        const auto set = [&](std::int32_t n, std::vector<std::string> l, std::int32_t i) {
            bench.camera.lists[n] = l;
            bench.camera.values[n] = i;
        };
        d.bracketing().bracketingVaryArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"AE & Flash", "AE Only", "White Balance"});
        d.bracketing().bracketingVaryCurrentIndex = 0;
        d.bracketing().bracketingTypeArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"Minus_2", "Both_3", "Both_5", "None_0"});
        d.bracketing().bracketingTypeCurrentIndex = 1;
        d.bracketing().aEBracketingStepArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"0.3", "0.7", "1.0"});
        d.bracketing().aEBracketingStepCurrentIndex = 2;
        d.bracketing().enableBracketing = 0;
        set(bridge::setting::BracketingVary, *d.bracketing().bracketingVaryArray, 0);
        set(bridge::setting::BracketingType, *d.bracketing().bracketingTypeArray, 1);
        set(bridge::setting::AEBracketingStep, *d.bracketing().aEBracketingStepArray, 2);
        bench.camera.values[bridge::setting::EnableBracketing] = 0;
    }
    std::unique_ptr<AutoBracketingVC> open(bool big = false)
    {
        return makeSettingDialog<AutoBracketingVC>(layoutName(autoBracketingDialog(), big), bench.context, facts);
    }
    FakeAppDelegate appDelegateDouble;
    settingpanetest::DialogTestBench bench;
    bool stepsSettable = true;
    bool onSettable = true;
    std::shared_ptr<BracketingFactsDouble> facts = [this] {
        auto f = std::make_shared<BracketingFactsDouble>();
        f->settable = [this](std::int32_t n) {
            return (stepsSettable || n != bridge::setting::AEBracketingStep)
                && (onSettable || n != bridge::setting::EnableBracketing);
        };
        return f;
    }();
};

TEST_F(AutoBracketingView, ChoicesWriteTheirSettingsAndTheGraphFollows)
{
    auto d = open();
    EXPECT_EQ(d->graph().valueLabel(3).text(), "+1.0");
    EXPECT_EQ(d->graph().valueLabel(2).text(), "");

    d->onOff().ONButton().sendAction();
    bench.settleAfter(2);
    EXPECT_EQ(bench.camera.log().at(0), "bool 73=1");
    EXPECT_EQ(bench.model->bracketing().enableBracketing, 1);
    EXPECT_TRUE(d->onOff().onSelected());
    EXPECT_EQ(bench.takeUndoValue(), 0);

    d->numberOfShotsPopUp().popUp().setCurrentIndex(2);
    d->numberOfShotsPopUp().popUp().activated(2);
    bench.settleAfter(4);
    EXPECT_EQ(bench.camera.log().at(2), "enum 75=2");
    EXPECT_EQ(bench.model->bracketing().bracketingTypeCurrentIndex, 2);
    EXPECT_EQ(bench.model->bracketing().bracketingNumberofShots, 5);
    EXPECT_EQ(bench.model->release().numberOfReleaseShoots, 5);
    EXPECT_EQ(d->graph().valueLabel(2).text(), "+2.0"); // five shots of 1.0
    EXPECT_EQ(bench.takeUndoValue(), 1);

    d->kindRows().cell(1).radioButton->sendAction();
    bench.settleAfter(6);
    EXPECT_EQ(bench.camera.log().at(4), "enum 74=1");
    EXPECT_EQ(bench.takeUndoValue(), 0);

    // The camera's list shrank before the pop-up was rebuilt: a choice past
    // its end is written all the same, and the camera answers for it.
    bench.model->edit().bracketing().bracketingTypeArray
        = std::make_shared<bridge::TitleList>(bridge::TitleList {"Both_3"});
    d->numberOfShotsPopUp().popUp().setCurrentIndex(3);
    d->numberOfShotsPopUp().popUp().activated(3);
    bench.settleAfter(8);
    EXPECT_EQ(bench.camera.log().at(6), "enum 75=3");
    EXPECT_EQ(bench.takeUndoValue(), 2);

    // The kind the camera names at the choice decides what the step writes,
    // whatever the drop-downs were last filled for.
    bench.model->edit().bracketing().bracketingVaryCurrentIndex = 2; // White Balance
    d->stepPopUp().popUp().setCurrentIndex(1);
    d->stepPopUp().popUp().activated(1);
    bench.settleAfter(9);
    EXPECT_EQ(bench.camera.log().at(8), "enum 79=1");
}

// The count of shots comes with the number-of-shots read-back itself: a
// dialog closed before the camera answered leaves no stale count.
TEST_F(AutoBracketingView, TheShotCountFollowsAWriteAnsweredAfterTheDialogClosed)
{
    auto d = open();
    bench.model->edit().bracketing().enableBracketing = 1;
    d->numberOfShotsPopUp().popUp().setCurrentIndex(2);
    d->numberOfShotsPopUp().popUp().activated(2);
    d->hide();
    d.reset();
    bench.settleAfter(2);
    EXPECT_EQ(bench.camera.log().at(0), "enum 75=2");
    EXPECT_EQ(bench.model->bracketing().bracketingTypeCurrentIndex, 2);
    EXPECT_EQ(bench.model->bracketing().bracketingNumberofShots, 5);
    EXPECT_EQ(bench.model->release().numberOfReleaseShoots, 5);
}

// The step section's title names the kind's step; while the camera names no
// kind (its list emptied, or no camera) it keeps what it last said.
TEST_F(AutoBracketingView, TheStepTitleFollowsTheKindAndStaysWithoutOne)
{
    auto& m = bench.model->edit();
    m.bracketing().bracketingVaryArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"SHB bracketing"});
    m.bracketing().sHBBracketingTypeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"2", "3"});
    m.bracketing().sHBBracketingTypeCurrentIndex = 0;
    m.bracketing().sHBBracketingStepArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"Low"});
    m.bracketing().sHBBracketingStepCurrentIndex = 0;
    auto d = open();
    EXPECT_EQ(d->correctionStepTitleLabel().text(), "IDS_SHADOW_BOOSTVC_TITLE");
    EXPECT_EQ(d->correctionStepWidthTitleLabel().text(), "IDS_AUTOBRACKETINGVC_AMOUNT_TITLE");

    m.bracketing().bracketingVaryArray = std::make_shared<bridge::TitleList>();
    d->updateUI();
    bench.settleAfter(0);
    EXPECT_EQ(d->correctionStepTitleLabel().text(), "IDS_SHADOW_BOOSTVC_TITLE");
    EXPECT_EQ(d->correctionStepWidthTitleLabel().text(), "IDS_AUTOBRACKETINGVC_INCREMENT_TITLE");

    m.bracketing().bracketingVaryArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"AE Only"});
    d->updateUI();
    bench.settleAfter(0);
    EXPECT_EQ(d->correctionStepTitleLabel().text(), "IDS_AUTOBRACKETINGVC_CORRECTIONWIDTH_TITLE");

    // Without a camera the dialog opens on the exposure kinds' title.
    bench.model.reset();
    auto none = open();
    EXPECT_EQ(none->correctionStepTitleLabel().text(), "IDS_AUTOBRACKETINGVC_CORRECTIONWIDTH_TITLE");
    EXPECT_EQ(none->correctionStepWidthTitleLabel().text(), "IDS_AUTOBRACKETINGVC_INCREMENT_TITLE");
}

// A pass recounts the shots before it enables the SHB level, but the level's
// label goes by the count the pass started with: a count left from the kind
// before blanks it for one pass.
TEST_F(AutoBracketingView, TheShbLevelLabelGoesByTheCountThePassStartedWith)
{
    auto& m = bench.model->edit().bracketing();
    m.bracketingVaryArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"SHB bracketing"});
    m.sHBBracketingTypeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"2", "3"});
    m.sHBBracketingStepArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"AUTO", "Low"});
    m.sHBBracketingStepCurrentIndex = 1;
    const struct {
        const char* name;
        std::int32_t countBefore, shotsIndex;
        const char* firstLabel;
        bool levelEnabled;
    } cases[] = {
        {"five left, two now", 5, 0, "", true},
        {"two left, three now", 2, 1, "IDS_SHBBRACKETINGVC_STEPS_LOW", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.bracketingNumberofShots = c.countBefore;
        m.sHBBracketingTypeCurrentIndex = c.shotsIndex;
        auto d = open();
        EXPECT_EQ(d->stepPopUp().label().text(), c.firstLabel);
        EXPECT_EQ(d->stepPopUp().isEnabled(), c.levelEnabled);
        bench.settleAfter(0);
        EXPECT_EQ(d->stepPopUp().label().text(), c.levelEnabled ? "IDS_SHBBRACKETINGVC_STEPS_LOW" : "");
    }
}

// An empty kind list leaves both drop-downs empty with their labels, so no
// stale item of the kind before can be chosen and written.
TEST_F(AutoBracketingView, AnEmptyKindListEmptiesTheDropDowns)
{
    auto d = open();
    const std::string shots = d->numberOfShotsPopUp().label().text();
    ASSERT_GT(d->numberOfShotsPopUp().popUp().numberOfItems(), 0);
    bench.model->edit().bracketing().bracketingVaryArray = std::make_shared<bridge::TitleList>();
    d->updateUI();
    bench.settleAfter(0);
    EXPECT_EQ(d->numberOfShotsPopUp().popUp().numberOfItems(), 0);
    EXPECT_EQ(d->stepPopUp().popUp().numberOfItems(), 0);
    EXPECT_EQ(d->numberOfShotsPopUp().label().text(), shots);
}

// The drop-downs stand in frames with round corners and a buttonNormalColor
// border, in the system font of 16 points (22 at 150 %), labels in Colorsgrey_c8.
TEST_F(AutoBracketingView, TheDropDownsStandInRoundFrames)
{
    settingpanetest::expectShootingPopUpsAtBothSizes(appDelegateDouble, [this](bool big) { return open(big); },
        [](AutoBracketingVC& d) { return std::vector<PopUpRowView*> {&d.numberOfShotsPopUp(), &d.stepPopUp()}; });
}

// A camera gone leaves the switch as it stood, its titles grey.
// The shots section, title and frame, follows its drop-down; the step
// section stays opaque with a camera, its frame following the drop-down,
// and without a camera all of it is dimmed, the frame inside it twice.
TEST_F(AutoBracketingView, TheSectionsAreDimmedByTheirDropDownsAndTheCamera)
{
    const auto alpha = [](const QWidget& w) {
        const auto* e = qobject_cast<const QGraphicsOpacityEffect*>(w.graphicsEffect());
        return e ? e->opacity() : 1.0;
    };
    stepsSettable = false;
    auto d = open();
    EXPECT_DOUBLE_EQ(alpha(d->numberOfShotsTitleLabel()), 1.0);
    EXPECT_DOUBLE_EQ(alpha(d->numberOfShotsFrame()), 1.0);
    EXPECT_DOUBLE_EQ(alpha(d->correctionStepTitleLabel()), 1.0);
    EXPECT_DOUBLE_EQ(alpha(d->stepFrame()), 0.4);

    bench.model.reset();
    d->updateUI();
    bench.settleAfter(0);
    EXPECT_DOUBLE_EQ(alpha(d->numberOfShotsTitleLabel()), 0.4);
    EXPECT_DOUBLE_EQ(alpha(d->numberOfShotsFrame()), 0.4);
    EXPECT_DOUBLE_EQ(alpha(d->correctionStepTitleLabel()), 0.4);
    EXPECT_DOUBLE_EQ(alpha(d->correctionStepWidthTitleLabel()), 0.4);
    EXPECT_NEAR(alpha(d->stepFrame()), 0.16, 1e-9);
}

// Its observers stay from its first appearance until it ends: hidden, it
// still follows the camera.
TEST_F(AutoBracketingView, AHiddenDialogStillFollowsTheCamera)
{
    auto d = open();
    d->show();
    bench.settleAfter(0);
    d->hide();
    bench.model->edit().bracketing().bracketingVaryCurrentIndex = 1;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    bench.settleAfter(0);
    EXPECT_TRUE(d->kindRows().cell(1).radioButton->isOn());
}

TEST_F(AutoBracketingView, WithoutACameraTheSwitchKeepsItsSide)
{
    bench.model->edit().bracketing().enableBracketing = 1;
    auto d = open();
    ASSERT_TRUE(d->onOff().ONButton().isOn());
    bench.model.reset();
    d->updateUI();
    bench.settleAfter(0);
    EXPECT_TRUE(d->onOff().ONButton().isOn());
    EXPECT_FALSE(d->onOff().OFFButton().isOn());
    EXPECT_EQ(d->onOff().ONButton().titleTextColor(), Palette::Colorsgrey_c8());
}

// A kind the camera does not let be set now leaves the dialog open, with ON
// disabled while bracketing cannot be switched either; movie mode closes it.
TEST_F(AutoBracketingView, OnlyMovieModeClosesItNotAKindThatCannotBeSet)
{
    settingpanetest::fakeCamera(bench.context).settable = [](std::int64_t) { return false; };
    onSettable = false;
    auto d = open();
    d->show();
    d->updateUI();
    bench.settleAfter(0);
    EXPECT_TRUE(d->isVisible()) << "closed because the kind cannot be set";
    EXPECT_FALSE(d->onOff().ONButton().isEnabled());
    onSettable = true;
    d->updateUI();
    bench.settleAfter(0);
    EXPECT_TRUE(d->onOff().ONButton().isEnabled());
    bench.movie = true;
    d->updateUI();
    bench.settleAfter(0);
    EXPECT_FALSE(d->isVisible()) << "stays open in movie mode";
}

// Opened while pixel shift is on, the dialog closes on its first refresh,
// before it is in a window: the window it is then shown in closes with it.
TEST_F(AutoBracketingView, OpenedDuringPixelShiftItsWindowClosesNotJustTheDialog)
{
    auto& d = bench.model->edit();
    d.pixelShift().pixelShiftShootingModeArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"Off", "On"});
    d.pixelShift().pixelShiftShootingModeCurrentIndex = 1;
    QWidget window;
    auto dialog = open();
    AutoBracketingVC* shown = dialog.get();
    (new QVBoxLayout(&window))->addWidget(dialog.release());
    window.show();
    bench.settleAfter(0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(shown->isVisibleTo(&window));
}

// The platform pop-up closes its menu when it is disabled or hidden.
TEST_F(AutoBracketingView, APopUpsMenuClosesWhenItIsDisabledOrTheDialogGoes)
{
    auto d = open();
    d->show();
    auto& steps = d->stepPopUp().popUp();
    auto& shots = d->numberOfShotsPopUp().popUp();
    steps.showPopup();
    ASSERT_TRUE(steps.view()->isVisible());
    stepsSettable = false;
    d->updateUI();
    bench.settleAfter(0);
    EXPECT_FALSE(steps.view()->isVisible());

    // A menu of a pop-up that stays enabled stays open until the dialog goes.
    shots.showPopup();
    d->updateUI();
    bench.settleAfter(0);
    EXPECT_TRUE(shots.view()->isVisible());
    d->hide();
    EXPECT_FALSE(shots.view()->isVisible());

    // The dialog's own cancelling closes either menu, the dialog shown or not.
    d->show();
    for (platform::ui::PopUpButton* menu : {&shots, &steps}) {
        stepsSettable = true;
        d->updateUI();
        bench.settleAfter(0);
        menu->showPopup();
        ASSERT_TRUE(menu->view()->isVisible());
        d->cancelPopUpButtonTracking();
        EXPECT_FALSE(menu->view()->isVisible());
        EXPECT_TRUE(d->isVisible());
    }

    // Its tracking by enablement closes the menu of a disabled pop-up only.
    for (const bool shotsEnabled : {true, false}) {
        SCOPED_TRACE(shotsEnabled);
        shots.showPopup();
        ASSERT_TRUE(shots.view()->isVisible());
        d->numberOfShotsPopUp().setEnabled(shotsEnabled);
        shots.showPopup(); // a menu open on a pop-up now disabled
        ASSERT_TRUE(shots.view()->isVisible());
        d->enablePopUpButtonTracking();
        EXPECT_EQ(shots.view()->isVisible(), shotsEnabled);
        shots.hidePopup();
        d->numberOfShotsPopUp().setEnabled(true);
    }
}

// The step section's frame graph stands on its framed panel, a one-point
// border in the bracketing line colour.
TEST_F(AutoBracketingView, TheFrameGraphStandsOnItsFramedPanel)
{
    auto d = open();
    const auto* panel = dynamic_cast<const platform::ui::View*>(d->graph().parentWidget());
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(panel->borderWidth(), 1);
    EXPECT_EQ(panel->borderColor(), Palette::bKTlineColor());
    EXPECT_DOUBLE_EQ(panel->cornerRadius(), 10);
}

TEST_F(AutoBracketingView, Screens)
{
    settingpanetest::fakeCamera(bench.context).texts = settingpanetest::languageFileTexts();
    bench.model->edit().bracketing().enableBracketing = 1;
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        auto d = open(big);
        d->show();
        d->adjustSize();
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
    appDelegateDouble.view150 = false;
}

} // namespace
