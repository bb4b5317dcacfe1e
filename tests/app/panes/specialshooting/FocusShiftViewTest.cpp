// The focus-shift dialog on the frame: the press flips the switch and asks
// for the release, the refresh resets a switch nothing runs for, close is
// refused while switched on, the plan is read off the main thread every
// 0.9 s while idle, and the dialog closes itself when no series can run.
#include "../settingpane/DialogCameraDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/panes/specialshooting/view/FocusShiftShootingVC.h"
#include "app/shared/Palette.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"
#include "../settingpane/DialogTestBench.h"
#include "../settingpane/LanguageTexts.h"
#include "../settingpane/TestClock.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;
using namespace solvane;
using namespace solvane::settingpane;

namespace {

class FocusShiftView : public QtAppSuite {
protected:
    FocusShiftView()
    {
        bench.model->edit().specialShooting().specialShootingSettingInfo.ulNumShorts = 3;
    }
    std::unique_ptr<QWidget> open(bool big = false)
    {
        auto d = focusShiftDialogMaker(host)(focusShiftDialog(), layoutName(focusShiftDialog(), big), bench.context);
        return d;
    }
    static FocusShiftShootingVC& vc(QWidget& w) { return static_cast<FocusShiftShootingVC&>(w); }
    void turn(int times = 5)
    {
        for (int i = 0; i < times; ++i)
            platform::RunLoop::main().runOnce(5ms);
    }
    FakeAppDelegate appDelegateDouble;
    settingpanetest::DialogTestBench bench;
    settingpanetest::TestClock clock;
    // The test's facts; a plan of 12 shots, read off the main thread; the
    // release requests counted.
    struct Host : FocusShiftHost {
        explicit Host(FocusShiftView& t) : t(t) { }
        FocusShiftFacts facts() override { return t.facts; }
        bridge::HvTROVSpecialShootingInfo readPlan(std::int32_t) override
        {
            t.offMain = std::this_thread::get_id() != t.mainThread;
            bridge::HvTROVSpecialShootingInfo plan;
            plan.ulNumShorts = 12;
            ++t.reads;
            return plan;
        }
        void release() override { ++t.releases; }
        void setPopUpShowing(bool showing) override { t.showing.push_back(showing); }
        FocusShiftView& t;
    };
    std::shared_ptr<Host> host = std::make_shared<Host>(*this);
    FocusShiftFacts facts {false, true, false, false, false, false};
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> reads {0};
    std::atomic<bool> offMain {false};
    int releases = 0;
    std::vector<bool> showing;
};

TEST_F(FocusShiftView, ThePressSwitchesOnAndAsksForTheRelease)
{
    auto w = open();
    w->show();
    turn();
    auto& d = vc(*w);
    EXPECT_EQ(d.numberOfShotsLabel().text(), "IDS_FOCUSSHFITSHOOTINGVC_NUMBEROFSHOTS :3");
    EXPECT_EQ(d.startShootingButton().title(), "IDS_FOCUSSHFITSHOOTINGVC_STARTSHOOTING");

    d.startShootingButton().sendAction();
    EXPECT_EQ(bench.model->specialShooting().isFocusShiftShootingON_OFFValue, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(d.startShootingButton().title(), "IDS_INTERVALSHOOTINGVC_STOP");
    // Switched on: close is refused.
    d.closeButton().sendAction();
    EXPECT_TRUE(w->isVisible());

    // Running: the close button hides; a refresh leaves the switch alone.
    bench.model->edit().specialShooting().isFocusShiftShootingStart = 1;
    facts.shootingGoing = true;
    d.updateUI();
    turn();
    EXPECT_TRUE(d.closeButton().isHidden());
    EXPECT_EQ(bench.model->specialShooting().isFocusShiftShootingON_OFFValue, 1);

    // The series ended: the next refresh resets the switch and close works.
    bench.model->edit().specialShooting().isFocusShiftShootingStart = 0;
    facts.shootingGoing = false;
    d.updateUI();
    turn();
    EXPECT_EQ(bench.model->specialShooting().isFocusShiftShootingON_OFFValue, 0);
    EXPECT_FALSE(d.closeButton().isHidden());
    EXPECT_EQ(d.startShootingButton().title(), "IDS_FOCUSSHFITSHOOTINGVC_STARTSHOOTING");
    d.closeButton().sendAction();
    EXPECT_FALSE(w->isVisible());
}

// The pane starts the series off the main thread: a refresh before it has
// keeps the switch it is about to read; once the pane says it could not
// start, the switch goes back.
// The application knows the dialog is on screen from its appearance to its
// disappearance; the start button has the special-shooting hover look and a
// three-point frame at both sizes.
TEST_F(FocusShiftView, TheDialogMarksItsShowingAndTheButtonHasItsLook)
{
    for (const bool big : {false, true}) {
        showing.clear();
        auto w = open(big);
        EXPECT_TRUE(showing.empty());
        w->show();
        turn();
        EXPECT_EQ(showing, std::vector<bool> {true});
        auto& start = vc(*w).startShootingButton();
        EXPECT_TRUE(start.behaviour().ishoverSpecicalShootingButton);
        EXPECT_DOUBLE_EQ(start.borderWidth(), 3);
        EXPECT_DOUBLE_EQ(start.cornerRadius(), 3);
        start.behaviour().mouseEntered();
        EXPECT_EQ(start.background(), Palette::Primary_100_hoverBG());
        start.behaviour().mouseExited();
        EXPECT_EQ(start.background(), Palette::Primary_100_specicalShoot_NormalBG());
        w->hide();
        EXPECT_EQ(showing, (std::vector<bool> {true, false}));
    }
}

TEST_F(FocusShiftView, TheSwitchWaitsForThePanesStart)
{
    auto w = open();
    w->show();
    turn();
    auto& d = vc(*w);
    d.startShootingButton().sendAction();
    d.updateUI();
    turn();
    EXPECT_EQ(bench.model->specialShooting().isFocusShiftShootingON_OFFValue, 1);
    platform::NotificationCenter::defaultCenter().post("timerShootingNotif");
    turn();
    EXPECT_EQ(bench.model->specialShooting().isFocusShiftShootingON_OFFValue, 0);
    EXPECT_EQ(d.startShootingButton().title(), "IDS_FOCUSSHFITSHOOTINGVC_STARTSHOOTING");
}

TEST_F(FocusShiftView, ThePlanIsReadOffTheMainThreadWhileIdle)
{
    auto w = makeSettingDialog<FocusShiftShootingVC>(std::string("FocusShiftShootingVC"),
        [this] {
            DialogContext c = bench.context;
            c.camera = std::make_shared<settingpanetest::DialogCameraDouble>(settingpanetest::fakeCamera(bench.context));
            settingpanetest::fakeCamera(c).settable = [](std::int64_t) { return true; };
            return c;
        }(),
        host, clock);
    w->show();
    turn();
    ASSERT_TRUE(w->pollsShots());
    clock.advanceTo(900ms);
    for (int i = 0; i < 200 && w->numberOfShotsLabel().text().find(":12") == std::string::npos; ++i)
        platform::RunLoop::main().runOnce(10ms);
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(offMain);
    EXPECT_EQ(bench.model->specialShooting().specialShootingSettingInfo.ulNumShorts, 12u);
    EXPECT_EQ(w->numberOfShotsLabel().text(), "IDS_FOCUSSHFITSHOOTINGVC_NUMBEROFSHOTS :12");

    // While any shooting runs the camera is not asked.
    facts.shootingGoing = true;
    clock.advanceTo(1800ms);
    turn();
    EXPECT_EQ(reads, 1);

    // Movie mode: the refresh closes the dialog and stops the reads.
    facts.shootingGoing = false;
    facts.movieMode = true;
    w->updateUI();
    turn();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->pollsShots());
}

TEST_F(FocusShiftView, Screens)
{
    settingpanetest::fakeCamera(bench.context).texts = settingpanetest::languageFileTexts();
    bench.model->edit().specialShooting().specialShootingSettingInfo.ulNumShorts = 15;
    for (bool big : {false, true}) {
        auto w = open(big);
        w->show();
        turn();
        w->adjustSize();
        EXPECT_TRUE(screens::save(*w, vc(*w).nibName()));
    }
}

} // namespace
