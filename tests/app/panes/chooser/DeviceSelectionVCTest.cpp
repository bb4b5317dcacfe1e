// The chooser's view offscreen: its buttons from the device list of the fake
// module, the title's width rule, and following the list while shown.
#include "app/panes/chooser/DeviceSelectionVC.h"
#include "../../shared/CameraLinkDouble.h"
#include "app/model/DeviceDetails.h"

#include "app/controls/NSButton_Hover.h"
#include "app/shared/Constants.h"
#include "app/shared/Palette.h"

#include "platform/notify/NotificationCenter.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../shared/FakeAppDelegate.h"
#include "FakeCameraWorld.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::chooser;

namespace {

// Fixture on the fake module. Tests set the cameras, the connected one and the title first and
// build the chooser afterwards, since its constructor already fills the buttons and sizes the
// title.
class ChooserView : public QtAppSuite {
protected:
    void SetUp() override
    {
        // The lambda reads `title` at each lookup, so a test can change it between two choosers.
        // Any other key gives "?".
        host.texts = [this](std::string_view key) { return key == "IDS_DEVICESELECTION_TITLE" ? title : "?"; };
    }
    void listCameras(int n) { world.listCameras(n); }
    // Puts a fresh model holding just this identifier into the state; the module is not asked to
    // connect, so an identifier that is not listed works too.
    void connect(std::int32_t id)
    {
        app.connectedDeviceDetails = std::make_shared<bridge::DeviceDetails>();
        app.connectedDeviceDetails->ID = id;
    }
    // Titles of the buttons not hidden, in button order. isHidden() reports a button's own hidden
    // flag, so this also works on a chooser that was never shown, where isVisible() would be false
    // throughout.
    static std::vector<std::string> shownTitles(DeviceSelectionVC& vc)
    {
        std::vector<std::string> out;
        for (int n = 1; n <= kDeviceButtons; ++n)
            if (!vc.deviceButton(n).isHidden())
                out.push_back(vc.deviceButton(n).title());
        return out;
    }

    FakeAppDelegate appDelegateDouble;
    // Must stay above `app` and `host`, which are references to its members.
    FakeCameraWorld world;
    solvane::utilities::AppState& app = world.app;
    ChooserHostDouble& host = world.host;
    std::string title = "Cameras";
};

TEST_F(ChooserView, ButtonsFollowTheListAndMarkTheConnectedCamera)
{
    struct Case {
        int cameras;
        std::int32_t connected; // 0: none
        std::vector<std::string> titles;
        int onButton; // 0: none
    };
    // Identifiers start at 7, so three cameras are 7, 8 and 9, and connected camera 8 belongs to
    // button 2. Seven cameras still give five titles: those beyond the last button are left out.
    const Case cases[] = {
        {0, 0, {}, 0},
        {3, 8, {"Fake Camera", "Fake Camera (1)", "Fake Camera (2)"}, 2},
        // A connected camera that is not listed marks nothing.
        {2, 42, {"Fake Camera", "Fake Camera (1)"}, 0},
        {7, 0, {"Fake Camera", "Fake Camera (1)", "Fake Camera (2)", "Fake Camera (3)", "Fake Camera (4)"}, 0},
    };
    appDelegateDouble.view150 = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameras);
        listCameras(c.cameras);
        // The state outlives a single case. Without the reset the last case, meant to have no
        // connected camera, would still run with 42 from the case before it.
        app.connectedDeviceDetails.reset();
        if (c.connected)
            connect(c.connected);
        // Declared before the chooser that receives it, so it is destroyed after it.
        BridgeLinkDouble vcLink([&] { return host.appControler(); });
        DeviceSelectionVC vc(kDeviceSelectionLayout, host, vcLink);
        EXPECT_EQ(shownTitles(vc), c.titles);
        EXPECT_FALSE(vc.titleLabel().isHidden());
        EXPECT_FALSE(vc.closeButton().isHidden());
        // The close button hovers in the system grey (half white, opaque).
        EXPECT_EQ(vc.closeButton().behaviour().hoverBackgroundColor, platform::ui::Color::components(0.5, 0.5, 0.5));
        EXPECT_EQ(vc.titleLabel().text(), "Cameras");
        for (int n = 1; n <= kDeviceButtons; ++n) {
            NSButton_Hover& b = vc.deviceButton(n);
            // Buttons count from 1 but tags from 0, so button 1 carries tag 0. This is checked for
            // hidden buttons too; the looks below are checked for the shown ones only.
            EXPECT_EQ(b.tag(), n - 1);
            if (b.isHidden())
                continue;
            const bool on = n == c.onButton;
            EXPECT_EQ(b.isOn(), on) << n;
            EXPECT_EQ(b.imageName(), on ? "buttonbtn_bgsetting_btn-current" : "buttonbtn_bgsetting_btn-normal");
            EXPECT_EQ(b.titleColor(), on ? Palette::Colorsblack_19() : Palette::buttonTextNormalColor());
            EXPECT_EQ(b.titleFontSize(), 16);
            EXPECT_TRUE(b.behaviour().ishoverImageChange);
            EXPECT_TRUE(b.behaviour().isDeafultbuttonPressRequired);
        }
    }
}

