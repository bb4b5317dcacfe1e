#include "FakePaneHost.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Events : ::testing::Test {
    FakeHost h;
    ShutterPaneEvents events {h};
    void SetUp() override { h.camera->image().saveMediaCurrentIndex = 1; }
};

} // namespace

TEST_F(Events, SingleFrameCompletes)
{
    h.sound = 3;
    h.camera->release().isSingleShootStart = 1;
    h.s.totalImageShouldTransfer = 1;
    events.imageSaved("DSC_0001.JPG");
    EXPECT_EQ(events.lastFilePath(), "/pics/DSC_0001.JPG");
    EXPECT_EQ(h.s.numberofImagesTransfered, 1);
    EXPECT_EQ(h.cameraImageName, "DSC_0001.JPG");
    h.drain();
    EXPECT_EQ(h.handedOff, std::vector<std::string> {"/pics/DSC_0001.JPG"});
    EXPECT_EQ(h.count("transfer"), 1);
    EXPECT_EQ(h.camera->release().isShootStartOnCamera, 0); // the application's own release

    h.events.clear();
    events.captureComplete(0);
    EXPECT_EQ(h.sounds, std::vector<std::string> {"3_imageTrasnsfer.mp3"});
    EXPECT_EQ(h.camera->release().isSingleShootStart, 0);
    EXPECT_EQ(h.count("timerShootingNotif"), 1);
    EXPECT_EQ(h.s.totalImageShouldTransfer, 0);
    EXPECT_EQ(h.s.numberofImagesTransfered, 0);
    EXPECT_EQ(h.count("normal"), 0);
    EXPECT_EQ(h.count("checkInterval"), 1);
    EXPECT_TRUE(events.lastFilePath().empty());
    EXPECT_TRUE(h.delayed.empty());
}

TEST_F(Events, DatumsAndDestinations)
{
    // Datum 1 to the card: the normal page before the information line.
    h.camera->image().saveMediaCurrentIndex = 0;
    h.camera->release().isContinousShootingStart = 1;
    events.captureComplete(1);
    EXPECT_EQ(h.camera->release().isContinousShootingStart, 0);
    EXPECT_TRUE(h.sounds.empty());
    const auto normal = std::find(h.events.begin(), h.events.end(), "normal");
    const auto info = std::find(h.events.begin(), h.events.end(), "infoLabel");
    EXPECT_LT(normal, info);

    // Datum 1 to the computer, or any other datum: only the interval status.
    for (std::uint64_t datum : {1ull, 7ull}) {
        FakeHost other;
        other.camera->image().saveMediaCurrentIndex = 1;
        other.camera->release().isSingleShootStart = 1;
        other.s.numberofImagesTransfered = 2;
        ShutterPaneEvents e(other);
        e.captureComplete(datum);
        EXPECT_EQ(other.camera->release().isSingleShootStart, 1);
        EXPECT_EQ(other.s.numberofImagesTransfered, 2);
        EXPECT_EQ(other.events, std::vector<std::string> {"checkInterval"});
    }
}

// A datum the signed 64-bit range cannot hold is read as datum 0; the
// largest it holds is just another datum.
TEST_F(Events, ADatumBeyondTheSignedRangeIsDatumZero)
{
    const std::pair<std::uint64_t, bool> cases[] = {
        {1ull << 63, true},
        {~0ull, true},
        {(1ull << 63) - 1, false},
    };
    for (const auto& [datum, zero] : cases) {
        SCOPED_TRACE(datum);
        FakeHost other;
        other.camera->image().saveMediaCurrentIndex = 1;
        other.camera->release().isSingleShootStart = 1;
        ShutterPaneEvents e(other);
        e.imageSaved("DSC_0001.JPG");
        ASSERT_FALSE(e.lastFilePath().empty());
        other.sounds.clear();
        e.captureComplete(datum);
        EXPECT_EQ(other.camera->release().isSingleShootStart, zero ? 0 : 1);
        EXPECT_EQ(other.sounds, zero ? std::vector<std::string> {"1_imageTrasnsfer.mp3"} : std::vector<std::string> {});
        EXPECT_EQ(e.lastFilePath().empty(), zero);
    }
}

