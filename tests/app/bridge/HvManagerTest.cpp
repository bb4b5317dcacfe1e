/*
 * Runs HvManager against a loadable fake of the camera module and checks its return values, its
 * console text and the notifications it posts. The fixture loads and starts the fake, then opens
 * the same library again so that a test can look up FakeSdk_ functions that raise events, change
 * the fake's data or tell what it was handed. An event goes from the fake through HvManager to the
 * main run loop, and the fixture's observers record it when that loop turns. A test therefore
 * raises events, calls drain(), and then looks at seen. HvManager::console and HvManager::ulErr
 * are static, so their values carry over from one test to the next.
 */
#include "app/bridge/HvManager.h"
#include "app/bridge/TrovNotifications.h"
#include "app/shared/Constants.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/runloop/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>
#include <utility>
#include <sstream>

using namespace solvane::bridge;

namespace {

using namespace std::chrono_literals;

// A copy of one notification, with the thread it was delivered on noted inside the observer,
// because that can no longer be found out when the test makes its checks.
struct Seen {
    std::string name;
    platform::UserInfo userInfo;
    bool onMain = false;
};

class HvManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Redirected before the module is loaded, so that whatever loading and binding write is
        // captured too.
        HvManager::console = &console;
        // A notification whose name is not in this list never reaches seen, so the size checks in
        // the tests count these names alone.
        for (const char* name : {"kHvTROVEvent_CapChange", "kHvTROVEvent_CapChangeOperationOnly",
                 "kHvTROVEvent_ImageSaved", "kHvTROVEvent_StartMovieRecord", "kHvTROVEvent_1stCaptureComplete",
                 "ASYNSHOOTINGFAILED", "LiveViewData", "kHvTROVEvent_CaptureComplete"}) {
            // The observer captures this, so its id is kept for TearDown; an observer left behind
            // would write into a destroyed fixture.
            ids.push_back(platform::NotificationCenter::defaultCenter().addObserver(name, nullptr,
                [this](const platform::Notification& n) {
                    seen.push_back({n.name, n.userInfo, platform::RunLoop::isMainThread()});
                }));
        }
        // The order matters: load the library, bind its entries, then start it. A failed ASSERT
        // here skips the test body, but TearDown still runs, which is why it checks devices for
        // null.
        ASSERT_TRUE(manager.LoadModule(FAKE_SDK_MODULE));
        manager.InitializeRefs();
        ASSERT_TRUE(manager.InitializeSDK(&devices));
        // A handle of the test's own on the library the manager uses; the controls work because
        // both reach the same state in the fake.
        fake = platform::DynamicLibrary::open(FAKE_SDK_MODULE);
    }
    void TearDown() override
    {
        for (auto id : ids)
            platform::NotificationCenter::defaultCenter().removeObserver(id);
        // The static pointer must let go of the member stream before the fixture is destroyed.
        HvManager::console = &std::cout;
        if (devices) {
            // The fixture owns the device list. The array goes first, since its address is stored
            // in the record freed next.
            std::free(devices->pDevices);
            std::free(devices);
        }
    }
    // Runs the main loop until nothing more is posted.
    void drain()
    {
        // Work that an observer posts while the loop turns is handled as well; the loop ends at
        // the first turn that handles no source within its 50 ms limit.
        while (platform::RunLoop::main().runOnce(50ms) == platform::RunLoop::RunResult::handledSource) {
        }
    }
    // F is a bare function type such as void(uint32_t). The name is looked up at run time, so the
    // compiler cannot check F against the fake's real signature.
    template <typename F>
    F* control(const char* name) { return fake.function<F>(name); }

    // Declared before manager and therefore destroyed after it.
    std::ostringstream console;
    HvManager manager;
    tagHvTROVEnumDevices* devices = nullptr;
    platform::DynamicLibrary fake;
    std::vector<platform::NotificationCenter::ObserverId> ids;
    std::vector<Seen> seen;
};

