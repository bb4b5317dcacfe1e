#include "app/bridge/AppController.h"
#include "app/model/liveview/frames/LiveViewImage.h"
#include "app/model/RangeSteps.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/shared/Constants.h"

#include "../shared/CapturedLog.h"

#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <future>
#include <thread>
#include <sstream>

using namespace solvane::bridge;
using namespace std::chrono_literals;

namespace {

TEST(CapabilityMapping, NumbersAndCapabilitiesBothWays)
{
    struct Case {
        std::int32_t number;
        bool movie;
        std::int32_t capability;
    };
    const Case cases[] = {
        {1, false, 0x8112}, {1, true, 0x8336}, {0, true, 0x8111}, {119, true, 0x8118}, {115, true, 0x8232},
        {24, false, -1}, {7, false, -1}, {122, false, -1}, {128, false, -1}, {-1, false, -1}, {125, true, 0x855D},
        {127, false, 0x8563}, {66, false, 0x8525}, {21, true, 0x8334},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppController::mapCapValueFor(c.number, c.movie), c.capability) << c.number << " " << c.movie;
    const std::pair<std::int64_t, std::int32_t> reverse[] = {
        {0x8336, 1}, {0x8112, 1}, {0x8118, 8}, {0x8232, 72}, {0x8505, 53}, {0x854D, 95}, {0x822E, 55},
        {0x8307, -1}, {0x850D, -1}, {0x1234, -1}, {0x8563, 127},
        {0, -1}, // no setting has capability 0, though most have no movie capability
    };
    for (const auto& [capability, number] : reverse)
        EXPECT_EQ(AppController::mapCapReverseValue(capability), number) << std::hex << capability;
    EXPECT_EQ(AppController::getOperationValue(0), 1u);
    EXPECT_EQ(AppController::getOperationValue(1), 2u);
    EXPECT_EQ(AppController::getOperationValue(9), 4u);
}

TEST(CapabilityMapping, ValueTexts)
{
    const std::tuple<std::uint32_t, std::uint32_t, const char*> cases[] = {
        {0x8111, 0, "P"}, {0x8111, 3, "M"}, {0x8111, 19, ""}, {0x847F, 2, "1.3x"}, {0x847F, 5, "Unknown"},
        {0x8272, 67, "3984x2240 25pp"}, {0x8272, 0, "3840\u00d72160 30p"}, {0x822E, 500, "7UnKnow"},
        {0x822E, 101, "101_Dream"}, {0x8563, 9, "0"}, {0x81DB, 100, "BT.2100"}, {0x8464, 6, "HiTempMercuryVapor"},
    };
    for (const auto& [capability, value, text] : cases)
        EXPECT_EQ(enumValueText(capability, value), text) << std::hex << capability << " " << std::dec << value;
    EXPECT_FALSE(enumValueText(0x8112, 0)); // packed strings: the module's own texts
    EXPECT_TRUE(isPackedStringCapability(0x8525));
}

// A pane's camera work still running when the application ends: the
// controller stays until that work is done with it.
TEST(AppControllerBackground, ItsEndWaitsForTheWorkRunningOnIt)
{
    auto controller = std::make_unique<AppController>();
    std::promise<void> started;
    std::promise<void> release;
    std::atomic<bool> ended {false};
    std::atomic<bool> endedUnderTheWork {true};
    controller->inBackground([&, go = release.get_future().share()](AppController& c) {
        started.set_value();
        go.wait();
        (void)c.devices(); // still there
        endedUnderTheWork = ended.load();
    });
    started.get_future().wait();
    auto end = std::async(std::launch::async, [&] {
        controller.reset();
        ended = true;
    });
    EXPECT_EQ(end.wait_for(200ms), std::future_status::timeout) << "the controller ended under running work";
    release.set_value();
    end.wait();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(endedUnderTheWork);
}

TEST(RangeSteps, ZeroIndexAndStepValue)
{
    HvTROVRange r;
    r.rangeLower = -3;
    r.rangeUpper = 3;
    r.ulSteps = 19;
    EXPECT_EQ(rangeZeroIndex(r), 9);
    EXPECT_DOUBLE_EQ(rangeStepValue(r, 12), 1.0);
    r.ulSteps = 0;
    EXPECT_EQ(rangeZeroIndex(r), 0);
}

class AppControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HvManager::console = &console;
        fake = platform::DynamicLibrary::open(FAKE_SDK_MODULE);
        fake.function<void(int)>("FakeSdk_setCameras")(1);
        fake.function<void(int, int32_t)>("FakeSdk_setConnectFailures")(0, 0);
        controller = std::make_unique<AppController>();
        controller->connectRetryDelay = 1ms;
        controller->setUsageLog(usageLog);
        ASSERT_TRUE(controller->loadHvModule(FAKE_SDK_MODULE));
    }
    void TearDown() override
    {
        controller.reset();
        HvManager::console = &std::cout;
    }
    void drain()
    {
        while (platform::RunLoop::main().runOnce(50ms) == platform::RunLoop::RunResult::handledSource) {
        }
    }

    std::ostringstream console;
    platform::DynamicLibrary fake;
    std::unique_ptr<AppController> controller;
    // The usage log: what was counted, in order.
    struct UsageLog : UsageCounter {
        void countUp(std::int32_t event, const std::string& key) override { counted.emplace_back(event, key); }
        std::vector<std::pair<std::int32_t, std::string>> counted;
    };
    std::shared_ptr<UsageLog> usageLog = std::make_shared<UsageLog>();
    std::vector<std::pair<std::int32_t, std::string>>& usage = usageLog->counted;
};

