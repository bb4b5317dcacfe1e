// Shooting through the SDK: each type synchronously and queued, their
// completions, the parameter checks, cancel, and the camera's preparation.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <regex>
#include <thread>

#include "CHVCommandExecutionThread.h"
#include "CHVControlService.h"
#include "CHVControlServiceUtility.h"
#include "CHVInputQueue.h"
#include "CHVStateMachine.h"
#include "CHVTROVInterface.h"
#include "CSLConstants.h"
#include "SdkTestSupport.h"

namespace csltest {
namespace {

class SdkShooting : public SdkTest {
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        ASSERT_EQ(initialize(), 0);
        ASSERT_EQ(connect(), 0);
    }
    static tagHvTROVShootingParam param(int32_t type, uint32_t shots = 1)
    {
        tagHvTROVShootingParam p{};
        p.lShootingType = type;
        p.ulNumberOfShots = shots;
        return p;
    }
    static int32_t state() { return controlService()->stateMachine()->GetState(); }
    static size_t completions()
    {
        std::lock_guard lock(client().mutex);
        return client().completions.size();
    }
    static int32_t lastCompletion()
    {
        std::lock_guard lock(client().mutex);
        return client().completions.empty() ? 9999 : client().completions.back().second;
    }
    // In mirror-up release mode the next shooting fails before its release.
    static void failNextMirrorUpCountRead()
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::world().failNextRead[kMirrorUpCount] = {5, 0, 0};
    }
};

TEST_F(SdkShooting, SingleShotSynchronousEndsWithTheCapturedEvent)
{
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Single);
    ASSERT_EQ(StartShooting(&p, nullptr, nullptr), 0);
    EXPECT_EQ(startsOf(kCapture), 1u);
    EXPECT_EQ(state(), csl::kStateShooting);
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 5);
    ASSERT_TRUE(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_CaptureComplete); }));
    EXPECT_EQ(state(), csl::kStateConnected);
}

TEST_F(SdkShooting, SingleShotQueuedCompletesWhenTheCameraReportsTheCapture)
{
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Single);
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{21})), 0);
    ASSERT_TRUE(waitFor([this](ClientLog&) { return startsOf(kCaptureAsync) == 1; }));
    ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateShooting; }));
    EXPECT_EQ(completions(), 0u) << "pending until the camera reports the capture";
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 5);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{21}, 0));
    EXPECT_EQ(state(), csl::kStateConnected);
    EXPECT_TRUE(waitFor([](ClientLog&) { return hasEvent(kHvTROVEvent_CaptureComplete); }));
}

TEST_F(SdkShooting, ParameterChecksFailBeforeTheRelease)
{
    struct Case {
        int32_t type;
        uint32_t shutterIndex; // 0 "1/100", 1 "bulb", 2 "Time"
        uint32_t shots;
        uint32_t bulb;
        uint32_t interval;
        int32_t expected;
        bool completes;
    };
    const Case cases[] = {
        {kHvTROVShootingType_Bulb, 0, 1, 2, 0, kHvTROVResult_WrongShootingMode, true},
        {kHvTROVShootingType_Single, 2, 1, 0, 0, kHvTROVResult_CannotCancel, true},
        {kHvTROVShootingType_Bulb, 1, 1, 0, 0, kHvTROVResult_BulbTimeZero, true},
        {kHvTROVShootingType_Interval, 0, 3, 0, 0, kHvTROVResult_IntervalZero, true},
        {kHvTROVShootingType_Interval, 0, 1, 0, 2, kHvTROVResult_TooFewShots, true},
        {9, 0, 1, 0, 0, kHvTROVResult_CannotCancel, false},
    };
    for (const Case& c : cases) {
        setProperty(kShutterSpeed, c.shutterIndex);
        tagHvTROVShootingParam p = param(c.type, c.shots);
        p.ulBulbTime = c.bulb;
        p.ulInterval = c.interval;
        size_t before = completions();
        EXPECT_EQ(StartShooting(&p, &completion, nullptr), c.expected) << c.type;
        EXPECT_EQ(completions(), before + (c.completes ? 1 : 0)) << c.type;
        if (c.completes) {
            EXPECT_EQ(lastCompletion(), c.expected);
        }
    }
    EXPECT_EQ(startsOf(kCapture) + startsOf(kCaptureAsync), 0u);
    EXPECT_EQ(state(), csl::kStateConnected);
}

TEST_F(SdkShooting, FocusShiftSynchronousIsRefusedAndTheCameraRestored)
{
    setProperty(kShootingMode, 1);
    tagHvTROVShootingParam p = param(kHvTROVShootingType_FocusShift);
    EXPECT_EQ(StartShooting(&p, nullptr, nullptr), kHvTROVResult_NotSupported);
    EXPECT_EQ(property(kLockCamera), 0u);
    EXPECT_EQ(property(kShootingMode), 1u);
}

TEST_F(SdkShooting, BulbSynchronousEndsTheExposureAfterTheBulbTime)
{
    setProperty(kShutterSpeed, 1); // "bulb"
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Bulb);
    p.ulBulbTime = 1;
    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(StartShooting(&p, nullptr, nullptr), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(950));
    EXPECT_EQ(startsOf(kCapture), 1u);
    EXPECT_EQ(startsOf(kTerminateCapture), 1u);
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 1);
    EXPECT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateConnected; }));

    // A release the camera refuses opens nothing: no bulb wait follows and no
    // exposure end reports success in its place.
    failStart(kCapture, 5);
    started = std::chrono::steady_clock::now();
    EXPECT_NE(StartShooting(&p, nullptr, nullptr), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    EXPECT_EQ(startsOf(kTerminateCapture), 1u);

    // A time exposure is taken as a bulb is.
    setProperty(kShutterSpeed, 2); // "Time"
    ASSERT_EQ(StartShooting(&p, nullptr, nullptr), 0);
    EXPECT_EQ(startsOf(kTerminateCapture), 2u);
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 1);
    EXPECT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateConnected; }));
}

TEST_F(SdkShooting, PixelShiftNeedsItsModeAndStaysShootingUntilTheCameraEndsIt)
{
    tagHvTROVShootingParam p = param(kHvTROVShootingType_PixelShift);
    EXPECT_EQ(StartShooting(&p, nullptr, nullptr), kHvTROVResult_CannotCancel);
    EXPECT_EQ(property(kLockCamera), 0u) << "refused before the camera is prepared";
    setProperty(kPixelShiftMode, 1);
    ASSERT_EQ(StartShooting(&p, nullptr, nullptr), 0);
    EXPECT_EQ(startsOf(kCapture), 1u);
    EXPECT_EQ(state(), csl::kStateShooting);
    EXPECT_EQ(controlService()->session().shootingStatus(), 2);
    EXPECT_EQ(property(kLockCamera), 0u) << "a synchronous shooting restores the camera at once";
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 1);
    EXPECT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateConnected; }));
}

