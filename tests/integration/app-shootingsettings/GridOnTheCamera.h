#pragma once

// The shooting-settings grid over the camera the fixture serves, connected
// through the real module and writing on the camera's one road as the
// application has it (the menu's).
#include "AppEndToEndFixture.h"
#include "../../app/shared/FakeAppDelegate.h"
#include "../../app/panes/settingpane/WriteRoadHostDouble.h"

#include "../../app/panes/common/DetachedWindowHostDouble.h"
#include "../../app/panes/shootingsettings/GridHostDouble.h"
#include "../../app/shared/BulbHandOverDouble.h"
#include "../../app/shared/SyncHostDouble.h"
#include "../../app/utilities/AppServicesDouble.h"
#include "app/bridge/HalvoUIManager.h"
#include "app/camera/CameraRoad.h"
#include "app/panes/shootingsettings/view/ShootingSettingsPane.h"
#include "app/utilities/SyncHooks.h"
#include "app/utilities/UndoRedoStacks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace appe2e {

class GridOnTheCamera : public AppEndToEndFixture {
protected:
    // Connects the camera served now, reads its settings and stacks the grid
    // over it, with the hand-over to the shutter pane the program gives it.
    void openGrid()
    {
        using namespace solvane;
        delegate.view150 = false;
        std::string why;
        camera = connect(why);
        ASSERT_TRUE(camera) << why;
        halvo = std::make_unique<bridge::HalvoUIManager>(*controller, app, syncSteps, syncHost);
        ASSERT_TRUE(syncApplied([this](auto done) { halvo->getEnumCapabilityForCurrentDevice(camera, done); })) << log();
        app.connectedDeviceDetails = camera;
        road = std::make_unique<solvane::camera::CameraRoad>(&*controller, &undoLists,
            settingpanetest::roadHost([this] { return app.connectedDeviceDetails; }), "camera");
        host = std::make_unique<QWidget>();
        gridHost.facade = [this] { return controller.get(); };
        gridHost.road = [this](solvane::camera::SettingWrite w) { road->submit(std::move(w)); };
        pane = std::make_unique<shootingsettings::ShootingSettingsPane>(
            app, gridHost, gridHost, false, host.get(), panes::DetachedWindowContext {.host = detachedHost}, bulb);
        pane->controller().viewDidLoad();
    }
    void TearDown() override
    {
        pane.reset();
        host.reset();
        road.reset(); // its queue ends after its last write, before the module goes
        app.connectedDeviceDetails.reset();
        EXPECT_TRUE(closeCamera());
        AppEndToEndFixture::TearDown();
    }
    solvane::shootingsettings::SettingCellButton* cell(solvane::shootingsettings::CellId id) const
    {
        auto& v = pane->view();
        for (int s = 0; s < v.sections(); ++s)
            for (int i = 0; i < v.items(s); ++i)
                if (v.button(s, i)->look().cell == id)
                    return v.button(s, i);
        return nullptr;
    }

    FakeAppDelegate delegate;
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    std::shared_ptr<solvane::bridge::DeviceDetails> camera;
    solvane::utilities::SyncHooks syncSteps {app};
    SyncHostDouble syncHost;
    std::unique_ptr<solvane::bridge::HalvoUIManager> halvo;
    solvane::camera::UndoListsOf<solvane::utilities::UndoRedoStacks> undoLists {app.undoRedo};
    std::unique_ptr<solvane::camera::CameraRoad> road;
    std::unique_ptr<QWidget> host;
    // The facade and road above; the application's answers for the rest.
    GridHostDouble gridHost;
    BulbHandOverDouble bulb;
    DetachedWindowHostDouble detachedHost;
    std::unique_ptr<solvane::shootingsettings::ShootingSettingsPane> pane;
};

} // namespace appe2e