// Cameras of one model are told apart; a listing makes every model anew, so
// a camera's settings and states start from zero after it.
TEST_F(AppControllerTest, CamerasOfOneModelAreToldApartAndStartAnewAtARelisting)
{
    fake.function<void(int)>("FakeSdk_setCameras")(3);
    ASSERT_TRUE(controller->initializeSDK());
    auto devices = controller->devices();
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(*devices[0]->Name, "Fake Camera");
    EXPECT_EQ(*devices[1]->Name, "Fake Camera (1)");
    EXPECT_EQ(*devices[2]->Name, "Fake Camera (2)");
    EXPECT_EQ(*devices[2]->originalName, "Fake Camera");
    EXPECT_EQ(devices[1]->ID, 8);
    EXPECT_EQ(devices[1]->ulConnectedPID, 4242);
    EXPECT_TRUE(devices[1]->Availability);

    devices[0]->movie().isMovieRecordingStart = 1;
    ASSERT_TRUE(controller->enumDevices());
    auto again = controller->devices();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_NE(again[0], devices[0]);
    EXPECT_EQ(again[0]->ID, 7);
    EXPECT_EQ(again[0]->movie().isMovieRecordingStart, 0);
    EXPECT_EQ(*again[1]->Name, "Fake Camera (1)");
}

namespace {
std::atomic<int> foreignWrites {0};
}

// A listing off the main thread writes no model: the models it makes are
// new, those of the listing before keep what they had, and the filter
// judges by the listing.
TEST_F(AppControllerTest, ListingsOffTheMainThreadWriteNoModel)
{
    fake.function<void(int)>("FakeSdk_setCameras")(3);
    ASSERT_TRUE(controller->initializeSDK());
    const auto devices = controller->devices();
    ASSERT_EQ(devices.size(), 3u);
    foreignWrites = 0;
    DeviceDetails::checkOwner([] { ++foreignWrites; });

    fake.function<void(int)>("FakeSdk_setUnavailable")(1);
    std::thread([this] {
        controller->enumDevices();
        controller->keepDevices([](const ListedCamera& c) { return c.available; });
    }).join();
    drain();
    EXPECT_EQ(foreignWrites.load(), 0);
    const auto kept = controller->devices();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]->ID, 7);
    EXPECT_EQ(kept[1]->ID, 9);
    EXPECT_EQ(*kept[1]->Name, "Fake Camera (2)");
    EXPECT_NE(kept[0], devices[0]);
    EXPECT_TRUE(devices[1]->Availability);
    DeviceDetails::checkOwner(nullptr);
}

