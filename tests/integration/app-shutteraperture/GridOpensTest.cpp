// The shooting-settings grid opens the shutter-speed and aperture dialogs
// from their cells, through the real module against the simulated camera,
// and a second click closes them.
#include "../app-shootingsettings/GridOnTheCamera.h"

#include "app/bridge/HalvoUIManager.h"
#include "app/camera/CameraRoad.h"
#include "app/panes/shootingsettings/view/ShootingSettingsPane.h"
#include "app/panes/shutteraperture/view/ApertureVC.h"
#include "app/panes/shutteraperture/view/ShutterSpeedVC.h"
#include "app/utilities/UndoRedoStacks.h"

#include "../../app/shared/FakeAppDelegate.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace appe2e;
using shootingsettings::CellId;

namespace {

// Each test starts with the grid open on the simulated camera and reaches it through pane.
class GridOpens : public GridOnTheCamera {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        // A fatal failure inside openGrid only returns from openGrid. The macro makes SetUp return
        // as well, and the test body is then not run on a pane that is missing.
        ASSERT_NO_FATAL_FAILURE(openGrid());
    }
};

} // namespace

TEST_F(GridOpens, TheShutterSpeedAndApertureCellsOpenTheirDialogs)
{
    struct Case {
        CellId cell;
        const char* className;
    } const cases[] = {{CellId::ShutterSpeed, "ShutterSpeedVC"}, {CellId::Aperture, "ApertureVC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        auto* button = cell(c.cell);
        ASSERT_TRUE(button);
        // The section and item come from the button's own look, so the action is the one the cell
        // itself stands for.
        pane->controller().sectionAction(button->look().section, button->look().item);
        ASSERT_TRUE(pane->controller().detachedWindowControllerLoaded());
        auto* shown = dynamic_cast<settingpane::SettingDialogVC*>(pane->controller().detachedWindowController().content());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->frame().className, c.className);
        // The same action a second time acts as a toggle: the window controller stays loaded and
        // only its content goes.
        pane->controller().sectionAction(button->look().section, button->look().item);
        EXPECT_FALSE(pane->controller().detachedWindowController().hasContent());
    }
}
