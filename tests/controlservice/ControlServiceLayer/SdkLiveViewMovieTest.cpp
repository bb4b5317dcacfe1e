// Live view (frames to the client's procedure, start and stop, queued and
// not), movie recording, and module events passed on to the client.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <string>

#include "CHVCommandExecutionThread.h"
#include "CHVObjectProcs.h"
#include "CHVControlService.h"
#include "CHVPrefetchLiveviewThread.h"
#include "CHVStateMachine.h"
#include "CSLConstants.h"
#include "CSLPeripherals.h"
#include "CSLSettings.h"
#include "CHVTROVInterface.h"
#include <unistd.h>
#include "SdkTestSupport.h"

namespace csltest {
namespace {

class SdkLiveView : public SdkTest {
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        setProperty(kLiveViewImageStatus, 1);
    }
    void start()
    {
        ASSERT_EQ(initialize(), 0);
        ASSERT_EQ(connect(), 0);
    }
    static int32_t state() { return controlService()->stateMachine()->GetState(); }
    static size_t frames()
    {
        std::lock_guard lock(client().mutex);
        return client().frames.size();
    }
};

TEST_F(SdkLiveView, FramesReachTheClientUntilStop)
{
    start();
    ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
    EXPECT_EQ(property(kLiveViewStatus), 3u);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return log.frames.size() >= 2; }));
    {
        std::lock_guard lock(client().mutex);
        EXPECT_EQ(client().frames[0], std::vector<uint8_t>(64, 0xAB));
        const tagHvTROVLiveViewData& record = client().frameRecords[0];
        EXPECT_EQ(record.ulLvImageSize, 64u);
        EXPECT_EQ(record.wPhysicalBytes, 1);
        EXPECT_EQ(record.wLogicalBits, 8);
        EXPECT_EQ(record.stLiveViewHeader.nMajorVersion, 2);
        EXPECT_EQ(record.stLiveViewHeader.m_JpegW, 640);
        EXPECT_EQ(record.stLiveViewHeader.m_cFocused, 1) << "AF driving reads as focused";
    }
    int32_t status = 0;
    EXPECT_EQ(GetLiveViewStatus(&status), 0);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(StartLiveView(nullptr, nullptr), kHvTROVResult_BatteryExhausted) << "already running";
    ASSERT_EQ(StopLiveView(nullptr, nullptr), 0);
    EXPECT_EQ(property(kLiveViewStatus), 0u);
    EXPECT_FALSE(controlService()->prefetchThread()->IsRunning());
    size_t seen = frames();
    EXPECT_FALSE(waitFor([seen](ClientLog& log) { return log.frames.size() > seen; }, std::chrono::milliseconds(60)));
    EXPECT_EQ(StopLiveView(nullptr, nullptr), kHvTROVResult_InvalidState);
}

TEST_F(SdkLiveView, DisconnectingEndsLiveView)
{
    start();
    ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.frames.empty(); }));
    ASSERT_EQ(DisconnectDevice(), 0);
    EXPECT_FALSE(controlService()->prefetchThread()->IsRunning());
    EXPECT_EQ(state(), csl::kStateModuleOpen);
    EXPECT_EQ(controlService()->session().liveViewStatus(), 0);
    // A new connection starts live view again.
    ASSERT_EQ(connect(), 0);
    setProperty(kLiveViewStatus, 0);
    ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
    size_t seen = frames();
    EXPECT_TRUE(waitFor([seen](ClientLog& log) { return log.frames.size() > seen; }));
    ASSERT_EQ(StopLiveView(nullptr, nullptr), 0);
}

TEST_F(SdkLiveView, QueuedStartAndStopComplete)
{
    start();
    ASSERT_EQ(StartLiveView(&completion, reinterpret_cast<void*>(uintptr_t{81})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty() && !log.frames.empty(); }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{81}, 0));
    ASSERT_EQ(StopLiveView(&completion, reinterpret_cast<void*>(uintptr_t{82})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return log.completions.size() == 2; }));
    EXPECT_EQ(client().completions[1], std::make_pair(uintptr_t{82}, 0));
    EXPECT_FALSE(controlService()->prefetchThread()->IsRunning());
}

