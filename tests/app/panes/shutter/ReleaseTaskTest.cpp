#include "FakePaneHost.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>


namespace {

int runningFlags(const DeviceDetails& d)
{
    return d.release().isSingleShootStart + d.release().isContinousShootingStart + d.release().isSelfTimeShootStart + d.release().isBlubShootStart
        + d.interval().isIntervalShootingStart + d.specialShooting().isFocusShiftShootingStart + d.pixelShift().isPixelShiftShootingStart;
}

// An interval of 10 s against a 30 s shutter: the interval warning comes first.
void intervalShorterThanTheShutter(FakeHost& h)
{
    h.s.intervalShootDuration = 10;
    h.camera->interval().intervalShootOnOffValue = 1;
    h.camera->interval().numberOfIntervalShoots = 2;
    h.camera->exposure().shutterSettingsArray = std::make_shared<solvane::bridge::KeyedList>(
        solvane::bridge::KeyedList {{{"shutterIndexKey", "0"}, {"shuttervalueKey", "30"}}});
}

// Bulb exposures of 30 s every 60 s, `shots` of them.
void bulbInterval(FakeHost& h, int shots)
{
    h.s.isBulbShoot = true;
    h.s.bulbShootDuration = 30;
    h.s.intervalShootDuration = 60;
    h.camera->interval().intervalShootOnOffValue = 1;
    h.camera->exposure().isBulbFound = true;
    h.camera->interval().numberOfIntervalShoots = shots;
}

} // namespace

TEST(ReleaseTask, ReleaseModeRows)
{
    struct Case {
        const char* title;
        int shots;       // numberOfReleaseShoots before
        int type;
        std::uint32_t requestShots;
        int usage;       // 0: none
        std::int64_t total, remaining;
        int shotsAfter;
    };
    const Case cases[] = {
        {"S", 5, 1, 0, 13301, 1, 1, 5},
        {"Mirror", 5, 1, 0, 0, 1, 1, 5},
        {"Quiet", 5, 1, 0, 13306, 1, 1, 5},
        {"L", 1, 2, 2, 13304, 2, 2, 2},
        {"H", 1, 2, 1, 13302, 1, 1, 1},
        {"CHPriorityFrame", 10, 2, 10, 13303, 10, 7, 10},
        {"QuietC", 10, 2, 10, 13306, 10, 7, 10},
        {"Self", 5, 4, 0, 13307, 0, 0, 5},
        {"Unknown", 5, 1, 0, 13308, 1, 1, 5},
    };
    for (const auto& c : cases) {
        FakeHost h;
        h.af = 1;
        h.caps[solvane::bridge::setting::RemainContinuousShooting] = 7;
        h.camera->release().numberOfReleaseShoots = c.shots;
        h.camera->release().numberOfSelfTimerSec = 10;
        h.camera->image().saveMediaCurrentIndex = 1;
        h.releaseModes({c.title}, 0);
        ReleaseTask task(h);
        ASSERT_TRUE(task.press()) << c.title;
        h.drain();
        ASSERT_EQ(h.requests.size(), 1u) << c.title;
        EXPECT_EQ(h.requests[0].shootingType, c.type) << c.title;
        EXPECT_EQ(h.requests[0].numberOfShots, c.requestShots) << c.title;
        EXPECT_TRUE(h.requests[0].flag) << c.title;
        EXPECT_EQ(h.requests[0].delay, c.type == 4 ? 10u : 0u) << c.title;
        EXPECT_EQ(h.usage, c.usage ? std::vector<std::int32_t> {c.usage} : std::vector<std::int32_t> {}) << c.title;
        EXPECT_EQ(h.s.totalImageShouldTransfer, c.total) << c.title;
        EXPECT_EQ(h.s.remaningContinousImageTransfer, c.remaining) << c.title;
        EXPECT_EQ(h.camera->release().numberOfReleaseShoots, c.shotsAfter) << c.title;
        EXPECT_EQ(runningFlags(*h.camera), 1) << c.title;
        EXPECT_EQ(h.count("transfer"), 1) << c.title;
    }
}

