/*
 * Connects a simulated camera and wires the objects a setting dialog needs around one application
 * state. A dialog built with the context writes through the link to the road, the road records
 * into the state's undo stacks, and UndoRedo finds the same road through its host. Posts of the
 * update notification are counted, so a test zeroes the counter, acts, and then waits before it
 * reads results. Teardown takes the pieces apart before the base fixture's own teardown.
 */
#pragma once

// A connected simulated camera with the application's road, undo and
// context for setting dialogs: the camera's road, its Undo, and
// a count of "UpdateUINotif" posts.
#include "AppEndToEndFixture.h"
#include "../../app/panes/settingpane/WriteRoadHostDouble.h"

#include "../../app/menu/MenuDoubles.h"
#include "app/camera/CameraRoad.h"
#include "app/menu/UndoRedo.h"
#include "app/panes/settingpane/DialogContext.h"

#include "app/shared/Constants.h"
#include "app/utilities/UndoRedoStacks.h"

#include "../../app/shared/CameraLinkDouble.h"
#include "../../app/shared/FakeAppDelegate.h"

#include "platform/notify/NotificationCenter.h"
#include "../../app/utilities/AppServicesDouble.h"

#include <gtest/gtest.h>

namespace appe2e {

using namespace solvane;
using namespace solvane::settingpane;
using namespace solvane::camera;

class DialogRoadFixture : public AppEndToEndFixture {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        std::string why;
        // A failed connection ends SetUp here; GoogleTest then skips the test body but still runs
        // TearDown.
        camera = connect(why);
        ASSERT_TRUE(camera) << why;
        app.connectedDeviceDetails = camera;
        appServices.capabilityOf = [this](std::int32_t n) { return controller->mapCapValue(n); };
        appServices.capabilities
            = [this](std::int32_t cap, std::uint32_t bit) { return controller->CheckCapability(cap, bit); };
        road = std::make_unique<solvane::camera::CameraRoad>(&*controller, &undoLists,
            settingpanetest::roadHost(
                [this] { return app.connectedDeviceDetails; }, [this](std::int32_t e) { usage.push_back(e); }),
            "camera");
        // Looks the road up at each call, so the host keeps no pointer of its own.
        undoHost.roadOf = [this] { return road.get(); };
        undoRedo = std::make_unique<menu::UndoRedo>(app, undoHost, undoHost.link);
        link.road = road.get();
        context = dialogContextOf(app, [this] { return controller->isMovieMode.load(); }, link);
        // The observer captures the fixture and must be removed before the fixture goes away.
        updates = platform::NotificationCenter::defaultCenter().addObserver(
            std::string(Constants::updateUINotif), nullptr, [this](const platform::Notification&) { ++posted; });
    }
    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(updates);
        undoRedo.reset();
        road.reset();
        AppEndToEndFixture::TearDown();
    }
    // Counts from the last time a test zeroed the counter; false means that fewer than n posts
    // came within 20 seconds.
    bool waitForPosts(int n) { return pumpUntil([&] { return posted >= n; }, 20s); }

    FakeAppDelegate appDelegateDouble;
    std::shared_ptr<bridge::DeviceDetails> camera;
    AppServicesDouble appServices;
    // Declaration order matters: the state is built over the services, the stacks refer into the
    // state, and the undo lists refer to the stacks.
    utilities::AppState app {appServices};
    utilities::UndoRedoStacks& stacks = app.undoRedo;
    UndoListsOf<utilities::UndoRedoStacks> undoLists {stacks};
    UndoHostDouble undoHost;
    std::unique_ptr<solvane::camera::CameraRoad> road;
    std::unique_ptr<menu::UndoRedo> undoRedo;
    CameraLinkDouble link;
    DialogContext context = dialogContextOf(app, {}, link); // the camera's, once SetUp has connected it
    std::vector<std::int32_t> usage;
    int posted = 0;
    platform::NotificationCenter::ObserverId updates {};
};


} // namespace appe2e
