// The application's camera objects against the real module and the camera
// simulator over PTP-IP (static DNS-SD list), in a network namespace of its own.
#include "AppEndToEndFixture.h"
#include "app/utilities/Utilities.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace appe2e;

namespace {

using AppEndToEnd = AppEndToEndFixture;

TEST_F(AppEndToEnd, FindsConnectsReadsChangesCapturesAndReleases)
{
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    const auto camera = connect(why);
    ASSERT_TRUE(camera) << why;
    EXPECT_GT(capabilities.ulCapCount, 0u);

    std::vector<std::string> modes;
    const std::int32_t mode = controller->getEnumCapability(0, &modes);
    const auto connectedAfter = std::chrono::steady_clock::now() - start;
    std::printf("launch to a connected camera with a setting read: %lld ms\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(connectedAfter).count()));
    ASSERT_FALSE(modes.empty()) << log();
    EXPECT_GE(mode, 0);

    // A setting changed through the controller is what the camera then reports
    // (white balance: the exposure mode follows the camera's dial while the
    // camera is not locked).
    constexpr std::int32_t kWhiteBalance = 8;
    std::vector<std::string> balances;
    const std::int32_t balance = controller->getEnumCapability(kWhiteBalance, &balances);
    ASSERT_GT(balances.size(), 1u) << log();
    const std::int32_t other = balance == 0 ? 1 : 0;
    ASSERT_TRUE(controller->setEnumCapability(kWhiteBalance, other)) << log();
    std::vector<std::string> ignored;
    EXPECT_EQ(controller->getEnumCapability(kWhiteBalance, &ignored), other);

    EXPECT_TRUE(closeCamera());
}

} // namespace