TEST_F(HvManagerTest, BindsTheModuleAndRunsItsLifeCycle)
{
    // Still empty after SetUp, which means that no entry was reported missing while binding.
    EXPECT_EQ(console.str(), "");
    ASSERT_TRUE(devices);
    EXPECT_EQ(devices->pDevices[0].ulDeviceID, 7u);
    tagHvTROVEnumCapInfo* caps = nullptr;
    // Starts at 1 so that the 0 expected below must have been written by the call.
    std::int32_t result = 1;
    EXPECT_TRUE(manager.ConnectDevice(7, &caps, result));
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(caps);
    EXPECT_EQ(caps->pCapInfo[0].ulID, 0x100u);
    // The caller owns the capability list, and frees the inner array before the record that points
    // to it.
    std::free(caps->pCapInfo);
    std::free(caps);
    // The fake offers device 7, so 8 serves as the unknown id: the call fails, and the module's
    // own code comes back in result.
    EXPECT_FALSE(manager.ConnectDevice(8, &caps, result));
    EXPECT_EQ(result, kHvTROVResult_InvalidDeviceId);
    EXPECT_NE(console.str().find("Unable to Connect with Device.\n"), std::string::npos);
    EXPECT_TRUE(manager.GetDeviceFullSupport());
    EXPECT_TRUE(manager.SetLogLevel(3));
    EXPECT_NE(console.str().find("Logging Level = Debug\n"), std::string::npos);
    EXPECT_FALSE(manager.SetLogLevel(9));
    EXPECT_TRUE(manager.DisConnectDevice());
    EXPECT_TRUE(manager.FreeSDK());
}

TEST(HvManagerBinding, MissingEntryIsReportedAndItsWrapperFailsWithoutCallingThrough)
{
    // This test does without the fixture, whose SetUp loads the complete module, and so needs a
    // stream of its own.
    std::ostringstream console;
    HvManager::console = &console;
    HvManager manager;
    ASSERT_TRUE(manager.LoadModule(FAKE_SDK_MODULE_WITHOUT_FREESDK));
    manager.InitializeRefs();
    // Comparing the whole text shows that one missing entry gives one line and that the other
    // entries were bound silently.
    EXPECT_EQ(console.str(), "FreeSDK API not available\n");
    EXPECT_FALSE(manager.FreeSDK());
    EXPECT_TRUE(manager.GetDeviceFullSupport());
    // Put back before the local stream goes out of scope; anything the refused loads below write
    // goes to the standard output.
    HvManager::console = &std::cout;

    HvManager unloaded;
    EXPECT_FALSE(unloaded.LoadModule("relative/Tavmod.so"));
    EXPECT_FALSE(unloaded.LoadModule("/nonexistent/Tavmod.so"));
}

TEST_F(HvManagerTest, EventsAreRepostedOnTheMainThreadWithTheirData)
{
    auto capChange = control<void(uint32_t, uint32_t)>("FakeSdk_capChange");
    auto event = control<void(uint32_t, uint64_t)>("FakeSdk_event");
    auto imageSaved = control<void(const char*)>("FakeSdk_imageSaved");
    // Raised away from the main thread, so that onMain proves the reports changed threads. Joining
    // before drain() means that all of them have been raised before the first check.
    std::thread module([&] {
        capChange(4, 0x1234);
        capChange(267, 0x99);
        event(4, 0);     // no record: dropped
        event(9, 0);     // saved in the card: no data
        imageSaved("/pictures/SPIC.001.jpg");
        event(279, 7);   // unknown destination
        event(264, 0);
        event(500, 0);
    });
    module.join();
    drain();
    // Eight calls give six notifications: event 4 without a record is dropped, and event 500
    // leaves just a console line.
    ASSERT_EQ(seen.size(), 6u);
    for (const Seen& s : seen)
        EXPECT_TRUE(s.onMain) << s.name;
    // any_cast throws unless the type matches exactly, including the const inside the shared_ptr,
    // so this also pins down the type observers have to ask for.
    auto info = std::any_cast<std::shared_ptr<const tagHvTROVCapInfo>>(seen[0].userInfo.at("data"));
    // 0x1234 is 4660 in decimal, the form in which the console line checked below shows it.
    EXPECT_EQ(info->ulID, 0x1234u);
    EXPECT_STREQ(info->szDescription, "Fake capability");
    EXPECT_EQ(seen[1].name, "kHvTROVEvent_CapChangeOperationOnly");
    EXPECT_EQ(seen[2].name, "kHvTROVEvent_ImageSaved");
    EXPECT_TRUE(seen[2].userInfo.empty());
    EXPECT_EQ(std::any_cast<std::string>(seen[3].userInfo.at("data")), "/pictures/SPIC.001.jpg");
    EXPECT_EQ(seen[4].name, "kHvTROVEvent_StartMovieRecord");
    // The value 7 is passed on unchanged although the console text calls it an unknown parameter.
    EXPECT_EQ(std::any_cast<std::uint64_t>(seen[4].userInfo.at("data")), 7u);
    const std::string out = console.str();
    EXPECT_NE(out.find("kHvTROVEvent_ImageSavedInCard event received"), std::string::npos);
    EXPECT_NE(out.find("MovieRecordComplete Event(Unknown parameter)\r\n"), std::string::npos);
    EXPECT_NE(out.find("\nkHvTROVEvent_CaptureComplete event.\n"), std::string::npos);
    EXPECT_NE(out.find("Detected unknown Event to the Source object.\n"), std::string::npos);
    // A capability change names its record; one of its operations only, just its description.
    EXPECT_NE(out.find("kHvTROVEvent_CapChange for Fake capability received.\n"
                       "kHvTROVEvent_CapChange for ID--> 4660 received.\n"
                       "kHvTROVEvent_CapChange for Opreation 2 received.\n"),
        std::string::npos);
    EXPECT_NE(out.find("kHvTROVEvent_CapChangeOperationOnly for Fake capability received.\n"), std::string::npos);
    EXPECT_EQ(out.find("kHvTROVEvent_CapChangeOperationOnly for ID"), std::string::npos);
}

