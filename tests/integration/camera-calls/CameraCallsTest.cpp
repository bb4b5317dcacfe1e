// The camera transactions the application makes on the simulated Y 20,
// counted on the wire: the connection, the full refresh after it, and one
// setting chosen in a dialog. Each check is a read the program must make or
// a ceiling no smaller than what it is asked to read.

#include "AppEndToEndFixture.h"
#include "CameraCallTally.h"

#include "../../app/panes/settingpane/DialogCameraDouble.h"
#include "../../app/panes/settingpane/WriteRoadHostDouble.h"
#include "../../app/shared/FakeAppDelegate.h"
#include "../../app/shared/SyncHostDouble.h"
#include "../../app/utilities/AppServicesDouble.h"
#include "app/bridge/HalvoUIManager.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/camera/CameraRoad.h"
#include "app/panes/settingpane/OnOffDialogs.h"
#include "app/panes/settingpane/view/OnOffDialogVC.h"
#include "app/utilities/SyncHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace appe2e;
using namespace solvane;
using namespace std::chrono_literals;
using cameracalls::CameraCall;

constexpr std::uint16_t kGetDeviceInfo = 0x1001;
constexpr std::uint16_t kGetPropDesc = 0x1014;
constexpr std::uint16_t kGetPropValue = 0x1015;
constexpr std::uint16_t kSetPropValue = 0x1016;
constexpr std::uint16_t kGetVendorCodes = 0x9439;

std::size_t count(const std::vector<CameraCall>& calls, std::uint16_t code, std::optional<std::uint32_t> first = {})
{
    return std::size_t(std::count_if(calls.begin(), calls.end(),
        [&](const CameraCall& c) { return c.code == code && (!first || c.first == *first); }));
}

std::string listed(const std::vector<CameraCall>& calls)
{
    std::ostringstream out;
    for (const CameraCall& c : calls)
        out << std::hex << "0x" << c.code << "(0x" << c.first << ") ";
    return out.str();
}

class CameraCalls : public AppEndToEndFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AppEndToEndFixture::SetUp());
        // The camera moves off PTP-IP's port, where the tally takes its place.
        responder->stop();
        ::sim::ResponderOptions options;
        options.port = 0;
        options.ioTimeoutMs = 3000;
        responder = std::make_unique<::sim::PtpIpResponder>(*served, options);
        std::string error;
        ASSERT_TRUE(responder->start(error)) << error;
        ASSERT_TRUE(tally.start(15740, responder->port(), error)) << error;
    }
    void TearDown() override
    {
        road.reset(); // its queue ends after its last write, before the module goes
        halvo.reset();
        app.connectedDeviceDetails.reset();
        EXPECT_TRUE(closeSdk()) << log();
        AppEndToEndFixture::TearDown();
        tally.stop();
    }

    // Module and SDK open, the camera listed.
    void listCamera()
    {
        ASSERT_TRUE(controller->loadHvModule());
        ASSERT_TRUE(controller->initializeSDK()) << log();
        opened = true;
        ASSERT_TRUE(pumpUntil([&] { return controller->enumDevices() && !controller->devices().empty(); }, 20s))
            << log();
    }
    // Connected; the calls of the connection that took are returned.
    std::vector<CameraCall> connectCamera()
    {
        camera = controller->devices().front();
        for (int attempt = 0; attempt < 20; ++attempt) {
            const std::size_t from = tally.mark();
            if (controller->connectDevice(camera->ID).connected)
                return tally.since(from);
            pumpUntil([&] { return controller->enumDevices() && !controller->devices().empty(); }, 5s);
        }
        ADD_FAILURE() << "not connected: " << log();
        return {};
    }
    // The full refresh after the connection, as the application runs it.
    bool refreshAll()
    {
        halvo = std::make_unique<bridge::HalvoUIManager>(*controller, app, syncSteps, syncHost);
        return syncApplied([this](auto done) { halvo->getEnumCapabilityForCurrentDevice(camera, done); });
    }
    bool closeSdk()
    {
        if (!opened)
            return true;
        opened = false;
        controller->disConnectDevice();
        return controller->freeSDK();
    }

    cameracalls::CameraCallTally tally;
    bool opened = false;
    FakeAppDelegate delegate;
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    utilities::SyncHooks syncSteps {app};
    SyncHostDouble syncHost;
    std::shared_ptr<bridge::DeviceDetails> camera;
    std::unique_ptr<bridge::HalvoUIManager> halvo;
    std::unique_ptr<solvane::camera::CameraRoad> road;
};

