#include "app/shell/UlixUsageLogBackend.h"

#include <gtest/gtest.h>

using solvane::shell::HvtUlixUtility;
using solvane::shell::UlixUsageLogBackend;

namespace {

// The real library; only the sender program is not started.
struct NoSenderBackend : UlixUsageLogBackend {
    bool startSender() override
    {
        ++sendersStarted;
        return true;
    }
    int sendersStarted = 0;
};

TEST(UlixUsageLogBackend, ValuesReachTheStoreAndTheWrapperOpensAndClosesIt)
{
    constexpr int kApp = HvtUlixUtility::kApplicationId;
    auto backend = std::make_shared<NoSenderBackend>();

    // Recorded while the mode is 1, saved, and read back after a reopen.
    ASSERT_EQ(backend->lock(kApp, HvtUlixUtility::kLockKind), 0);
    ASSERT_EQ(backend->init(kApp), 0);
    ASSERT_EQ(backend->setMode(1), 0);
    EXPECT_EQ(backend->setInt(kApp, 7, "shots", 41), 0);
    EXPECT_EQ(backend->save(kApp), 0);
    EXPECT_EQ(backend->close(kApp), 0);
    ASSERT_EQ(backend->init(kApp), 0);
    int value = 0;
    EXPECT_EQ(backend->getInt(kApp, 7, "shots", value), 0);
    EXPECT_EQ(value, 41);
    EXPECT_EQ(backend->close(kApp), 0);
    EXPECT_EQ(backend->unlock(kApp, HvtUlixUtility::kLockKind), 0);

    // The wrapper: open with the lock held, closed once, the sender started then.
    HvtUlixUtility log(backend);
    EXPECT_EQ(log.GlogOpen(), 0u);
    EXPECT_TRUE(log.isOpened());
    log.GlogCountUp(7, "shots", 1);
    log.GlogClose();
    log.GlogClose();
    EXPECT_FALSE(log.isOpened());
    EXPECT_EQ(backend->sendersStarted, 1);
    EXPECT_EQ(backend->lock(kApp, HvtUlixUtility::kLockKind), 0) << "the lock was given back";
    EXPECT_EQ(backend->unlock(kApp, HvtUlixUtility::kLockKind), 0);
}

} // namespace