TEST_F(Events, PixelShiftAndMirrorUp)
{
    h.camera->pixelShift().isPixelShiftShootingStart = 1;
    events.captureComplete(0);
    EXPECT_TRUE(h.sounds.empty()); // no sound during a series
    EXPECT_EQ(h.count("timerShootingNotif"), 2);
    EXPECT_EQ(h.count("checkInterval"), 2);

    FakeHost m;
    m.releaseModes({"Mirror"}, 0);
    m.camera->release().isSingleShootStart = 1;
    ShutterPaneEvents e(m);
    e.captureComplete(0);
    EXPECT_EQ(m.usage, std::vector<std::int32_t> {ShutterPaneEvents::kMirrorUpUsage});
    EXPECT_TRUE(m.delayed.empty());

    FakeHost up;
    up.releaseModes({"Mirror"}, 0);
    up.camera->release().isSingleShootStart = 1;
    ShutterPaneEvents e2(up);
    e2.firstCaptureComplete();
    e2.captureComplete(0);
    EXPECT_TRUE(up.usage.empty());
    EXPECT_EQ(up.delayed.size(), 1u);
    EXPECT_EQ(up.camera->release().isMirrorUp, 0);
}

TEST_F(Events, CameraBodyReleaseCleanUpRunsWhateverCameAfterIt)
{
    events.imageSaved("DSC_0002.JPG"); // released on the camera body
    EXPECT_EQ(h.camera->release().isShootStartOnCamera, 1);
    EXPECT_EQ(h.count("ShootingPopUp"), 1);
    events.captureComplete(0);
    ASSERT_EQ(h.delayed.size(), 1u);
    EXPECT_EQ(h.delayed[0].first, std::chrono::milliseconds(1000));
    // A second body release arrives before the first clean-up runs: the
    // clean-up, never cancelled, clears its mark too; the release's next
    // image marks it again.
    events.imageSaved("DSC_0003.JPG");
    h.runDelayed();
    EXPECT_EQ(h.camera->release().isShootStartOnCamera, 0);
    events.imageSaved("DSC_0004.JPG");
    EXPECT_EQ(h.camera->release().isShootStartOnCamera, 1);
    events.captureComplete(0);
    h.runDelayed();
    EXPECT_EQ(h.camera->release().isShootStartOnCamera, 0);
}

TEST_F(Events, RawJpegPairCountsOnce)
{
    h.camera->image().fileTypeArray = std::make_shared<TitleList>(TitleList {"RAW + JPEG Fine"});
    h.pairHalves = {"DSC_0004.JPG", "DSC_0004.HVR"};
    h.renames["DSC_0004.JPG"] = "/pics/a.jpg";
    h.renames["DSC_0004.HVR"] = "/pics/a.hvr";
    h.camera->release().isSingleShootStart = 1;
    h.s.remaningContinousImageTransfer = 1;
    events.imageSaved("DSC_0004.JPG");
    events.imageSaved("DSC_0004.HVR");
    EXPECT_EQ(h.s.numberofImagesTransfered, 1);
    EXPECT_EQ(h.s.remaningContinousImageTransfer, 0);
    // The card-only road counts every report.
    h.camera->image().saveMediaCurrentIndex = 0;
    events.imageSaved("");
    EXPECT_EQ(h.s.numberofImagesTransfered, 2);
    h.drain();
    EXPECT_EQ(h.handedOff.size(), 2u);
}

