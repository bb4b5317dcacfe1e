// The menu's setting steps: what each writes, at the ends of its values too;
// and the flags the refresh works out before a reload.
#include "app/panes/shootingsettings/MenuSteps.h"
#include "GridFixture.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "../settingpane/FakeSettingCamera.h"
#include "app/model/DeviceDetails.h"
#include "app/panes/shootingsettings/RefreshState.h"

#include <gtest/gtest.h>

using namespace solvane::shootingsettings;
using namespace solvane::shootingsettings::test;
namespace setting = solvane::bridge::setting;
using solvane::camera::SettingWrite;
using solvane::camera::ValueKind;

namespace {

std::optional<SettingWrite> writeOf(const MenuStep& s)
{
    if (const auto* w = std::get_if<SettingWrite>(&s))
        return *w;
    return std::nullopt;
}

} // namespace

TEST(MenuShortcuts, TwentyShortcutsOverEightSettings)
{
    int opens = 0;
    for (const MenuShortcut& m : menuShortcuts())
        opens += m.action == ShortcutAction::open;
    EXPECT_EQ(menuShortcuts().size(), 20u);
    EXPECT_EQ(opens, 8);
    EXPECT_EQ(menuShortcuts()[16].notification, "releaseModePopUp_MenuShrotcutNotif");
}

TEST(MenuSteps, ListStepsMoveOnePositionAndWritePastTheEnds)
{
    Grid g; // ISO 100, 200, 400 at 2; aperture 4, 5.6, 8 at 1
    const auto back = writeOf(menuStep(CellId::ISO, false, g.context()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->setting, setting::Sensitivity);
    EXPECT_EQ(back->kind, ValueKind::enumIndex);
    EXPECT_EQ(back->value, 1);
    EXPECT_EQ(back->undoNotification, "undoNotif");
    EXPECT_FALSE(back->usageEvent); // the facade counts ISO itself
    ASSERT_EQ(back->reads.size(), 1u);
    EXPECT_EQ(back->reads[0].value, solvane::bridge::fields::isoSettingCurrentIndex);
    // At the last value forward, at the first back: the position past the
    // end is written all the same, with its undo entry; the camera refuses it.
    const auto pastLast = writeOf(menuStep(CellId::ISO, true, g.context()));
    ASSERT_TRUE(pastLast);
    EXPECT_EQ(pastLast->value, 3);
    EXPECT_EQ(pastLast->undoNotification, "undoNotif");
    g.camera.exposure().apertureSettingCurrentIndex = 0;
    const auto beforeFirst = writeOf(menuStep(CellId::Aperture, false, g.context()));
    ASSERT_TRUE(beforeFirst);
    EXPECT_EQ(beforeFirst->value, -1);
    const auto forward = writeOf(menuStep(CellId::Aperture, true, g.context()));
    ASSERT_TRUE(forward);
    EXPECT_EQ(forward->value, 1);
    EXPECT_EQ(forward->undoNotification, "undoApNotif");
    // No camera, or no values: nothing.
    g.camera.exposure().isoSettingsArray = list({});
    EXPECT_TRUE(std::holds_alternative<std::monostate>(menuStep(CellId::ISO, false, g.context())));
    g.connected = false;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(menuStep(CellId::Aperture, true, g.context())));
}

