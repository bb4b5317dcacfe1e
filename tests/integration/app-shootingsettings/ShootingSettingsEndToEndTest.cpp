// The shooting-settings grid through the real module against the simulated
// camera, for each simulated model: the grid shows the camera's values, a
// menu step reaches the camera and shows in its cell, a setting changed on
// the camera shows once it is read again, and a click opens its row's dialog.
#include "GridOnTheCamera.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include "app/panes/settingpane/view/DialogOpener.h"
#include "app/panes/shootingsettings/DialogTable.h"

#include "../../app/menu/MenuDoubles.h"
#include "HvTROVCapabilityIds.h"
#include "app/bridge/HalvoUIManager.h"
#include "app/menu/UndoRedo.h"
#include "app/settings/SettingsStore.h"
#include "app/shared/AppDelegateState.h"
#include "app/shared/Constants.h"
#include "platform/notify/NotificationCenter.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace solvane;
using namespace appe2e;
using shootingsettings::CellId;

namespace {

class ShootingSettingsEndToEnd : public GridOnTheCamera, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        if (std::string(GetParam()) != "Y20") {
            ASSERT_NO_FATAL_FAILURE(serveCamera(model(GetParam())));
        }
        ASSERT_NO_FATAL_FAILURE(openGrid());
    }
};

class GridDialogRows : public GridOnTheCamera {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openGrid());
    }
};

} // namespace

// Every dialog class of the grid's table has its row in the opener, with a
// frame of the same class and a maker, so no cell silently opens nothing.
TEST_F(GridDialogRows, EveryClassOfTheTableHasItsFrameAndMaker)
{
    for (int c = 0; c < shootingsettings::kCellCount; ++c) {
        const std::string_view name = shootingsettings::dialogClassName(shootingsettings::GridDialog(c));
        SCOPED_TRACE(std::string(name));
        const settingpane::DialogRow* row = pane->opener().row(name);
        ASSERT_TRUE(row);
        ASSERT_TRUE(row->frame);
        EXPECT_EQ(row->frame->className, name);
        EXPECT_TRUE(row->make);
    }
}

TEST_P(ShootingSettingsEndToEnd, ShowsStepsFollowsAndOpens)
{
    // The grid shows the camera's values.
    auto* iso = cell(CellId::ISO);
    ASSERT_TRUE(iso);
    ASSERT_TRUE(camera->exposure().isoSettingsArray && camera->exposure().isoSettingsArray->size() > 1) << log();
    const std::string isoText = bridge::DeviceDetails::titleAt(camera->exposure().isoSettingsArray, camera->exposure().isoSettingCurrentIndex);
    EXPECT_NE(iso->look().title().find(camera->exposure().iSOAutoValue == 1 ? std::string("AUTO") : isoText), std::string::npos)
        << iso->look().title();
    EXPECT_TRUE(iso->look().enabled);
    EXPECT_NE(cell(CellId::ExposureMode)->look().image, "noConnection");

    // A menu step reaches the camera; its answer shows in the cell.
    const std::int32_t before = camera->exposure().isoSettingCurrentIndex;
    const bool forward = before == 0;
    pane->controller().menuShortcut(forward ? "isoForward_MenuShrotcutNotif" : "isoBack_MenuShrotcutNotif");
    ASSERT_TRUE(pumpUntil([&] { return camera->exposure().isoSettingCurrentIndex != before; }, 10s)) << log();
    EXPECT_EQ(camera->exposure().isoSettingCurrentIndex, before + (forward ? 1 : -1));
    std::vector<std::string> texts;
    EXPECT_EQ(controller->getEnumCapability(bridge::setting::Sensitivity, &texts), camera->exposure().isoSettingCurrentIndex);
    const std::string stepped = bridge::DeviceDetails::titleAt(camera->exposure().isoSettingsArray, camera->exposure().isoSettingCurrentIndex);
    if (camera->exposure().iSOAutoValue != 1) {
        ASSERT_TRUE(pumpUntil([&] { return iso->look().title().find(stepped) != std::string::npos; }, 5s))
            << iso->look().title();
    }
    EXPECT_EQ(app.undoRedo.undoCount(), 1u);

    // A white balance changed on the camera shows once the change is read.
    const std::string wbBefore = cell(CellId::WhiteBalance)->look().title() + cell(CellId::WhiteBalance)->look().image;
    const std::int32_t wbIndex = camera->colour().wBSettingCurrentIndex;
    // Another host sets the camera's white balance (SetDevicePropValue, daylight).
    const std::vector<std::uint8_t> daylight {4, 0};
    ASSERT_EQ(served->handle({0x1016, 0, {0x5005}}, &daylight).code, 0x2001);
    ASSERT_TRUE(syncApplied([&](auto done) {
        halvo->getSingleEnumCapabilityForCurrentDevice(camera, kHvTROVCapability_WBMode, done);
    })) << log();
    EXPECT_NE(camera->colour().wBSettingCurrentIndex, wbIndex);
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    ASSERT_TRUE(pumpUntil([&] {
        const auto& l = cell(CellId::WhiteBalance)->look();
        return l.title() + l.image != wbBefore;
    }, 5s)) << log();

    // A click on the AE-lock cell opens its dialog; a second click closes it.
    auto* ael = cell(CellId::AELock);
    ASSERT_TRUE(ael);
    pane->controller().sectionAction(ael->look().section, ael->look().item);
    ASSERT_TRUE(pane->controller().detachedWindowControllerLoaded());
    EXPECT_TRUE(pane->controller().detachedWindowController().hasContent());
    EXPECT_EQ(pane->controller().selectedItem(), ael->look().item);
    EXPECT_TRUE(ael->look().on);
    pane->controller().sectionAction(ael->look().section, ael->look().item);
    EXPECT_FALSE(pane->controller().detachedWindowController().hasContent());
    EXPECT_EQ(pane->controller().selectedItem(), -1);

    // The AF-area cell opens the AF-area-mode dialog where the model's grid
    // offers it (the Y 20's does).
    auto* afArea = cell(CellId::AFAreaMode);
    if (std::string(GetParam()) == "Y20") {
        ASSERT_TRUE(afArea && afArea->look().enabled);
    }
    if (afArea && afArea->look().enabled) {
        pane->controller().sectionAction(afArea->look().section, afArea->look().item);
        ASSERT_TRUE(pane->controller().detachedWindowController().hasContent());
        EXPECT_EQ(pane->controller().detachedWindowController().content()->objectName().toStdString(),
            "AFAreaModeDynamicVC");
        pane->controller().sectionAction(afArea->look().section, afArea->look().item);
        EXPECT_FALSE(pane->controller().detachedWindowController().hasContent());
    }
}