TEST_F(SdkShooting, FocusShiftQueuedCompletesWhenTheCameraStopsIt)
{
    tagHvTROVShootingParam p = param(kHvTROVShootingType_FocusShift);
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{35})), 0);
    ASSERT_TRUE(waitFor([this](ClientLog&) { return startsOf(kFocusShiftCapture) == 1; }));
    ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateShooting; }));
    EXPECT_EQ(completions(), 0u);
    queueModuleEvent(kHvTROVEvent_FocusShiftShootingStopped, 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{35}, 0));
    EXPECT_EQ(state(), csl::kStateConnected);
    EXPECT_TRUE(waitFor([this](ClientLog&) { return property(kLockCamera) == 0; }));
}

TEST_F(SdkShooting, AStoppedCommandThreadIsStartedAgainForQueuedCalls)
{
    controlService()->commandThread()->Stop();
    tagHvTROVEnumDevices* devices = nullptr;
    ASSERT_EQ(EnumDevices(&devices, &completion, reinterpret_cast<void*>(uintptr_t{36})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{36}, 0));
    ASSERT_NE(devices, nullptr);
    clientFree(devices->pDevices, 0);
    clientFree(devices, 0);
}

TEST_F(SdkShooting, ContinuousShotCountFollowsHdrAndTheCameraLimits)
{
    setProperty(kShootingMode, 1);
    setProperty(kHDRMode, 1);
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Continuous, 8);
    ASSERT_EQ(StartShooting(&p, nullptr, nullptr), 0);
    EXPECT_EQ(property(kContinuousNum), 1u);
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 1);
    ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateConnected; }));

    setProperty(kHDRMode, 0);
    setProperty(kRemainContinuous, 3);
    p = param(kHvTROVShootingType_Continuous, 8);
    ASSERT_EQ(StartShooting(&p, nullptr, nullptr), 0);
    EXPECT_EQ(property(kContinuousNum), 3u);
    EXPECT_EQ(p.ulNumberOfShots, 3u);
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 3);
    EXPECT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateConnected; }));
}

// The queued form works on the caller's record as the synchronous one does:
// the burst count it lowers is read back at once.
TEST_F(SdkShooting, AQueuedBurstWritesItsLoweredCountBack)
{
    setProperty(kShootingMode, 1);
    setProperty(kHDRMode, 1);
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Continuous, 8);
    ASSERT_EQ(StartShooting(&p, &completion, nullptr), 0);
    EXPECT_EQ(p.ulNumberOfShots, 1u);
    ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateShooting; }));
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 1);
    ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateConnected; }));
}

// The camera ends a burst while its source is going: the end still closes
// the burst, and says it could not take the source.
TEST_F(SdkShooting, ABurstEndWithoutTheSourceSaysSo)
{
    setProperty(kShootingMode, 1);
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Continuous, 2);
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{81})), 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateShooting; }));
    StopShootingTimer(csl::kTimerDeviceReady); // its ticks have their own line for a missing source
    TrovObjectNode* source = controlService()->gateway()->sourceNodeUnlocked();
    ASSERT_NE(source, nullptr);
    {
        // Gone once the event is in hand: the event check itself still had it.
        std::lock_guard lock(client().logMutex);
        client().logLines.clear();
        client().onLogLine = [source](const std::string& line) {
            if (line.find("Event received by SDK") != std::string::npos) {
                source->closing = true;
            }
        };
    }
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 2);
    const bool ended = waitFor([](ClientLog& log) { return !log.completions.empty(); });
    {
        std::lock_guard lock(client().logMutex);
        client().onLogLine = nullptr;
    }
    source->closing = false;
    ASSERT_TRUE(ended);
    EXPECT_EQ(client().completions.back(), std::make_pair(uintptr_t{81}, 0));
    EXPECT_EQ(state(), csl::kStateConnected);
    std::lock_guard lock(client().logMutex);
    EXPECT_TRUE(std::any_of(client().logLines.begin(), client().logLines.end(), [](const std::string& line) {
        return line.find("captureComplete") != std::string::npos &&
               line.find("Unable to get source object") != std::string::npos;
    }));
}

// The release counts the shots the camera still takes: the smaller of its
// remaining burst and the burst count, a remaining burst of 0 included.
TEST_F(SdkShooting, ContinuousReleaseCountsTheSmallerOfTheCamerasBurstValues)
{
    struct Case {
        uint32_t remain;
        uint32_t shots;
        uint32_t expected;
    };
    const Case cases[] = {{0, 4, 0}, {3, 8, 3}, {6, 2, 2}};
    setProperty(kShootingMode, 1);
    for (bool queued : {false, true}) {
        for (const Case& c : cases) {
            setProperty(kRemainContinuous, c.remain);
            tagHvTROVShootingParam p = param(kHvTROVShootingType_Continuous, c.shots);
            ASSERT_EQ(StartShooting(&p, queued ? &completion : nullptr, nullptr), 0);
            ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateShooting; })) << c.remain;
            EXPECT_EQ(controlService()->session().remainingShootingCount(), c.expected)
                << (queued ? "queued " : "synchronous ") << c.remain << " " << c.shots;
            queueModuleEvent(kHvTROVEvent_CaptureComplete, 1);
            ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateConnected; }));
        }
    }
}

TEST_F(SdkShooting, CameraAnswersOfTheReleaseAreMapped)
{
    // 165 (kind 131) is a release that went through; 168 (kind 136) waits
    // for the second release.
    failStart(kCapture, 131);
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Single);
    EXPECT_EQ(StartShooting(&p, nullptr, nullptr), 0);
    EXPECT_EQ(state(), csl::kStateShooting);
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 1);
    ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateConnected; }));

    failStart(kCapture, 136);
    EXPECT_EQ(StartShooting(&p, nullptr, nullptr), kHvTROVResult_Waiting_2ndRelease);
    EXPECT_TRUE(controlService()->session().waiting2ndRelease());
    EXPECT_TRUE(logContains("bIsWaiting2ndRelease = 1")) << "each change of the flag is logged";
    EXPECT_EQ(StartShooting(&p, nullptr, nullptr), 0);
    EXPECT_FALSE(controlService()->session().waiting2ndRelease());
    EXPECT_TRUE(logContains("bIsWaiting2ndRelease = 0"));
}