TEST(MenuSteps, ShutterStepsPassBulbAndTimeAndStopAtTheEndsOfTheRows)
{
    constexpr int nothing = -100;
    struct Case {
        std::initializer_list<const char*> titles;
        int current;
        bool forward;
        int written; // `nothing`: no write
    };
    const Case cases[] = {
        {{"1/4000", "1/2000", "1/1000", "Bulb", "Time"}, 1, true, 2},
        {{"1/4000", "1/2000", "1/1000", "Bulb", "Time"}, 2, true, nothing},
        {{"1/4000", "1/2000", "1/1000", "Bulb", "Time"}, 0, false, nothing},
        {{"1/4000", "1/2000", "1/1000", "Bulb", "Time"}, 4, false, 3},
        // From Time forward past the end of the camera's list: written, and refused by the camera.
        {{"1/4000", "1/2000", "1/1000", "Bulb", "Time"}, 4, true, 5},
        {{"1/4000", "1/2000", "1/1000", "Bulb", "Time"}, 3, false, 2},
        {{"1/4000", "1/2000", "1/1000", "Bulb", "Time"}, 3, true, nothing},
        // Without Time its stored index 0 still takes the Time steps: back writes -1, which the camera refuses.
        {{"1/4000", "1/2000", "1/1000"}, 0, true, 1},
        {{"1/4000", "1/2000", "1/1000"}, 0, false, -1},
        // Back onto Time or Bulb lands on the first row's speed.
        {{"Bulb", "Time", "1/8", "1/4", "1/2"}, 2, false, 2},
        {{"1/8", "Bulb", "1/4"}, 2, false, 0},
        // Forward from Bulb over Time reaches the first regular speed.
        {{"Bulb", "Time", "1/8", "1/4", "1/2"}, 0, true, 2},
        {{"1/8", "Bulb", "1/4"}, 0, true, 2},
        // From Time forward past the Bulb that follows it, as the camera module lists them.
        {{"Time", "Bulb", "1/8", "1/4", "1/2"}, 0, true, 2},
        {{"1/8", "Time", "Bulb", "1/4"}, 1, true, 3},
        // From Time forward onto a plain speed, no Bulb in the way.
        {{"Bulb", "Time", "1/8", "1/4"}, 1, true, 2},
    };
    for (const Case& c : cases) {
        Grid g;
        setShutterTitles(g.camera, c.titles);
        g.camera.exposure().shutterSettingCurrentIndex = c.current;
        const MenuStep step = menuStep(CellId::ShutterSpeed, c.forward, g.context());
        const auto w = writeOf(step);
        SCOPED_TRACE(::testing::Message() << "current " << c.current << (c.forward ? " forward" : " back"));
        if (c.written == nothing) {
            EXPECT_TRUE(std::holds_alternative<std::monostate>(step));
            continue;
        }
        ASSERT_TRUE(w);
        EXPECT_EQ(w->value, c.written);
        EXPECT_EQ(w->setting, setting::ShutterSpeed);
        EXPECT_EQ(w->undoNotification, "undoShutterNotif");
        EXPECT_EQ(w->usageEvent, 11505);
        EXPECT_TRUE(w->countsBeforeWrite);
        EXPECT_EQ(w->reads[0].value, solvane::bridge::fields::shutterSettingCurrentIndex);
        // The list comes back with the index: Bulb and Time where the camera now has them.
        ASSERT_TRUE(w->readAfter);
        solvane::camera::ReadValue read {1, std::make_shared<solvane::bridge::TitleList>(
                                                solvane::bridge::TitleList {"Time", "1/250", "1/125"}), std::nullopt};
        solvane::bridge::DeviceDetails after;
        settingpanetest::FakeCamera none;
        w->readAfter(none, {read})(after);
        EXPECT_EQ(after.exposure().shutterSettingsArray.value()->size(), 2u);
        EXPECT_TRUE(after.exposure().isTimeFound);
        EXPECT_EQ(after.exposure().shutterTimeIndex, 0);
        EXPECT_FALSE(after.exposure().isBulbFound);
    }
    // The flicker-reduction speed steps by direction, whatever the list holds.
    Grid g;
    GridContext ctx = g.context();
    ctx.flickerValue = "1/60";
    const MenuStep back = menuStep(CellId::ShutterSpeed, false, ctx);
    const auto* flicker = std::get_if<FlickerStep>(&back);
    ASSERT_TRUE(flicker);
    EXPECT_EQ(flicker->direction, 1u);
}