// The real module turns the caller's loop while it lists cameras; a task run
// there that reads the device list must not wait for the listing itself.
// The module turns the caller's loop while it lists the cameras, at
// InitializeSDK as at EnumDevices: a task run there (a menu refresh) that
// reads the controller must not wait for the listing.
TEST_F(AppControllerTest, ListingLetsTheDeviceListBeReadMeanwhile)
{
    auto during = fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringEnumerate");
    const std::pair<const char*, bool (AppController::*)()> listings[] = {
        {"initializeSDK", &AppController::initializeSDK}, {"enumDevices", &AppController::enumDevices}};
    for (const auto& [name, list] : listings) {
        during([](void* c) { (void)static_cast<AppController*>(c)->devices(); }, controller.get());
        auto listed = std::make_shared<std::promise<bool>>();
        auto done = listed->get_future();
        std::thread([c = controller.get(), list, listed] { listed->set_value((c->*list)()); }).detach();
        const bool finished = done.wait_for(5s) == std::future_status::ready;
        during(nullptr, nullptr);
        if (!finished) {
            ADD_FAILURE() << name << ": listing the cameras waited for itself";
            std::_Exit(1); // the listing thread holds the controller for good
        }
        EXPECT_TRUE(done.get()) << name;
    }
}

TEST_F(AppControllerTest, ConnectionRetriesExceptWhenRefused)
{
    ASSERT_TRUE(controller->initializeSDK());
    auto failures = fake.function<void(int, int32_t)>("FakeSdk_setConnectFailures");
    auto attempts = fake.function<int()>("FakeSdk_connectAttempts");

    failures(1, 179);
    HvCapInfo info = controller->connectDevice(7);
    EXPECT_FALSE(info.connected);
    EXPECT_EQ(controller->conError, 179);
    EXPECT_EQ(attempts(), 1);

    failures(2, kHvTROVResult_DeviceError);
    info = controller->connectDevice(7);
    EXPECT_TRUE(info.connected);
    EXPECT_EQ(attempts(), 3);
    EXPECT_EQ(info.ulID, 0x100u);
    EXPECT_EQ(info.ulCapCount, 10u);
    EXPECT_EQ(controller->conError, 0);
    EXPECT_TRUE(controller->isMovieMode); // the live-view selector stands on movie
    ASSERT_EQ(usage.size(), 1u);
    EXPECT_EQ(usage[0], std::make_pair(11101, std::string("Fake Camera")));

    failures(9, kHvTROVResult_DeviceError);
    EXPECT_FALSE(controller->connectDevice(7).connected);
    EXPECT_EQ(attempts(), 5);
}

// Every refusal, each retry's too, writes its line to standard output.
TEST_F(AppControllerTest, EveryRefusalIsALineOnStandardOutput)
{
    ASSERT_TRUE(controller->initializeSDK());
    auto failures = fake.function<void(int, int32_t)>("FakeSdk_setConnectFailures");
    HvManager::console = &solvane::applog::output();
    CapturedLog log(solvane::applog::Level::error);
    const auto refusals = [&] {
        int seen = 0;
        for (const auto& [level, line] : log.lines)
            if (line == "Unable to Connect with Device.") {
                EXPECT_EQ(level, solvane::applog::Level::output);
                ++seen;
            }
        log.lines.clear();
        return seen;
    };
    constexpr std::int32_t kBusy = 142;
    failures(9, kBusy);
    EXPECT_FALSE(controller->connectDevice(7).connected);
    EXPECT_EQ(refusals(), 5);
    failures(1, kBusy);
    EXPECT_TRUE(controller->connectDevice(7).connected);
    EXPECT_EQ(refusals(), 1);
    failures(1, 179);
    EXPECT_FALSE(controller->connectDevice(7).connected);
    EXPECT_EQ(refusals(), 1);
    HvManager::console = &console;
}

// The list is read whenever the camera offers it, a caller without a list
// too; each text read is a line.
TEST_F(AppControllerTest, TheListIsReadWithOrWithoutTheCallersArray)
{
    ASSERT_TRUE(controller->initializeSDK());
    ASSERT_TRUE(controller->connectDevice(7).connected);
    controller->isMovieMode = false;
    int reads = 0;
    auto during = fake.function<void(void (*)(void*), void*)>("FakeSdk_setDuringGetCapability");
    during([](void* n) { ++*static_cast<int*>(n); }, &reads);
    console.str("");
    EXPECT_EQ(controller->getEnumCapability(0, nullptr), 2);
    EXPECT_EQ(reads, 2); // the list, then the current value
    // The reader's lines (each text it read), then the controller's (each text it took).
    EXPECT_EQ(console.str(), " 0. P\n 1. A\n 2. S\n 3. M\n 0. P\n 1. A\n 2. S\n 3. M\n");
    reads = 0;
    std::vector<std::string> texts;
    EXPECT_EQ(controller->getEnumCapability(0, &texts), 2);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(texts.size(), 4u);
    during(nullptr, nullptr);
    EXPECT_TRUE(controller->getShutterCapability());
}