// The module turns the calling thread's loop while it waits for the camera. A
// report that comes meanwhile must not run an observer that calls the module
// again under the waiting call (a second camera transaction under the first):
// it is delivered once the call has returned.
TEST_F(HvManagerTest, ReportsWaitUntilTheMainThreadsModuleCallHasReturned)
{
    // State for the hook below, handed over as a void* because a lambda that converts to a plain
    // function pointer cannot capture. depth is the number of hook calls now running, and deepest
    // goes above 1 if one starts inside another.
    struct Probe {
        void (*capChange)(uint32_t, uint32_t) = nullptr;
        int depth = 0;
        int deepest = 0;
        int calls = 0;
    } probe;
    probe.capChange = control<void(uint32_t, uint32_t)>("FakeSdk_capChange");
    auto setDuring = control<void(void (*)(void*), void*)>("FakeSdk_setDuringGetCapability");
    // Installs a hook that runs inside the fake's capability read and plays the part of a module
    // that turns the caller's loop while it waits.
    setDuring(
        [](void* context) {
            auto& p = *static_cast<Probe*>(context);
            ++p.calls;
            p.deepest = std::max(p.deepest, ++p.depth);
            // Just the first read raises a change; otherwise every reread would raise another one
            // and drain() would not come to an end. The join makes sure the report has been raised
            // before the loop is turned.
            if (p.calls == 1)
                std::thread([&p] { p.capChange(4, 0x8115); }).join();
            // Turning the loop for 100 ms gives a report that is not held back ample time to reach
            // the observer too early.
            const auto until = std::chrono::steady_clock::now() + 100ms;
            while (std::chrono::steady_clock::now() < until)
                platform::RunLoop::current().runOnce(10ms, false);
            --p.depth;
        },
        &probe);
    // As the application does: a changed capability is read again.
    const auto rereads = platform::NotificationCenter::defaultCenter().addObserver(std::string(Constants::capChangeEvent), nullptr,
        [this](const platform::Notification&) { manager.GetRangeCapability(0x8115, kHvSDKGetSetting_Current); });
    const RangeCapInfo read = manager.GetRangeCapability(0x8115, kHvSDKGetSetting_Current);
    EXPECT_TRUE(read.ok);
    // One hook call so far: the read itself. The reread follows in drain(), which brings calls to
    // 2 while deepest stays at 1.
    EXPECT_EQ(probe.calls, 1) << "an observer ran inside the module call";
    EXPECT_TRUE(seen.empty());
    drain();
    EXPECT_EQ(probe.calls, 2);
    EXPECT_EQ(probe.deepest, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, Constants::capChangeEvent);
    platform::NotificationCenter::defaultCenter().removeObserver(rereads);
    // The fake still holds the address of probe, which is a local variable, so the hook has to be
    // removed before the test returns.
    setDuring(nullptr, nullptr);
}

