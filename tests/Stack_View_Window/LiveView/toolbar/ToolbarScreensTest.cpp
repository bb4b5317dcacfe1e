// The live-view window at three widths down to the bar's narrowest: the first toggles fold into the
// overflow menu as the window narrows, and the menu lists them, its items
// sending only what the bar's toggles would. Drawn into build/screens/.
#include "LiveViewScreen.h"
#include "LiveViewWindowController.h"
#include "NSButton_Hover.h"
#include "QM5String.h"
#include "toolbar/LiveViewToolbarLayout.h"

#include "platform/runloop/RunLoop.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::liveview;

namespace {

class ToolbarScreens : public QtAppSuite {
protected:
    void SetUp() override { QM5LoadStrings("EN", "SolvaneLang.nlf"); }
};

int foldedCount(const LiveViewControls& c)
{
    int n = 0;
    for (auto* t : c.toggles())
        n += t->isHidden();
    return n;
}

TEST_F(ToolbarScreens, TogglesFoldByWidthAtBothSizes)
{
    auto camera = std::make_shared<bridge::DeviceDetails>();
    camera->iSLiveViewStatusON = true;
    for (bool big : {false, true}) {
        const double s = big ? 1.5 : 1.0;
        LiveViewWindowController window(big);
        LiveViewScreen screen(window, [] { return nullptr; }, [&] { return camera; });
        window.show();
        int last = -1;
        for (int width : {1400, 1000, 950}) {
            SCOPED_TRACE(width);
            window.resize(int(width * s), int(700 * s));
            for (int i = 0; i < 5; ++i)
                platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
            // A refresh ends with a fit to the width; a resize posts it as well.
            screen.updateUI();
            for (int i = 0; i < 5; ++i)
                platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
            screen.handle(ScreenHandler::dragLiveView, {});
            const int folded = foldedCount(window.controls());
            // Narrower never folds fewer, and the widest window folds none.
            EXPECT_GE(folded, last);
            if (width == 1400) {
                EXPECT_EQ(folded, 0);
            }
            if (width == 950) {
                EXPECT_GT(folded, 0);
            }
            EXPECT_EQ(window.controls().forwordArrowMenuButton->isHidden(), folded == 0);
            // The overflow menu lists exactly the folded toggles.
            EXPECT_EQ(int(screen.doubleArrowMenuTitles().size()), folded);
            last = folded;
            // The release button stands in the lower bar, with its image.
            auto* shoot = window.findChild<NSButton_Hover*>("shootButton");
            ASSERT_NE(shoot, nullptr);
            EXPECT_FALSE(shoot->isHidden());
            EXPECT_EQ(shoot->imageName(), "Icon_Single_Shoot");
            EXPECT_TRUE(screens::save(window,
                "liveview-toolbar-" + std::to_string(width) + (big ? "-150" : "-100")));
        }
        // The tool tips reach the controls by their outlet names, with their combinations.
        screen.hooks.setTootTipForControls();
        EXPECT_EQ(window.controls().zoomToNormalButton->toolTip().toStdString(), "Fit to the window\nCtrl + 0");
        EXPECT_EQ(window.controls().GridRowButton->toolTip().toStdString(), "Show the grid");
        // The camera's live view stops: the toggles go off, and their items send nothing;
        // the look leaves the switch on, so they come back with the camera's live view.
        for (bool live : {false, true}) {
            camera->iSLiveViewStatusON = live;
            screen.updateUI();
            for (int i = 0; i < 10; ++i)
                platform::RunLoop::main().runOnce(std::chrono::milliseconds(20));
            EXPECT_EQ(window.controls().lvInfoButton->isEnabled(), live);
            for (QAction* item : screen.doubleArrowMenu().findChildren<QAction*>()) {
                if (item->objectName().endsWith("MenuItem")) {
                    EXPECT_EQ(item->isEnabled(), live) << item->objectName().toStdString();
                }
            }
        }
        window.hide();
    }
}

} // namespace
