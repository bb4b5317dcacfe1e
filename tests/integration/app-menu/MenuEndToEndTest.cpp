// Undo and Redo against the simulated camera through the real module: a
// change of each value kind made down the write road as a dialog makes it,
// undone and redone from the menu, read back from the camera.
#include "../../app/menu/MenuDoubles.h"
#include "../../app/panes/settingpane/WriteRoadHostDouble.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/menu/ApplicationMenuController.h"
#include "app/panes/settingpane/ModelReads.h"

#include "AppEndToEndFixture.h"

#include "app/shared/Constants.h"

#include "platform/runloop/RunLoop.h"
#include "../../app/utilities/AppServicesDouble.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace solvane;
using namespace appe2e;
namespace setting = bridge::setting;

namespace {

// Fixture tying the menu's undo and redo to a connected camera. The write road and UndoRedo share
// the stacks in app.undoRedo, so a write submitted to the road can be undone from the menu without
// the test registering it. Both work later on the main loop, so a test calls settle after each
// step before it reads a result.
class MenuEndToEnd : public AppEndToEndFixture {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        std::string why;
        app.connectedDeviceDetails = camera = connect(why);
        ASSERT_TRUE(camera) << why;
        // The save folder's undo writes its path into these settings, so they have to exist before
        // a test runs.
        app.restoreSetting.emplace();
        // The callback adds one to updates for the UI refresh notification and nothing for other
        // names, which makes updates a count of finished steps.
        road = std::make_unique<solvane::camera::CameraRoad>(&*controller, &undoLists,
            settingpanetest::roadHost([this] { return app.connectedDeviceDetails; }, {},
                [this](std::string_view name) { updates += name == Constants::updateUINotif; }),
            "menu camera");
        app.picturesFolder = pictures.string();
        appServices.location = [this] { return controller->transferLocation(); };
        undoHost.roadOf = [this] { return road.get(); };
        undoHost.onTransferLocation = [this](std::optional<std::string> f) { controller->setTransferLocation(f.value_or("")); };
        undoRedo = std::make_unique<menu::UndoRedo>(app, undoHost, undoHost.link);
    }
    // UndoRedo reaches the road through undoHost.roadOf and the road holds a plain pointer to the
    // controller, so each goes before what it uses.
    void TearDown() override
    {
        undoRedo.reset();
        road.reset();
        AppEndToEndFixture::TearDown();
    }
    // Runs the main loop until updates reaches n, for at most 20 seconds. n is the total since the
    // test began, not the number of new refreshes, and a count already past n fails too. The
    // assertion leaves only this helper; the calling test goes on.
    void settle(int n)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (updates < n && std::chrono::steady_clock::now() < deadline)
            platform::RunLoop::main().runOnce(std::chrono::milliseconds(10));
        ASSERT_EQ(updates, n) << log();
    }
    // A dialog's write of a setting the table reads by its kind.
    void dialogWrite(std::int32_t number, std::int64_t value)
    {
        solvane::camera::SettingWrite w;
        const solvane::camera::ModelRead read = settingpane::modelRead(number);
        w.setting = number;
        w.kind = read.kind;
        w.value = value;
        // The row is used without a check, so number must be a setting the undo table has.
        w.undoNotification = menu::findUndoRow(number)->notification;
        w.reads = {read};
        road->submit(std::move(w));
    }

    AppServicesDouble appServices;

    utilities::AppState app {appServices};
    std::shared_ptr<bridge::DeviceDetails> camera;
    // Members are built in the order declared: app has to stand before the lists made from its
    // stacks, and undoHost before the reference to its restoreSaves.
    solvane::camera::UndoListsOf<utilities::UndoRedoStacks> undoLists {app.undoRedo};
    UndoHostDouble undoHost;
    int& restoreSaves = undoHost.restoreSaves;
    std::unique_ptr<solvane::camera::CameraRoad> road;
    std::unique_ptr<menu::UndoRedo> undoRedo;
    int updates = 0;
};

