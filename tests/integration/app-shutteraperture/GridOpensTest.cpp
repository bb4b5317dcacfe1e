// The shooting-settings grid opens the shutter-speed and aperture dialogs
// from their cells, through the real module against the simulated camera,
// and a second click closes them.
#include "AppEndToEndFixture.h"

#include "AppControllerCamera.h"
#include "ApertureVC.h"
#include "CameraRoad.h"
#include "HalvoUIManager.h"
#include "ShootingSettingsPane.h"
#include "ShutterSpeedVC.h"
#include "UndoRedoStacks.h"

#include "../../app/shared/FakeAppDelegate.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace appe2e;
using shootingsettings::CellId;

namespace {

class GridOpens : public AppEndToEndFixture {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        delegate.view150 = false;
        std::string why;
        camera = connect(why);
        ASSERT_TRUE(camera) << why;
        halvo = std::make_unique<shell::HalvoUIManager>(*controller, app);
        halvo->getEnumCapabilityForCurrentDevice(camera);
        app.connectedDeviceDetails = camera;
        menuCamera = std::make_unique<menu::AppControllerCamera>(*controller);
        road = std::make_unique<menu::CameraRoad>(*menuCamera,
            settingpane::WriteRoadHost {.undo = &undoLists, .model = [this] { return app.connectedDeviceDetails; }},
            "camera");
        host = std::make_unique<QWidget>();
        pane = std::make_unique<shootingsettings::ShootingSettingsPane>(
            app, [this] { return controller.get(); },
            [this](settingpane::SettingWrite w) { road->submit(std::move(w)); }, false, host.get(),
            panes::DetachedWindowContext {});
        pane->controller().viewDidLoad();
    }
    void TearDown() override
    {
        pane.reset();
        host.reset();
        road.reset();
        app.connectedDeviceDetails.reset();
        EXPECT_TRUE(closeCamera());
        AppEndToEndFixture::TearDown();
    }
    shootingsettings::SettingCellButton* cell(CellId id) const
    {
        auto& v = pane->view();
        for (int s = 0; s < v.sections(); ++s)
            for (int i = 0; i < v.items(s); ++i)
                if (v.button(s, i)->look().cell == id)
                    return v.button(s, i);
        return nullptr;
    }

    FakeAppDelegate delegate;
    utilities::AppState app;
    std::shared_ptr<bridge::DeviceDetails> camera;
    std::unique_ptr<shell::HalvoUIManager> halvo;
    settingpane::UndoListsOf<utilities::UndoRedoStacks> undoLists {app.undoRedo};
    std::unique_ptr<menu::AppControllerCamera> menuCamera;
    std::unique_ptr<menu::CameraRoad> road;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<shootingsettings::ShootingSettingsPane> pane;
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
        pane->controller().sectionAction(button->look().section, button->look().item);
        ASSERT_TRUE(pane->controller().detachedWindowControllerLoaded());
        auto* shown = dynamic_cast<settingpane::SettingDialogVC*>(pane->controller().detachedWindowController().content());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->frame().className, c.className);
        pane->controller().sectionAction(button->look().section, button->look().item);
        EXPECT_FALSE(pane->controller().detachedWindowController().hasContent());
    }
}