// The queued calls leave the layer's live-view status to the frame thread:
// its first read of the running camera announces the change, and a stop
// keeps the last status the thread stored.
TEST_F(SdkLiveView, QueuedStartAndStopLeaveTheStatusToTheFrameThread)
{
    start();
    ASSERT_EQ(controlService()->session().liveViewStatus(), 0);
    ASSERT_EQ(StartLiveView(&completion, reinterpret_cast<void*>(uintptr_t{83})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty() && !log.frames.empty(); }));
    EXPECT_TRUE(waitFor([](ClientLog& log) {
        return std::count(log.events.begin(), log.events.end(),
                          std::make_pair(uint32_t{kHvTROVEvent_CapChangeValueOnly}, uint64_t{kLiveViewStatus})) == 1;
    })) << "the thread saw the status go from 0 to 3";
    ASSERT_EQ(StopLiveView(&completion, reinterpret_cast<void*>(uintptr_t{84})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return log.completions.size() == 2; }));
    EXPECT_EQ(client().completions[1], std::make_pair(uintptr_t{84}, 0));
    EXPECT_EQ(property(kLiveViewStatus), 0u);
    EXPECT_EQ(controlService()->session().liveViewStatus(), 3) << "the thread's last reading stays";
}

TEST_F(SdkLiveView, StatusChangeFromTheCameraIsAnnouncedAndFramesPause)
{
    start();
    ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.frames.empty(); }));
    setProperty(kLiveViewStatus, 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) {
        for (const auto& [event, datum] : log.events) {
            if (event == kHvTROVEvent_CapChangeValueOnly && datum == kLiveViewStatus) {
                return true;
            }
        }
        return false;
    }));
    // Status 4 asks for a restart: the thread sets 3 again and frames flow.
    size_t seen = frames();
    setProperty(kLiveViewStatus, 4);
    ASSERT_TRUE(waitFor([seen](ClientLog& log) { return log.frames.size() > seen; }));
    EXPECT_EQ(property(kLiveViewStatus), 3u);
}

TEST_F(SdkLiveView, ShortFramesAreSkippedAndAStopWhileTheClientCallsInIsSafe)
{
    start();
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::world().arrays[kLiveViewImage] = std::vector<uint8_t>(512, 0);
    }
    ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
    EXPECT_FALSE(waitFor([](ClientLog& log) { return !log.frames.empty(); }, std::chrono::milliseconds(50)));
    EXPECT_TRUE(controlService()->prefetchThread()->IsRunning());

    // Full frames again, and a client that asks the SDK from its live-view
    // procedure while StopLiveView waits for the thread.
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::world().arrays[kLiveViewImage] = liveViewFrame(16, 1);
    }
    std::atomic<int> calls{0};
    std::unique_lock hookLock(client().mutex);
    client().onFrame = [&calls] {
        int32_t status = 0;
        GetLiveViewStatus(&status);
        ++calls;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    hookLock.unlock();
    ASSERT_TRUE(waitFor([&calls](ClientLog&) { return calls.load() > 0; }));
    auto before = std::chrono::steady_clock::now();
    ASSERT_EQ(StopLiveView(nullptr, nullptr), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));
}

// A header of a layout the layer does not know ends live view, and says so.
TEST_F(SdkLiveView, AnUnknownHeaderLayoutEndsTheFrameThreadWithItsLine)
{
    start();
    const auto keptHeaderSize = csl::peripherals().liveViewHeaderSize;
    csl::peripherals().liveViewHeaderSize = [] { return std::optional<uint32_t>(640u); };
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::world().arrays[kLiveViewImage] = std::vector<uint8_t>(1000, 0);
    }
    ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
    EXPECT_TRUE(waitFor([](ClientLog&) { return logContains("eMemoryAllocFailed"); }));
    EXPECT_TRUE(logContains("bRet false"));
    EXPECT_TRUE(waitFor([](ClientLog&) { return !controlService()->prefetchThread()->IsRunning(); }));
    EXPECT_EQ(frames(), 0u);
    csl::peripherals().liveViewHeaderSize = keptHeaderSize;
}