// The exposure-compensation shortcut writes the next step on the camera's
// road with its undo entry; Undo from the menu takes the camera back.
TEST_P(ShootingSettingsEndToEnd, CompensationStepIsWrittenAndUndone)
{
    const bridge::HvTROVRange start = camera->exposure().exposureComp;
    ASSERT_GT(start.ulSteps, 2) << log();
    const bool forward = start.ulValueIndex + 1 < start.ulSteps;
    const std::int32_t target = start.ulValueIndex + (forward ? 1 : -1);
    const std::string title = cell(CellId::ExposureCompensation)->look().title();
    pane->controller().menuShortcut(
        forward ? "exposureCompensationForward_MenuShrotcutNotif" : "exposureCompensationBack_MenuShrotcutNotif");
    ASSERT_TRUE(pumpUntil([&] { return camera->exposure().exposureComp.ulValueIndex == target; }, 10s)) << log();
    EXPECT_EQ(controller->getRangeCapability(bridge::setting::ExposureComp).ulValueIndex, target);
    ASSERT_TRUE(pumpUntil([&] { return cell(CellId::ExposureCompensation)->look().title() != title; }, 5s))
        << title;
    ASSERT_EQ(app.undoRedo.undoCount(), 1u);

    UndoHostDouble undoHost;
    undoHost.roadOf = [this] { return road.get(); };
    menu::UndoRedo undoRedo(app, undoHost, undoHost.link);
    undoRedo.undo();
    ASSERT_TRUE(pumpUntil([&] { return camera->exposure().exposureComp.ulValueIndex == start.ulValueIndex; }, 10s)) << log();
    EXPECT_EQ(controller->getRangeCapability(bridge::setting::ExposureComp).ulValueIndex, start.ulValueIndex);
    EXPECT_EQ(app.undoRedo.redoCount(), 1u);
}