// The release task runs off the main thread: the start flags, a raised burst
// count and the bulb default reach the model only through the main queue.
TEST(ReleaseTask, BackgroundRunLeavesTheModelToTheMainThread)
{
    static std::atomic<int> foreign {0};
    foreign = 0;
    DeviceDetails::checkOwner([] { ++foreign; });
    FakeHost h;
    h.releaseModes({"L"}, 0);
    h.camera->release().numberOfReleaseShoots = 1;
    ReleaseTask task(h);
    std::thread([&] { task.run(task.prepare()); }).join();
    EXPECT_EQ(runningFlags(*h.camera), 0);
    EXPECT_EQ(h.camera->release().numberOfReleaseShoots, 1);
    EXPECT_EQ(h.s.totalImageShouldTransfer, 0); // the session's counters are the main thread's too
    ASSERT_EQ(h.requests.size(), 1u);
    EXPECT_EQ(h.requests[0].numberOfShots, 2u);
    h.drain();
    EXPECT_EQ(h.camera->release().isContinousShootingStart, 1);
    EXPECT_EQ(h.camera->release().numberOfReleaseShoots, 2);
    EXPECT_EQ(h.s.totalImageShouldTransfer, 2);

    FakeHost bulb;
    bulb.s.isBulbShoot = true;
    ReleaseTask bulbTask(bulb);
    std::thread([&] { bulbTask.run(bulbTask.prepare()); }).join();
    EXPECT_EQ(bulb.camera->release().isBlubShootStart, 0);
    EXPECT_EQ(bulb.camera->exposure().bulbSecondCounter, 0);
    EXPECT_EQ(bulb.s.bulbShootDuration, 0u);
    ASSERT_EQ(bulb.requests.size(), 1u);
    EXPECT_EQ(bulb.requests[0].bulbTime, 5u);
    bulb.drain();
    EXPECT_EQ(bulb.camera->release().isBlubShootStart, 1);
    EXPECT_EQ(bulb.camera->exposure().bulbSecondCounter, 5);
    EXPECT_EQ(bulb.s.bulbShootDuration, 5u);
    EXPECT_EQ(foreign.load(), 0);
    DeviceDetails::checkOwner(nullptr);
}