TEST_F(SdkLiveView, TheClientMayStopLiveViewFromItsLiveViewProcedure)
{
    start();
    std::atomic<int32_t> stopped{1};
    {
        std::lock_guard lock(client().mutex);
        client().onFrame = [&stopped] {
            if (stopped.load() == 1) {
                stopped = StopLiveView(nullptr, nullptr);
            }
        };
    }
    ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
    ASSERT_TRUE(waitFor([&stopped](ClientLog&) { return stopped.load() != 1; }));
    EXPECT_EQ(stopped.load(), 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return !controlService()->prefetchThread()->IsRunning(); }));
    EXPECT_EQ(property(kLiveViewStatus), 0u);
    // Live view starts again afterwards.
    ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
    ASSERT_EQ(StopLiveView(nullptr, nullptr), 0);
}

// StopLiveView waits for the frame thread without the SDK lock, so another
// thread's FreeSDK (a quitting application) may take the lock meanwhile and
// free the source: the waiting stop must hold no use of it.
TEST_F(SdkLiveView, AStopWaitingForTheFrameThreadHoldsNoUseOfTheSource)
{
    start();
    // The command thread's event checks hold a use of the source while they
    // run: paused, the stop and the frame thread are the only users left.
    controlService()->commandThread()->Stop();
    std::atomic<bool> inProcedure{false};
    std::promise<void> letGo;
    std::shared_future<void> released = letGo.get_future().share();
    {
        std::lock_guard lock(client().mutex);
        client().onFrame = [&inProcedure, released] {
            inProcedure = true;
            released.wait();
        };
    }
    ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
    bool entered = waitFor([&inProcedure](ClientLog&) { return inProcedure.load(); });
    std::atomic<int32_t> stopped{1};
    std::thread stopper([&stopped] { stopped = StopLiveView(nullptr, nullptr); });
    // The stop has asked the frame thread to leave and waits for it.
    bool waiting = waitFor([](ClientLog&) { return !controlService()->prefetchThread()->IsRunning(); });
    const int32_t uses = controlService()->gateway()->sourceNodeUnlocked()->usage.load();
    letGo.set_value();
    stopper.join();
    ASSERT_TRUE(entered && waiting);
    EXPECT_EQ(uses, 0);
    EXPECT_EQ(stopped.load(), 0);
}

TEST_F(SdkLiveView, RealTimeSchedulingIsRequestedOnlyWhenSet)
{
    for (bool realtime : {true, false}) {
        csl::settings().realtime = realtime;
        start();
        ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
        // The tests run as root: the request is granted when it is made.
        EXPECT_EQ(controlService()->prefetchThread()->realtimeGranted(), realtime && geteuid() == 0);
        EXPECT_EQ(controlService()->commandThread()->realtimeGranted(), realtime && geteuid() == 0);
        ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.frames.empty(); }));
        ASSERT_EQ(StopLiveView(nullptr, nullptr), 0);
        ASSERT_EQ(FreeSDK(), 0);
    }
}

TEST_F(SdkLiveView, MovieRecordingStartsLiveViewAndEndsWithTheCamerasEvent)
{
    start();
    ASSERT_EQ(StartMovieRecording("/movies", nullptr, nullptr), 0);
    EXPECT_EQ(property(kMovieRecording), 1u);
    EXPECT_EQ(state(), csl::kStateMovie);
    EXPECT_TRUE(controlService()->session().liveViewStarted());
    EXPECT_EQ(StartMovieRecording("/movies", nullptr, nullptr), kHvTROVResult_InvalidState);
    ASSERT_EQ(StopMovieRecording(&completion, reinterpret_cast<void*>(uintptr_t{91})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{91}, 0));
    EXPECT_EQ(property(kMovieRecording), 0u);
    queueModuleEvent(kHvTROVEvent_MovieRecordComplete, 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_MovieRecordComplete); }));
    EXPECT_EQ(state(), csl::kStateConnected);
    EXPECT_FALSE(controlService()->session().liveViewStarted()) << "the live view started for the movie is stopped";
    EXPECT_EQ(property(kLiveViewStatus), 0u);
}