TEST_F(SdkShooting, MirrorUpReleaseIsTwoStagedAndWithoutLiveViewCapturesPlainly)
{
    setProperty(kShootingMode, csl::kMirrorUpReleaseMode);
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Single);

    // Synchronous. A count of 2: the first of two releases, the state stays.
    setProperty(kMirrorUpCount, 2);
    ASSERT_EQ(StartShooting(&p, nullptr, nullptr), 0);
    EXPECT_EQ(startsOf(kCaptureAsync), 1u);
    EXPECT_EQ(state(), csl::kStateConnected);
    // Any other count with live view off: the waiting capture, and shooting.
    setProperty(kMirrorUpCount, 1);
    setProperty(kLiveViewStatus, 0);
    ASSERT_EQ(StartShooting(&p, nullptr, nullptr), 0);
    EXPECT_EQ(startsOf(kCapture), 1u);
    EXPECT_EQ(state(), csl::kStateShooting);
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 1);
    ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateConnected; }));

    // Queued. A first stage completes at once and waits for the second release.
    setProperty(kMirrorUpCount, 2);
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{31})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(client().completions.back(), std::make_pair(uintptr_t{31}, 0));
    EXPECT_EQ(startsOf(kCaptureAsync), 2u);
    EXPECT_TRUE(controlService()->session().waiting2ndRelease());
    EXPECT_EQ(state(), csl::kStateConnected);
    // The second, with live view on: the asynchronous capture, pending until the camera reports it.
    setProperty(kMirrorUpCount, 1);
    setProperty(kLiveViewStatus, 1);
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{32})), 0);
    ASSERT_TRUE(waitFor([this](ClientLog&) { return startsOf(kCaptureAsync) == 3; }));
    ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateShooting; }));
    EXPECT_FALSE(controlService()->session().waiting2ndRelease());
    EXPECT_EQ(completions(), 1u);
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 2);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return log.completions.size() == 2; }));
    EXPECT_EQ(client().completions.back(), std::make_pair(uintptr_t{32}, 0));
    EXPECT_EQ(startsOf(kCapture), 1u);
}

// A bulb whose release is the first of two exposes nothing yet: the camera
// asking for the second release starts the readiness poll, not the bulb end.
TEST_F(SdkShooting, AFirstStageBulbWaitingForItsSecondReleaseGetsNoBulbTimer)
{
    setProperty(kShutterSpeed, 1); // "bulb"
    setProperty(kShootingMode, csl::kMirrorUpReleaseMode);
    setProperty(kMirrorUpCount, 2);
    failStart(kCaptureAsync, 136);
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Bulb);
    p.ulBulbTime = 600;
    p.ulDelay = 600;
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{41})), 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return IsShootingTimerRunning(csl::kTimerDeviceReady); }));
    EXPECT_TRUE(controlService()->session().waiting2ndRelease());
    EXPECT_FALSE(IsShootingTimerRunning(csl::kTimerBulbEnd));
    EXPECT_EQ(state(), csl::kStateConnected);
    StopAllShootingTimers();
}

// In mirror-up mode a release needs the count and, for a release that is
// not the first of two, the live-view status (which StartShooting reads once
// before): a read that fails stops it on both paths, with the same answer.
TEST_F(SdkShooting, AMirrorUpReadThatFailsStopsTheReleaseOnBothPaths)
{
    struct Case {
        const char* label;
        uint32_t capability;
        int succeedFirst;
    } cases[] = {
        {"mirror-up count", kMirrorUpCount, 0},
        {"live-view status", kLiveViewStatus, 1},
    };
    setProperty(kShootingMode, csl::kMirrorUpReleaseMode);
    setProperty(kMirrorUpCount, 1);
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Single);
    uintptr_t reference = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto failNextRead = [&c] {
            std::lock_guard lock(CHVTROVInterface::entryMutex());
            fakemodule::world().failNextRead[c.capability] = {5, 0, c.succeedFirst};
        };
        failNextRead();
        const int32_t synchronous = StartShooting(&p, nullptr, nullptr);
        EXPECT_NE(synchronous, 0);
        failNextRead();
        ++reference;
        ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(reference)), 0);
        ASSERT_TRUE(waitFor([reference](ClientLog& log) {
            return !log.completions.empty() && log.completions.back().first == reference;
        }));
        EXPECT_EQ(client().completions.back(), std::make_pair(reference, synchronous)) << "the same answer";
        EXPECT_EQ(startsOf(kCapture) + startsOf(kCaptureAsync), 0u) << "no release without the reading";
        EXPECT_EQ(state(), csl::kStateConnected);
    }
}

// A queued shooting that fails before its release is completed by the
// response thread, which then frees its parameters. The command thread saved
// them after handing them over: a read of freed memory (the sanitizers end
// the run) whenever the response thread came first.
TEST_F(SdkShooting, AShootingThatFailsBeforeItsReleaseIsSavedBeforeItCompletes)
{
    setProperty(kShootingMode, csl::kMirrorUpReleaseMode);
    // Another reader of the saved parameters, as the screens are: the command
    // thread often meets their lock taken, and the response thread runs.
    std::atomic<bool> reading{true};
    std::thread reader([&reading] {
        while (reading.load()) {
            (void)controlService()->shootingParam();
        }
    });
    bool allCompleted = true;
    for (uint32_t round = 1; round <= 50 && allCompleted; ++round) {
        failNextMirrorUpCountRead();
        tagHvTROVShootingParam p = param(kHvTROVShootingType_Single);
        p.ulDelay = round; // unused by a shooting that fails first: a mark
        EXPECT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{round})), 0);
        allCompleted = waitFor([round](ClientLog& log) { return log.completions.size() == round; });
        EXPECT_TRUE(allCompleted) << round;
        EXPECT_NE(lastCompletion(), 0);
        EXPECT_EQ(controlService()->shootingParam().ulDelay, round);
    }
    reading = false;
    reader.join();
    EXPECT_EQ(startsOf(kCapture) + startsOf(kCaptureAsync), 0u);
}

