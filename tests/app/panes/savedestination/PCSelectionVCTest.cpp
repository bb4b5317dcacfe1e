// The save-destination dialog over a plain road to a logging camera: its
// buttons, a choice that stores what the camera reads back and closes, the
// undo repaint; drawn at 100 % and 150 %.
#include "app/panes/savedestination/view/PCSelectionVC.h"
#include "SaveDestinationLinksDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"

#include "app/shared/Constants.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"
#include "../../shared/FakeAppDelegate.h"
#include "../settingpane/DialogTestBench.h"
#include "../settingpane/LanguageTexts.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace solvane::settingpane;

namespace {

class PCSelectionViews : public QtAppSuite, public settingpanetest::DialogTestBench {
protected:
    // Full support matters on the movie side, where its absence also disables the button for
    // computer and card.
    PCSelectionViews()
    {
        model->edit().isDeviceFullSupported = true;
    }
    // Sets the model and the camera together. The dialog paints from the model, while a choice is
    // followed by a read from the camera, so a value set on one side alone would make the
    // read-back change the model by itself.
    void setValue(std::int32_t v)
    {
        model->edit().image().saveMediaCurrentIndex = v;
        camera.values[6] = v;
    }

    FakeAppDelegate appDelegateDouble;
    std::shared_ptr<SaveDestinationLinksDouble> links = std::make_shared<SaveDestinationLinksDouble>();
    // Refers into the object held by links, so it must be declared after it: members are
    // initialised in declaration order. Giving links another object would leave this reference on
    // the old one.
    const std::vector<std::int32_t>& stored = links->values;
};

TEST_F(PCSelectionViews, AChoiceWritesStoresTheReadBackAndCloses)
{
    setValue(1);
    QWidget window;
    // Created with new because the window is its parent and deletes its children when it goes out
    // of scope.
    auto* d = new PCSelectionVC("PCSelectionVC", context, links, &window);
    d->load();
    window.show();
    EXPECT_TRUE(d->deviceButton(SaveButton::pc).isOn());
    EXPECT_EQ(d->deviceButton(SaveButton::pc).imageName(), "buttonbtn_bgsetting_btn-current");
    EXPECT_FALSE(d->deviceButton(SaveButton::card).isOn());
    EXPECT_EQ(d->titleLabel().text(), "IDS_PCSELECTIONVC_TITLE");

    d->deviceButton(SaveButton::card).sendAction();
    // Waits for two camera calls, the write and the read that follows it. The checks below would
    // come too early without this.
    settleAfter(2);
    EXPECT_EQ(camera.log().front(), "uint 6=0");
    EXPECT_EQ(camera.log().at(1), "getUInt 6");
    EXPECT_EQ(model->image().saveMediaCurrentIndex, 0);
    EXPECT_EQ(stored, (std::vector<std::int32_t> {0}));
    // The undo entry holds 1, the value before the choice, not the 0 that was written.
    EXPECT_EQ(takeUndoValue(), 1);
    EXPECT_FALSE(window.isVisible());
}

// The pop-up action closes the dialog's window as the close button does,
// and writes nothing.
TEST_F(PCSelectionViews, ThePopUpActionClosesTheWindowAndWritesNothing)
{
    setValue(1);
    QWidget window;
    auto* d = new PCSelectionVC("PCSelectionVC", context, links, &window);
    d->load();
    window.show();
    d->popUpAction();
    // Runs the main loop a few turns, so that a write queued there by mistake would get its chance
    // to show in the log.
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(std::chrono::milliseconds(2));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(camera.log().empty());
}

// While open the dialog shows the state it was loaded with: another
// setting's refresh repaints nothing. A choice's last step tells the others
// first, while the dialog still shows, then repaints and closes.
TEST_F(PCSelectionViews, NoRefreshWhileOpenAndAChoiceTellsTheOthersBeforeItCloses)
{
    setValue(1);
    QWidget window;
    auto* d = new PCSelectionVC("PCSelectionVC", context, links, &window);
    d->load();
    window.show();
    auto& center = platform::NotificationCenter::defaultCenter();
    // Changes the model alone, from 1 to 2. A repaint on the posted refresh would move the mark
    // from the computer button to the one for computer and card.
    model->edit().image().saveMediaCurrentIndex = 2;
    center.post(std::string(Constants::updateUINotif));
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(2ms);
    EXPECT_TRUE(d->deviceButton(SaveButton::pc).isOn());
    EXPECT_FALSE(d->deviceButton(SaveButton::pcCard).isOn());

    struct Seen {
        bool windowShown;
        bool cardMarked;
    };
    std::vector<Seen> seen;
    // The observer takes its snapshot at the moment of the post. Looking after settling would show
    // just the end state, with the window closed, and say nothing about the order.
    const auto id = center.addObserver(std::string(Constants::updateUINotif), nullptr,
        [&](const platform::Notification&) { seen.push_back({window.isVisible(), d->deviceButton(SaveButton::card).isOn()}); });
    d->deviceButton(SaveButton::card).sendAction();
    settleAfter(2);
    // Removed before the assertion that can leave the test early, since the callback refers to
    // local variables.
    center.removeObserver(id);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].windowShown);
    EXPECT_FALSE(seen[0].cardMarked);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PCSelectionViews, ARefusedChoiceStillCountsClosesAndStoresWhatTheCameraHolds)
{
    setValue(2);
    // The camera now turns the write of 1 down and keeps 2. The value is read back all the same,
    // so 2 is what reaches the model and the links.
    camera.accept = false;
    std::vector<std::int32_t> usage;
    countUsageInto(usage);
    QWidget window;
    auto* d = new PCSelectionVC("PCSelectionVC", context, links, &window);
    d->load();
    window.show();
    d->deviceButton(SaveButton::pc).sendAction();
    settleAfter(2);
    EXPECT_EQ(model->image().saveMediaCurrentIndex, 2);
    EXPECT_EQ(stored, (std::vector<std::int32_t> {2}));
    EXPECT_EQ(usage, (std::vector<std::int32_t> {kSaveDestinationUsageEvent}));
    // The undo entry stays although the write was refused, and it holds the 2 from before the
    // choice.
    EXPECT_EQ(takeUndoValue(), 2);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PCSelectionViews, MovieSideDisablesTheComputerAndUndoOnlyRepaints)
{
    setValue(1);
    movie = true;
    // Movie mode without full support disables both buttons that involve the computer and leaves
    // the card. The current value is still 1, so the computer button keeps its mark while showing
    // the disabled face.
    model->edit().isDeviceFullSupported = false;
    PCSelectionVC d("PCSelectionVC", context, links);
    d.load();
    d.show();
    EXPECT_FALSE(d.deviceButton(SaveButton::pc).isEnabled());
    EXPECT_TRUE(d.deviceButton(SaveButton::pc).isOn());
    EXPECT_EQ(d.deviceButton(SaveButton::pc).imageName(), "buttonbtn_bgsetting_btn-disabled");
    EXPECT_FALSE(d.deviceButton(SaveButton::pcCard).isEnabled());
    EXPECT_TRUE(d.deviceButton(SaveButton::card).isEnabled());

    // The menu has written 0 back and re-read it; the dialog repaints and posts nothing.
    int posted = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto id = center.addObserver(
        std::string(Constants::updateUINotif), nullptr, [&](const platform::Notification&) { ++posted; });
    // Stands in for the finished undo: model and camera both hold 0 before the notification goes
    // out. The dialog has just to move the mark to the card, without a camera call.
    setValue(0);
    center.post(std::string(Constants::undoPCNotif));
    for (int i = 0; i < 5; ++i)
        platform::RunLoop::main().runOnce(2ms);
    center.removeObserver(id);
    EXPECT_TRUE(d.deviceButton(SaveButton::card).isOn());
    EXPECT_FALSE(d.deviceButton(SaveButton::pc).isOn());
    EXPECT_EQ(posted, 0);
    EXPECT_TRUE(camera.log().empty());
}

TEST_F(PCSelectionViews, TitlesAtBothSizes)
{
    settingpanetest::fakeCamera(context).texts = settingpanetest::languageFileTexts();
    setValue(2);
    for (bool big : {false, true}) {
        // The buttons add their 5 points by the application's display size.
        appDelegateDouble.view150 = big;
        // The layout is chosen by the same flag as the application's display size set above. Both
        // must agree, and the size must be set before the dialog is built and measured.
        auto d = makeSaveDestinationDialog(layoutName(saveDestinationDialog(), big), context, links);
        d->show();
        d->adjustSize();
        // The cast is unchecked and relies on the factory having built a PCSelectionVC.
        auto& pc = static_cast<PCSelectionVC&>(*d);
        EXPECT_EQ(pc.deviceButton(SaveButton::pcCard).titleFontSize(), big ? 20 : 16);
        EXPECT_TRUE(pc.deviceButton(SaveButton::pcCard).isOn());
        EXPECT_TRUE(screens::save(*d, d->nibName()));
    }
}

} // namespace