// A queued start and stop run the recording and move the state; the movie
// text and the recording result are the synchronous calls' alone.
TEST_F(SdkLiveView, QueuedRecordingCallsLeaveTheRecordingResultAlone)
{
    start();
    controlService()->session().setMovieRecordingResult(9);
    ASSERT_EQ(StartMovieRecording("/movies", &completion, reinterpret_cast<void*>(uintptr_t{94})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return log.completions.size() == 1; }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{94}, 0));
    EXPECT_EQ(state(), csl::kStateMovie);
    EXPECT_EQ(controlService()->session().movieRecordingResult(), 9);
    ASSERT_EQ(StopMovieRecording(&completion, reinterpret_cast<void*>(uintptr_t{95})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return log.completions.size() == 2; }));
    EXPECT_EQ(client().completions[1], std::make_pair(uintptr_t{95}, 0));
    EXPECT_EQ(property(kMovieRecording), 0u);
    EXPECT_EQ(controlService()->session().movieRecordingResult(), 9);
    queueModuleEvent(kHvTROVEvent_MovieRecordComplete, 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_MovieRecordComplete); }));
    ASSERT_EQ(StartMovieRecording("/movies", nullptr, nullptr), 0);
    EXPECT_EQ(controlService()->session().movieRecordingResult(), 0) << "the synchronous start sets it";
    ASSERT_EQ(StopMovieRecording(nullptr, nullptr), 0);
    EXPECT_EQ(controlService()->session().movieRecordingResult(), 3) << "the synchronous stop sets it";
}

TEST_F(SdkLiveView, AStopTheCameraRefusesFailsWithItsAnswerAndKeepsRecording)
{
    start();
    ASSERT_EQ(StartMovieRecording("/movies", nullptr, nullptr), 0);
    failStart(kMovieRecording, 32); // the camera is busy
    EXPECT_EQ(StopMovieRecording(nullptr, nullptr), kHvTROVResult_CameraBusy);
    EXPECT_EQ(property(kMovieRecording), 1u);
    EXPECT_EQ(state(), csl::kStateMovie);
    EXPECT_TRUE(logContains("executeSyncCommand:Error"));
    EXPECT_TRUE(logContains("lerror = 152"));
}

// A start the camera refuses stops the live view it began for the movie as
// StopLiveView does: the frame thread is waited for, on both paths.
TEST_F(SdkLiveView, AMovieStartTheCameraRefusesStopsItsLiveViewThroughStopLiveView)
{
    start();
    for (const bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "queued" : "synchronous");
        {
            std::lock_guard lock(client().logMutex);
            client().logLines.clear();
        }
        failStart(kMovieRecording, 32); // the camera is busy
        const int32_t result =
            StartMovieRecording("/movies", queued ? &completion : nullptr, reinterpret_cast<void*>(uintptr_t{96}));
        if (queued) {
            ASSERT_EQ(result, 0);
            ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
            EXPECT_EQ(client().completions.back(), std::make_pair(uintptr_t{96}, kHvTROVResult_CameraBusy));
        } else {
            EXPECT_EQ(result, kHvTROVResult_CameraBusy);
        }
        EXPECT_TRUE(logContains("StopLiveView called"));
        EXPECT_TRUE(logContains("StopLiveView lvError = 0"));
        EXPECT_FALSE(controlService()->prefetchThread()->IsRunning()) << "the frame thread was only asked to leave";
        EXPECT_EQ(property(kLiveViewStatus), 0u);
        EXPECT_EQ(controlService()->session().liveViewStatus(), 0);
        EXPECT_FALSE(controlService()->session().liveViewStarted());
        EXPECT_EQ(state(), csl::kStateConnected);
    }
}

TEST_F(SdkLiveView, MovieRecordingRefusals)
{
    start();
    std::string longPath(1007, 'm');
    EXPECT_EQ(StartMovieRecording(longPath.c_str(), nullptr, nullptr), kHvTROVResult_InvalidArgument);
    struct Case {
        uint32_t prohibit;
        int32_t expected;
    };
    for (const Case& c : {Case{1, kHvTROVResult_NoCard}, Case{8, 131}, Case{1024, 0}, Case{3, -117}}) {
        setProperty(kMovieProhibit, c.prohibit);
        EXPECT_EQ(StartMovieRecording("/movies", nullptr, nullptr), c.expected) << c.prohibit;
        EXPECT_EQ(property(kMovieRecording), 0u) << "nothing is recorded";
        EXPECT_EQ(state(), csl::kStateConnected);
        EXPECT_FALSE(controlService()->prefetchThread()->IsRunning()) << "the live view it started is stopped";
    }
    // The prohibition cannot be read.
    setProperty(kMovieProhibit, 0);
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::world().failNextRead[kMovieProhibit] = {};
    }
    EXPECT_EQ(StartMovieRecording("/movies", nullptr, nullptr), kHvTROVResult_InvalidArgument);
    EXPECT_EQ(property(kMovieRecording), 0u);
    EXPECT_FALSE(controlService()->prefetchThread()->IsRunning());
    EXPECT_FALSE(controlService()->session().liveViewStarted());
}