// Mended: a capture completion of a continuous shooting asks the camera
// whether it is ready only while the StartShooting it ends still waits; a
// late one, after that was answered, neither asks nor stops the camera.
TEST_F(SdkShooting, ALateContinuousCompletionLeavesTheCameraAlone)
{
    setProperty(kShootingMode, 1);
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Continuous, 2);
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{36})), 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateShooting; }));
    ASSERT_TRUE(waitFor([this](ClientLog&) { return startsOf(kCapture) + startsOf(kCaptureAsync) >= 1; }));
    const size_t readyBefore = startsOf(kDeviceReady);
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 1);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{36}, 0));
    EXPECT_GT(startsOf(kDeviceReady), readyBefore);
    ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateConnected; }));
    // The readiness poll's calls run on threads of their own: one of the
    // first shot may still be on its way.
    StopAllShootingTimers();
    const size_t readyAfter = startsOf(kDeviceReady);

    // The camera's second completion comes while the layer still counts as shooting.
    controlService()->stateMachine()->SetCurrentStateOnly(csl::kStateShooting);
    failStart(kDeviceReady, 152);
    // Each step waits for a completion event by count: the first shot's own
    // event follows its answer and may still be on its way to the client.
    const auto completionsSeen = [](const ClientLog& log) {
        return std::count_if(log.events.begin(), log.events.end(),
                             [](const auto& e) { return e.first == kHvTROVEvent_CaptureComplete; });
    };
    ASSERT_TRUE(waitFor([&](ClientLog& log) { return completionsSeen(log) == 1; }));
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 2);
    ASSERT_TRUE(waitFor([&](ClientLog& log) { return completionsSeen(log) == 2; }));
    EXPECT_EQ(startsOf(kDeviceReady), readyAfter);
    EXPECT_EQ(startsOf(kTerminateCapture), 0u);
    EXPECT_EQ(state(), csl::kStateConnected);
    EXPECT_EQ(completions(), 1u);
    EXPECT_TRUE(hasEvent(kHvTROVEvent_CaptureComplete));
}

TEST_F(SdkShooting, CancelWithNothingToCancel)
{
    EXPECT_EQ(CancelShooting(&completion, nullptr), kHvTROVResult_NothingToCancel);
    EXPECT_EQ(lastCompletion(), kHvTROVResult_NothingToCancel);

    // Continuous shooting whose shots are all taken.
    setProperty(kShootingMode, 1);
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Continuous, 2);
    ASSERT_EQ(StartShooting(&p, nullptr, nullptr), 0);
    controlService()->session().setRemainingShootingCount(0);
    EXPECT_EQ(CancelShooting(nullptr, nullptr), kHvTROVResult_NothingToCancel);
    controlService()->session().setRemainingShootingCount(2);
    EXPECT_EQ(CancelShooting(nullptr, nullptr), 0);
    EXPECT_EQ(startsOf(kTerminateCapture), 1u);
}

TEST_F(SdkShooting, SelfTimerQueuedLocksTheCameraAndRestoresItAfterwards)
{
    setProperty(kShootingMode, 1); // continuous: the shooting selects single
    tagHvTROVShootingParam p = param(kHvTROVShootingType_SelfTimer);
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{31})), 0);
    EXPECT_EQ(property(kLockCamera), 1u);
    EXPECT_EQ(property(kShootingMode), 0u);
    ASSERT_TRUE(waitFor([this](ClientLog&) { return startsOf(kCapture) == 1; }));
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 3);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{31}, 0));
    ASSERT_TRUE(waitFor([this](ClientLog&) { return property(kLockCamera) == 0; }));
    EXPECT_EQ(property(kShootingMode), 1u);
}

// The queued self-timer's timer carries the interval: past the first 101 ms
// its one release comes after the delay and the interval together.
TEST_F(SdkShooting, AQueuedSelfTimerReleasesAfterItsDelayAndInterval)
{
    tagHvTROVShootingParam p = param(kHvTROVShootingType_SelfTimer);
    p.ulDelay = 1;
    p.ulInterval = 1;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{33})), 0);
    ASSERT_TRUE(waitFor([this](ClientLog&) { return startsOf(kCapture) == 1; }, std::chrono::seconds(5)));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1900));
    ASSERT_TRUE(waitFor([](ClientLog&) { return !IsShootingTimerRunning(csl::kTimerSelfTimer); }));
    EXPECT_EQ(startsOf(kCapture), 1u) << "a self-timer releases once";
}

TEST_F(SdkShooting, ASelfTimerReleaseTheCameraIsBusyWithIsFollowedByReadinessPolls)
{
    // 165 (kind 131): the release went through and the camera is still busy;
    // the self-timer's tick asks it again until it is ready.
    failStart(kCapture, 131);
    failStart(kDeviceReady, 131);
    tagHvTROVShootingParam p = param(kHvTROVShootingType_SelfTimer);
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{32})), 0);
    ASSERT_TRUE(waitFor([this](ClientLog&) { return startsOf(kDeviceReady) >= 2; }));
    ASSERT_TRUE(waitFor([](ClientLog&) { return !IsShootingTimerRunning(csl::kTimerSelfTimer); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(startsOf(kCapture), 1u);
    EXPECT_EQ(startsOf(kDeviceReady), 2u) << "a ready camera is not asked again";
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 3);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{32}, 0));
}

TEST_F(SdkShooting, IntervalQueuedTakesEachShotAndCompletes)
{
    setProperty(kSaveMedia, 0);
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Interval, 2);
    p.ulInterval = 1;
    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{41})), 0);
    ASSERT_TRUE(waitFor([this](ClientLog&) { return startsOf(kCapture) == 2; }, std::chrono::seconds(10)));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    // Mended: the last shot's capture completion ends the shooting, not its release.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(completions(), 0u);
    EXPECT_EQ(state(), csl::kStateShooting);
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{41}, 0));
    EXPECT_EQ(startsOf(kCapture), 2u);
    // Events travel on their own thread; each shot into the card told once.
    EXPECT_TRUE(waitFor([](ClientLog& log) {
        size_t cardEvents = 0;
        for (const auto& event : log.events) {
            cardEvents += event.first == kHvTROVEvent_ImageSavedInCard ? 1 : 0;
        }
        return cardEvents == 2;
    }));
    EXPECT_EQ(state(), csl::kStateConnected);
}