TEST_F(AppControllerTest, EnumerationsRangesAndChecksThroughSettingNumbers)
{
    ASSERT_TRUE(controller->initializeSDK());
    ASSERT_TRUE(controller->connectDevice(7).connected);
    controller->isMovieMode = false;

    std::vector<std::string> texts;
    EXPECT_EQ(controller->getEnumCapability(0, &texts), 2);
    EXPECT_EQ(texts, (std::vector<std::string>{"P", "A", "S", "M"})); // stops at the first empty text
    texts.clear();
    EXPECT_EQ(controller->getEnumCapability(1, &texts), 1);
    EXPECT_EQ(texts, (std::vector<std::string>{"1/250", "1/125", "1/60"}));
    texts.clear();
    EXPECT_EQ(controller->getEnumCapability(24, &texts), -1);
    EXPECT_EQ(controller->getEnumCapability(31, &texts), -1); // not in the camera's list

    uint32_t id = 0, type = 0, index = 0;
    EXPECT_TRUE(controller->setEnumCapability(0, 3));
    fake.function<void(uint32_t*, uint32_t*, uint32_t*)>("FakeSdk_lastSet")(&id, &type, &index);
    EXPECT_EQ(id, 0x8111u);
    EXPECT_EQ(type, static_cast<uint32_t>(kHvTROVDataType_Enum));
    EXPECT_EQ(index, 3u);
    EXPECT_FALSE(controller->setEnumCapability(21, 0)); // no set bit

    HvTROVRange r = controller->getRangeCapability(14);
    EXPECT_EQ(r.ulSteps, 19);
    EXPECT_DOUBLE_EQ(r.currValue, 0.0);
    EXPECT_TRUE(controller->setRangeCapability(14, 12));
    fake.function<void(uint32_t*, uint32_t*, uint32_t*)>("FakeSdk_lastSet")(&id, &type, &index);
    EXPECT_EQ(index, 12u);
    EXPECT_EQ(controller->getIntegerCapability(24), -1);
}

TEST_F(AppControllerTest, CapabilityChangesAreForwardedOnlyForKnownCapabilities)
{
    ASSERT_TRUE(controller->initializeSDK());
    ASSERT_TRUE(controller->connectDevice(7).connected);
    std::vector<std::uint32_t> forwarded;
    std::uint32_t operationsSeen = 0;
    auto id = platform::NotificationCenter::defaultCenter().addObserver(std::string(Constants::updateSingleCapabilitiesNotif), nullptr,
        [&](const platform::Notification& n) {
            forwarded.push_back(*n.find<std::uint32_t>(kDataKey));
            for (const auto& c : controller->capabilityList())
                if (c.ulID == forwarded.back())
                    operationsSeen = c.ulOperations;
        });
    auto capChange = fake.function<void(uint32_t, uint32_t)>("FakeSdk_capChange");
    capChange(267, 0x8112);
    capChange(4, 0x9999);
    drain();
    platform::NotificationCenter::defaultCenter().removeObserver(id);
    EXPECT_EQ(forwarded, std::vector<std::uint32_t>{0x8112});
    EXPECT_EQ(operationsSeen, 0x0Eu); // observers see the operations from before the change
    for (const auto& c : controller->capabilityList()) {
        if (c.ulID == 0x8112) {
            EXPECT_EQ(c.ulOperations, 2u);
        }
    }
}

TEST_F(AppControllerTest, ShootingRequestsAndABoundedCancel)
{
    ASSERT_TRUE(controller->initializeSDK());
    controller->setTransferLocation("/pictures");
    ShootingInfo bulb;
    bulb.shootingType = 5;
    bulb.bulbTime = 30;
    bulb.flag = true;
    EXPECT_FALSE(controller->startShooting(bulb, true)); // the fake's camera is busy
    tagHvTROVShootingParam sent{};
    fake.function<void(tagHvTROVShootingParam*)>("FakeSdk_lastShooting")(&sent);
    EXPECT_EQ(sent.ulBulbTime, 30u);
    EXPECT_EQ(sent.bAFFlag, 1);
    EXPECT_STREQ(sent.szSaveFolder, "/pictures");
    EXPECT_EQ(usage.back().first, 11302);
    bulb.shootingType = 1;
    controller->startShooting(bulb, false);
    fake.function<void(tagHvTROVShootingParam*)>("FakeSdk_lastShooting")(&sent);
    EXPECT_EQ(sent.ulBulbTime, 0u);
    controller->setTransferLocation(std::string(2000, 'x'));
    EXPECT_FALSE(controller->startShooting(bulb, false)); // never cut into the request

    EXPECT_TRUE(controller->cancelShooting(true));
    auto completes = fake.function<void(bool)>("FakeSdk_setCancelCompletes");
    completes(false);
    controller->cancelWait = 100ms;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(controller->cancelShooting(true));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    completes(true);
    drain();
}