// The live view a recording starts and stops for itself goes through the
// SDK's own functions, whose lines show in the log in that order.
TEST_F(SdkLiveView, ARefusedRecordingStartsAndStopsLiveViewAsTheClientWould)
{
    start();
    setProperty(kMovieProhibit, 8);
    {
        std::lock_guard lock(client().logMutex);
        client().logLines.clear();
    }
    ASSERT_EQ(StartMovieRecording("/movies", nullptr, nullptr), kHvTROVResult_CardFull);
    const std::vector<std::string> expected = {"StartMovieRecording called", "StartLiveView called", "lvError = 0",
        "Recording prohobit:Error", "StopLiveView called", "StopLiveView lvError = 0"};
    std::vector<std::string> seen;
    {
        std::lock_guard lock(client().logMutex);
        for (const std::string& line : client().logLines) {
            // "level category file function line text"
            size_t at = 0;
            for (int field = 0; field < 5 && at != std::string::npos; ++field) {
                at = line.find(' ', at);
                at = at == std::string::npos ? at : at + 1;
            }
            const std::string text = at == std::string::npos ? std::string() : line.substr(at);
            if (std::find(expected.begin(), expected.end(), text) != expected.end()) {
                seen.push_back(text);
            }
        }
    }
    EXPECT_EQ(seen, expected);
}

