/*
 * Exercises NotificationCenter through its public calls: observers are added under a name,
 * optionally with an object to match and an owner, then posts call them and an id or owner takes
 * them away. Callbacks write to locals of the test, and the assertions right after a post can read
 * them because delivery happens inside post(), on the posting thread. The two tests that post from
 * other threads count through atomics instead. The last test works on the process-wide center, so
 * it removes its observer before the captured local goes away.
 */
#include "platform/notify/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(NotificationCenter, DeliversByNameAndObjectInOrderWithUserInfo)
{
    NotificationCenter center;
    int camera = 0;
    int otherCamera = 0;
    std::vector<std::string> calls;
    std::uint64_t datum = 0;
    const std::thread::id poster = std::this_thread::get_id();
    // Starts false, so the check below fails both for a call on another thread and for no call at
    // all.
    bool onPostingThread = false;

    // A null object matches a post for whatever object; the next observer asks for `&camera` and
    // gets posts for that one alone.
    center.addObserver("kHvTROVEvent_ImageSaved", nullptr, [&](const Notification& n) {
        calls.push_back("any");
        if (const auto* data = n.find<std::uint64_t>("data"))
            datum = *data;
        onPostingThread = std::this_thread::get_id() == poster;
    });
    center.addObserver("kHvTROVEvent_ImageSaved", &camera, [&](const Notification&) { calls.push_back("camera"); });
    center.addObserver("LiveView", nullptr, [&](const Notification&) { calls.push_back("liveview"); });

    center.post("kHvTROVEvent_ImageSaved", &camera, {{"data", std::uint64_t {0x1234}}});
    EXPECT_EQ(calls, std::vector<std::string>({"any", "camera"}));
    EXPECT_EQ(datum, 0x1234u);
    EXPECT_TRUE(onPostingThread);

    calls.clear();
    // Both ints hold 0, so this shows that objects are matched by address and not by value.
    center.post("kHvTROVEvent_ImageSaved", &otherCamera);
    EXPECT_EQ(calls, std::vector<std::string>({"any"}));

    calls.clear();
    center.post("Unobserved");
    EXPECT_TRUE(calls.empty());
}

TEST(NotificationCenter, UserInfoLookupChecksTheType)
{
    Notification n {"x", nullptr, {{"data", std::int32_t {5}}}};
    // A 5 would fit in a uint64, but find() does not convert: another type gives null, just as a
    // missing key does.
    EXPECT_EQ(n.find<std::uint64_t>("data"), nullptr);
    ASSERT_NE(n.find<std::int32_t>("data"), nullptr);
    EXPECT_EQ(*n.find<std::int32_t>("data"), 5);
    EXPECT_EQ(n.find<std::int32_t>("missing"), nullptr);
}

TEST(NotificationCenter, RefusesEmptyNamesAndCallbacks)
{
    NotificationCenter center;
    // Id 0 means that nothing was added, which is why the ids below can start at 0.
    EXPECT_EQ(center.addObserver("", nullptr, [](const Notification&) {}), 0u);
    EXPECT_EQ(center.addObserver("PTPCRASH", nullptr, nullptr), 0u);
    center.removeObserver(0); // harmless
}

TEST(NotificationCenter, ObserverRemovedDuringAPostIsNotCalledAfterwards)
{
    NotificationCenter center;
    std::vector<std::string> calls;
    // Declared ahead of the callbacks, which capture them by reference: an id is known once
    // addObserver returns, and is read when the post runs.
    NotificationCenter::ObserverId self = 0;
    NotificationCenter::ObserverId later = 0;
    self = center.addObserver("n", nullptr, [&](const Notification&) {
        calls.push_back("self");
        center.removeObserver(self);
    });
    center.addObserver("n", nullptr, [&](const Notification&) {
        calls.push_back("remover");
        center.removeObserver(later);
    });
    later = center.addObserver("n", nullptr, [&](const Notification&) { calls.push_back("later"); });
    // Added during the post: not part of this post.
    center.addObserver("n", nullptr, [&](const Notification&) {
        calls.push_back("adder");
        center.addObserver("n", nullptr, [&](const Notification&) { calls.push_back("new"); });
    });

    center.post("n");
    // "self" was called before it removed itself; "later" was removed by "remover" before its turn
    // came, so it is skipped within the running post.
    EXPECT_EQ(calls, std::vector<std::string>({"self", "remover", "adder"}));
    calls.clear();
    center.post("n");
    // "new" comes from the first post's "adder". The "adder" call in this post adds another one,
    // which again has to wait for the next post.
    EXPECT_EQ(calls, std::vector<std::string>({"remover", "adder", "new"}));
}

TEST(NotificationCenter, RemovingByOwnerDropsAllOfItsObservers)
{
    NotificationCenter center;
    int pane = 0;
    int calls = 0;
    int kept = 0;
    center.addObserver("a", nullptr, [&](const Notification&) { ++calls; }, &pane);
    center.addObserver("b", nullptr, [&](const Notification&) { ++calls; }, &pane);
    center.addObserver("a", nullptr, [&](const Notification&) { ++kept; });
    // Matches the owner pointer given as the last argument, across both names; the third observer
    // has no owner and stays.
    center.removeObservers(&pane);
    center.post("a");
    center.post("b");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(kept, 1);
}

TEST(NotificationCenter, RemovalFromAnotherThreadStopsFurtherCalls)
{
    NotificationCenter center;
    std::atomic<int> calls {0};
    std::atomic<int> postsDone {0};
    std::atomic<bool> quit {false};
    auto id = center.addObserver("tick", nullptr, [&](const Notification&) { ++calls; });
    std::thread poster([&] {
        while (!quit) {
            center.post("tick");
            ++postsDone;
        }
    });
    // Lets 100 deliveries happen first, so that the removal lands in the middle of live posting.
    while (calls < 100)
        std::this_thread::yield();
    center.removeObserver(id);
    // Let the post that may have been under way during removal finish.
    const int mark = postsDone.load();
    // The counter rises after a post returns. With mark at 500, post 501 may have begun before the
    // removal, but 502 began after it, so later calls would be wrong.
    while (postsDone < mark + 2)
        std::this_thread::yield();
    const int afterRemoval = calls.load();
    while (postsDone < mark + 200)
        std::this_thread::yield();
    quit = true;
    poster.join();
    EXPECT_EQ(calls.load(), afterRemoval);
}

TEST(NotificationCenter, ConcurrentPostsAddsAndRemovesAreSafe)
{
    NotificationCenter center;
    std::atomic<int> delivered {0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                auto id = center.addObserver("s", nullptr, [&](const Notification&) { ++delivered; });
                center.post("s", nullptr, {{"i", i}, {"t", t}});
                center.removeObserver(id);
            }
        });
    }
    // The total may exceed 4 * 300 = 1200, since a post also reaches observers that other threads
    // have registered at that moment.
    for (auto& t : threads)
        t.join();
    // Each post reaches at least its own observer.
    EXPECT_GE(delivered.load(), 4 * 300);
}

TEST(NotificationCenter, DefaultCenterIsOnePerProcess)
{
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
    int calls = 0;
    auto id = NotificationCenter::defaultCenter().addObserver("PTPCRASH", nullptr, [&](const Notification&) { ++calls; });
    NotificationCenter::defaultCenter().post("PTPCRASH");
    NotificationCenter::defaultCenter().removeObserver(id);
    NotificationCenter::defaultCenter().post("PTPCRASH");
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace platform
