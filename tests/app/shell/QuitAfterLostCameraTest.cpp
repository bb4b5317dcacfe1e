// Quitting after the camera was lost, through the real module and the
// simulated camera: nothing is left to release, so the quit is no failure.
#include "ConnectedDelegateFixture.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace solvane;
using namespace appe2e;

namespace {

class QuitAfterLostCamera : public ConnectedDelegateFixture {
};

} // namespace

TEST_F(QuitAfterLostCamera, IsNoFailureAndDoesNotWait)
{
    launchAndConnect();
    pullCamera();
    // The camera's service record goes: a network removal acts at once.
    delegate.removeDevice();
    ASSERT_TRUE(pumpUntil([&] { return delegate.state().connectedDeviceDetails == nullptr; }, 30s)) << log();

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(delegate.applicationWillTerminate(std::chrono::seconds(20))) << log();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << log();
}

