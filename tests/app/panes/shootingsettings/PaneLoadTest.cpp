// The pane as it loads: without a camera the bridge goes back to photo mode,
// before the grid is first built, and the grid's ground keeps its corner
// radius at both display sizes.
#include "../common/DetachedWindowHostDouble.h"
#include "GridFixture.h"
#include "GridHostDouble.h"
#include "app/panes/shootingsettings/view/ShootingSettingsPaneController.h"
#include "app/panes/shootingsettings/view/ShootingSettingsPaneView.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../shared/CapturedLog.h"
#include "../../utilities/AppServicesDouble.h"

#include <QImage>

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace solvane::shootingsettings;
using namespace solvane::shootingsettings::test;

namespace {

class PaneLoad : public QtAppSuite { };

QImage drawn(ShootingSettingsPaneView& view)
{
    QImage shot(view.size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    view.render(&shot);
    return shot;
}

} // namespace

// A pane over the test's host, with no facade unless the test gives one.
struct LoadedPane {
    struct NoDialogs : GridDialogs {
        void pressDialog(const DialogRow&, bool) override { }
        bool dialogShowing() override { return false; }
        std::string_view dialogShowingClass() override { return {}; }
    };
    void load()
    {
        pane = std::make_unique<ShootingSettingsPaneController>(app, host, host, dialogs, false, view,
            solvane::panes::DetachedWindowContext {.host = detachedHost, .flags = &flags});
        pane->viewDidLoad();
    }
    AppServicesDouble services;
    solvane::utilities::AppState app {services};
    solvane::panes::DetachedWindowFlags flags;
    DetachedWindowHostDouble detachedHost;
    solvane::bridge::AppController facade;
    GridHostDouble host;
    NoDialogs dialogs;
    ShootingSettingsPaneView view {false};
    std::unique_ptr<ShootingSettingsPaneController> pane;
};

TEST_F(PaneLoad, WithoutACameraTheBridgeLeavesMovieModeAsThePaneLoads)
{
    LoadedPane p;
    p.facade.isMovieMode = true;
    p.host.facade = [&p] { return &p.facade; };
    p.load();
    EXPECT_FALSE(p.facade.isMovieMode.load());
    EXPECT_EQ(p.view.sections(), 3);
}

// Without a bridge there is no flicker-reduction value, which counts as one
// in use: the shutter cell shows the error value, not the camera's speed.
TEST_F(PaneLoad, WithoutABridgeTheShutterCellShowsTheFlickerErrorValue)
{
    LoadedPane p;
    p.app.connectedDeviceDetails = std::make_shared<solvane::bridge::DeviceDetails>(Grid().camera);
    p.load();
    EXPECT_FALSE(p.pane->context().flickerValue.has_value());
    ASSERT_NE(p.view.button(0, 1), nullptr);
    EXPECT_EQ(p.view.button(0, 1)->look().title(), "1/0.0");
}

// The corner of the ground is the same few pixels at 100 % and at 150 %.
TEST_F(PaneLoad, TheGroundsCornerRadiusIsTheSameAtBothSizes)
{
    Grid g;
    ShootingSettingsPaneView small(false), big(true);
    small.reload(g.context());
    big.reload(g.context(false, true));
    const QImage a = drawn(small), b = drawn(big);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(a.pixelColor(x, y), b.pixelColor(x, y)) << x << "," << y;
}

// A setting without a capability (-1) is still looked up in the camera's
// list, where it is not found: the facade writes its line and answers false.
TEST_F(PaneLoad, ASettingWithoutACapabilityIsAskedOfTheFacade)
{
    struct Facade : solvane::camera::CapabilityCheck {
        std::int32_t mapCapValue(std::int32_t) const override { return -1; }
        bool CheckCapability(std::int64_t capability, std::uint32_t operation) const override
        {
            asked.emplace_back(capability, operation);
            return false;
        }
        mutable std::vector<std::pair<std::int64_t, std::uint32_t>> asked;
    } facade;
    EXPECT_FALSE(facadeAllows(&facade, 12, 4));
    EXPECT_EQ(facade.asked, (std::vector<std::pair<std::int64_t, std::uint32_t>> {{-1, 4}}));
    EXPECT_FALSE(facadeAllows(nullptr, 12, 4));
}

// A pressed cell writes its tag on standard output before its section action.
TEST_F(PaneLoad, APressedCellWritesItsTagOnStandardOutput)
{
    LoadedPane p;
    p.app.connectedDeviceDetails = std::make_shared<solvane::bridge::DeviceDetails>(Grid().camera);
    p.host.facade = [&p] { return &p.facade; };
    p.host.allowAll = true;
    p.load();
    ASSERT_NE(p.view.button(0, 3), nullptr);
    CapturedLog log;
    p.view.button(0, 3)->click();
    using solvane::applog::Level;
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front(), (std::pair<Level, std::string> {Level::output, "5786 buttonactionNotification ----------------3"}));
    // A choice in section 1 writes its item and its section there too.
    log.lines.clear();
    p.pane->sectionAction(1, 2);
    EXPECT_EQ(log.lines, (CapturedLog::Lines {{Level::output, "2"}, {Level::output, "1"}}));
}
