#include "app/model/liveview/frames/FramePipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

using namespace solvane::liveview;
using namespace std::chrono_literals;

// The caller gets its thread back while its frame is worked on; the next
// frame waits for that one to finish, and none is lost or overtaken.
TEST(FramePipeline, HandsOnAtOnceAndWaitsOnlyForTheFrameBefore)
{
    std::vector<int> done;
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<bool> secondHanded {false};
    std::thread::id worker;
    {
        FramePipeline pipeline;
        const auto handedAt = std::chrono::steady_clock::now();
        pipeline.hand([&, released] {
            worker = std::this_thread::get_id();
            released.wait();
            done.push_back(1);
        });
        EXPECT_LT(std::chrono::steady_clock::now() - handedAt, 500ms);
        std::thread camera([&] {
            pipeline.hand([&] { done.push_back(2); });
            secondHanded = true;
        });
        std::this_thread::sleep_for(100ms);
        EXPECT_FALSE(secondHanded) << "handed on while the frame before was still under way";
        release.set_value();
        camera.join();
        EXPECT_TRUE(secondHanded);
        pipeline.drain();
        EXPECT_EQ(done, (std::vector {1, 2}));
        EXPECT_NE(worker, std::this_thread::get_id());
        for (int i = 3; i < 50; ++i)
            pipeline.hand([&, i] { done.push_back(i); });
        // Going away finishes the frame under way.
    }
    ASSERT_EQ(done.size(), 49u);
    for (std::size_t i = 0; i < done.size(); ++i)
        EXPECT_EQ(done[i], int(i) + 1);
}

// Two frames are prepared at once, each on a thread of its own, while a
// third waits for the oldest; they are handed over in the order they came,
// also when the later one is ready first.
TEST(FramePipeline, PreparesTwoAtOnceAndHandsThemOverInTurn)
{
    std::vector<int> handedOver;
    std::promise<void> releaseFirst;
    auto first = releaseFirst.get_future().share();
    std::promise<void> secondReady;
    std::atomic<bool> thirdHanded {false};
    std::thread::id one, two;
    {
        FramePipeline pipeline(2);
        pipeline.handInTurn([&, first] {
            one = std::this_thread::get_id();
            first.wait();
            return std::function<void()>([&] { handedOver.push_back(1); });
        });
        std::thread second([&] {
            pipeline.handInTurn([&] {
                two = std::this_thread::get_id();
                secondReady.set_value();
                return std::function<void()>([&] { handedOver.push_back(2); });
            });
        });
        EXPECT_EQ(secondReady.get_future().wait_for(2s), std::future_status::ready)
            << "the second frame waited for the first to be prepared";
        std::thread camera([&] {
            pipeline.handInTurn([&] { return std::function<void()>([&] { handedOver.push_back(3); }); });
            thirdHanded = true;
        });
        std::this_thread::sleep_for(100ms);
        EXPECT_FALSE(thirdHanded) << "handed on while two frames were under way";
        EXPECT_TRUE(handedOver.empty()) << "the second went over before the first";
        releaseFirst.set_value();
        second.join();
        camera.join();
        pipeline.drain();
        EXPECT_EQ(handedOver, (std::vector {1, 2, 3}));
        EXPECT_NE(one, two);
        for (int i = 4; i < 60; ++i)
            pipeline.handInTurn([&, i] {
                std::this_thread::sleep_for(std::chrono::microseconds((i * 37) % 300));
                return std::function<void()>([&, i] { handedOver.push_back(i); });
            });
    }
    ASSERT_EQ(handedOver.size(), 59u);
    for (std::size_t i = 0; i < handedOver.size(); ++i)
        EXPECT_EQ(handedOver[i], int(i) + 1);
}
