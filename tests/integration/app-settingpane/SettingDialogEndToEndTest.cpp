// The on/off setting dialogs through the real module against the simulated
// camera, on the camera's road as the application has it (the menu's): a
// press reaches the camera, is read back into the model on the main thread
// and shows in the dialog; the menu's Undo of that press restores the
// camera's value and the dialog follows its notification.
#include "../app-dialogs/DialogRoadFixture.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"

#include "app/panes/settingpane/view/OnOffDialogVC.h"

#include <gtest/gtest.h>

#include <any>

using namespace solvane;
using namespace solvane::settingpane;
using namespace appe2e;

namespace {

class SettingDialogEndToEnd : public DialogRoadFixture {
protected:
    // The camera's own value of a property (a one-byte value), asked of the
    // simulated camera itself.
    std::int64_t cameraValue(std::uint32_t code)
    {
        const ::sim::Reply r = served->handle({0x1015, 0, {code}}, nullptr);
        return r.code == 0x2001 && !r.data.empty() ? r.data[0] : -1;
    }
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
        EXPECT_EQ(camera->exposure().photoShootingMode, 0);
        EXPECT_TRUE(showsOff(*dialog));
    }
}