TEST_F(SdkShooting, IntervalSynchronousShootsOnTheCallersThread)
{
    setProperty(kSaveMedia, 0);
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Interval, 2);
    p.ulInterval = 1;
    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(StartShooting(&p, nullptr, nullptr), 0);
    // Two shots and the wait after each: about two intervals.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1900));
    EXPECT_EQ(startsOf(kCapture), 2u);
    EXPECT_TRUE(waitFor([](ClientLog& log) {
        size_t cardEvents = 0;
        for (const auto& event : log.events) {
            cardEvents += event.first == kHvTROVEvent_ImageSavedInCard ? 1 : 0;
        }
        return cardEvents == 2;
    }));
    EXPECT_EQ(property(kLockCamera), 0u) << "restored after the shooting";
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 1);
    EXPECT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateConnected; }));
}

// A camera that lists no TerminateCapture could open a bulb exposure and
// never close it: both bulb kinds are refused before the camera is touched,
// on either road, and the other kinds still shoot.
class SdkWithoutExposureEnd : public SdkShooting {
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        auto& capabilities = fakemodule::world().sourceCapabilities;
        std::erase_if(capabilities, [](const auto& entry) { return entry.second.capabilityId == kTerminateCapture; });
        ASSERT_EQ(initialize(), 0);
        ASSERT_EQ(connect(), 0);
        setProperty(kShutterSpeed, 1); // "bulb"
    }
};

TEST_F(SdkWithoutExposureEnd, BulbKindsAreRefusedBeforeTheRelease)
{
    struct Case {
        int32_t type;
        uint32_t shots, interval;
        bool queued;
    };
    const Case cases[] = {
        {kHvTROVShootingType_Bulb, 1, 0, false},
        {kHvTROVShootingType_Bulb, 1, 0, true},
        {kHvTROVShootingType_IntervalBulb, 3, 2, false},
        {kHvTROVShootingType_IntervalBulb, 3, 2, true},
    };
    for (const Case& c : cases) {
        tagHvTROVShootingParam p = param(c.type, c.shots);
        p.ulBulbTime = 1;
        p.ulInterval = c.interval;
        const size_t before = completions();
        EXPECT_EQ(StartShooting(&p, c.queued ? &completion : nullptr, nullptr), kHvTROVResult_NotSupported)
            << c.type << (c.queued ? " queued" : "");
        EXPECT_EQ(completions(), before + (c.queued ? 1 : 0));
        EXPECT_EQ(property(kLockCamera), 0u) << "the camera is left as it was";
        EXPECT_EQ(state(), csl::kStateConnected);
    }
    EXPECT_EQ(startsOf(kCapture) + startsOf(kCaptureAsync) + startsOf(kAFCapture) + startsOf(kAFCaptureAsync), 0u);
    EXPECT_TRUE(logContains("TerminateCapture not listed"));

    setProperty(kShutterSpeed, 0);
    tagHvTROVShootingParam single = param(kHvTROVShootingType_Single);
    EXPECT_EQ(StartShooting(&single, nullptr, nullptr), 0);
    EXPECT_EQ(startsOf(kCapture), 1u);
}

// Interval bulb: each exposure is ended with the bulb time after the bulb
// time, one shot per interval; the camera's card gets each image.
class SdkIntervalBulb : public SdkShooting {
protected:
    void SetUp() override
    {
        SdkShooting::SetUp();
        setProperty(kShutterSpeed, 1); // "bulb"
        setProperty(kSaveMedia, 0);
    }
    static tagHvTROVShootingParam bulbParam(uint32_t shots, uint32_t bulb, uint32_t interval)
    {
        tagHvTROVShootingParam p = param(kHvTROVShootingType_IntervalBulb, shots);
        p.ulBulbTime = bulb;
        p.ulInterval = interval;
        return p;
    }
    static std::vector<int32_t> terminateArguments()
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        return fakemodule::world().startArguments[kTerminateCapture];
    }
    static size_t cardEvents(ClientLog& log)
    {
        size_t count = 0;
        for (const auto& event : log.events) {
            count += event.first == kHvTROVEvent_ImageSavedInCard ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SdkIntervalBulb, SynchronousShotsEndAfterTheBulbTime)
{
    tagHvTROVShootingParam p = bulbParam(2, 1, 0); // interval 0: raised to the bulb time
    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(StartShooting(&p, nullptr, nullptr), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1900));
    EXPECT_EQ(startsOf(kCapture), 2u);
    EXPECT_EQ(terminateArguments(), (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(controlService()->session().remainingShootingCount(), 0u);
    EXPECT_TRUE(waitFor([](ClientLog& log) { return cardEvents(log) == 2; }));
    queueModuleEvent(kHvTROVEvent_CaptureComplete, 1);
    EXPECT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateConnected; }));
}

TEST_F(SdkIntervalBulb, SynchronousStopsWhenAnExposureCannotBeEnded)
{
    failStart(kTerminateCapture, 5);
    tagHvTROVShootingParam p = bulbParam(3, 1, 1);
    EXPECT_NE(StartShooting(&p, nullptr, nullptr), 0);
    EXPECT_EQ(startsOf(kCapture), 1u) << "no shot after the failed end";
    EXPECT_EQ(startsOf(kTerminateCapture), 1u);
    // The release counted the shot, before its exposure failed to end.
    EXPECT_EQ(controlService()->session().remainingShootingCount(), 2u);
}

TEST_F(SdkIntervalBulb, QueuedShotsEndOnTheirTimerAndComplete)
{
    {
        // The camera still exposes whenever the device-ready poll asks (164).
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::world().failNextWrite[kDeviceReady] = {126, 0, 0, 1000};
    }
    tagHvTROVShootingParam p = bulbParam(2, 1, 2);
    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{61})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }, std::chrono::seconds(10)));
    // Shots at 0 and 2 seconds, the second ended at 3.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2900));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{61}, 0));
    EXPECT_EQ(startsOf(kCapture), 2u);
    EXPECT_EQ(terminateArguments(), (std::vector<int32_t>{1, 1}));
    EXPECT_TRUE(waitFor([](ClientLog& log) { return cardEvents(log) == 2; }));
    // The completion may reach the client just before the timer's last tick has stopped it.
    EXPECT_TRUE(waitFor([](ClientLog&) { return !IsShootingTimerRunning(csl::kTimerBulbIntervalEnd); }));
}

TEST_F(SdkIntervalBulb, AQueuedSeriesWritesItsRaisedIntervalBack)
{
    tagHvTROVShootingParam p = bulbParam(3, 5, 1);
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{72})), 0);
    EXPECT_EQ(p.ulInterval, 5u) << "raised to the bulb time";
    ASSERT_TRUE(waitFor([](ClientLog&) { return IsShootingTimerRunning(csl::kTimerBulbIntervalEnd); }));
    ASSERT_EQ(CancelShooting(nullptr, nullptr), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
}