TEST_F(AppControllerTest, ArraysStringStepsAndRecordsOfTheirOwn)
{
    ASSERT_TRUE(controller->initializeSDK());
    ASSERT_TRUE(controller->connectDevice(7).connected);
    controller->isMovieMode = false;
    std::vector<std::string> names;
    EXPECT_EQ(controller->getArrayCapability(90, &names), static_cast<int>(kHvTROVEnumType_String));
    EXPECT_EQ(names, std::vector<std::string>{"Studio"}); // stops at the first empty name
    // A failed current read answers the empty record's element type; the list still counts.
    fake.function<void(uint32_t)>("FakeSdk_setFailedCurrentRead")(0x8191);
    names.clear();
    EXPECT_EQ(controller->getArrayCapability(90, &names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"Studio"});
    fake.function<void(uint32_t)>("FakeSdk_setFailedCurrentRead")(0);

    EXPECT_EQ(std::string(controller->getStringStepCapability(40).strCurrentValue), "1/100");
    EXPECT_EQ(controller->flickerReductionShuuterCurrentvalue(), "1/100");
    uint32_t id = 0, type = 0, index = 0;
    EXPECT_TRUE(controller->setStringStepCapability(40, 3, 0));
    fake.function<void(uint32_t*, uint32_t*, uint32_t*)>("FakeSdk_lastSet")(&id, &type, &index);
    EXPECT_EQ(index, 5u);
    EXPECT_FALSE(controller->setStringStepCapability(40, 1, 2));
    EXPECT_FALSE(controller->setStringStepCapability(40, -5, 0));
    EXPECT_FALSE(controller->setStringStepCapability(40, 20, 0));
    EXPECT_NE(console.str().find("Invalid Direction\n"), std::string::npos);
    EXPECT_NE(console.str().find("Invalid Steps\n"), std::string::npos);

    const HVSkinToneBalanceDataSet tone = controller->getSkinToneBalanceDataSet(2);
    EXPECT_EQ(tone.ulMode, 2u);
    EXPECT_EQ(tone.lBrightness, 7);
    EXPECT_EQ(tone.lHue, 9);
    EXPECT_EQ(controller->getSkinToneBalanceDataSet(4).ulMode, 0u); // no entry for that mode
}

// The new step count is cut to a whole number before it is checked against
// the record's bounds (2 steps now, at most 10): what is written is what was checked.
TEST_F(AppControllerTest, AStringStepCountIsCutBeforeItIsChecked)
{
    ASSERT_TRUE(controller->initializeSDK());
    ASSERT_TRUE(controller->connectDevice(7).connected);
    struct Case {
        double steps;
        bool accepted;
        std::uint32_t written;
    };
    const auto lastWritten = [&] {
        uint32_t id = 0, type = 0, index = 0;
        fake.function<void(uint32_t*, uint32_t*, uint32_t*)>("FakeSdk_lastSet")(&id, &type, &index);
        return index;
    };
    // A refused count writes nothing: the last write stays.
    for (const Case& c : {Case {8.5, true, 10}, Case {-1.5, false, 0}, Case {-0.5, true, 1}, Case {9, false, 0}}) {
        SCOPED_TRACE(c.steps);
        const std::uint32_t before = lastWritten();
        EXPECT_EQ(controller->setStringStepCapability(40, c.steps, 0), c.accepted);
        EXPECT_EQ(lastWritten(), c.accepted ? c.written : before);
    }
}

TEST_F(AppControllerTest, LiveViewFramesReplaceEachOtherWhileHoldersKeepTheirs)
{
    auto frame = fake.function<void(uint8_t, uint32_t)>("FakeSdk_frame");
    ASSERT_TRUE(controller->initializeSDK());
    frame(1, 10);
    drain();
    auto first = controller->hVLiveViewData();
    ASSERT_TRUE(first);
    frame(2, 20);
    drain();
    EXPECT_EQ(controller->hVLiveViewData()->image.size(), 20u);
    EXPECT_EQ(first->image, std::vector<std::uint8_t>(10, 1));
}