TEST_F(Events, FailuresChooseTheirWarning)
{
    struct Case {
        std::int32_t code;
        void (*set)(DeviceDetails&, FakeHost&);
        const char* key; // empty: no alert
    };
    const Case cases[] = {
        {-122, [](DeviceDetails&, FakeHost&) {}, "IDS_WARNING_TRANSFER_CARD_NOT_INSERT"},
        {-101, [](DeviceDetails& d, FakeHost&) { d.interval().isIntervalShootingStart = 1; },
            "IDS_WARNING_SHOOTING_STOP_INTERVAL"},
        {-102, [](DeviceDetails&, FakeHost&) {}, ""},
        {5,
            [](DeviceDetails& d, FakeHost& h) {
                d.pixelShift().isPixelShiftShootingStart = 1;
                d.pixelShift().numberOfPixelShiftShoots = 4;
                h.remainingShots = 4;
                h.s.numberofImagesTransfered = 1;
            },
            "IDS_WARNING_SHOOTING_STOP_INTERVAL"},
        {-114, [](DeviceDetails&, FakeHost&) {}, "IDS_WARNING_TRANSFER_FILE_FAILED"},
        {131, [](DeviceDetails&, FakeHost&) {}, "IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_CARD"},
        {135, [](DeviceDetails&, FakeHost&) {}, "IDS_WARNING_Camera_BATTERY_LEVEL"},
        {-92, [](DeviceDetails&, FakeHost&) {}, ""},
        {-1, [](DeviceDetails&, FakeHost&) {}, "IDS_ERROR_INVALID_SHOOTING"},
    };
    for (const auto& c : cases) {
        FakeHost f;
        f.camera->release().isBlubShootStart = 1;
        c.set(*f.camera, f);
        ShutterPaneEvents e(f);
        e.shootingFailed(c.code);
        // The camera is asked for the shots still to come on a background
        // queue; the warning and the reset follow on the main one.
        EXPECT_EQ(f.background.size(), 1u) << c.code;
        EXPECT_EQ(f.count("normal"), 0) << c.code;
        f.drain();
        const std::string alert = std::string("alert:") + c.key;
        EXPECT_EQ(f.count(alert), *c.key ? 1 : 0) << c.code;
        EXPECT_EQ(f.camera->release().isBlubShootStart, 0) << c.code;
        EXPECT_EQ(f.count("normal"), 1) << c.code;
    }
    FakeHost wb;
    wb.spotWB = true;
    wb.camera->release().isSingleShootStart = 1;
    ShutterPaneEvents wbEvents(wb);
    wbEvents.shootingFailed(-1);
    wb.drain();
    EXPECT_EQ(wb.camera->release().isSingleShootStart, 1); // a white-balance measurement is left alone
}

TEST_F(Events, CardImagesDuringSeries)
{
    h.camera->image().saveMediaCurrentIndex = 0;
    h.camera->specialShooting().isFocusShiftShootingStart = 1;
    events.addImageInCard();
    EXPECT_EQ(h.s.numberofImagesTransfered, 1);
    h.camera->image().saveMediaCurrentIndex = 1;
    events.addImageInCard();
    EXPECT_EQ(h.s.numberofImagesTransfered, 1);
    h.camera->interval().isIntervalShootingStart = 1;
    events.openCaptureComplete(1);
    EXPECT_EQ(h.camera->interval().isIntervalShootingStart, 0);
    EXPECT_EQ(h.count("alert:IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_CARD"), 1);
}

TEST_F(Events, StorageFullKeepsOneSheet)
{
    EXPECT_FALSE(events.storageFullAlertShown());
    h.sound = 3;
    events.storageFull();
    EXPECT_TRUE(events.storageFullAlertShown());
    EXPECT_EQ(h.count("storageFullClosed"), 0);
    // A second event closes the first sheet before it puts up its own.
    events.storageFull();
    EXPECT_EQ(h.count("storageFullClosed"), 1);
    EXPECT_EQ(h.count("storageFullSheet"), 2);
    EXPECT_TRUE(events.storageFullAlertShown());
    EXPECT_EQ(h.sounds, (std::vector<std::string> {"3_warning.mp3", "3_warning.mp3"}));
    // Each cancels the shooting, without waiting for the user's answer.
    EXPECT_EQ(h.count("cancel"), 2);
    h.closeStorageFullAlert(); // the user clicks OK
    EXPECT_FALSE(events.storageFullAlertShown());
}