TEST_F(ChooserView, RefillsWhileShownAndStopsFollowingOnceHidden)
{
    appDelegateDouble.view150 = true;
    listCameras(3);
    connect(9); // the third camera
    BridgeLinkDouble vcLink([&] { return host.appControler(); });
    DeviceSelectionVC vc(kDeviceSelectionLayout150, host, vcLink);
    EXPECT_EQ(vc.deviceButton(3).titleFontSize(), 21); // 16 + 5 at 150 %
    // The chooser has to be shown for the notifications below to refill it.
    vc.show();
    EXPECT_EQ(vc.size(), vc.box().size());
    // Kept to prove that the chooser shrinks once a button is hidden.
    const int tallest = vc.height();
    ASSERT_TRUE(vc.deviceButton(3).isOn());

    // The third camera is unplugged and the second one becomes the connected one.
    listCameras(2);
    // Camera 8 is the second one listed. The list and the connected camera both change before the
    // post, so a single refill has to pick up both.
    connect(8);
    // The checks follow directly, with no event loop run in between: the refill has to happen
    // within post().
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateDeviceListUINotif));
    EXPECT_EQ(shownTitles(vc), (std::vector<std::string> {"Fake Camera", "Fake Camera (1)"}));
    EXPECT_FALSE(vc.deviceButton(1).isOn());
    EXPECT_TRUE(vc.deviceButton(2).isOn());
    EXPECT_EQ(vc.deviceButton(2).imageName(), "buttonbtn_bgsetting_btn-current");
    EXPECT_LT(vc.height(), tallest);
    EXPECT_EQ(vc.size(), vc.box().size());

    // A button that was on goes off when its camera is no longer the connected one.
    app.connectedDeviceDetails.reset();
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateDeviceListUINotif));
    EXPECT_FALSE(vc.deviceButton(2).isOn());
    EXPECT_EQ(vc.deviceButton(2).imageName(), "buttonbtn_bgsetting_btn-normal");
    EXPECT_EQ(vc.deviceButton(2).titleColor(), Palette::buttonTextNormalColor());

    vc.hide();
    listCameras(1);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateDeviceListUINotif));
    // One camera is listed now, but the two titles of the last refill remain.
    EXPECT_EQ(shownTitles(vc).size(), 2u);
}

TEST_F(ChooserView, WithoutACameraFacadeTheButtonsStayAsLaidOut)
{
    // Set before the chooser is built, as its constructor fills the buttons. An empty list from a
    // facade hides every button; having no facade leaves them all showing, without titles.
    host.noFacade = true;
    BridgeLinkDouble vcLink([&] { return host.appControler(); });
    DeviceSelectionVC vc(kDeviceSelectionLayout, host, vcLink);
    for (int n = 1; n <= kDeviceButtons; ++n) {
        EXPECT_FALSE(vc.deviceButton(n).isHidden());
        EXPECT_EQ(vc.deviceButton(n).title(), "");
    }
    // A press without a camera facade only turns the button off.
    vc.deviceButton(1).setOn(true);
    // The action is called directly, so the line above sets the on state by hand for it to clear.
    vc.deviceSelectionButoon(vc.deviceButton(1));
    EXPECT_FALSE(vc.deviceButton(1).isOn());
    EXPECT_FALSE(vc.isDeviceSelected());
}