// The source goes (a disconnection frees it) after the recording's checks
// and before it is handed on: the live view started for the movie ends too.
TEST_F(SdkLiveView, ARecordingThatCannotReachTheSourceStopsTheLiveViewItStarted)
{
    start();
    TrovObjectNode* source = controlService()->gateway()->sourceNodeUnlocked();
    ASSERT_NE(source, nullptr);
    const struct {
        HvTROVCSCompletionProc completion;
        const char* line;
    } cases[] = {{nullptr, "Unable to get source:Async:Error"}, {&completion, "Unable to get source"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        {
            std::lock_guard lock(CHVTROVInterface::entryMutex());
            fakemodule::world().onNextRead[kMovieProhibit] = [source] { source->closing = true; };
        }
        {
            // Back once the layer has found it gone, so that live view can be stopped.
            std::lock_guard lock(client().logMutex);
            client().logLines.clear();
            client().onLogLine = [source](const std::string& line) {
                if (line.find("Unable to get source") != std::string::npos) {
                    source->closing = false;
                }
            };
        }
        EXPECT_EQ(StartMovieRecording("/movies", c.completion, reinterpret_cast<void*>(uintptr_t{93})),
            kHvTROVResult_Unexpected);
        {
            std::lock_guard lock(client().logMutex);
            client().onLogLine = nullptr;
            EXPECT_TRUE(std::any_of(client().logLines.begin(), client().logLines.end(),
                [&c](const std::string& line) { return line.ends_with(c.line); }));
        }
        EXPECT_FALSE(source->closing.load());
        EXPECT_FALSE(controlService()->prefetchThread()->IsRunning()) << "live view is still on";
        EXPECT_EQ(property(kLiveViewStatus), 0u);
        EXPECT_FALSE(controlService()->session().liveViewStarted());
        EXPECT_TRUE(logContains("StopLiveView lvError = 0"));
        EXPECT_EQ(property(kMovieRecording), 0u);
        EXPECT_EQ(state(), csl::kStateConnected);
        std::lock_guard lock(client().mutex);
        EXPECT_TRUE(client().completions.empty()) << "a refusal before queueing is only the result";
    }
}

// The source goes after a live-view or recording call's checks: only the
// queued form names the failed fetch in the log; both give up.
TEST_F(SdkLiveView, OnlyTheQueuedFormsLogASourceTheyCannotTake)
{
    start();
    TrovObjectNode* source = controlService()->gateway()->sourceNodeUnlocked();
    ASSERT_NE(source, nullptr);
    const auto goneAfterTheProhibitRead = [source] {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::world().onNextRead[kLiveViewProhibit] = [source] { source->closing = true; };
    };
    const auto liveViewOff = [this] { setProperty(kLiveViewStatus, 0); };
    const auto liveViewOn = [this] {
        if (!controlService()->prefetchThread()->IsRunning()) {
            setProperty(kLiveViewStatus, 0);
            ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
        }
    };
    const auto recording = [] {
        if (state() != csl::kStateMovie) {
            ASSERT_EQ(StartMovieRecording("/movies", nullptr, nullptr), 0);
        }
    };
    struct Case {
        const char* line;
        std::function<void()> prepare;
        std::function<void()> takeTheSource;
        std::function<int32_t(HvTROVCSCompletionProc)> call;
        int32_t refused;
    } cases[] = {
        {"Unable to get Source object:Error", liveViewOff, goneAfterTheProhibitRead,
         [](HvTROVCSCompletionProc done) { return StartLiveView(done, nullptr); }, kHvTROVResult_ServiceUnavailable},
        {"Unable to get source object:Error", liveViewOn, goneAfterTheProhibitRead,
         [](HvTROVCSCompletionProc done) { return StopLiveView(done, nullptr); }, kHvTROVResult_Unexpected},
        {"Unable to get source object", recording, [source] { source->closing = true; },
         [](HvTROVCSCompletionProc done) { return StopMovieRecording(done, nullptr); }, kHvTROVResult_Unexpected},
    };
    for (const Case& c : cases) {
        for (const bool queued : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.line << (queued ? " queued" : " synchronous"));
            c.prepare();
            {
                std::lock_guard lock(client().logMutex);
                client().logLines.clear();
            }
            c.takeTheSource();
            EXPECT_EQ(c.call(queued ? &completion : nullptr), c.refused);
            source->closing = false;
            std::lock_guard lock(client().logMutex);
            const bool logged = std::any_of(client().logLines.begin(), client().logLines.end(),
                [&c](const std::string& line) { return line.ends_with(c.line); });
            EXPECT_EQ(logged, queued);
        }
    }
    EXPECT_EQ(StopMovieRecording(nullptr, nullptr), 0);
}

TEST_F(SdkLiveView, ModuleEventsReachTheClientsEventProcedure)
{
    start();
    queueModuleEvent(kHvTROVEvent_ImageSavedInCard, 42);
    ASSERT_TRUE(waitFor([](ClientLog& log) {
        for (const auto& [event, datum] : log.events) {
            if (event == kHvTROVEvent_ImageSavedInCard && datum == 42) {
                return true;
            }
        }
        return false;
    }));
    // A capture made at the camera is passed on as it is.
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 7);
    ASSERT_TRUE(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_CaptureComplete); }));
    // Focus shift started at the camera moves the state to shooting.
    queueModuleEvent(kHvTROVEvent_FocusShiftShootingStarted, 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_FocusShiftShootingStarted); }));
    EXPECT_EQ(state(), csl::kStateShooting);
    EXPECT_EQ(controlService()->shootingParam().lShootingType, kHvTROVShootingType_FocusShift);
    // ... and its end after a failed open capture completes a pending shooting.
    tagHvTROVEventParam failed{kHvTROVEvent_OpenCaptureComplete, 2, 0, 1};
    queueModuleEvent(kHvTROVEvent_OpenCaptureComplete, reinterpret_cast<uint64_t>(&failed));
    ASSERT_TRUE(waitFor([](ClientLog& log) {
        for (const auto& [event, datum] : log.events) {
            if (event == kHvTROVEvent_OpenCaptureComplete && datum == 1) {
                return true;
            }
        }
        return false;
    }));
    EXPECT_TRUE(controlService()->session().openCaptureFailed());
    queueModuleEvent(kHvTROVEvent_FocusShiftShootingStopped, 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_FocusShiftShootingStopped); }));
    EXPECT_EQ(state(), csl::kStateConnected);
}