TEST_F(SdkIntervalBulb, CancelDuringAnExposureEndsItAndTheShooting)
{
    tagHvTROVShootingParam p = bulbParam(3, 5, 10);
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{71})), 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return IsShootingTimerRunning(csl::kTimerBulbIntervalEnd); }));
    EXPECT_EQ(startsOf(kCapture), 1u);
    size_t readyPolls = startsOf(kDeviceReady);
    ASSERT_EQ(CancelShooting(nullptr, nullptr), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{71}, 0));
    EXPECT_EQ(startsOf(kTerminateCapture), 1u) << "the open exposure is ended";
    EXPECT_EQ(startsOf(kDeviceReady), readyPolls + 1);
    EXPECT_FALSE(IsShootingTimerRunning(csl::kTimerBulbInterval));
    EXPECT_FALSE(IsShootingTimerRunning(csl::kTimerBulbIntervalEnd));
    EXPECT_EQ(state(), csl::kStateConnected);
    EXPECT_EQ(CancelShooting(nullptr, nullptr), kHvTROVResult_NothingToCancel);
    EXPECT_EQ(startsOf(kCapture), 1u);
}

TEST_F(SdkShooting, IntervalQueuedCancelStopsTheTimer)
{
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Interval, 5);
    p.ulInterval = 1;
    p.ulDelay = 5;
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{51})), 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return IsShootingTimerRunning(csl::kTimerInterval); }));
    ASSERT_EQ(CancelShooting(&completion, reinterpret_cast<void*>(uintptr_t{52})), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return log.completions.size() == 2; }));
    EXPECT_FALSE(IsShootingTimerRunning(csl::kTimerInterval));
    EXPECT_EQ(startsOf(kCapture), 0u);
    for (const auto& [reference, result] : client().completions) {
        EXPECT_EQ(result, 0) << reference;
    }
}

// Cancelling a timed shooting before its first shot: the synchronous cancel
// asks the camera whether it is ready, the queued one only stops the timer.
TEST_F(SdkShooting, ACancelledTimedShootingAsksForReadinessOnlyWhenSynchronous)
{
    struct Case {
        int32_t type;
        bool queuedCancel;
        size_t readinessStarts;
    };
    const Case cases[] = {{kHvTROVShootingType_Interval, true, 0}, {kHvTROVShootingType_Interval, false, 1},
                          {kHvTROVShootingType_SelfTimer, true, 0}, {kHvTROVShootingType_SelfTimer, false, 1}};
    for (const Case& c : cases) {
        const uint32_t timer = c.type == kHvTROVShootingType_Interval ? csl::kTimerInterval : csl::kTimerSelfTimer;
        tagHvTROVShootingParam p = param(c.type, 5);
        p.ulInterval = 1;
        p.ulDelay = 5;
        ASSERT_EQ(StartShooting(&p, &completion, nullptr), 0);
        ASSERT_TRUE(waitFor([timer](ClientLog&) { return IsShootingTimerRunning(timer); })) << c.type;
        const size_t before = startsOf(kDeviceReady);
        if (c.queuedCancel) {
            ASSERT_EQ(CancelShooting(&completion, nullptr), 0);
            ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateConnected; }));
        } else {
            ASSERT_EQ(CancelShooting(nullptr, nullptr), 0);
        }
        EXPECT_FALSE(IsShootingTimerRunning(timer));
        EXPECT_EQ(startsOf(kDeviceReady) - before, c.readinessStarts)
            << c.type << (c.queuedCancel ? " queued" : " synchronous");
        EXPECT_EQ(startsOf(kCapture), 0u);
    }
}

// A running bulb ended by a cancel: the queued end tells the camera how long
// the exposure ran, the synchronous one sends no time.
TEST_F(SdkShooting, ACancelledBulbSendsItsTimeOnlyWhenQueued)
{
    setProperty(kShutterSpeed, 1); // "bulb"
    for (const bool queuedCancel : {false, true}) {
        SCOPED_TRACE(queuedCancel ? "queued" : "synchronous");
        tagHvTROVShootingParam p = param(kHvTROVShootingType_Bulb);
        p.ulBulbTime = 600;
        ASSERT_EQ(StartShooting(&p, &completion, nullptr), 0);
        ASSERT_TRUE(waitFor([](ClientLog&) { return IsShootingTimerRunning(csl::kTimerBulbEnd); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const size_t ends = startsOf(kTerminateCapture);
        if (queuedCancel) {
            ASSERT_EQ(CancelShooting(&completion, nullptr), 0);
        } else {
            ASSERT_EQ(CancelShooting(nullptr, nullptr), 0);
        }
        ASSERT_TRUE(waitFor([ends, this](ClientLog&) { return startsOf(kTerminateCapture) == ends + 1; }));
        std::vector<int32_t> sent;
        {
            std::lock_guard lock(CHVTROVInterface::entryMutex());
            sent = fakemodule::world().startArguments[kTerminateCapture];
        }
        ASSERT_FALSE(sent.empty());
        if (queuedCancel) {
            EXPECT_GE(sent.back(), 150);
        } else {
            EXPECT_EQ(sent.back(), 0);
        }
        EXPECT_FALSE(IsShootingTimerRunning(csl::kTimerBulbEnd));
        queueModuleEvent(kHvTROVEvent_CaptureComplete, 1);
        ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateConnected; }));
    }
}

// A synchronous cancel whose own reading fails answers that reading's code
// (what GetCapability gives for the same failure). An interval still ends:
// stopped there, the layer would stay shooting with nothing to end it, and
// the queued start would never complete.
TEST_F(SdkShooting, ASynchronousCancelEndsWithItsFailedReading)
{
    const auto failNextRead = [](uint32_t capability) {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::world().failNextRead[capability] = {5, 0, 0};
    };
    failNextRead(kSaveMedia);
    void* value = nullptr;
    uint32_t type = 0;
    const int32_t readFailure = GetCapability(kSaveMedia, kHvSDKGetSetting_Current, &value, &type);
    ASSERT_NE(readFailure, 0);

    // Interval: the medium is read after the timer stopped.
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Interval, 5);
    p.ulInterval = 1;
    p.ulDelay = 5;
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{36})), 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return IsShootingTimerRunning(csl::kTimerInterval); }));
    failNextRead(kSaveMedia);
    EXPECT_EQ(CancelShooting(nullptr, nullptr), readFailure);
    EXPECT_FALSE(IsShootingTimerRunning(csl::kTimerInterval));
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{36}, 0));
    EXPECT_EQ(state(), csl::kStateConnected);

    // Focus shift: the special shooting mode is read after the cancel ran.
    tagHvTROVShootingParam shift = param(kHvTROVShootingType_FocusShift);
    ASSERT_EQ(StartShooting(&shift, &completion, reinterpret_cast<void*>(uintptr_t{37})), 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateShooting; }));
    failNextRead(kSpecialShootingMode);
    EXPECT_EQ(CancelShooting(nullptr, nullptr), readFailure);
    EXPECT_EQ(state(), csl::kStateShooting) << "the end steps do not run";
    queueModuleEvent(kHvTROVEvent_FocusShiftShootingStopped, 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) {
        return std::any_of(log.completions.begin(), log.completions.end(),
                           [](const auto& c) { return c.first == 37; });
    }));
}

