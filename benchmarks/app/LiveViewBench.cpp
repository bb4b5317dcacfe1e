// Live view from the simulated camera's frame source (1024x682 JPEG frames at
// 60 frames per second) through the frame hand-over to the main thread, where
// the live-view window decodes, computes the histogram and paints each frame.
// Prints frames delivered and shown per second and the main thread's time per
// frame (median and 99th percentile).
//
//   liveview-bench [seconds] [frames-per-second]
#include "FrameHandoff.h"
#include "LiveViewWindowController.h"

#include "simulator/core/LiveViewSource.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono;

namespace {

// The main thread's queue: tasks run in order, one at a time.
class MainQueue {
public:
    void post(std::function<void()> t)
    {
        {
            std::lock_guard l(m_);
            q_.push_back(std::move(t));
        }
        cv_.notify_one();
    }
    // Runs tasks until `until`, waiting at most until then for each.
    void runUntil(steady_clock::time_point until)
    {
        std::unique_lock l(m_);
        while (steady_clock::now() < until) {
            if (!cv_.wait_until(l, until, [&] { return !q_.empty(); }))
                break;
            auto t = std::move(q_.front());
            q_.pop_front();
            l.unlock();
            t();
            l.lock();
        }
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> q_;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int fps = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 120) : 60;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    solvane::liveview::LiveViewWindowController window(false);
    window.show();
    QImage canvas(window.size(), QImage::Format_ARGB32_Premultiplied);

    sim::LiveViewSource source(1024, 682, fps);
    source.start(steady_clock::now());
    (void)source.jpeg(1); // the ring is encoded before timing starts

    MainQueue mainQueue;
    solvane::liveview::FrameHandoff handoff([&](auto t) { mainQueue.post(std::move(t)); }, std::this_thread::get_id(),
        milliseconds(2000));
    std::vector<double> mainMs;
    std::atomic<int> delivered {0}, shown {0};
    std::atomic<bool> stop {false};

    std::thread delivery([&] {
        std::uint32_t last = 0;
        source.start(steady_clock::now());
        while (!stop) {
            const std::uint32_t n = source.frameNumber(steady_clock::now());
            if (n == last) {
                std::this_thread::sleep_for(microseconds(500));
                continue;
            }
            last = n;
            // Decoding and the histogram happen here, on the delivery thread.
            auto frame = solvane::liveview::prepareFrame(source.jpeg(n));
            ++delivered;
            handoff.deliver([&] {
                const auto t0 = steady_clock::now();
                window.showFrame(frame);
                // What the window system would do next: paint the window.
                QPainter painter(&canvas);
                window.render(&painter);
                mainMs.push_back(duration<double, std::milli>(steady_clock::now() - t0).count());
                ++shown;
            });
        }
    });

    const auto start = steady_clock::now();
    mainQueue.runUntil(start + seconds * 1s);
    stop = true;
    handoff.close();
    delivery.join();
    const double elapsed = duration<double>(steady_clock::now() - start).count();
    std::printf("frames 1024x682 at %d per second for %.1f s\n", fps, elapsed);
    std::printf("delivered per second: %.1f\n", delivered / elapsed);
    std::printf("shown per second:     %.1f\n", shown / elapsed);
    std::printf("main-thread time per frame: median %.2f ms, 99th percentile %.2f ms\n", percentile(mainMs, 0.5),
        percentile(mainMs, 0.99));
    return 0;
}