// A report must not overtake work posted to the main loop before it: the
// release task posts its start marks, then starts; the shooting's end must
// come after those marks even when an earlier report still waits.
TEST_F(HvManagerTest, AReportComesAfterMainLoopWorkPostedBeforeIt)
{
    auto capChange = control<void(uint32_t, uint32_t)>("FakeSdk_capChange");
    auto event = control<void(uint32_t, uint64_t)>("FakeSdk_event");
    // Joining at once fixes the order: first report, then the posted marks, then the second
    // report.
    std::thread([&] { capChange(4, 0x1234); }).join();
    platform::RunLoop::main().post([this] { seen.push_back({"marks", {}, true}); });
    std::thread([&] { event(264, 0); }).join();
    drain();
    std::vector<std::string> order;
    for (const Seen& s : seen)
        order.push_back(s.name);
    // If the second report were delivered along with the first one still waiting, the order would
    // be change, complete, marks.
    EXPECT_EQ(order, (std::vector<std::string> {std::string(Constants::capChangeEvent), "marks", "kHvTROVEvent_CaptureComplete"}));
}

TEST_F(HvManagerTest, EventTextsThatOverflowedTheirBufferAreWhole)
{
    auto event = control<void(uint32_t, uint64_t)>("FakeSdk_event");
    event(279, 2);
    // The number shown is the parameter plus one, so 19 gives No.20, and 20 is the first value
    // past the range.
    event(282, 19);
    event(282, 20);
    // The parameter is wider than 32 bits; the text shows its low half, so 0x1000000AB is printed
    // as 0xAB.
    event(6, 0x1'0000'00ABull);
    drain();
    EXPECT_EQ(console.str(),
        "MovieRecordComplete Event(Recording to Card and External Recording Device)\r\n"
        "ManualSettingLensData Changed(No.20)\r\n"
        "ManualSettingLensData Changed(Unknown parameter)\r\n"
        "The value of Capability(CapID=0xAB) was changed.\n");
}

TEST_F(HvManagerTest, FramesAreCopiedAndEachHolderKeepsItsOwn)
{
    auto frame = control<void(uint8_t, uint32_t)>("FakeSdk_frame");
    // Both frames are raised before either is delivered, so a holder that shared the module's
    // buffer would find the second frame's bytes in the first.
    frame(0x11, 100);
    frame(0x22, 50);
    drain();
    ASSERT_EQ(seen.size(), 2u);
    auto first = std::any_cast<std::shared_ptr<const LiveViewFrame>>(seen[0].userInfo.at("data"));
    auto second = std::any_cast<std::shared_ptr<const LiveViewFrame>>(seen[1].userInfo.at("data"));
    EXPECT_EQ(first->image, std::vector<std::uint8_t>(100, 0x11));
    EXPECT_EQ(second->image.size(), 50u);
    // The copied record does not keep the module's image pointer, which need not outlive the
    // callback; the bytes are to be read from image.
    EXPECT_EQ(first->record.pImageData, nullptr);
}

TEST_F(HvManagerTest, FailedAsynchronousShootingIsAnnounced)
{
    tagHvTROVShootingParam param{};
    // The return value is 0 even though the shooting fails; the failure shows in ulErr and in the
    // notification, which carries the same code.
    EXPECT_EQ(manager.StartShooting(&param, true), 0);
    EXPECT_EQ(HvManager::ulErr, kHvTROVResult_CameraBusy);
    drain();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::any_cast<std::int32_t>(seen[0].userInfo.at("data")), kHvTROVResult_CameraBusy);
}

TEST_F(HvManagerTest, PresetNamesOfAnotherElementTypeAreAFailedReadForEitherRequest)
{
    struct Case {
        std::uint32_t request;
        std::uint32_t elementType;
        bool ok;
    };
    const Case cases[] = {
        {kHvSDKGetSetting_List, kHvTROVEnumType_String, true},
        {kHvSDKGetSetting_Current, kHvTROVEnumType_String, true},
        {kHvSDKGetSetting_List, 2, false},
        {kHvSDKGetSetting_Current, 2, false},
    };
    auto setType = control<void(uint32_t)>("FakeSdk_setPresetNameType");
    for (const Case& c : cases) {
        setType(c.elementType);
        // Emptied for each case so that an error line left by an earlier one cannot satisfy the
        // check.
        console.str("");
        const ArrayCapInfoType read = manager.GetArrayCapability(kHvTROVCapability_WBPresetName, c.request);
        EXPECT_EQ(read.ok, c.ok) << c.request << "/" << c.elementType;
        // Holds in both directions: the error line must appear when the read fails and must be
        // absent when it succeeds.
        EXPECT_EQ(console.str().find("Invalid array type returned\n") != std::string::npos, !c.ok)
            << c.request << "/" << c.elementType << ": " << console.str();
    }
    // The element type is state of the fake, not of the manager, so it is set back for later users
    // of the library.
    setType(kHvTROVEnumType_String);
}