TEST_F(SdkShooting, DisconnectCompletesQueuedCallsAsDropped)
{
    CHVControlService* service = controlService();
    service->commandThread()->Stop();
    CSCommandRecord record;
    record.pfnClientCompletion = &completion;
    record.ullReference = 61;
    record.lQueuedFlag = 1;
    service->inputQueue()->PushCommand(csl::kCallStartLiveView, record);
    service->inputQueue()->PushCommand(csl::kHVCSAPI_CSLayerInternalShooting, record);
    record.ullReference = 62;
    service->inputQueue()->PushCommand(csl::kCallStartShooting, record);
    EXPECT_EQ(DisconnectDevice(), 0);
    ASSERT_TRUE(waitFor([](ClientLog& log) { return log.completions.size() == 2; }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{61}, kHvTROVResult_CommandDropped));
    EXPECT_EQ(client().completions[1], std::make_pair(uintptr_t{62}, kHvTROVResult_CommandDropped));
    EXPECT_TRUE(service->commandThread()->IsRunning()) << "started again for later calls";
}

// Calls the SDK runs only synchronously do nothing when found queued; the
// call behind them shows that they were taken.
TEST_F(SdkShooting, QueuedCallsThatAreNeverQueuedDoNothing)
{
    CHVControlService* service = controlService();
    CSCommandRecord record;
    record.pfnClientCompletion = &completion;
    record.lQueuedFlag = 1;
    for (int32_t callId : {csl::kCallSetLoggingLevel, csl::kCallGetCapability, csl::kCallGetShootingStatus}) {
        record.ullReference = static_cast<uint64_t>(callId);
        service->inputQueue()->PushCommand(callId, record);
    }
    record.ullReference = 99;
    service->inputQueue()->PushCommand(csl::kCallEnumCapabilities, record);
    service->commandThread()->ensureRunning();
    ASSERT_TRUE(waitFor([](ClientLog& log) {
        return std::any_of(log.completions.begin(), log.completions.end(),
                           [](const auto& c) { return c.first == 99; });
    }));
    EXPECT_EQ(completions(), 1u);
}

TEST_F(SdkShooting, CameraLostResetsTheConnectionAndFailsPendingShootings)
{
    tagHvTROVShootingParam p = param(kHvTROVShootingType_Single);
    ASSERT_EQ(StartShooting(&p, &completion, reinterpret_cast<void*>(uintptr_t{71})), 0);
    ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateShooting; }));
    {
        std::lock_guard lock(CHVTROVInterface::entryMutex());
        fakemodule::world().failNext["CheckEvent"] = {8, 0};
    }
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(client().completions[0], std::make_pair(uintptr_t{71}, csl::kResultCameraGone));
    ASSERT_TRUE(waitFor([](ClientLog&) { return state() == csl::kStateModuleOpen; }));
    // A new connection is possible.
    EXPECT_EQ(connect(), 0);
}

// The status of a shooting that the layer does not follow itself is asked of
// the camera (device ready); where the state does not allow that question
// (a shooting during a movie) the answer, a refusal, reads as status 4.
TEST_F(SdkShooting, ShootingStatusFollowsTheTypeAndAsksTheCameraForTheOthers)
{
    struct Case {
        int32_t type;
        int32_t state;
        int32_t kept; // the layer's own shooting status
        int32_t expected;
    } cases[] = {
        {kHvTROVShootingType_Continuous, csl::kStateShooting, 1, 1},
        {kHvTROVShootingType_Interval, csl::kStateShooting, 1, 2},
        {kHvTROVShootingType_Interval, csl::kStateShooting, 3, 3},
        {kHvTROVShootingType_SelfTimer, csl::kStateShooting, 1, 2},
        {kHvTROVShootingType_Bulb, csl::kStateShooting, 2, 2},
        {kHvTROVShootingType_Bulb, csl::kStateShooting, 1, 0},
        {kHvTROVShootingType_Bulb, csl::kStateShootingInMovie, 1, 4},
    };
    CHVControlService* service = controlService();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " state " << c.state << " status " << c.kept);
        service->saveShootingParam(param(c.type));
        service->session().setShootingStatus(c.kept);
        service->stateMachine()->SetCurrentStateOnly(c.state);
        eHvTROVShootingStatus status = -1;
        EXPECT_EQ(GetShootingStatus(&status), 0);
        EXPECT_EQ(status, c.expected);
    }
    service->stateMachine()->SetCurrentStateOnly(csl::kStateConnected);
    eHvTROVShootingStatus status = -1;
    EXPECT_EQ(GetShootingStatus(&status), kHvTROVResult_Failed);
    EXPECT_EQ(status, 0);
}

// A continuous shot count of the wrong data type ends the shooting with
// -126 on both paths; the queued one logs its text without the blank. The
// SDK's StartShooting writes the count first, which a camera that answers
// another type refuses, so both paths are entered directly.
class SdkShootingWithAnEnumeratedShotCount : public SdkTest {
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        for (auto& entry : fakemodule::world().sourceCapabilities) {
            if (entry.second.capabilityId == kContinuousNum) {
                entry.second.kind = fakemodule::FakeValueKind::enumeration;
                entry.second.values = {5};
            }
        }
        ASSERT_EQ(initialize(), 0);
        ASSERT_EQ(connect(), 0);
        setProperty(kShootingMode, 1);
    }
    static CSCommandRecord shootingRecord(tagHvTROVShootingParam* param)
    {
        CSCommandRecord record;
        record.ulCommand = kTrovCommand_Start;
        record.ulCapability = kCapture;
        record.pData = param;
        tagHvTROVObject* source = nullptr;
        EXPECT_EQ(controlService()->gateway()->getSourceObject(&source, false), kGwOk);
        record.pObject = source;
        return record;
    }
    static bool aLineEndsWith(const std::string& text)
    {
        std::lock_guard lock(client().logMutex);
        return std::any_of(client().logLines.begin(), client().logLines.end(), [&text](const std::string& line) {
            return line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0;
        });
    }
};

