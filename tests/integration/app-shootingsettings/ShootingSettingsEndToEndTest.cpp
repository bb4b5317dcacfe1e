// The shooting-settings grid through the real module against the simulated
// camera, for each simulated model: the grid shows the camera's values, a
// menu step reaches the camera and shows in its cell, a setting changed on
// the camera shows once it is read again, and a click opens its row's dialog.
#include "GridOnTheCamera.h"

#include "AppDelegateState.h"
#include "Constants.h"
#include "HalvoUIManager.h"
#include "HvTROVCapabilityIds.h"
#include "platform/notify/NotificationCenter.h"

#include <gtest/gtest.h>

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

} // namespace

TEST_P(ShootingSettingsEndToEnd, ShowsStepsFollowsAndOpens)
{
    // The grid shows the camera's values.
    auto* iso = cell(CellId::ISO);
    ASSERT_TRUE(iso);
    ASSERT_TRUE(camera->isoSettingsArray && camera->isoSettingsArray->size() > 1) << log();
    const std::string isoText = bridge::DeviceDetails::titleAt(camera->isoSettingsArray, camera->isoSettingCurrentIndex);
    EXPECT_NE(iso->look().title().find(camera->iSOAutoValue == 1 ? std::string("AUTO") : isoText), std::string::npos)
        << iso->look().title();
    EXPECT_TRUE(iso->look().enabled);
    EXPECT_NE(cell(CellId::ExposureMode)->look().image, "noConnection");

    // A menu step reaches the camera; its answer shows in the cell.
    const std::int32_t before = camera->isoSettingCurrentIndex;
    const bool forward = before == 0;
    pane->controller().menuShortcut(forward ? "isoForward_MenuShrotcutNotif" : "isoBack_MenuShrotcutNotif");
    ASSERT_TRUE(pumpUntil([&] { return camera->isoSettingCurrentIndex != before; }, 10s)) << log();
    EXPECT_EQ(camera->isoSettingCurrentIndex, before + (forward ? 1 : -1));
    std::vector<std::string> texts;
    EXPECT_EQ(controller->getEnumCapability(bridge::setting::Sensitivity, &texts), camera->isoSettingCurrentIndex);
    const std::string stepped = bridge::DeviceDetails::titleAt(camera->isoSettingsArray, camera->isoSettingCurrentIndex);
    if (camera->iSOAutoValue != 1) {
        ASSERT_TRUE(pumpUntil([&] { return iso->look().title().find(stepped) != std::string::npos; }, 5s))
            << iso->look().title();
    }
    EXPECT_EQ(app.undoRedo.undoCount(), 1u);

    // A white balance changed on the camera shows once the change is read.
    const std::string wbBefore = cell(CellId::WhiteBalance)->look().title() + cell(CellId::WhiteBalance)->look().image;
    const std::int32_t wbIndex = camera->wBSettingCurrentIndex;
    // Another host sets the camera's white balance (SetDevicePropValue, daylight).
    const std::vector<std::uint8_t> daylight {4, 0};
    ASSERT_EQ(served->handle({0x1016, 0, {0x5005}}, &daylight).code, 0x2001);
    halvo->getSingleEnumCapabilityForCurrentDevice(camera, kHvTROVCapability_WBMode);
    EXPECT_NE(camera->wBSettingCurrentIndex, wbIndex);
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

INSTANTIATE_TEST_SUITE_P(Models, ShootingSettingsEndToEnd, ::testing::Values("Y20", "Y5", "Q700"));