// Every start writes its flags on the main queue and takes the pane's
// buttons with them in that task, so no press finds the release button on
// while it would be refused as one during a running shooting; the
// "timerShootingNotif" follows.
TEST(ReleaseTask, StartsTakeTheButtonsWithTheirFlags)
{
    struct Case {
        const char* name;
        std::function<void(FakeHost&)> setUp;
    };
    const Case cases[] = {
        {"S", [](FakeHost& h) { h.releaseModes({"S"}, 0); }},
        {"H", [](FakeHost& h) { h.releaseModes({"H"}, 0); }},
        {"Self", [](FakeHost& h) { h.releaseModes({"Self"}, 0); }},
        {"bulb", [](FakeHost& h) { h.s.isBulbShoot = true; }},
        {"bulb interval", [](FakeHost& h) { bulbInterval(h, 2); }},
        {"interval", [](FakeHost& h) {
             h.s.intervalShootDuration = 10;
             h.camera->interval().intervalShootOnOffValue = 1;
             h.camera->interval().numberOfIntervalShoots = 2;
         }},
        {"focus shift", [](FakeHost& h) { h.camera->specialShooting().isFocusShiftShootingON_OFFValue = 1; }},
        {"pixel shift", [](FakeHost& h) {
             h.camera->pixelShift().pixelShiftShootingModeArray = std::make_shared<TitleList>(TitleList {"Off", "On"});
             h.camera->pixelShift().pixelShiftShootingModeCurrentIndex = 1;
             h.camera->pixelShift().numberOfPixelShiftShoots = 4;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost h;
        c.setUp(h);
        ReleaseTask task(h);
        ASSERT_TRUE(task.press());
        h.drain();
        EXPECT_EQ(h.requests.size(), 1u);
        EXPECT_EQ(runningFlags(*h.camera), 1);
        EXPECT_GE(h.count("timerShootingNotif"), 1);
        EXPECT_EQ(h.controlsSawShooting, std::vector<bool> {true});
    }
}

TEST(ReleaseTask, RefusedSingleStartIsUndone)
{
    FakeHost h;
    h.accept = false;
    h.releaseModes({"S"}, 3); // index beyond the list: the last row
    ReleaseTask task(h);
    task.press();
    h.drain();
    EXPECT_EQ(h.camera->release().isSingleShootStart, 0);
    EXPECT_EQ(h.count("timerShootingNotif"), 2);
    EXPECT_EQ(h.events.back(), "timerShootingNotif");
    EXPECT_EQ(h.count("normal"), 1);
    EXPECT_EQ(h.usage, std::vector<std::int32_t> {13308});
}

TEST(ReleaseTask, PressIsRefused)
{
    FakeHost h;
    h.releaseModes({"S"}, 0);
    h.modal = true;
    ReleaseTask task(h);
    EXPECT_FALSE(task.press());
    EXPECT_TRUE(h.events.empty());

    h.modal = false;
    h.camera->image().saveMediaCurrentIndex = 1;
    h.free = ReleaseTask::kMinFreeBytes;
    EXPECT_FALSE(task.press());
    EXPECT_EQ(h.count("IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_PC"), 1);
    h.free = ReleaseTask::kMinFreeBytes + 1;

    // 1015 bytes of next-file path pass, 1016 do not.
    h.nextName = std::string(1015 - h.folder.size() - 1, 'a');
    EXPECT_TRUE(task.press());
    h.drain();
    h.camera->release().isSingleShootStart = 0;
    h.nextName += "a";
    EXPECT_FALSE(task.press());
    EXPECT_EQ(h.count("IDS_WARNING_FILE_FOLDER_PATH_TOO_LONG"), 1);
    h.folder = "/elsewhere";
    EXPECT_TRUE(task.press()); // only the Pictures folder is measured here
    h.drain();

    // A running shooting: the press goes no further than closing the pop-up.
    // No destination check, no reset counters, the shooting's flag kept. (It
    // writes the mirror flag 0, which the check needs to refuse at all.)
    h.camera->release().isMirrorUp = 0;
    h.camera->release().isBlubShootStart = 1;
    h.s.numberofImagesTransfered = 3;
    h.events.clear();
    const auto before = h.requests.size();
    EXPECT_FALSE(task.press());
    EXPECT_EQ(h.requests.size(), before);
    EXPECT_EQ(h.events, std::vector<std::string> {"ShootingPopUp"});
    EXPECT_EQ(h.camera->release().isBlubShootStart, 1);
    EXPECT_EQ(h.s.numberofImagesTransfered, 3);
    EXPECT_EQ(h.camera->release().isMirrorUp, 0);

    // Mirror held up: the second press is accepted.
    h.camera->release().isMirrorUp = 1;
    EXPECT_TRUE(task.press());
    EXPECT_EQ(h.camera->release().isMirrorUp, 0);

    // Card-only saving skips the free-space check and the transfer look.
    FakeHost card;
    card.releaseModes({"S"}, 0);
    card.free = 0;
    ReleaseTask cardTask(card);
    EXPECT_TRUE(cardTask.press());
    card.drain();
    EXPECT_EQ(card.count("transfer"), 0);
    EXPECT_EQ(card.requests.size(), 1u);
}

TEST(ReleaseTask, BulbAndPrecedence)
{
    FakeHost h;
    h.af = 1;
    h.s.isBulbShoot = true;
    h.camera->specialShooting().isFocusShiftShootingON_OFFValue = 1;
    ReleaseTask task(h);
    task.run(task.prepare());
    h.drain();
    ASSERT_EQ(h.requests.size(), 1u);
    EXPECT_EQ(h.requests[0].shootingType, 5);
    EXPECT_EQ(h.requests[0].bulbTime, 5u);
    EXPECT_FALSE(h.requests[0].flag);
    EXPECT_EQ(h.camera->exposure().bulbSecondCounter, 5);
    EXPECT_EQ(h.restoreBulb, 5);
    EXPECT_EQ(h.camera->release().isBlubShootStart, 1);
    EXPECT_TRUE(h.usage.empty());

    // Pixel shift goes first of all kinds.
    FakeHost p;
    p.s.isBulbShoot = true;
    p.camera->interval().intervalShootOnOffValue = 1;
    p.camera->pixelShift().pixelShiftShootingModeArray = std::make_shared<TitleList>(TitleList {"Off", "On"});
    p.camera->pixelShift().pixelShiftShootingModeCurrentIndex = 1;
    p.camera->pixelShift().numberOfPixelShiftShoots = 16;
    p.camera->pixelShift().pixelShiftShootsDelayTimeSec = 2;
    p.camera->pixelShift().pixelShootinSecCounter = 5;
    ReleaseTask pTask(p);
    pTask.run(pTask.prepare());
    p.drain();
    ASSERT_EQ(p.requests.size(), 1u);
    EXPECT_EQ(p.requests[0].shootingType, 8);
    EXPECT_EQ(p.requests[0].numberOfShots, 16u);
    EXPECT_EQ(p.requests[0].delay, 2u);
    EXPECT_EQ(p.requests[0].interval, 5u);
    EXPECT_EQ(p.s.totalImageShouldTransfer, 16);
}

TEST(ReleaseTask, SeriesRequests)
{
    // Bulb interval: 10 shots bracketed by 3, 30 s bulb, 60 s interval.
    FakeHost b;
    bulbInterval(b, 10);
    b.camera->bracketing().enableBracketing = 1;
    b.camera->bracketing().bracketingNumberofShots = 3;
    ReleaseTask bTask(b);
    bTask.run(bTask.prepare());
    b.drain();
    ASSERT_EQ(b.requests.size(), 1u);
    EXPECT_EQ(b.requests[0].shootingType, 6);
    EXPECT_EQ(b.requests[0].bulbTime, 30u);
    EXPECT_EQ(b.requests[0].numberOfShots, 30u);
    EXPECT_EQ(b.requests[0].interval, 60u);
    EXPECT_EQ(b.s.totalImageShouldTransfer, 30);
    EXPECT_EQ(b.camera->interval().isIntervalShootingStart, 1);

    // Interval timer until cancelled keeps the total.
    FakeHost i;
    i.s.intervalShootDuration = 10;
    i.s.totalImageShouldTransfer = 4;
    i.camera->interval().intervalShootOnOffValue = 1;
    i.camera->interval().isIntervalShootingUntilCancel = 1;
    i.camera->interval().iSIntervalAutoFoucsEnabled = 1;
    ReleaseTask iTask(i);
    iTask.run(iTask.prepare());
    i.drain();
    ASSERT_EQ(i.requests.size(), 1u);
    EXPECT_EQ(i.requests[0].shootingType, 3);
    EXPECT_EQ(i.requests[0].numberOfShots, 9999u);
    EXPECT_TRUE(i.requests[0].flag);
    EXPECT_EQ(i.s.totalImageShouldTransfer, 4);

    // Focus shift carries the kind alone; a refusal clears its flag only.
    FakeHost f;
    f.accept = false;
    f.camera->specialShooting().isFocusShiftShootingON_OFFValue = 1;
    f.camera->specialShooting().specialShootingSettingInfo.ulNumShorts = 50;
    ReleaseTask fTask(f);
    fTask.run(fTask.prepare());
    f.drain();
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.requests[0].shootingType, 7);
    EXPECT_EQ(f.requests[0].numberOfShots, 0u);
    EXPECT_EQ(f.s.totalImageShouldTransfer, 50);
    EXPECT_EQ(f.camera->specialShooting().isFocusShiftShootingStart, 0);
    EXPECT_EQ(f.count("timerShootingNotif"), 2);
    EXPECT_EQ(f.count("normal"), 1);

    // No camera: the starters write and request nothing.
    FakeHost none;
    none.camera = nullptr;
    ReleaseTask t(none);
    t.intervalShooting(t.prepare());
    t.pixelShiftShooting(t.prepare());
    t.focusShotingShooting(t.prepare());
    t.blubIntervalShooting(t.prepare());
    none.drain();
    EXPECT_TRUE(none.requests.empty());
}

TEST(ReleaseTask, IntervalWarningConfirm)
{
    FakeHost h;
    intervalShorterThanTheShutter(h);
    ReleaseTask task(h);
    task.run(task.prepare());
    h.drain();
    EXPECT_TRUE(h.requests.empty());
    EXPECT_EQ(h.count("intervalWarning"), 1);
    h.movie = true;
    h.pendingWarning();
    h.drain();
    EXPECT_TRUE(h.requests.empty());
    EXPECT_EQ(h.count("normal"), 1);
    h.movie = false;
    h.pendingWarning();
    h.drain();
    ASSERT_EQ(h.requests.size(), 1u);
    EXPECT_EQ(h.requests[0].shootingType, 3);
}

TEST(ReleaseTask, CameraWithoutReleaseModesAsksNothing)
{
    // No list and an empty list: nothing is requested, no flag or counter is
    // set, and the transfer look the press put up stays until the next redraw.
    for (const bool listed : {false, true}) {
        FakeHost h;
        h.camera->image().saveMediaCurrentIndex = 1;
        if (listed)
            h.releaseModes({}, 0);
        ReleaseTask task(h);
        ASSERT_TRUE(task.press());
        h.drain();
        EXPECT_TRUE(h.requests.empty()) << listed;
        EXPECT_EQ(runningFlags(*h.camera), 0) << listed;
        EXPECT_EQ(h.count("transfer"), 1) << listed;
        EXPECT_EQ(h.count("normal"), 0) << listed;
        EXPECT_FALSE(std::any_of(h.events.begin(), h.events.end(), [](const std::string& e) { return e.starts_with("IDS_"); }))
            << "no warning";
    }
    // Without a camera the press has nothing to explain.
    FakeHost none;
    none.camera = nullptr;
    ReleaseTask task(none);
    task.run(task.prepare());
    none.drain();
    EXPECT_TRUE(none.events.empty());
}

// Between the press and its run's start flags reaching the model the model
// still says idle: a second press in that gap must not queue a second release.
TEST(ReleaseTask, SecondPressBeforeTheFlagsReleasesNothingMore)
{
    FakeHost h;
    h.releaseModes({"S"}, 0);
    ReleaseTask task(h);
    ASSERT_TRUE(task.press());
    EXPECT_FALSE(task.press()); // run still queued
    // Others (the interval dialog's idle rule) see the gap as a shooting.
    EXPECT_TRUE(h.releaseQueued);
    ASSERT_EQ(h.background.size(), 1u);
    h.background.front()();
    h.background.pop_front();
    EXPECT_EQ(runningFlags(*h.camera), 0); // flags posted, not applied yet
    EXPECT_FALSE(task.press());
    EXPECT_TRUE(h.releaseQueued);
    h.drain();
    EXPECT_FALSE(h.releaseQueued);
    EXPECT_EQ(h.requests.size(), 1u);
    EXPECT_EQ(h.camera->release().isSingleShootStart, 1);

    // A refused start leaves neither a flag nor the gap closed.
    FakeHost refused;
    refused.accept = false;
    refused.releaseModes({"S"}, 0);
    ReleaseTask again(refused);
    ASSERT_TRUE(again.press());
    refused.drain();
    EXPECT_EQ(runningFlags(*refused.camera), 0);
    EXPECT_TRUE(again.press());
    refused.drain();
    EXPECT_EQ(refused.requests.size(), 2u);
}

// The pane ends while the camera answers a start, from the press or from the
// interval warning's confirmation: the task's later work never reaches it.
TEST(ReleaseTask, AStartTheCameraAnswersAfterThePanesEndLeavesThePaneAlone)
{
    for (const bool accepted : {true, false}) {
        FakeHost h;
        h.accept = accepted;
        h.releaseModes({"S"}, 0);
        auto task = std::make_unique<ReleaseTask>(h);
        h.endsWhileAnswering(task);
        ASSERT_TRUE(task->press()) << accepted;
        h.drain();
        EXPECT_EQ(h.requests.size(), 1u) << accepted;
        EXPECT_EQ(runningFlags(*h.camera), 0) << accepted;
        EXPECT_EQ(h.usage, std::vector<std::int32_t> {13301}) << accepted; // the facade's, not the pane's
        EXPECT_EQ(h.count("normal"), 0) << accepted;
        EXPECT_TRUE(h.releaseQueued) << accepted; // the pane that would clear it is gone
    }

    FakeHost w;
    intervalShorterThanTheShutter(w);
    w.accept = false;
    auto task = std::make_unique<ReleaseTask>(w);
    task->run(task->prepare());
    w.drain();
    ASSERT_TRUE(w.pendingWarning);
    w.endsWhileAnswering(task);
    w.pendingWarning();
    w.drain();
    EXPECT_EQ(w.requests.size(), 1u);
    EXPECT_EQ(w.camera->interval().isIntervalShootingStart, 0);
    EXPECT_EQ(w.count("normal"), 0);
}