// The date rule is checked for each named image before its folder is, and
// not for a report without a name.
TEST_F(Events, DateRuleCheckedBeforeTheFolder)
{
    events.imageSaved("DSC_0005.JPG");
    const auto at = std::find(h.events.begin(), h.events.end(), "checkdate");
    ASSERT_NE(at, h.events.end());
    EXPECT_NE(std::find(at, h.events.end(), "destination"), h.events.end());
    h.events.clear();
    events.imageSaved("");
    EXPECT_EQ(h.count("checkdate"), 0);
}

// A save folder that went unusable between shots: the file follows the
// folder the check put in its place, and is named there as found.
TEST_F(Events, FileFollowsAReplacedSaveFolder)
{
    h.folder = "/mnt/gone";
    h.destinationAnswers = {false, true};
    events.imageSaved("DSC_0006.JPG");
    EXPECT_EQ(h.moves, std::vector<std::string> {"/mnt/gone/DSC_0006.JPG -> /home/u/Pictures/DSC_0006.JPG"});
    EXPECT_EQ(h.pathFound, std::vector<bool> {true});
    // The second check's answer says whether the name is in the folder; no name, nothing moves.
    h.folder = "/mnt/gone";
    h.destinationAnswers = {true, false};
    events.imageSaved("DSC_0007.JPG");
    h.destinationAnswers = {false, false};
    events.imageSaved("");
    EXPECT_EQ(h.moves.size(), 1u);
    EXPECT_EQ(h.pathFound, (std::vector<bool> {true, false, false}));
    // Every report counts as a saved image in the usage log.
    EXPECT_EQ(std::count(h.usage.begin(), h.usage.end(), ShutterPaneEvents::kImageSavedUsage), 3);
}

// A report without a name (an image the camera saved on its card) still goes
// to the naming service, with the second check's answer; it names nothing, so
// no last file and no sound follow, while the image is counted.
TEST_F(Events, AReportWithoutANameStillAsksTheNamingService)
{
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found);
        FakeHost host;
        host.camera->image().saveMediaCurrentIndex = 1;
        host.camera->interval().isIntervalShootingStart = 1;
        host.releaseModes({"S"}, 0);
        host.destinationAnswers = {true, found};
        ShutterPaneEvents e(host);
        e.imageSaved("");
        EXPECT_EQ(host.namingAsked, std::vector<std::string> {""});
        EXPECT_EQ(host.pathFound, std::vector<bool> {found});
        EXPECT_TRUE(e.lastFilePath().empty());
        EXPECT_TRUE(host.sounds.empty());
        EXPECT_EQ(host.s.numberofImagesTransfered, 1);
    }
}

// The counter line is refreshed at once while the computer still expects
// files, later for the card, and not at all for a file past the expected count.
TEST_F(Events, CounterRefreshFollowsTheDestination)
{
    h.camera->release().isSingleShootStart = 1;
    h.s.totalImageShouldTransfer = 1;
    events.imageSaved("DSC_0008.JPG");
    EXPECT_EQ(h.count("imageCounter"), 1);
    h.events.clear();
    events.imageSaved("DSC_0009.JPG"); // the second of one expected
    EXPECT_EQ(h.count("imageCounter"), 0);
    // An interval run until cancelled counts on past any total.
    h.camera->interval().isIntervalShootingStart = 1;
    h.camera->interval().isIntervalShootingUntilCancel = 1;
    events.imageSaved("DSC_0010.JPG");
    EXPECT_EQ(h.count("imageCounter"), 1);
    h.events.clear();
    h.camera->image().saveMediaCurrentIndex = 0;
    events.imageSaved("");
    EXPECT_EQ(h.count("imageCounter"), 0);
    h.drain();
    EXPECT_EQ(h.count("imageCounter"), 1);
}

