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
