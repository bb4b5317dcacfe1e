// The session rules of the driver's EXECUTE_IO fuzz target: its bench holds
// a session handle only while the driver still has it, so every answer of
// the driver outside its contract is the driver's fault, never the bench's.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedCameraBench.h"

using namespace transporttest;

namespace {

using Bytes = std::vector<std::uint8_t>;

// No data phase, answered OK at once.
const Bytes kAnswered = {0x00, 0x00, 0x00};
// A data phase that ends before the length it announced, then the answer:
// the camera link fails the transaction (0x21008) and keeps the camera.
const Bytes kShortDataPhase = {0x01, 0x00, 0x01, 0x02, 0x00, 0x64, 0x00, 0x00, 0x00, 0x04, 0x00, 0x0A, 0x00};

Exchange run(Bench& b, const Bytes& input) { return b.run(input.data(), input.size()); }

// One bench for the process, as the driver has one state per process; each
// case opens the driver anew, so no session of an earlier case is left.
//
// The fuzz target takes a camera silent for 100 microseconds as one that does
// not answer, which any answer of the driver allows. The cases here expect
// the camera's answers: a busy machine that holds the loop that long must not
// turn one into silence.
Bench& openedBench()
{
    static Bench bench;
    bellgate::bglSettings().responseTimeout = std::chrono::seconds(10);
    ::setenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS", "10000", 1);
    bench.close();
    bench.open();
    return bench;
}

// What upsets the bench's session: done on the driver's loop after an
// exchange that answered 0, followed by one exchange that answers 0x21008.
struct Trouble {
    const char* name;
    void (*make)(ScriptedCamera&);
    const Bytes* failing;
    bool sameCamera; // the camera object listed after it is the one before
};
void PrintTo(const Trouble& trouble, std::ostream* out) { *out << trouble.name; }

// The listing after the failed exchange leaves the camera out (its
// DeviceInfo is refused) and the next listing names the same camera again:
// the first one dropped the camera's entry with the bench's session, so the
// exchange after it must run on a session opened anew, not on the handle the
// driver no longer knows (which it answers 0x11004).
const Trouble kListingLeftTheCameraOut{
    "ListingLeftTheCameraOut", [](ScriptedCamera& camera) { camera.refuseDeviceInfo(); }, &kShortDataPhase, true};
// A camera that hangs up after an exchange that answered 0 is not listed
// before the next exchange: the driver answers that one 0x21008 (the camera
// is gone, or its request cannot be sent), never 0x11004, and the bench
// lists the camera, connected again as another object, after it.
const Trouble kGoneAfterAnAnswer{
    "GoneAfterAnAnswer", [](ScriptedCamera& camera) { camera.hangUp(); }, &kAnswered, false};

class ExecuteIoBench : public testing::TestWithParam<Trouble> {};

} // namespace

TEST_P(ExecuteIoBench, TheExchangeAfterAFailedOneRunsOnASessionTheDriverKnows)
{
    const Trouble& trouble = GetParam();
    Bench& b = openedBench();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!b.camera.loop() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(b.camera.loop()) << "the driver never connected to the camera";

    ASSERT_TRUE(b.onDriverLoop([&b, &trouble] {
        ASSERT_EQ(run(b, kAnswered).result, 0u);
        const std::uint64_t camera = b.device;
        trouble.make(b.camera);
        const Exchange failed = run(b, *trouble.failing);
        ASSERT_TRUE(failed.ran);
        ASSERT_EQ(failed.result, 0x21008u);

        const Exchange next = run(b, kAnswered);
        ASSERT_TRUE(next.ran);
        EXPECT_EQ(next.result, 0u);
        EXPECT_EQ(b.device == camera, trouble.sameCamera) << "the camera object listed after the failed exchange";
    }));
}

INSTANTIATE_TEST_SUITE_P(Troubles, ExecuteIoBench, testing::Values(kListingLeftTheCameraOut, kGoneAfterAnAnswer),
                         [](const testing::TestParamInfo<Trouble>& info) { return std::string(info.param.name); });
