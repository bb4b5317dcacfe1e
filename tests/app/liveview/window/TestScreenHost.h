#pragma once

#include "app/liveview/component/LiveViewScreenHost.h"
#include "app/liveview/controlstate/ImageCounterRules.h"

#include <cstdint>
#include <optional>
#include <vector>

// The application around a live-view screen, for tests and benchmarks:
// records what the screen asks of it and answers what the test sets.
struct TestScreenHost final : solvane::liveview::LiveViewScreenHost {
    int closes = 0, releases = 0, movies = 0, saves = 0, beeps = 0;
    std::vector<int> counted;
    std::optional<bool> displayed;
    bool modal = false;
    solvane::liveview::controlstate::CaptureCounters counters {};
    std::optional<std::int64_t> expected;

    void closeLiveView() override { ++closes; }
    void releaseFromLiveView() override { ++releases; }
    void movieFromLiveView() override { ++movies; }
    solvane::liveview::controlstate::CaptureCounters captureCounters() const override { return counters; }
    void setExpectedImages(std::int64_t count) override { expected = count; }
    void glogCountUp(int number) override { counted.push_back(number); }
    void setLiveViewDisplayed(bool on) override { displayed = on; }
    void saveRestoreSetting() override { ++saves; }
    bool modalWindowOpen() const override { return modal; }
    void beep() override { ++beeps; }
};
