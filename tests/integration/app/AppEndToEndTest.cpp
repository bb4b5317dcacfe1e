// The application's camera objects against the real module and the camera
// simulator over PTP-IP (static DNS-SD list), in a network namespace of its own.
#include "AppController.h"
#include "Utilities.h"

#include "TransportTestSupport.h"
#include "simulator/core/CameraCore.h"
#include "simulator/ptpip/PtpIpResponder.h"

#include "platform/notify/NotificationCenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace solvane;
using namespace transporttest;
namespace fs = std::filesystem;

namespace {

class AppEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::ResponderOptions options;
        options.ioTimeoutMs = 3000;
        responder = std::make_unique<sim::PtpIpResponder>(core, options);
        std::string error;
        ASSERT_TRUE(responder->start(error)) << error;
        announceCamera("5AF0A1B2");
        pairCamera({"5AF0A1B2"});
        bridge::HvManager::console = &console;
    }
    void TearDown() override
    {
        controller.reset();
        if (responder)
            responder->stop();
        bridge::HvManager::console = &std::cout;
    }

    sim::CameraCore core{sim::CameraModel::load(sourceDir() + "/simulator/models/Y20.json")};
    std::unique_ptr<sim::PtpIpResponder> responder;
    std::unique_ptr<bridge::AppController> controller = std::make_unique<bridge::AppController>();
    std::ostringstream console;
};

TEST_F(AppEndToEnd, FindsConnectsReadsChangesCapturesAndReleases)
{
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(controller->loadHvModule()) << "module bundle from the staged tree";
    if (!controller->initializeSDK()) {
        controller->freeSDK(); // the module keeps its service until it is freed
        // Until the module's device controller and facade are in, the module
        // cannot open its SDK; SOLVANE_E2E_REQUIRE_MODULE turns this into a failure.
        if (!std::getenv("SOLVANE_E2E_REQUIRE_MODULE"))
            GTEST_SKIP() << "the module does not open its SDK yet: " << console.str();
        FAIL() << console.str();
    }
    ASSERT_TRUE(pumpUntil([&] { return controller->enumDevices() && !controller->devices().empty(); }, 20s))
        << console.str();
    const auto camera = controller->devices().front();
    const bridge::HvCapInfo info = controller->connectDevice(camera->ID);
    ASSERT_TRUE(info.connected) << controller->conError << console.str();
    EXPECT_GT(info.ulCapCount, 0u);

    std::vector<std::string> modes;
    const std::int32_t mode = controller->getEnumCapability(0, &modes);
    const auto connectedAfter = std::chrono::steady_clock::now() - start;
    std::printf("launch to a connected camera with a setting read: %lld ms\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(connectedAfter).count()));
    ASSERT_FALSE(modes.empty()) << console.str();
    EXPECT_GE(mode, 0);

    // A setting changed through the controller is what the camera then reports
    // (white balance: the exposure mode follows the camera's dial while the
    // camera is not locked).
    constexpr std::int32_t kWhiteBalance = 8;
    std::vector<std::string> balances;
    const std::int32_t balance = controller->getEnumCapability(kWhiteBalance, &balances);
    ASSERT_GT(balances.size(), 1u) << console.str();
    const std::int32_t other = balance == 0 ? 1 : 0;
    ASSERT_TRUE(controller->setEnumCapability(kWhiteBalance, other)) << console.str();
    std::vector<std::string> ignored;
    EXPECT_EQ(controller->getEnumCapability(kWhiteBalance, &ignored), other);

    controller->disConnectDevice();
    EXPECT_TRUE(controller->freeSDK());
}

} // namespace
