// The quit against the real module and the simulated camera when the camera
// seems busy or stops answering: a release the program took for one made on
// the camera body holds nothing back, and a quit that runs out its bound
// never frees the module under the thread left inside it.
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "ConnectedDelegateFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using namespace solvane;
using namespace appe2e;

namespace {

constexpr std::uint16_t kGetDevicePropValue = 0x1015;
constexpr std::uint16_t kCloseSession = 0x1003;
constexpr std::uint16_t kSessionNotOpen = 0x2003;

class QuitWhileBusy : public ConnectedDelegateFixture {
protected:
    bool sessionOpen() { return served->handle({kGetDevicePropValue, 0, {0x5001}}, nullptr).code != kSessionNotOpen; }
};

} // namespace

// A picture that came in while the program ran no shooting of its own is
// marked as a release made on the camera body, a mark the shutter pane clears
// a moment later, on a timer a quit may never see run. The module runs no
// shooting for it: the quit neither waits for the mark nor fails.
TEST_F(QuitWhileBusy, AReleaseMadeOnTheCameraBodyHoldsNothingBack)
{
    launchAndConnect();
    delegate.state().connectedDeviceDetails->edit().release().isShootStartOnCamera = 1;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(delegate.applicationWillTerminate(std::chrono::seconds(10))) << log();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << log();
    EXPECT_FALSE(sessionOpen()) << "the camera was not released";
}

// The camera stops answering while the module closes its session: the quit
// runs out its bound with a thread still inside the module. The process then
// ends without freeing the module under that thread (its exit would free the
// module's objects while the thread reads them), and says so.
TEST_F(QuitWhileBusy, AQuitOutOfTimeEndsTheProcessWithoutFreeingTheModule)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A report of the sanitizers ends the process with a code of its own.
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string own = std::string(options ? options : "") + ":exitcode=66";
    setenv("ASAN_OPTIONS", own.c_str(), 1);
    // The test runs again in a process of its own, which serves the camera itself.
    pullCamera();
    EXPECT_EXIT(
        {
            ::sim::FaultOptions faults;
            faults.stallOperation = kCloseSession;
            serveCamera(model("Y20"), faults);
            launchAndConnect();
            const bool released = delegate.applicationWillTerminate(std::chrono::seconds(2));
            std::fprintf(stderr, "released %d\n", released ? 1 : 0);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "released 0(.|\n)*the program ends without freeing it");
}