TEST_F(SdkLiveView, CapabilityChangesCarryTheNewInformation)
{
    start();
    queueModuleEvent(kHvTROVEvent_CapChange, kShootingMode);
    ASSERT_TRUE(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_CapChange); }));
    // The event procedure of the client frees the record; under ASan a
    // record that was not the client's own allocation would show here.
    // While the layer has changed the release mode for a shooting, changes
    // of it are not passed on.
    controlService()->session().setShootingModeChanged(true);
    queueModuleEvent(kHvTROVEvent_CapChangeValueOnly, kShootingMode);
    queueModuleEvent(kHvTROVEvent_CapChangeValueOnly, kSaveMedia);
    ASSERT_TRUE(waitFor([](ClientLog& log) {
        for (const auto& [event, datum] : log.events) {
            if (event == kHvTROVEvent_CapChangeValueOnly && datum == kSaveMedia) {
                return true;
            }
        }
        return false;
    }));
    for (const auto& [event, datum] : client().events) {
        EXPECT_FALSE(event == kHvTROVEvent_CapChangeValueOnly && datum == kShootingMode);
    }
    controlService()->session().setShootingModeChanged(false);
}

TEST_F(SdkLiveView, ConnectingToACameraInFocusShiftShootingEntersTheShootingState)
{
    setProperty(kSpecialShootingMode, 2);
    start();
    EXPECT_EQ(state(), csl::kStateShooting);
    ASSERT_TRUE(waitFor([](ClientLog& log) {
        for (const auto& [event, datum] : log.events) {
            if (event == kHvTROVEvent_FocusShiftShootingStarted && datum == 2) {
                return true;
            }
        }
        return false;
    }));
}

// Without the model layer's configuration, or without the client's live-view
// procedure, the frame thread ends before its first pass and says which is
// missing: the configuration by name, the procedure with the layer's bare line.
TEST_F(SdkLiveView, AFrameThreadMissingWhatItNeedsEndsBeforeItsFirstPass)
{
    start();
    ComponentRef<CHVFunProc> funProc(csl::kCidFunProc);
    ASSERT_TRUE(funProc);
    const HvTROVLiveViewDataProc kept = funProc->gui()->liveView.get();
    const auto keptHeaderSize = csl::peripherals().liveViewHeaderSize;
    const auto named = [](const std::string& line) {
        return line.rfind("1 2 ", 0) == 0 && line.find("CHVPrefetchLiveviewThread Run ") != std::string::npos &&
               line.find("Unable to get instance of CHVTrovConfigFileReadWrite") != std::string::npos;
    };
    const auto bare = [](const std::string& line) {
        return line.rfind("1 2 ", 0) == 0 && line.find("CHVPrefetchLiveviewThread Run ") != std::string::npos &&
               line.back() == ' ' && line.find("unable") == std::string::npos;
    };
    const struct {
        const char* what;
        std::function<void()> take;
        std::function<bool(const std::string&)> line;
        bool headerSizeRead;
    } cases[] = {
        {"configuration", [] { csl::peripherals().liveViewHeaderSize = [] { return std::optional<uint32_t>(); }; },
         named, false},
        {"procedure", [&funProc] { funProc->gui()->liveView.clear(); }, bare, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.take();
        {
            std::lock_guard lock(client().logMutex);
            client().logLines.clear();
        }
        ASSERT_EQ(StartLiveView(nullptr, nullptr), 0);
        bool seen = false;
        for (int i = 0; i < 200 && !seen; ++i) {
            {
                std::lock_guard lock(client().logMutex);
                seen = std::any_of(client().logLines.begin(), client().logLines.end(), c.line);
            }
            if (!seen)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(seen);
        EXPECT_FALSE(logContains("unable create instance"));
        EXPECT_EQ(logContains("ulHeaderSize"), c.headerSizeRead);
        EXPECT_EQ(frames(), 0u);
        StopLiveView(nullptr, nullptr);
        csl::peripherals().liveViewHeaderSize = keptHeaderSize;
        funProc->gui()->liveView.set(kept);
    }
}

} // namespace
} // namespace csltest