// Enumerations, a flag and an unsigned value: the camera goes back and forth.
TEST_F(MenuEndToEnd, UndoAndRedoOfEachKindReachTheCamera)
{
    struct Case {
        std::int32_t number;
        bridge::IndexField field;
    } cases[] = {
        {setting::MeteringMode, bridge::fields::meteringModeCurrentIndex},
        {setting::WBMode, bridge::fields::wBSettingCurrentIndex},
        {setting::LockExposure, bridge::fields::aE_LValue},
        {setting::LiveViewPhotoShootingMode, bridge::fields::photoShootingMode},
    };
    // Runs on across the cases, three refreshes each: the first case settles at 1, 2 and 3, the
    // second at 4, 5 and 6.
    int posted = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const solvane::camera::ModelRead read = settingpane::modelRead(c.number);
        std::vector<std::string> titles;
        const std::int32_t before = read.kind == solvane::camera::ValueKind::enumIndex
            ? controller->getEnumCapability(c.number, &titles)
            : read.kind == solvane::camera::ValueKind::boolean ? controller->getBoolCapability(c.number)
                                                           : controller->getUnsignedIntCapability(c.number);
        ASSERT_GE(before, 0) << log();
        // The model starts from the value just read from the camera, so before means the same in
        // both.
        c.field(camera->edit()) = before;
        // An enumeration steps to its next title and wraps: index 2 of 3 titles gives (2 + 1) % 3
        // = 0. The other kinds flip between 0 and 1, so before must be one of those.
        const std::int32_t changed = read.kind == solvane::camera::ValueKind::enumIndex
            ? (before + 1) % static_cast<std::int32_t>(titles.size())
            : 1 - before;
        dialogWrite(c.number, changed);
        settle(++posted);
        ASSERT_EQ(c.field(*camera), changed) << log();

        undoRedo->undo();
        settle(++posted);
        EXPECT_EQ(c.field(*camera), before);
        std::vector<std::string> ignored;
        // The camera is asked again because the model's field alone would not show that the undo
        // reached it.
        const std::int32_t now = read.kind == solvane::camera::ValueKind::enumIndex
            ? controller->getEnumCapability(c.number, &ignored)
            : read.kind == solvane::camera::ValueKind::boolean ? controller->getBoolCapability(c.number)
                                                           : controller->getUnsignedIntCapability(c.number);
        EXPECT_EQ(now, before);

        undoRedo->redo();
        settle(++posted);
        EXPECT_EQ(c.field(*camera), changed);
    }
}

// A range: the exposure compensation's step goes back and is read back whole.
TEST_F(MenuEndToEnd, RangeStepIsRestored)
{
    const bridge::HvTROVRange start = controller->getRangeCapability(setting::ExposureComp);
    ASSERT_GT(start.ulSteps, 2) << log();
    camera->edit().exposure().exposureComp = start;
    // Wraps at the end of the range: with 31 steps, index 30 gives 0.
    const std::int32_t other = (start.ulValueIndex + 1) % start.ulSteps;
    // This change bypasses the road, so the old index is registered by hand and no refresh is
    // counted; the undo's is the first.
    app.undoRedo.registerUndoRedo(setting::ExposureComp, start.ulValueIndex, std::string(Constants::undoExAdjNotif));
    ASSERT_TRUE(controller->setRangeCapability(setting::ExposureComp, other)) << log();
    camera->edit().exposure().exposureComp = controller->getRangeCapability(setting::ExposureComp);

    undoRedo->undo();
    settle(1);
    EXPECT_EQ(camera->exposure().exposureComp.ulValueIndex, start.ulValueIndex);
    EXPECT_EQ(controller->getRangeCapability(setting::ExposureComp).ulValueIndex, start.ulValueIndex);
    undoRedo->redo();
    settle(2);
    EXPECT_EQ(camera->exposure().exposureComp.ulValueIndex, other);
}

// The save folder: undo gives the module and the bridge the folder back;
// an entry without one falls back to the Pictures folder.
TEST_F(MenuEndToEnd, SaveFolderGoesBackToTheModule)
{
    const std::filesystem::path other = pictures / "other";
    std::filesystem::create_directories(other);
    controller->setTransferLocation(other.string());
    // The entry holds the folder to go back to while other is in force; undoing it leaves other
    // for the redo.
    app.undoRedo.registerUndoRedo(menu::appvalue::TransferFolder, pictures.string(), std::string(Constants::undoPCNotif));
    undoRedo->undo();
    settle(1);
    EXPECT_EQ(controller->transferLocation(), pictures.string());
    EXPECT_EQ(app.restoreSetting->saveFolderPath, pictures.string());
    // Redo holds the folder that was in force: other.
    undoRedo->redo();
    settle(2);
    EXPECT_EQ(controller->transferLocation(), other.string());
    // A number in place of a path makes the entry one without a folder. The redo left other in
    // force, so finding pictures afterwards shows that the fallback was applied.
    app.undoRedo.registerUndoRedo(menu::appvalue::TransferFolder, std::int32_t {0}, std::string(Constants::undoPCNotif));
    undoRedo->undo();
    settle(3);
    EXPECT_EQ(controller->transferLocation(), pictures.string());
    // One save for each of the two undos and the redo.
    EXPECT_EQ(restoreSaves, 3);
}

} // namespace