TEST_F(HvManagerTest, ShootingCallsHandTheModuleTheirResultSlotsEitherWay)
{
    tagHvTROVShootingParam param{};
    for (bool asynchronous : {false, true}) {
        EXPECT_EQ(manager.StartShooting(&param, asynchronous), 0);
        // The module writes a shooting's result through this address. A static lives on after the
        // call returns, as an asynchronous shooting needs.
        EXPECT_EQ(control<void*()>("FakeSdk_shootingSlot")(), static_cast<void*>(&HvManager::ulErr)) << asynchronous;
    }
    // A cancel has a slot of its own, pending (1) when the module gets it;
    // here the fake completes the asynchronous one within the call.
    for (bool asynchronous : {false, true}) {
        SCOPED_TRACE(asynchronous);
        EXPECT_EQ(manager.CancelShooting(asynchronous), 0);
        void* slot = control<void*()>("FakeSdk_cancelSlot")();
        EXPECT_NE(slot, nullptr);
        // With a slot shared between them, the results of a shooting and of its cancel could
        // overwrite each other.
        EXPECT_NE(slot, static_cast<void*>(&HvManager::ulErr));
        EXPECT_EQ(control<int32_t()>("FakeSdk_cancelSlotValue")(), 1);
    }
    // The main loop is shared by all tests, so reports still waiting are delivered here while this
    // fixture's observers exist.
    drain();
    HvManager::ulErr = 0;
}

// The asynchronous cancel answers with what the module's completion stores,
// once it has come from another thread, not with the call's immediate 0.
TEST_F(HvManagerTest, TheAsynchronousCancelReturnsOnlyWithTheCompletionsResult)
{
    auto completes = control<void(bool)>("FakeSdk_setCancelCompletes");
    auto cancels = control<int()>("FakeSdk_cancels");
    auto complete = control<void(int32_t)>("FakeSdk_completeCancel");
    // From here on the fake leaves a cancel pending until complete() is called.
    completes(false);
    for (const std::int32_t answer : {std::int32_t {0}, kHvTROVResult_CameraBusy}) {
        SCOPED_TRACE(answer);
        const int before = cancels();
        std::atomic<bool> answered {false};
        // launch::async is needed: a deferred task would not start before get(), and the wait
        // below would run to its deadline.
        auto cancel = std::async(std::launch::async, [&] {
            const std::int32_t result = manager.CancelShooting(true);
            // Read after CancelShooting has returned, so false means that it came back before the
            // answer was given.
            return std::pair {result, answered.load()};
        });
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // A higher count tells that the module has received the cancel and its slot. The deadline
        // keeps a cancel that never arrives from hanging the test here.
        while (cancels() == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        // EXPECT rather than ASSERT: returning at this point would destroy the future, whose
        // destructor waits for a cancel that nobody would complete.
        EXPECT_EQ(cancels(), before + 1);
        void* slot = control<void*()>("FakeSdk_cancelSlot")();
        EXPECT_NE(slot, nullptr);
        EXPECT_NE(slot, static_cast<void*>(&HvManager::ulErr));
        EXPECT_EQ(control<int32_t()>("FakeSdk_cancelSlotValue")(), 1);
        // Set before complete(); the other way round, the cancel could return in between and read
        // false although it had waited properly.
        answered = true;
        complete(answer);
        const auto [result, afterAnswer] = cancel.get();
        EXPECT_TRUE(afterAnswer) << "returned before the module answered";
        EXPECT_EQ(result, answer);
    }
    completes(true);
    drain();
    HvManager::ulErr = 0;
}

TEST_F(HvManagerTest, TheSaveFoldersReachTheModuleAsGiven)
{
    // Two different paths, so that swapping the image and movie folders would be noticed.
    EXPECT_EQ(manager.SetImageVideoPath("/pictures", "/movies"), 0);
    EXPECT_STREQ(control<const char*()>("FakeSdk_imageFolder")(), "/pictures");
    EXPECT_STREQ(control<const char*()>("FakeSdk_movieFolder")(), "/movies");
}

TEST_F(HvManagerTest, UiRequestsAreAnsweredWithoutReadingInput)
{
    // The second argument is the default answer. It is returned when the request offers it;
    // otherwise the answer is the declining one, so OKCancel with Yes gives Cancel and YesNo with
    // None gives No. A request with a single button gives OK, and an unknown request gives None.
    auto ui = control<uint32_t(uint32_t, uint32_t)>("FakeSdk_ui");
    EXPECT_EQ(ui(kHvTROVUIRequest_OK, 0), kHvTROVUIAnswer_OK);
    EXPECT_EQ(ui(kHvTROVUIRequest_OKCancel, kHvTROVUIAnswer_OK), kHvTROVUIAnswer_OK);
    EXPECT_EQ(ui(kHvTROVUIRequest_OKCancel, kHvTROVUIAnswer_Yes), kHvTROVUIAnswer_Cancel);
    EXPECT_EQ(ui(kHvTROVUIRequest_YesNo, kHvTROVUIAnswer_None), kHvTROVUIAnswer_No);
    EXPECT_EQ(ui(kHvTROVUIRequest_YesNoCancel, kHvTROVUIAnswer_No), kHvTROVUIAnswer_No);
    EXPECT_EQ(ui(kHvTROVUIRequest_YesNoCancel, kHvTROVUIAnswer_OK), kHvTROVUIAnswer_Cancel);
    EXPECT_EQ(ui(7, kHvTROVUIAnswer_Yes), kHvTROVUIAnswer_None);
    EXPECT_NE(console.str().find("\nPrompt\n\nDetail\n"), std::string::npos);
}

TEST(HvManagerFree, ReleasesByDataType)
{
    std::ostringstream console;
    HvManager::console = &console;
    // Type 13 leaves the block alone, so it still belongs to the test, which frees it after
    // checking the message.
    void* block = std::malloc(16);
    HvManager::freeByDataType(block, 13); // not ours to free: kept, error line
    EXPECT_EQ(console.str(), "ERROR: Invalid pointer passed");
    std::free(block);
    // An enumeration record: its element buffer at byte 24, then the record (asan sees any leak).
    auto* record = static_cast<char*>(std::calloc(1, 40));
    void* elements = std::malloc(8);
    std::memcpy(record + 24, &elements, sizeof elements);
    // Releases both the element buffer and the record; freeing either one again here would be a
    // double free.
    HvManager::freeByDataType(record, 16);
    // Type 4 is released as a single block; its four bytes could not hold a pointer at byte 24.
    HvManager::freeByDataType(std::malloc(4), 4);
    HvManager::console = &std::cout;
}

} // namespace

