#include "app/shell/HvtUlixUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

using namespace solvane::shell;

namespace {

// The library as the wrapper sees it: values per (product, key, name), a lock
// that can be held elsewhere, and a journal of the calls.
struct FakeLibrary : UsageLogBackend {
    int lockFailures = 0;
    int initStatus = 0;
    std::optional<int> consent;
    int mode = -1;
    bool senderStarted = false;
    std::vector<std::string> journal;
    std::map<std::tuple<int, int, std::string>, int> values;

    int lock(int, int) override { journal.push_back("lock"); return lockFailures-- > 0 ? 23 : 0; }
    int unlock(int, int) override { journal.push_back("unlock"); return 0; }
    std::function<void()> onWait;
    void wait(int) override { if (onWait) onWait(); }
    std::function<void()> onOpenInit;
    int init(int product) override
    {
        journal.push_back("init " + std::to_string(product));
        if (product != 0 && onOpenInit)
            onOpenInit();
        return product == 0 ? 0 : initStatus;
    }
    int close(int product) override { journal.push_back("close " + std::to_string(product)); return 0; }
    int save(int) override { journal.push_back("save"); return 0; }
    int setMode(int m) override { mode = m; return 0; }
    int getInt(int product, int key, const std::string& name, int& value) override
    {
        if (product == 0 && key == 1) {
            if (consent)
                value = *consent;
            return consent ? 0 : 5;
        }
        auto it = values.find({product, key, name});
        if (it == values.end())
            return 5;
        value = it->second;
        return 0;
    }
    int setInt(int product, int key, const std::string& name, int value) override
    {
        if (mode == 1)
            values[{product, key, name}] = value;
        return 0;
    }
    bool startSender() override { senderStarted = true; journal.push_back("send"); return true; }
};

TEST(UsageLog, ConsentDecidesWhatIsRecorded)
{
    auto lib = std::make_shared<FakeLibrary>();
    HvtUlixUtility glog(lib);
    glog.GlogCountUp(12701, "", 1); // before the open: dropped
    EXPECT_EQ(glog.GlogOpen(), 0u);
    EXPECT_EQ(lib->mode, 2); // no consent value: mode 2, nothing recorded
    glog.GlogCountUp(12701, "", 1);
    EXPECT_TRUE(lib->values.empty());

    auto consenting = std::make_shared<FakeLibrary>();
    consenting->consent = 1;
    HvtUlixUtility recorded(consenting);
    ASSERT_EQ(recorded.GlogOpen(), 0u);
    recorded.GlogCountUp(12701, "", 1);
    recorded.GlogCountUp(12701, "", 1);
    recorded.GlogCountUp(11101, "Cam A", 1);
    recorded.GlogCountUp(11101, "Cam B", 1);
    EXPECT_EQ((consenting->values[{1032, 12701, ""}]), 2);
    EXPECT_EQ((consenting->values[{1032, 11101, "Cam A"}]), 1);
    EXPECT_EQ((consenting->values[{1032, 11101, "Cam B"}]), 1);

    auto unknown = std::make_shared<FakeLibrary>();
    unknown->consent = 7;
    HvtUlixUtility off(unknown);
    EXPECT_EQ(off.GlogOpen(), 0u);
    EXPECT_EQ(unknown->mode, 0);
}

TEST(UsageLog, CloseSavesUnlocksThenStartsTheSenderOnce)
{
    auto lib = std::make_shared<FakeLibrary>();
    HvtUlixUtility glog(lib);
    ASSERT_EQ(glog.GlogOpen(), 0u);
    lib->journal.clear();
    glog.GlogClose();
    EXPECT_EQ(lib->journal, (std::vector<std::string>{"save", "close 1032", "unlock", "send"}));
    lib->journal.clear();
    glog.GlogClose();
    EXPECT_TRUE(lib->journal.empty());
}

// The open used to answer success whatever happened; now a log that could not
// be locked or loaded reports it and stays closed.
TEST(UsageLog, FailedOpenIsReportedAndCountsNothing)
{
    auto locked = std::make_shared<FakeLibrary>();
    locked->lockFailures = 100;
    HvtUlixUtility glog(locked);
    EXPECT_EQ(glog.GlogOpen(), 23u);
    EXPECT_EQ(std::count(locked->journal.begin(), locked->journal.end(), "lock"), HvtUlixUtility::kLockTries);
    EXPECT_FALSE(glog.isOpened());

    auto late = std::make_shared<FakeLibrary>();
    late->lockFailures = 3;
    HvtUlixUtility patient(late);
    EXPECT_EQ(patient.GlogOpen(), 0u);

    auto broken = std::make_shared<FakeLibrary>();
    broken->initStatus = 9;
    HvtUlixUtility unloaded(broken);
    EXPECT_EQ(unloaded.GlogOpen(), 9u);
    EXPECT_EQ(broken->journal.back(), "unlock");
    unloaded.GlogClose();
    EXPECT_FALSE(broken->senderStarted);
}

// The open waits for a lock held elsewhere on a background thread; a count
// from the main thread meanwhile must not wait with it.
TEST(UsageLog, CountDuringASlowOpenDoesNotWait)
{
    using namespace std::chrono_literals;
    auto held = std::make_shared<FakeLibrary>();
    held->lockFailures = 1;
    std::promise<void> waiting, release;
    auto released = release.get_future().share();
    held->onWait = [&] {
        waiting.set_value();
        released.wait();
    };
    HvtUlixUtility glog(held);
    auto open = std::async(std::launch::async, [&] { return glog.GlogOpen(); });
    waiting.get_future().wait();
    auto count = std::async(std::launch::async, [&] { glog.GlogCountUp(11101, "Y 20", 1); });
    const bool countReturned = count.wait_for(2s) == std::future_status::ready;
    release.set_value();
    EXPECT_TRUE(countReturned);
    EXPECT_EQ(open.get(), 0u);
    EXPECT_TRUE(glog.isOpened());
}

// Counts made while the log is being opened (past its lock) are dropped, not
// held until it is open.
TEST(UsageLog, CountsWhileTheLogOpensAreDropped)
{
    using namespace std::chrono_literals;
    auto lib = std::make_shared<FakeLibrary>();
    lib->consent = 1;
    std::promise<void> opening, release;
    auto released = release.get_future().share();
    lib->onOpenInit = [&] {
        opening.set_value();
        released.wait();
    };
    HvtUlixUtility glog(lib);
    auto open = std::async(std::launch::async, [&] { return glog.GlogOpen(); });
    opening.get_future().wait();
    auto count = std::async(std::launch::async, [&] {
        glog.GlogCountUp(11101, "Y 20", 1);
        glog.GlogSetInt(12001, 7);
    });
    const bool countReturned = count.wait_for(2s) == std::future_status::ready;
    release.set_value();
    count.wait();
    ASSERT_EQ(open.get(), 0u);
    EXPECT_TRUE(countReturned);
    EXPECT_TRUE(lib->values.empty());
    glog.GlogCountUp(11101, "Y 20", 1);
    EXPECT_EQ((lib->values[{1032, 11101, "Y 20"}]), 1);
}

} // namespace
