// The session rules of the driver's EXECUTE_IO fuzz target: its bench holds
// a session handle only while the driver still has it, so every answer of
// the driver outside its contract is the driver's fault, never the bench's.

#include <gtest/gtest.h>

#include <chrono>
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
// test opens the driver anew, so no session of an earlier test is left.
class ExecuteIoBench : public testing::Test {
protected:
    void SetUp() override
    {
        static Bench bench;
        b = &bench;
        b->close();
        b->open();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!b->camera.loop() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(b->camera.loop()) << "the driver never connected to the camera";
    }

    Bench* b = nullptr;
};

} // namespace

// The listing after a failed exchange leaves the camera out (its DeviceInfo
// is refused) and the next listing names the same camera again: the first
// one dropped the camera's entry with the bench's session, so the exchange
// after it runs on a session opened anew, not on the handle the driver no
// longer knows (0x11004).
TEST_F(ExecuteIoBench, AListingThatLeftTheCameraOutEndsTheSessionOnIt)
{
    ASSERT_TRUE(b->onDriverLoop([b = b] {
        ASSERT_EQ(run(*b, kAnswered).result, 0u);
        const std::uint64_t camera = b->device;
        b->camera.refuseDeviceInfo();
        const Exchange failed = run(*b, kShortDataPhase);
        ASSERT_TRUE(failed.ran);
        ASSERT_EQ(failed.result, 0x21008u);

        const Exchange next = run(*b, kAnswered);
        ASSERT_TRUE(next.ran);
        EXPECT_EQ(next.result, 0u);
        EXPECT_EQ(b->device, camera) << "the same camera object is listed again";
    }));
}

// A camera that hangs up after an exchange that answered 0 is not listed
// before the next exchange: the driver answers that one 0x21008 (the camera
// is gone, or its request cannot be sent), never 0x11004, and the bench
// lists the camera anew after it.
TEST_F(ExecuteIoBench, ACameraGoneAfterAnAnswerIsReportedByTheNextExchange)
{
    ASSERT_TRUE(b->onDriverLoop([b = b] {
        ASSERT_EQ(run(*b, kAnswered).result, 0u);
        const std::uint64_t camera = b->device;
        b->camera.hangUp();

        const Exchange gone = run(*b, kAnswered);
        ASSERT_TRUE(gone.ran);
        EXPECT_EQ(gone.result, 0x21008u);
        const Exchange next = run(*b, kAnswered);
        ASSERT_TRUE(next.ran);
        EXPECT_EQ(next.result, 0u);
        EXPECT_NE(b->device, camera) << "the camera connected again is another camera object";
    }));
}