// A file named while the destination reads as the card (changed since the
// shot) is kept and counted, but goes to no browser or application.
TEST_F(Events, NothingIsHandedOffForTheCardDestination)
{
    h.camera->image().saveMediaCurrentIndex = 0;
    events.imageSaved("DSC_0011.JPG");
    EXPECT_EQ(events.lastFilePath(), "/pics/DSC_0011.JPG");
    EXPECT_EQ(h.s.numberofImagesTransfered, 1);
    EXPECT_TRUE(h.handedOff.empty());
}

// The hand-off is a task of its own, queued on the main queue, that takes the
// last file named when it runs: a naming that failed hands on the earlier
// file, and a file named before the task ran replaces the one that was named
// when it was queued.
TEST_F(Events, HandOffIsQueuedAndTakesTheLastNamedFile)
{
    events.imageSaved("DSC_0021.JPG");
    EXPECT_TRUE(h.handedOff.empty());
    ASSERT_EQ(h.mainQueue.size(), 1u);
    h.drain();
    EXPECT_EQ(h.handedOff, std::vector<std::string> {"/pics/DSC_0021.JPG"});

    h.handedOff.clear();
    h.renames["DSC_0022.JPG"] = ""; // the naming service fails
    events.imageSaved("DSC_0022.JPG");
    EXPECT_EQ(events.lastFilePath(), "/pics/DSC_0021.JPG");
    h.drain();
    EXPECT_EQ(h.handedOff, std::vector<std::string> {"/pics/DSC_0021.JPG"});

    h.handedOff.clear();
    events.imageSaved("DSC_0023.JPG");
    events.imageSaved("DSC_0024.JPG");
    h.drain();
    EXPECT_EQ(h.handedOff, (std::vector<std::string> {"/pics/DSC_0024.JPG", "/pics/DSC_0024.JPG"}));

    // Nothing named yet, or the card: no hand-off.
    FakeHost fresh;
    fresh.camera->image().saveMediaCurrentIndex = 1;
    fresh.renames["DSC_0025.JPG"] = "";
    ShutterPaneEvents e(fresh);
    e.imageSaved("DSC_0025.JPG");
    e.imageSaved("");
    EXPECT_TRUE(fresh.mainQueue.empty());
    // The card's only queued task is the counter's refresh.
    h.handedOff.clear();
    h.camera->image().saveMediaCurrentIndex = 0;
    events.imageSaved("DSC_0026.JPG");
    ASSERT_EQ(h.mainQueue.size(), 1u);
    h.drain();
    EXPECT_TRUE(h.handedOff.empty());
    EXPECT_EQ(h.count("imageCounter"), 1);
}

// The main queue's task reads the last file named and the options' choice;
// only the launch goes to a background queue, with what the task read, so
// that starting an application never holds up the main thread. A file named
// and a choice changed before the launch runs are the next hand-off's.
TEST_F(Events, HandOffLaunchesOffTheMainThreadWithWhatTheMainTaskRead)
{
    events.imageSaved("DSC_0031.JPG");
    h.runMainQueue();
    EXPECT_TRUE(h.handedOff.empty()) << "launched on the main thread";
    ASSERT_EQ(h.background.size(), 1u);
    events.imageSaved("DSC_0032.JPG");
    h.transferApplication = "other.desktop";
    h.runBackgroundOnAThread();
    EXPECT_EQ(h.handedOff, std::vector<std::string> {"/pics/DSC_0031.JPG"});
    EXPECT_EQ(h.handedTo, std::vector<std::string> {"viewer.desktop"});
    ASSERT_EQ(h.handOffThreads.size(), 1u);
    EXPECT_NE(h.handOffThreads.front(), std::this_thread::get_id());

    h.runMainQueue();
    h.runBackgroundOnAThread();
    EXPECT_EQ(h.handedOff, (std::vector<std::string> {"/pics/DSC_0031.JPG", "/pics/DSC_0032.JPG"}));
    EXPECT_EQ(h.handedTo, (std::vector<std::string> {"viewer.desktop", "other.desktop"}));
}