// The shutter-speed shortcut on the camera's road: a camera that offers the
// flicker-reduction speed is stepped there, with no undo entry and the
// regular speed untouched, and its record is read back into the model;
// any other camera steps its regular speed with an entry.
TEST_P(ShootingSettingsEndToEnd, ShutterShortcutTakesTheCamerasKindOfStep)
{
    int updates = 0;
    const auto counting = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::updateUINotif), nullptr, [&updates](const platform::Notification&) { ++updates; });
    camera->edit().exposure().flikerReductionShutter = bridge::HvTROVStringStep {};
    gridHost.stepRoad = [this](camera::Step step) {
        road->submit(std::move(step));
        return true;
    };
    const std::string flicker = controller->flickerReductionShuuterCurrentvalue();
    const std::int32_t before = camera->exposure().shutterSettingCurrentIndex;
    const bool forward = before == 0;
    pane->controller().menuShortcut(forward ? "shutterSpeedForward_MenuShrotcutNotif" : "shutterSpeedBack_MenuShrotcutNotif");
    ASSERT_TRUE(pumpUntil([&] { return updates > 0; }, 10s)) << log();
    platform::NotificationCenter::defaultCenter().removeObserver(counting);
    if (flicker != Constants::Flicker_Shutter_Error_Str) {
        EXPECT_EQ(app.undoRedo.undoCount(), 0u);
        EXPECT_EQ(camera->exposure().shutterSettingCurrentIndex, before);
        EXPECT_STRNE(camera->exposure().flikerReductionShutter.strCurrentValue, "") << flicker;
    } else {
        EXPECT_EQ(app.undoRedo.undoCount(), 1u);
        EXPECT_NE(camera->exposure().shutterSettingCurrentIndex, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ShootingSettingsEndToEnd, ::testing::Values("Y20", "Y5", "Q700"));

namespace {

class GridReleaseMode : public GridOnTheCamera {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openGrid());
    }
};

} // namespace

// The file is rewritten as the dialog closes, not only when the application quits.
TEST_F(GridReleaseMode, ClosingTheDialogWritesItsValuesToTheRestoreFile)
{
    std::filesystem::create_directories(settings::restoreStore().filePath().parent_path());
    app.restoreSetting.emplace();
    auto* button = cell(CellId::ReleaseMode);
    ASSERT_TRUE(button);
    pane->controller().sectionAction(button->look().section, button->look().item);
    ASSERT_TRUE(pane->controller().detachedWindowControllerLoaded());
    auto& window = pane->controller().detachedWindowController();
    ASSERT_TRUE(window.isVisible());
    camera->edit().release().numberOfReleaseShoots = 37;
    camera->edit().release().numberOfSelfTimerSec = 12;
    window.cancel();
    ASSERT_FALSE(window.isVisible());
    const auto read = settings::restoreStore().readJsonFile(settings::kRestoreFileName);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->releaseNoOfShoot, 37);
    EXPECT_EQ(read->releaseSelfTimerSecs, 12);
}

namespace {

// The grid as the program builds it, with the hand-over of the bulb mark
// that the shutter pane's release reads.
class GridBulbMark : public GridOnTheCamera {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        // The camera is at Bulb before the program connects (set on its body).
        ::sim::CameraModel atBulb = model("Y20");
        for (auto& p : atBulb.properties)
            if (p.code == 0xD100)
                p.current = std::int64_t {0xFFFFFFFF};
        ASSERT_NO_FATAL_FAILURE(serveCamera(std::move(atBulb)));
        ASSERT_NO_FATAL_FAILURE(openGrid());
    }
    const std::vector<bool>& marks = gridHost.bulbMarks;
};

} // namespace

// Bulb is known from the camera's own model, not only while the shutter
// dialog is open: at launch, and again when the camera leaves it.
TEST_F(GridBulbMark, TheRefreshTellsTheReleaseWhetherTheCameraIsAtBulb)
{
    ASSERT_TRUE(camera->exposure().isBulbFound) << log();
    ASSERT_EQ(camera->exposure().shutterSettingCurrentIndex, camera->exposure().shutterBulbIndex) << log();
    ASSERT_FALSE(marks.empty());
    EXPECT_TRUE(marks.back());

    // The menu's step leaves Bulb; the refresh after its write says so.
    const bool forward = camera->exposure().shutterBulbIndex == 0;
    pane->controller().menuShortcut(forward ? "shutterSpeedForward_MenuShrotcutNotif" : "shutterSpeedBack_MenuShrotcutNotif");
    ASSERT_TRUE(pumpUntil([&] { return camera->exposure().shutterSettingCurrentIndex != camera->exposure().shutterBulbIndex; }, 10s))
        << log();
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::updateUINotif));
    ASSERT_TRUE(pumpUntil([&] { return !marks.back(); }, 5s)) << log();
}