namespace {

// Custom look profiles (201 to 209) take their text from the profile's data:
// the family digit (2 based on a standard profile, 3 from 99 on, the base's
// byte read with its sign), the slot, then the name when it has one.
TEST_F(HvManagerTest, CustomLookProfilesAreNamedFromTheirData)
{
    // One profile to plant and the text expected for it: capability is the list that is read, data
    // is where the fake keeps the profile's base and name, and value is the entry to be named.
    struct Case {
        std::uint32_t capability;
        std::uint32_t data;
        std::int8_t base;
        const char* name;
        std::uint32_t value;
        const char* text;
    };
    // The slot is the value less 200. Value 209 with base 120 gives family 3, slot 9 and, having
    // no name, no underscore: 3C-9. Base -1 gives family 2, where an unsigned reading would make
    // it 255 and family 3. Base 99 is the first of family 3, and its name of 20 characters must
    // come back whole.
    const Case cases[] = {
        {kHvTROVCapability_LookProfile, kHvTROVCapability_LookProfileDataEx2, 3, "Mine", 201, "2C-1_Mine"},
        {kHvTROVCapability_MovieLookProfile, kHvTROVCapability_MovieLookProfileDataEx2, 120, "", 209, "3C-9"},
        {kHvTROVCapability_LookProfile, kHvTROVCapability_LookProfileDataEx2, 99, "Twenty characters ok", 202,
            "3C-2_Twenty characters ok"},
        {kHvTROVCapability_LookProfile, kHvTROVCapability_LookProfileDataEx2, -1, "A", 203, "2C-3_A"},
        // Next to the custom range: the table's text for a value it lacks.
        {kHvTROVCapability_LookProfile, kHvTROVCapability_LookProfileDataEx2, 3, "Mine", 210, "7UnKnow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The standard profile 1 comes first in every list, to show that a custom entry does not
        // disturb its neighbour's text.
        const std::uint32_t values[] = {1, c.value};
        control<void(uint32_t, uint32_t, const uint32_t*, uint32_t)>("FakeSdk_setEnum")(c.capability, 0, values, 2);
        control<void(uint32_t, int8_t, const char*)>("FakeSdk_setLookProfileData")(c.data, c.base, c.name);
        const CapInfoType info = manager.GetEnumCapability(c.capability, kHvSDKGetSetting_List);
        ASSERT_TRUE(info.ok);
        EXPECT_EQ(info.texts, (std::vector<std::string> {"0SD_Standard", c.text}));
        std::uint32_t asked[4] = {};
        const std::uint32_t n = control<uint32_t(uint32_t*, uint32_t)>("FakeSdk_lookProfileItems")(asked, 4);
        // A custom value makes the manager ask for that profile's data exactly once, while 210
        // must not cause a request at all.
        EXPECT_EQ(std::vector<std::uint32_t>(asked, asked + n),
            c.value <= 209 ? std::vector<std::uint32_t> {c.value} : std::vector<std::uint32_t> {});
    }
    // The console is not emptied in the loop, so the line written for the first case can still be
    // found.
    EXPECT_NE(console.str().find("CapValueFound\nname = Mine"), std::string::npos);
    control<void()>("FakeSdk_clearExtras")();
}

} // namespace

namespace {

// Each reader writes what it read to the module's console.
TEST_F(HvManagerTest, ReadersWriteTheirValueLines)
{
    // read is a std::function rather than a function pointer because the special shooting case
    // captures the fixture.
    struct Case {
        const char* what;
        std::function<void(HvManager&)> read;
        const char* line;
    };
    // The range line agrees with itself: 19 values spread evenly from -3 to 3 lie 1/3 apart, so
    // index 9 is -3 + 9/3 = 0.
    const Case cases[] = {
        {"range", [](HvManager& m) { m.GetRangeCapability(kHvTROVCapability_ExposureComp, kHvSDKGetSetting_Current); },
            "Current Value: 0.000000  (Max: 3.000000  Min: -3.000000  Step: 19   ValueIndex: 9)\n"},
        {"string steps",
            [](HvManager& m) { m.GetStringStepCapability(kHvTROVCapability_FlickerReductionShutterSpeed, kHvSDKGetSetting_Current); },
            "Cap Value = 1/100\nMaxStep = 10\n0 - High Speed Side, 1 - Low Speed Side\n"},
        {"preset names", [](HvManager& m) { m.GetArrayCapability(kHvTROVCapability_WBPresetName, kHvSDKGetSetting_List); },
            " 0. Studio\n 1. \n 2. Outdoor\n"},
        // Only the entries of the mode asked for.
        {"skin tone entries", [](HvManager& m) { m.GetSkinToneBalanceDataSet(2, 0); },
            "ulMode = 2, lHue = 9, lBrightness = 7\n"},
        {"special shooting", [this](HvManager& m) {
                const std::uint16_t head[] = {1, 2};
                const std::uint32_t tail[] = {12, 300};
                // Two 16-bit fields fill bytes 0 to 3 and two 32-bit fields bytes 4 to 11, which
                // makes 12 bytes with no gap between them.
                std::uint8_t bytes[12];
                std::memcpy(bytes, head, sizeof head);
                std::memcpy(bytes + 4, tail, sizeof tail);
                // Planted and read back within one call, while bytes is still in scope.
                control<void(uint32_t, const void*, uint32_t)>("FakeSdk_setRecord")(
                    kHvTROVCapability_SpecialShootingSettingInfo, bytes, sizeof bytes);
                m.GetSpecialShootingSettingInfo(2);
            },
            "\n Version: 1\n\n ShootingType: 2\n\n NumShorts: 12\n\n ShootingTime: 300\n"},
    };
    for (const Case& c : cases) {
        // Leaves just this case's output to search, and to print if the check fails.
        console.str("");
        c.read(manager);
        EXPECT_NE(console.str().find(c.line), std::string::npos) << c.what << ": " << console.str();
    }
    // Finding the mode 2 line does not show that other modes were left out, so the read is
    // repeated on an empty console and searched for mode 1.
    console.str("");
    manager.GetSkinToneBalanceDataSet(2, 0);
    EXPECT_EQ(console.str().find("ulMode = 1"), std::string::npos) << console.str();
    control<void()>("FakeSdk_clearExtras")();
}

} // namespace