// The camera's identity is read by the link and by every refresh of the
// driver's camera table, each with the vendor codes, while the cameras are
// listed; the session open reads it once more and nothing else in the
// connection does. The full refresh reads each setting it shows from the
// camera: an enumerated setting as its list and as its current value, each
// a get that reads the camera.
TEST_F(CameraCalls, ConnectionAndFullRefreshReadWhatTheyAreAskedToReadAndTheIdentityNoMoreOften)
{
    const std::size_t start = tally.mark();
    ASSERT_NO_FATAL_FAILURE(listCamera());
    const std::vector<CameraCall> listing = tally.since(start);
    const std::vector<CameraCall> connection = connectCamera();
    ASSERT_FALSE(connection.empty());
    const std::size_t beforeRefresh = tally.mark();
    ASSERT_TRUE(refreshAll()) << log();
    const std::vector<CameraCall> refresh = tally.since(beforeRefresh);

    EXPECT_EQ(count(connection, kGetDeviceInfo), 1u) << listed(connection);
    // The link's own read, then one with the vendor codes per table refresh.
    EXPECT_EQ(count(listing, kGetDeviceInfo), 1 + count(listing, kGetVendorCodes, 9u)) << listed(listing);
    EXPECT_EQ(count(refresh, kGetDeviceInfo), count(refresh, kGetVendorCodes, 9u)) << listed(refresh);

    // A setting the refresh shows, the camera property its get reads, and
    // how many gets the refresh makes of it.
    struct Read {
        const char* setting;
        std::uint16_t code;
        std::uint32_t property;
        std::size_t gets;
    };
    const Read reads[] = {
        {"exposure mode", kGetPropValue, 0x500E, 2},
        {"ISO sensitivity", kGetPropDesc, 0xD0B4, 2},
        {"white balance", kGetPropValue, 0x5005, 2},
        {"image quality", kGetPropValue, 0x5004, 2},
        {"exposure compensation", kGetPropDesc, 0x5010, 1},
        {"flash compensation", kGetPropDesc, 0xD126, 1},
        {"battery level", kGetPropValue, 0x5001, 1},
        {"silent shooting", kGetPropValue, 0xD1AD, 1},
    };
    for (const Read& r : reads)
        EXPECT_GE(count(refresh, r.code, r.property), r.gets) << r.setting << ": " << listed(refresh);
}

// A choice in the silent-shooting dialog: one write; then the reads the
// write's two notifications ask for (the ISO list once, the flash
// compensation at each) and the dialog's read-back, all before the dialog
// shows the new value. Nothing reads the camera's identity.
TEST_F(CameraCalls, ADialogChoiceWritesOnceAndMakesTheReadsItsNotificationsAndReadBackAskFor)
{
    ASSERT_NO_FATAL_FAILURE(listCamera());
    ASSERT_FALSE(connectCamera().empty());
    ASSERT_TRUE(refreshAll()) << log();
    app.connectedDeviceDetails = camera;
    road = std::make_unique<solvane::camera::CameraRoad>(&*controller, nullptr,
        settingpanetest::roadHost([this] { return app.connectedDeviceDetails; }), "camera");
    settingpane::DialogContext context = settingpanetest::fakeContext();
    auto& dialogCamera = settingpanetest::fakeCamera(context);
    dialogCamera.modelOf = [this] { return camera; };
    dialogCamera.capabilityOf = [this](std::int32_t n) { return controller->mapCapValue(n); };
    dialogCamera.settable = [this](std::int64_t cap) { return controller->CheckCapability(cap, 4); };
    dialogCamera.inMovie = [this] { return controller->isMovieMode.load(); };
    dialogCamera.submits = [this](solvane::camera::SettingWrite w) { road->submit(std::move(w)); };
    auto dialog = settingpane::makeSettingDialog<settingpane::OnOffDialogVC>(
        settingpane::silentShootingDialog(), "SilentShootingVC", context);
    dialog->show();

    const std::int32_t target = camera->exposure().photoShootingMode == 1 ? 0 : 1;
    const std::size_t from = tally.mark();
    dialog->ONOFFButtonAction(target == 1 ? settingpane::kOnTag : settingpane::kOffTag);
    ASSERT_TRUE(pumpUntil([&] {
        return camera->exposure().photoShootingMode == target && dialog->ONButton().isOn() == (target == 1);
    }, 10s)) << log();
    const std::vector<CameraCall> calls = tally.since(from);

    EXPECT_EQ(count(calls, kSetPropValue, 0xD1AD), 1u) << listed(calls);
    const auto set = std::find_if(calls.begin(), calls.end(), [](const CameraCall& c) { return c.code == kSetPropValue; });
    ASSERT_NE(set, calls.end());
    const std::vector<CameraCall> after(set + 1, calls.end());
    EXPECT_GE(count(after, kGetPropDesc, 0xD0B4), 1u) << listed(calls);
    EXPECT_GE(count(after, kGetPropDesc, 0xD126), 2u) << listed(calls);
    EXPECT_GE(count(after, kGetPropValue, 0xD1AD), 1u) << listed(calls);
    EXPECT_EQ(count(calls, kGetDeviceInfo), 0u) << listed(calls);
}

} // namespace
