// The on/off setting dialogs through the real module against the simulated
// camera, on the camera's road as the application has it (the menu's): a
// press reaches the camera, is read back into the model on the main thread
// and shows in the dialog; the menu's Undo of that press restores the
// camera's value and the dialog follows its notification.
#include "AppEndToEndFixture.h"

#include "AppControllerCamera.h"
#include "CameraRoad.h"
#include "OnOffDialogVC.h"
#include "UndoRedo.h"

#include "Constants.h"
#include "UndoRedoStacks.h"

#include "../../app/shared/FakeAppDelegate.h"

#include "platform/notify/NotificationCenter.h"

#include <gtest/gtest.h>

#include <any>

using namespace solvane;
using namespace solvane::settingpane;
using namespace appe2e;

namespace {

class SettingDialogEndToEnd : public AppEndToEndFixture {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        std::string why;
        camera = connect(why);
        ASSERT_TRUE(camera) << why;
        app.connectedDeviceDetails = camera;
        menuCamera = std::make_unique<menu::AppControllerCamera>(*controller);
        road = std::make_unique<menu::CameraRoad>(*menuCamera,
            WriteRoadHost {
                .undo = &undoLists,
                .model = [this] { return app.connectedDeviceDetails; },
                .countUsage = [this](std::int32_t e) { usage.push_back(e); },
            },
            "camera");
        undoRedo = std::make_unique<menu::UndoRedo>(menu::UndoHost {.app = app, .road = [this] { return road.get(); }});
        // The bridge's map and check as the shell hands them to the state.
        app.mapCapValue = [this](std::int32_t n) { return controller->mapCapValue(n); };
        app.checkCapability
            = [this](std::int32_t cap, std::uint32_t bit) { return controller->CheckCapability(cap, bit); };
        context = dialogContextOf(
            app, [this] { return controller->isMovieMode.load(); },
            [this](SettingWrite w) { road->submit(std::move(w)); });
        updates = platform::NotificationCenter::defaultCenter().addObserver(
            std::string(Constants::updateUINotif), nullptr, [this](const platform::Notification&) { ++posted; });
    }
    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(updates);
        undoRedo.reset();
        road.reset(); // its queue ends after its last write, before the module goes
        AppEndToEndFixture::TearDown();
    }

    // The camera's own value of a property (a one-byte value), asked of the
    // simulated camera itself.
    std::int64_t cameraValue(std::uint32_t code)
    {
        const ::sim::Reply r = served->handle({0x1015, 0, {code}}, nullptr);
        return r.code == 0x2001 && !r.data.empty() ? r.data[0] : -1;
    }
    bool waitForPosts(int n) { return pumpUntil([&] { return posted >= n; }, 20s); }

    FakeAppDelegate appDelegateDouble;
    std::shared_ptr<bridge::DeviceDetails> camera;
    utilities::AppState app;
    utilities::UndoRedoStacks& stacks = app.undoRedo;
    UndoListsOf<utilities::UndoRedoStacks> undoLists {stacks};
    std::unique_ptr<menu::MenuCamera> menuCamera;
    std::unique_ptr<menu::CameraRoad> road;
    std::unique_ptr<menu::UndoRedo> undoRedo;
    DialogContext context;
    std::vector<std::int32_t> usage;
    int posted = 0;
    platform::NotificationCenter::ObserverId updates {};
};

struct DialogCase {
    const FrameParameters* dialog;
    std::uint32_t property; // the camera's property behind the setting
};

bool showsOn(const OnOffDialogVC& d)
{
    return d.ONButton().isOn() && d.ONButton().imageName() == kButtonCurrentImage && !d.OFFButton().isOn();
}
bool showsOff(const OnOffDialogVC& d)
{
    return d.OFFButton().isOn() && d.OFFButton().imageName() == kButtonCurrentImage && !d.ONButton().isOn();
}

} // namespace

TEST_F(SettingDialogEndToEnd, OnAndOffReachTheCameraShowAndUndoRestores)
{
    const DialogCase cases[] = {
        {&aelOnDialog(), 0xD105},
        {&silentShootingDialog(), 0xD1AD},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(std::string(c.dialog->className));
        stacks.clearAll();
        auto dialog = makeSettingDialog<OnOffDialogVC>(*c.dialog, layoutName(*c.dialog, false), context);
        dialog->show();

        // OFF first, so that ON changes the camera whatever it held.
        posted = 0;
        dialog->OFFButton().sendAction();
        ASSERT_TRUE(waitForPosts(1)) << log();
        ASSERT_EQ(cameraValue(c.property), 0) << log();
        EXPECT_EQ(onOffModelValue(*c.dialog, *camera), 0);
        EXPECT_TRUE(showsOff(*dialog));
        EXPECT_TRUE(dialog->isVisible()) << "the setting can be set, the dialog stays";

        const std::size_t counted = usage.size();
        dialog->ONButton().sendAction();
        ASSERT_TRUE(waitForPosts(2)) << log();
        EXPECT_EQ(cameraValue(c.property), 1) << log();
        EXPECT_EQ(onOffModelValue(*c.dialog, *camera), 1);
        EXPECT_TRUE(showsOn(*dialog));
        ASSERT_EQ(usage.size(), counted + 1);
        EXPECT_EQ(usage.back(), kOnOffUsageEvent);

        // The undo entry of the ON press: the setting, its value before, the
        // dialog's notification.
        ASSERT_EQ(stacks.undoCount(), 2u);
        auto entry = stacks.takeUndo();
        ASSERT_TRUE(entry && std::holds_alternative<utilities::ChangeRecord>(*entry));
        const auto record = std::get<utilities::ChangeRecord>(*entry);
        EXPECT_EQ(record.Cap, c.dialog->setting);
        EXPECT_EQ(std::any_cast<std::int32_t>(record.Value), 0);
        EXPECT_EQ(record.notificationName, c.dialog->undoNotification);
        stacks.registerUndoRedo(record.Cap, record.Value, record.notificationName);

        // The menu's Undo writes it back on the same road and posts the
        // dialog's notification; the dialog shows it and writes nothing.
        const std::size_t counted2 = usage.size();
        posted = 0;
        undoRedo->undo();
        // The menu's post, and the dialog's own after the undo notification.
        ASSERT_TRUE(waitForPosts(2)) << log();
        EXPECT_EQ(cameraValue(c.property), 0) << log();
        EXPECT_EQ(onOffModelValue(*c.dialog, *camera), 0);
        EXPECT_TRUE(showsOff(*dialog));
        EXPECT_EQ(usage.size(), counted2);
        EXPECT_EQ(stacks.undoCount(), 1u); // only the OFF press's entry is left
    }
}

TEST_F(SettingDialogEndToEnd, TwoQuickPressesReachTheCameraInTheirOrder)
{
    auto dialog = makeSettingDialog<OnOffDialogVC>(silentShootingDialog(), "SilentShootingVC150", context);
    dialog->show();
    for (int round = 0; round < 5; ++round) {
        posted = 0;
        dialog->ONButton().sendAction();
        dialog->OFFButton().sendAction(); // before the first has reached the camera
        ASSERT_TRUE(waitForPosts(2)) << log();
        EXPECT_EQ(cameraValue(0xD1AD), 0) << "round " << round;
        EXPECT_EQ(camera->photoShootingMode, 0);
        EXPECT_TRUE(showsOff(*dialog));
    }
}