TEST(MenuSteps, CompensationStepsAndAELock)
{
    Grid g; // exposure 31 steps at 16; flash 13 steps at 7
    const MenuStep up = menuStep(CellId::ExposureCompensation, true, g.context());
    const auto range = writeOf(up);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->kind, ValueKind::rangeIndex);
    EXPECT_EQ(range->value, 17);
    EXPECT_EQ(range->usageEvent, 11508);
    // The compensations count before the write, the lock after it and its read-back.
    EXPECT_TRUE(range->countsBeforeWrite);
    EXPECT_EQ(range->undoNotification, "undoExAdjNotif");
    ASSERT_EQ(range->reads.size(), 1u);
    EXPECT_EQ(range->reads[0].range, solvane::bridge::fields::exposureComp);
    const auto flash = writeOf(menuStep(CellId::FlashCompensation, false, g.context()));
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->setting, setting::InternalFlashComp);
    EXPECT_EQ(flash->value, 6);
    EXPECT_EQ(flash->reads[0].range, solvane::bridge::fields::internalFlashComp);
    // Past either end the index is written all the same, with its entry and
    // count: the camera refuses it and the read-back shows the value kept.
    g.camera.exposure().exposureComp.ulValueIndex = 30;
    const auto past = writeOf(menuStep(CellId::ExposureCompensation, true, g.context()));
    ASSERT_TRUE(past);
    EXPECT_EQ(past->value, 31);
    EXPECT_EQ(past->mode, solvane::camera::WriteMode::userChange);
    EXPECT_EQ(past->usageEvent, 11508);
    g.camera.exposure().internalFlashComp.ulValueIndex = 0;
    const auto below = writeOf(menuStep(CellId::FlashCompensation, false, g.context()));
    ASSERT_TRUE(below);
    EXPECT_EQ(below->value, -1);
    EXPECT_EQ(below->usageEvent, 11509);
    EXPECT_TRUE(below->countsBeforeWrite);
    g.camera.exposure().internalFlashComp.ulSteps = 0;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(menuStep(CellId::FlashCompensation, true, g.context())));

    const auto on = writeOf(menuStep(CellId::AELock, true, g.context()));
    ASSERT_TRUE(on);
    EXPECT_EQ(on->kind, ValueKind::boolean);
    EXPECT_EQ(on->value, 1);
    EXPECT_EQ(on->usageEvent, 11512);
    EXPECT_FALSE(on->countsBeforeWrite);
    EXPECT_EQ(on->undoNotification, "undoAENotif");
    const auto off = writeOf(menuStep(CellId::AELock, false, g.context()));
    ASSERT_TRUE(off);
    EXPECT_EQ(off->value, 0);
    EXPECT_FALSE(off->usageEvent);
    // The lock posts nothing either way; the compensation steps do.
    EXPECT_FALSE(on->postUpdate);
    EXPECT_FALSE(off->postUpdate);
    EXPECT_TRUE(range->postUpdate);
}

TEST(RefreshState, FlagsFollowTheModelBeforeTheReload)
{
    Grid g;
    EXPECT_EQ(refreshFlags(nullptr), RefreshFlags {});
    RefreshFlags f = refreshFlags(&g.camera);
    EXPECT_EQ(f.isBulbShoot, false);
    EXPECT_EQ(f.isSelfTimeOnOff, 0);
    EXPECT_FALSE(f.intervalShootOnOffValue);

    setShutterTitles(g.camera, {"1/250", "Bulb"});
    g.camera.exposure().shutterSettingCurrentIndex = 1;
    g.camera.release().releaseModeSettingCurrentIndex = 3;
    g.camera.colour().hDrMode = 1;
    g.camera.interval().intervalShootOnOffValue = 1;
    f = refreshFlags(&g.camera);
    EXPECT_EQ(f.isBulbShoot, true);
    EXPECT_EQ(f.isSelfTimeOnOff, 1);
    EXPECT_EQ(f.intervalShootOnOffValue, 0);
    // Each only where the layout has its cell.
    PositionCodes none;
    applyRefreshFlags(g.camera, f, none);
    EXPECT_EQ(g.camera.release().isSelfTimeOnOff, 0);
    EXPECT_EQ(g.camera.interval().intervalShootOnOffValue, 1);
    applyRefreshFlags(g.camera, f, positionCodes({true, false}));
    EXPECT_EQ(g.camera.release().isSelfTimeOnOff, 1);
    EXPECT_EQ(g.camera.interval().intervalShootOnOffValue, 0);

    // An empty release list leaves the self-timer flag alone.
    g.camera.release().releaseModeSettingsArray = list({});
    EXPECT_FALSE(refreshFlags(&g.camera).isSelfTimeOnOff);
}