TEST_F(SdkShootingWithAnEnumeratedShotCount, EachPathLogsItsOwnText)
{
    CHVControlService* service = controlService();
    tagHvTROVShootingParam synchronous{};
    synchronous.lShootingType = kHvTROVShootingType_Continuous;
    synchronous.ulNumberOfShots = 2;
    CSCommandRecord record = shootingRecord(&synchronous);
    EXPECT_EQ(service->executeSyncCommand(csl::kCallStartShooting, &record), kHvTROVResult_DataTypeMismatch);
    service->gateway()->releaseSourceObject();
    EXPECT_TRUE(aLineEndsWith("error in getting ContinuousShootingNum "));
    EXPECT_FALSE(aLineEndsWith("error in getting ContinuousShootingNum"));
    EXPECT_TRUE(logMatches(std::regex(R"( CSLayer\.cpp executeSyncCommand \d+ error in getting ContinuousShootingNum $)")));

    auto* queued = static_cast<tagHvTROVShootingParam*>(std::malloc(sizeof(tagHvTROVShootingParam)));
    ASSERT_NE(queued, nullptr);
    *queued = synchronous;
    record = shootingRecord(queued);
    record.pfnClientCompletion = &completion;
    record.ullReference = 51;
    record.lQueuedFlag = 1;
    record.pfnModuleCompletion = &CSLayerCompletetionProc;
    service->inputQueue()->PushCommand(csl::kCallStartShooting, record);
    service->commandThread()->ensureRunning();
    ASSERT_TRUE(waitFor([](ClientLog& log) { return !log.completions.empty(); }));
    EXPECT_EQ(client().completions.back(), std::make_pair(uintptr_t{51}, kHvTROVResult_DataTypeMismatch));
    EXPECT_TRUE(aLineEndsWith("error in getting ContinuousShootingNum"));
}

// Without a control service the status accessors log that they found none;
// the live-view pair writes the bare line.
class SdkWithoutService : public SdkTest { };

TEST_F(SdkWithoutService, StatusAccessorsSayTheyFoundNoService)
{
    ASSERT_EQ(controlService(), nullptr);
    const auto lines = [] {
        std::lock_guard lock(client().logMutex);
        std::vector<std::string> taken;
        taken.swap(client().logLines);
        return taken;
    };
    const std::regex bare(R"(1 2 \S+ \S+ \d+)");
    setLiveViewStatus(3);
    EXPECT_EQ(getLiveViewStatus(), 0);
    auto written = lines();
    ASSERT_EQ(written.size(), 2u);
    for (const std::string& line : written) {
        EXPECT_TRUE(std::regex_match(line, bare)) << line;
    }
    setShootingStatus(2);
    EXPECT_EQ(getShootingStatus(), 0);
    written = lines();
    ASSERT_EQ(written.size(), 2u);
    for (const std::string& line : written) {
        EXPECT_NE(line.find("Unable to get instance"), std::string::npos) << line;
    }
}

// A timer that ticks while no source is open only logs that, and stops:
// it takes nothing for the camera's answer.
class SdkTimerWithoutSource : public SdkTest {
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        ASSERT_EQ(initialize(), 0);
    }
};

TEST_F(SdkTimerWithoutSource, ATickLogsTheMissingSourceAndTakesNoAnswer)
{
    struct Case {
        uint32_t timer;
        int32_t type;
        std::vector<uint32_t> running;  // registered before the tick
        std::vector<uint32_t> left;     // still registered after it
    } cases[] = {
        {csl::kTimerBulbEnd, kHvTROVShootingType_Bulb, {csl::kTimerBulbEnd, csl::kTimerDeviceReady},
         {csl::kTimerBulbEnd}},
        {csl::kTimerBulbIntervalEnd, kHvTROVShootingType_IntervalBulb,
         {csl::kTimerBulbIntervalEnd, csl::kTimerDeviceReady}, {}},
        {csl::kTimerDeviceReady, kHvTROVShootingType_Bulb, {csl::kTimerBulbEnd, csl::kTimerDeviceReady},
         {csl::kTimerBulbEnd, csl::kTimerDeviceReady}},
        {csl::kTimerDeviceReady, kHvTROVShootingType_IntervalBulb,
         {csl::kTimerBulbIntervalEnd, csl::kTimerDeviceReady}, {csl::kTimerBulbIntervalEnd, csl::kTimerDeviceReady}},
        {csl::kTimerDeviceReady, kHvTROVShootingType_Single, {csl::kTimerDeviceReady}, {csl::kTimerDeviceReady}},
    };
    CHVControlService* service = controlService();
    const int32_t before = service->stateMachine()->GetState();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "timer " << c.timer << " type " << c.type);
        {
            std::lock_guard lock(client().logMutex);
            client().logLines.clear();
        }
        tagHvTROVShootingParam saved{};
        saved.lShootingType = c.type;
        saved.ulNumberOfShots = 1;
        service->saveShootingParam(saved);
        service->stateMachine()->SetCurrentStateOnly(csl::kStateShooting);
        service->session().setDeviceReadyTimerCount(3);
        for (uint32_t id : c.running) {
            ASSERT_TRUE(id == csl::kTimerDeviceReady ? StartReadinessPoll(600000, 600000)
                                                     : StartShootingTimer(id, 600000, 0));
        }
        TimerProc(c.timer, 1);
        EXPECT_TRUE(logContains("Unable to get source object"));
        EXPECT_FALSE(logContains("Terminate Capture Failed"));
        EXPECT_FALSE(logContains("Terminate capture failed."));
        for (uint32_t id : {csl::kTimerBulbEnd, csl::kTimerDeviceReady, csl::kTimerBulbIntervalEnd}) {
            const bool left = std::find(c.left.begin(), c.left.end(), id) != c.left.end();
            EXPECT_EQ(IsShootingTimerRunning(id), left) << id;
        }
        EXPECT_EQ(service->stateMachine()->GetState(), csl::kStateShooting);
        EXPECT_EQ(service->session().deviceReadyTimerCount(), 3);
        StopAllShootingTimers();
    }
    service->stateMachine()->SetCurrentStateOnly(before);
}

} // namespace
} // namespace csltest