TEST(ChooserTitle, AWideTitleWidensItsFrameAndTheButtonStack)
{
    struct Case {
        double natural, frame;
        std::optional<double> title, stack;
    };
    // 180 does not fit 150, so the title gets 180 and the stack 180 + 100 = 280. An exact fit of
    // 150 changes nothing, and 225.5 against 225 widens with its fraction kept.
    for (const Case& c : {Case {180, 150, 180, 280}, Case {150, 150, {}, {}}, Case {90, 150, {}, {}},
             Case {225.5, 225, 225.5, 325.5}}) {
        const auto w = widenedForTitle(c.natural, c.frame);
        // Fatal on purpose: the checks below dereference the expected values, which are set only
        // where a widening is expected.
        ASSERT_EQ(w.has_value(), c.title.has_value()) << c.natural;
        if (w) {
            EXPECT_EQ(w->title, *c.title);
            EXPECT_EQ(w->stack, *c.stack);
        }
    }
}

TEST_F(ChooserView, TheTitleFrameGrowsOnlyForATitleThatDoesNotFit)
{
    listCameras(1);
    for (bool big : {false, true}) {
        appDelegateDouble.view150 = big;
        // The laid-out widths are 150 for the title and 250 for the stack, so 225 and 375 at 150
        // %.
        const double scale = big ? 1.5 : 1.0;
        const char* layout = deviceSelectionLayout(big);
        title = "Cams";
        BridgeLinkDouble narrowLink([&] { return host.appControler(); });
        DeviceSelectionVC narrow(layout, host, narrowLink);
        EXPECT_EQ(narrow.titleLabel().width(), int(150 * scale));
        EXPECT_EQ(narrow.stackViewWidthConstraints(), 250 * scale);
        EXPECT_EQ(narrow.buttonStack().width(), int(250 * scale));

        title = "Choose the camera to connect, switch to or let go of";
        BridgeLinkDouble wideLink([&] { return host.appControler(); });
        DeviceSelectionVC wide(layout, host, wideLink);
        // Measured rather than written down, because the width depends on the font. The assertion
        // below makes sure that the title really overflows its frame, at 150 % too.
        const int natural = wide.titleLabel().sizeHint().width();
        ASSERT_GT(natural, int(150 * scale));
        EXPECT_EQ(wide.titleLabel().width(), natural);
        EXPECT_EQ(wide.stackViewWidthConstraints(), natural + 100);
        EXPECT_EQ(wide.buttonStack().width(), natural + 100);
        EXPECT_GE(wide.width(), natural + 100);
    }
}

TEST_F(ChooserView, ClosingClosesTheHoldingWindowOnly)
{
    listCameras(1);
    BridgeLinkDouble looseLink([&] { return host.appControler(); });
    DeviceSelectionVC loose(kDeviceSelectionLayout, host, looseLink);
    // This chooser has no parent, so both ways of closing have to cope without a holding window.
    loose.popUpAction();
    loose.closeWindow(loose.closeButton());
    EXPECT_FALSE(loose.isVisible());

    BridgeLinkDouble vcLink([&] { return host.appControler(); });
    QWidget window;
    // The window owns the chooser as its Qt parent and deletes it, which happens before `vcLink`,
    // declared earlier, goes.
    auto* vc = new DeviceSelectionVC(kDeviceSelectionLayout, host, vcLink, &window);
    window.show();
    ASSERT_TRUE(vc->isVisible());
    vc->closeButton().sendAction();
    EXPECT_FALSE(window.isVisible());
    // Hidden, the chooser no longer follows the list.
    listCameras(3);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateDeviceListUINotif));
    // Three cameras are listed, yet the single title from construction stays.
    EXPECT_EQ(shownTitles(*vc).size(), 1u);

    // Shown again so that popUpAction() is tested as a second way to close the window.
    window.show();
    vc->popUpAction();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