// Each frame's bytes are copied out of the module's block into a buffer kept
// for frames' bytes: frames from the module's thread, shown one after the
// other and let go, take the buffers the first one made, the later ones
// being up to nearly twice as large, so the process holds from the first
// frame what it holds later whatever the pace lets be in flight at once.
TEST_F(AppControllerTest, FramesBytesTakeTheBuffersTheFirstFrameMade)
{
    auto frame = fake.function<void(uint8_t, uint32_t)>("FakeSdk_frame");
    ASSERT_TRUE(controller->initializeSDK());
    controller->startLiveView();
    solvane::liveview::forgetKeptFrameBuffers();
    const auto sendAndShow = [&](int frames, std::uint32_t firstSize) {
        std::atomic<bool> sent {false};
        std::thread module([&] {
            for (int i = 0; i < frames; ++i)
                frame(std::uint8_t(i + 1), firstSize + std::uint32_t(i) * 900 / std::uint32_t(frames));
            sent = true;
        });
        for (int i = 0; i < 500 && !sent; ++i)
            platform::RunLoop::main().runOnce(5ms);
        module.join();
        drain();
    };
    const auto before = solvane::liveview::frameByteBuffersMade();
    sendAndShow(1, 1000);
    const auto made = solvane::liveview::frameByteBuffersMade();
    EXPECT_GT(made, before);
    sendAndShow(40, 1000);
    EXPECT_EQ(solvane::liveview::frameByteBuffersMade(), made);
    ASSERT_TRUE(controller->hVLiveViewData());
    EXPECT_EQ(controller->hVLiveViewData()->image, std::vector<std::uint8_t>(1000 + 39 * 900 / 40, 40));
    controller->stopLiveView();
}

// Frames from the module's own thread are handed on at once, two being
// prepared side by side, and shown on the main thread in the order they came;
// the module's third frame waits until the first has been shown, so none is
// dropped or queued behind others. Stopping live view lets a
// waiting frame go at once.
TEST_F(AppControllerTest, FramesWaitForTheMainThreadUntilLiveViewStops)
{
    using namespace std::chrono_literals;
    auto frame = fake.function<void(uint8_t, uint32_t)>("FakeSdk_frame");
    ASSERT_TRUE(controller->initializeSDK());
    controller->startLiveView();
    std::vector<std::size_t> shownSizes;
    const auto shownId = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::liveViewDataNotif), nullptr, [&](const platform::Notification& n) {
            if (const auto* f = n.find<std::shared_ptr<const LiveViewFrame>>(kDataKey); f && *f)
                shownSizes.push_back((*f)->image.size());
        });
    std::atomic<int> returned {0};
    std::thread module([&] {
        frame(3, 5);
        ++returned;
        frame(3, 8);
        ++returned;
        frame(3, 11);
        ++returned;
    });
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(returned, 2) << "two frames are handed on at once, the third waits for the first to be shown";
    EXPECT_FALSE(controller->hVLiveViewData());
    for (int i = 0; i < 100 && returned < 3; ++i)
        platform::RunLoop::main().runOnce(20ms);
    module.join();
    for (int i = 0; i < 100 && shownSizes.size() < 3; ++i)
        platform::RunLoop::main().runOnce(20ms);
    EXPECT_EQ(shownSizes, (std::vector<std::size_t> {5, 8, 11}));
    ASSERT_TRUE(controller->hVLiveViewData());
    EXPECT_EQ(controller->hVLiveViewData()->image.size(), 11u);
    platform::NotificationCenter::defaultCenter().removeObserver(shownId);

    // The main thread stops live view while a frame waits for it and the
    // module's next frame waits for that one: no two-second stall.
    const auto start = std::chrono::steady_clock::now();
    std::thread waiting([&] {
        frame(4, 6);
        frame(4, 9);
        frame(4, 12);
    });
    std::this_thread::sleep_for(100ms);
    controller->stopLiveView();
    waiting.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    std::this_thread::sleep_for(100ms);
    drain();
    EXPECT_EQ(controller->hVLiveViewData()->image.size(), 11u); // refused, never shown

    controller->startLiveView();
    frame(5, 7); // on the main thread: shown at once
    EXPECT_EQ(controller->hVLiveViewData()->image.size(), 7u);
}

} // namespace
