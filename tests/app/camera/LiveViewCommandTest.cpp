/*
 * Runs live-view commands through runLiveViewCommand against a camera double that logs its calls,
 * and checks both the calls and what reaches the command's callback. The commands cover starting
 * and stopping the stream, movie recording and a release. Each hands its outcome to a callback
 * instead of returning it, so the tests catch it in local variables. The last test passes no
 * camera and expects the callbacks to run all the same.
 */
#include "app/camera/work/LiveViewCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace solvane;
using namespace solvane::camera;

namespace {

// A camera that logs each call; its selector and answers are set per case.
struct LoggingCalls final : LiveViewCalls {
    std::vector<std::string> calls;
    // The recording cases count 1 as movie, and 0 and -1 as not movie.
    std::int32_t selector = 1;
    bool status = true;
    bool shootingTaken = true;
    // The comma logs the call first and then yields the answer, since push_back itself returns
    // nothing.
    bool startLiveView() override { return calls.push_back("start"), true; }
    bool stopLiveView() override { return calls.push_back("stop"), true; }
    bool getLiveStatus() override { return calls.push_back("status"), status; }
    bool startShooting(const bridge::ShootingInfo& info, bool asynchronous) override
    {
        calls.push_back("shoot " + std::to_string(info.shootingType) + (asynchronous ? " async" : ""));
        return shootingTaken;
    }
    std::int32_t StartRecording() override { return calls.push_back("record"), 0; }
    bool StopRecording() override { return calls.push_back("end recording"), true; }
    bridge::LiveViewZoomLists liveViewZoomLists() override
    {
        calls.push_back("lists");
        // The 3 is what the stream test looks for in zoomIndex; the list pointers are null and are
        // not followed here.
        return {nullptr, 3, nullptr, 1};
    }
    std::int32_t liveViewSelector() override { return calls.push_back("selector"), selector; }
};

using Calls = std::vector<std::string>;

} // namespace

// The stream's commands make their calls in order and read only what they ask.
TEST(LiveViewCommand, TheStreamsCommandsReadOnlyWhatTheyAsk)
{
    struct Case {
        const char* name;
        LiveViewCommand command;
        Calls calls;
        bool lists, on;
    };
    // Shared by every case through done, which holds a reference to it; the copies of done inside
    // the commands all write here.
    std::optional<LiveViewRead> read;
    const auto done = [&read](const LiveViewRead& r) { read = r; };
    const auto start = [&done](bool restart, bool lists, bool status) {
        StartLiveView s;
        s.restart = restart, s.readZoomLists = lists, s.readStatus = status;
        s.done = done;
        return s;
    };
    const auto stop = [&done](bool status) {
        StopLiveView s;
        s.readStatus = status;
        s.done = done;
        return s;
    };
    std::vector<Case> cases {
        {"restart with its reads", start(true, true, true), {"stop", "start", "lists", "status"}, true, true},
        {"plain start", start(false, false, false), {"start"}, false, false},
        {"stop read back", stop(true), {"stop", "status"}, false, true},
        {"stop alone", stop(false), {"stop"}, false, false},
    };
    for (auto& c : cases) {
        LoggingCalls camera;
        // Without this a command that never called done would pass on the answer of the case
        // before.
        read.reset();
        runLiveViewCommand(c.command, &camera);
        EXPECT_EQ(camera.calls, c.calls) << c.name;
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->zoomLists.has_value(), c.lists) << c.name;
        if (c.lists) {
            EXPECT_EQ(read->zoomLists->zoomIndex, 3) << c.name;
        }
        // The double's status is true throughout, so on is false only where the status was not
        // asked for: a plain start gives false although the camera would have said true.
        EXPECT_EQ(read->on, c.on) << c.name;
    }
}

// A recording starts or stops only when the selector says movie and it is asked for.
TEST(LiveViewCommand, ARecordingNeedsTheMovieSelector)
{
    struct Case {
        std::int32_t selector;
        // Empty means that neither start nor stop is asked; the selector is still read and
        // reported.
        std::optional<bool> record;
        Calls calls;
        bool movie;
    };
    // For example, selector 1 with false reads the selector and then ends the recording, while
    // selector 0 with true stops after the read and reports false.
    const std::vector<Case> cases {
        {1, true, {"selector", "record"}, true},
        {1, false, {"selector", "end recording"}, true},
        {0, true, {"selector"}, false},
        {-1, false, {"selector"}, false},
        {1, std::nullopt, {"selector"}, true},
    };
    for (const auto& c : cases) {
        LoggingCalls camera;
        camera.selector = c.selector;
        std::optional<bool> movie;
        LiveViewCommand command = MovieRecording {c.record, [&movie](bool m) { movie = m; }};
        runLiveViewCommand(command, &camera);
        EXPECT_EQ(camera.calls, c.calls) << c.selector;
        EXPECT_EQ(movie, c.movie) << c.selector;
    }
}

// A release asks the camera only with a plan, and hears a refusal.
TEST(LiveViewCommand, AReleaseAsksOnlyWithAPlan)
{
    // Of the four combinations only a plan that the camera does not take counts as refused; with
    // no plan the answer in taken is never reached.
    for (const bool planned : {false, true})
        for (const bool taken : {false, true}) {
            LoggingCalls camera;
            camera.shootingTaken = taken;
            bool refused = false;
            LiveViewCommand command = LiveViewShot {
                [planned]() -> std::optional<ShotRequest> {
                    if (!planned)
                        return std::nullopt;
                    // The second value is passed on as the asynchronous flag, which gives the
                    // logged "shoot 5 async".
                    return ShotRequest {{.shootingType = 5}, true};
                },
                [&refused] { refused = true; }};
            runLiveViewCommand(command, &camera);
            EXPECT_EQ(camera.calls, planned ? Calls {"shoot 5 async"} : Calls {}) << planned << taken;
            EXPECT_EQ(refused, planned && !taken) << planned << taken;
        }
}

// Without a camera nothing is called and each command is answered as refused.
TEST(LiveViewCommand, WithoutACameraEachIsAnsweredWithNothing)
{
    StartLiveView start;
    // All the reads are asked for, so the empty lists and the false status below come from the
    // absent camera, not from an unasked read.
    start.restart = start.readZoomLists = start.readStatus = true;
    std::optional<LiveViewRead> read;
    start.done = [&read](const LiveViewRead& r) { read = r; };
    LiveViewCommand command = start;
    runLiveViewCommand(command, nullptr);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->zoomLists);
    EXPECT_FALSE(read->on);

    std::optional<bool> movie;
    command = MovieRecording {true, [&movie](bool m) { movie = m; }};
    runLiveViewCommand(command, nullptr);
    // An unset optional does not equal false, so this also proves that the callback ran.
    EXPECT_EQ(movie, false);

    bool refused = false;
    // A plan is supplied, so the refusal is due to the absent camera; a shot without a plan
    // reports none.
    command = LiveViewShot {[] { return std::optional(ShotRequest {}); }, [&refused] { refused = true; }};
    runLiveViewCommand(command, nullptr);
    EXPECT_TRUE(refused);
}
