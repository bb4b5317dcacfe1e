// The asynchronous release: the camera's state switches the start bit (and
// the client hears of it), the warning word can let a release through, the
// flash status turns 1 after a release, the AF release refuses bulb.
#include <gtest/gtest.h>

#include "AsyncCapture.h"
#include "HvClassRows.h"
#include "HvFactoryTestSeam.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "ConfiguredEntry.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::errorKind;
using vendortest::Event;
using vendortest::FakeSource;

// Checks the three release capabilities and the ready check against a fake camera: when a start is
// offered, what is sent, which error remains and what the client hears. The fixture builds a world
// with the siblings the releases watch and initializes both asynchronous releases and the ready
// check; a test that needs the third release creates it itself. Tests change a sibling or make a
// camera call fail, then call start() and inspect the result, the last command and the events. The
// AsyncCaptureAlone tests build their own worlds, mostly for configured models, whose behaviour
// comes from the entries installed with useModelEntries before the capability is created.
constexpr uint32_t kCapture = kHvTROVCapability_CaptureAsync;
constexpr uint32_t kAFCapture = kHvTROVCapability_AFCaptureAsync;

// A start carries no data, so the result code is all it returns; the reason for a failure is read
// separately with errorKind().
int32_t start(IHvCapability* c)
{
    return c->Operation(hv::kCmdStart, hv::kDataNone, nullptr, nullptr);
}

class AsyncCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.modelBit = 4096;
        // The siblings are registered before the capabilities are created, so initialize finds
        // them. ShootingMode in particular is required on this kind of model.
        world.sibling(kHvTROVCapability_ShootingMode, 0);
        world.sibling(kHvTROVCapability_ShutterSpeed, 0x10FA); // 1/250
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.sibling(kHvTROVCapability_LiveViewStatus, 0);
        world.sibling(kHvTROVCapability_LiveViewSelector, 1);
        world.sibling(kHvTROVCapability_MovieScreenSize, 21);
        world.sibling(kHvTROVCapability_ExternalFlashStatus, 0);
        world.sibling(kHvTROVCapability_SaveMedia, 2);
        capture = world.create(kHvClassCHvCapCaptureAsync.classId);
        afCapture = world.create(kHvClassCHvCapAFCaptureAsync.classId);
        ready = world.create(kHvClassCHvCapDeviceReady.classId);
        ASSERT_TRUE(world.initialize(capture));
        ASSERT_TRUE(world.initialize(afCapture));
        ASSERT_TRUE(world.initialize(ready));
        // Initialization may already have sent events; dropping them lets the tests compare the
        // whole list.
        world.sink.events.clear();
    }

    FakeSource world;
    IHvCapability* capture = nullptr;
    IHvCapability* afCapture = nullptr;
    IHvCapability* ready = nullptr;
};

TEST_F(AsyncCapture, ReleaseSendsTheSaveDestinationAndMarksTheFlashOnce)
{
    EXPECT_EQ(start(capture), hv::kOpDone);
    const DevCommand& sent = world.facade.lastCommands["CaptureAsync"];
    EXPECT_EQ(sent.lSourceID, 0x10001);
    EXPECT_EQ(sent.ulItemID, 7u);
    // The 2 comes from the SaveMedia sibling of SetUp, read at the release.
    EXPECT_EQ(sent.dwParam1, 2u) << "the save destination";
    EXPECT_EQ(world.siblings.at(kHvTROVCapability_ExternalFlashStatus)->value, 1u);
    // Exactly one event: the release moved the flash status from 0 to 1. On the second start the
    // value is already 1, so nothing changes and nothing is sent.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kHvTROVCapability_ExternalFlashStatus}}));
    world.sink.events.clear();
    EXPECT_EQ(start(capture), hv::kOpDone);
    EXPECT_TRUE(world.sink.events.empty()) << "the flash status is 1 already";
}

TEST_F(AsyncCapture, CameraStatesBlockTheStartAndTellTheClient)
{
    // One camera state that must withhold the start, and whether it withholds the AF release as
    // well.
    struct Case {
        uint32_t capabilityId;
        uint32_t value;
        bool blocksAF; // the AF release watches fewer states
    };
    const Case cases[] = {
        {kHvTROVCapability_SpotWBMode, 1, true}, {kHvTROVCapability_ShootingMode, 243, true},
        {kHvTROVCapability_ShutterSpeed, 777, true},
        {kHvTROVCapability_MovieScreenSize, 23, false}, // with live view on, below
    };
    // Assigned directly instead of through change(), so no observer is told here. The value
    // matters once the last case reports its screen size, and it holds during the other cases too.
    world.sibling(kHvTROVCapability_LiveViewStatus).value = 3;
    for (const Case& c : cases) {
        auto& sibling = world.sibling(c.capabilityId);
        // The old value is put back at the end of the pass, so each state is tested on its own;
        // the start that then succeeds shows that the block is lifted and not sticky.
        const uint32_t before = sibling.value;
        world.sink.events.clear();
        sibling.change(c.value);
        EXPECT_EQ(start(capture), hv::kOpFailed) << std::hex << c.capabilityId;
        EXPECT_EQ(errorKind(capture), hv::kErrNotSupported);
        // The two releases tell the client with different codes, 267 here and 4 for the AF
        // release. The list is searched instead of compared, since one change can make several
        // capabilities send.
        EXPECT_NE(std::find(world.sink.events.begin(), world.sink.events.end(), Event {267, kCapture}),
            world.sink.events.end());
        EXPECT_EQ(std::find(world.sink.events.begin(), world.sink.events.end(), Event {4, kAFCapture})
                != world.sink.events.end(),
            c.blocksAF)
            << std::hex << c.capabilityId;
        sibling.change(before);
        EXPECT_EQ(start(capture), hv::kOpDone) << std::hex << c.capabilityId;
    }
    // An id outside the trigger list changes nothing and sends nothing.
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_LiveViewStatus).change(0);
    // Only events of the AF release are ruled out here; one from another capability would not fail
    // the check.
    EXPECT_TRUE(std::none_of(
        world.sink.events.begin(), world.sink.events.end(), [](const Event& e) { return e.datum == kAFCapture; }));
}

TEST_F(AsyncCapture, WarningWordAndCameraFailures)
{
    // Here warningFails makes the warning read answer that there is a warning, and the word then
    // decides. 0x0001 stops the release before the camera is called, while 0x4001, which differs
    // only by the bit 0x4000, lets it through.
    world.facade.warningFails = true;
    world.facade.warning = 0x0001;
    world.facade.calls.clear();
    EXPECT_EQ(start(capture), hv::kOpFailed);
    EXPECT_FALSE(world.facade.called("CaptureAsync"));
    world.facade.warning = 0x4001;
    EXPECT_EQ(start(capture), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("CaptureAsync"));
    // From here on a failure can only come from the command itself, not from the warning.
    world.facade.warningFails = false;

    // An error of the camera becomes the capability's own error kind unchanged, here 21.
    world.facade.failures["CaptureAsync"] = 21;
    EXPECT_EQ(start(capture), hv::kOpFailed);
    EXPECT_EQ(errorKind(capture), 21);
    // Busy is the exception: the camera answers with an error, yet the start counts as done.
    world.facade.failures["CaptureAsync"] = hv::kErrBusy;
    EXPECT_EQ(start(capture), hv::kOpDone);

    // The ready check has no such case in this test: its 164 fails the start and is kept as the
    // error kind.
    world.facade.failures["CheckReady"] = 164;
    EXPECT_EQ(start(ready), hv::kOpFailed);
    EXPECT_EQ(errorKind(ready), 164);
    world.facade.failures.erase("CheckReady");
    EXPECT_EQ(start(ready), hv::kOpDone);
}

// A warning that lets the release through stays out of the capability's
// error: the start is done with no error kind; one that stops it is the
// start's error.
TEST_F(AsyncCapture, AWarningThatLetsTheReleaseGoLeavesNoError)
{
    auto* af = world.create(kHvClassCHvCapAFCapture.classId);
    ASSERT_TRUE(world.initialize(af));
    world.facade.warningFails = true;
    for (IHvCapability* c : {capture, afCapture, af}) {
        // The word that lets the release go comes first, while no start of this capability has
        // failed yet, so a kind other than 0 could only stem from the warning.
        world.facade.warning = 0x4001;
        EXPECT_EQ(start(c), hv::kOpDone);
        EXPECT_EQ(errorKind(c), 0) << "released on the warning word";
        world.facade.warning = 0x0001;
        EXPECT_EQ(start(c), hv::kOpFailed);
        EXPECT_EQ(errorKind(c), 11) << "the warning's kind";
    }
}

TEST_F(AsyncCapture, AFReleaseRefusesBulbBeforeTheCamera)
{
    // The calls are cleared after the change, so what the change itself asked of the camera does
    // not count. The refusal must come before the command is sent, and the capability sets its
    // error kind, 68, itself.
    world.sibling(kHvTROVCapability_ShutterSpeed).change(555);
    world.facade.calls.clear();
    EXPECT_EQ(start(afCapture), hv::kOpFailed);
    EXPECT_EQ(errorKind(afCapture), 68);
    EXPECT_FALSE(world.facade.called("AFCaptureAsync"));
    world.sibling(kHvTROVCapability_ShutterSpeed).change(0x10FA);
    EXPECT_EQ(start(afCapture), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("AFCaptureAsync"));
}

TEST_F(AsyncCapture, LiveViewAFReleaseWithdrawsItselfForLongExposures)
{
    auto* af = world.create(kHvClassCHvCapAFCapture.classId);
    ASSERT_TRUE(world.initialize(af));
    EXPECT_EQ(start(af), hv::kOpDone);
    EXPECT_TRUE(world.facade.called("AFTakePicture"));
    EXPECT_EQ(world.facade.lastCommands["AFTakePicture"].dwParam1, 2u);
    // The owner's third identifier (the spare one, 0 here), not the next item's 7.
    EXPECT_EQ(world.facade.lastCommands["AFTakePicture"].ulItemID, 0u);

    // A speed is packed with the numerator in the upper 16 bits and the denominator in the lower
    // 16. More than 30 s blocks the start: 61/2 is 30.5 and blocks, 30/1 does not. A code with an
    // empty upper half, such as 999, is not measured as a time, and a denominator of 0 counts as
    // longer than the limit.
    const struct {
        uint32_t code;
        bool blocks;
    } speeds[] = {
        {(60u << 16) | 1, true}, // 60 s
        {(30u << 16) | 1, false}, // 30 s exactly
        {(61u << 16) | 2, true}, // 30.5 s
        {999, false}, // a special setting, not a time
        {(1u << 16) | 250, false}, // 1/250
        {(5u << 16) | 0, true}, // an endless quotient
    };
    for (const auto& s : speeds) {
        // Cleared at the start of each pass, so after the loop the list still holds the step from
        // 1/250 to the endless quotient, and the search below covers that step as well as the one
        // to 60 s.
        world.sink.events.clear();
        world.sibling(kHvTROVCapability_ShutterSpeed).change(s.code);
        EXPECT_EQ(start(af) == hv::kOpFailed, s.blocks) << std::hex << s.code;
    }
    world.sibling(kHvTROVCapability_ShutterSpeed).change((60u << 16) | 1);
    EXPECT_NE(std::find(world.sink.events.begin(), world.sink.events.end(), Event {4, kHvTROVCapability_AFCapture}),
        world.sink.events.end());
    // Neither async release minds a long exposure.
    EXPECT_EQ(start(capture), hv::kOpDone);
}

// On a configured camera a rule that withholds the AF release keeps it
// withheld; only when no rule decided is the start offered again.
TEST(AsyncCaptureAlone, ConfiguredAFReleaseFollowsItsRules)
{
    FakeSource world;
    world.modelBit = 64;
    auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    // 1/250 s, far below the long exposure limit, so the speed never withholds the start and the
    // recording rule alone is tested.
    world.sibling(kHvTROVCapability_ShutterSpeed, (1u << 16) | 250);
    TrovCapabilityEntry entry = vendortest::entryWatching(
        kHvTROVCapability_AFCapture, 0x1, kHvTROVCapability_MovRecInCardStatus, {{1, false}});
    // Watches the shutter speed without listing any value, so it never decides about the start.
    TrovObserverRule shutter;
    shutter.observedCapId = kHvTROVCapability_ShutterSpeed;
    shutter.applicable = true;
    entry.observerRules.push_back(shutter);
    vendortest::useModelEntries({entry});
    auto* af = world.create(kHvClassCHvCapAFCapture.classId);
    ASSERT_TRUE(world.initialize(af));
    EXPECT_EQ(start(af), hv::kOpDone);
    recording.change(1);
    EXPECT_EQ(start(af), hv::kOpFailed) << "the rule holds it";
    // The rule names only the value 1. At 0 no rule matches, and the start is offered again.
    recording.change(0);
    EXPECT_EQ(start(af), hv::kOpDone);
    world.releaseAll();
    // The entries are not part of the world object and would otherwise outlast this test.
    vendortest::clearModelEntries();
}

// An AF release whose rules refuse one id, as they do under an entry that
// is not the release's own; it notes every id it is asked about.
class RefusingAFCapture : public CHvCapAFCapture {
public:
    // Static because the factory creates the object through a lambda that captures nothing: the
    // test sets the refused id before the object exists and reads the asked ids from here.
    static inline uint32_t refused = 0;
    static inline std::vector<uint32_t> asked;
    // The id is noted before the decision, so a refused one appears in the list too. For a refused
    // id the base class is not called.
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override
    {
        asked.push_back(capabilityId);
        return capabilityId != refused && CHvCapAFCapture::updateObserver(capabilityId, eventCall);
    }
};

// The configured start runs the rules of its start list in order; the
// first refusal ends it and fails it.
TEST(AsyncCaptureAlone, ConfiguredAFReleaseStartStopsAtTheFirstRefusedRule)
{
    constexpr uint32_t kFirst = kHvTROVCapability_MovRecInCardStatus;
    constexpr uint32_t kSecond = kHvTROVCapability_ShutterSpeed;
    constexpr uint32_t kThird = kHvTROVCapability_SpotWBMode;
    // Replaces only the AF release; for other classes false leaves the creation to the ordinary
    // factory.
    hvSetFactoryOverrideForTesting([](int32_t classId, uint32_t iid, void** out, int32_t* result) {
        if (classId != kHvClassCHvCapAFCapture.classId) {
            return false;
        }
        *result = static_cast<IHvCapability*>(new RefusingAFCapture)->QueryInterface(iid, out);
        return true;
    });
    struct Case {
        uint32_t refused;
        bool started;
        std::vector<uint32_t> asked;
    };
    // In the first case 0 matches none of the three ids, so nothing is refused. In the second the
    // refusal of kSecond ends the run, so the list is {kFirst, kSecond} and kThird is not asked.
    for (const Case& k : {Case {0, true, {kFirst, kSecond, kThird}}, Case {kSecond, false, {kFirst, kSecond}},
             Case {kFirst, false, {kFirst}}}) {
        FakeSource world;
        world.modelBit = 64;
        TrovCapabilityEntry entry;
        entry.capId = kHvTROVCapability_AFCapture;
        entry.defaultOperation = 0x1;
        for (uint32_t id : {kFirst, kSecond, kThird}) {
            world.sibling(id, 0);
            entry.observerRules.push_back(vendortest::observing(id));
        }
        // This list sets the order in which the rules run at the start; the observer rules above
        // provide a rule for each id in it.
        entry.updateCapIds = {kFirst, kSecond, kThird};
        vendortest::useModelEntries({entry});
        RefusingAFCapture::refused = k.refused;
        // The list is shared by all passes and filled during initialize, so it is emptied before
        // each new object.
        RefusingAFCapture::asked.clear();
        auto* af = world.create(kHvClassCHvCapAFCapture.classId);
        ASSERT_NE(af, nullptr);
        // The start list runs inside initialize, so a refused rule shows up as a failed
        // initialization.
        EXPECT_EQ(world.initialize(af), k.started) << std::hex << k.refused;
        EXPECT_EQ(RefusingAFCapture::asked, k.asked) << std::hex << k.refused;
        world.releaseAll();
        vendortest::clearModelEntries();
    }
    hvSetFactoryOverrideForTesting(nullptr);
}

TEST(AsyncCaptureAlone, ShootingModeIsRequiredOnBuiltInModels)
{
    // No sibling is registered and the model bit keeps its default, so the lookup of the shooting
    // mode fails during initialize, before any start.
    FakeSource world;
    auto* capture = world.create(kHvClassCHvCapCaptureAsync.classId);
    EXPECT_FALSE(world.initialize(capture));
    EXPECT_EQ(errorKind(capture), hv::kErrUnexpected);
}

// On a configured camera each release marks the flash status its entry
// watches, as on the built-in models: 0 becomes 1 and the client hears of it.
TEST(AsyncCaptureAlone, ConfiguredReleasesMarkTheWatchedFlashStatus)
{
    for (const HvCapabilityIdentity* row :
        {&kHvClassCHvCapCaptureAsync, &kHvClassCHvCapAFCaptureAsync, &kHvClassCHvCapAFCapture}) {
        FakeSource world;
        world.modelBit = 64;
        auto& flash = world.sibling(kHvTROVCapability_ExternalFlashStatus, 0);
        // 1/250 s keeps the long exposure limit of the AF release out of the way.
        world.sibling(kHvTROVCapability_ShutterSpeed, (1u << 16) | 250);
        TrovCapabilityEntry entry;
        entry.capId = row->capabilityId;
        entry.defaultOperation = 0x1;
        for (uint32_t watched : {kHvTROVCapability_ExternalFlashStatus, kHvTROVCapability_ShutterSpeed}) {
            // The rule lists no values, so the flash status is merely watched. That is enough for
            // the release to find it and mark it.
            TrovObserverRule rule;
            rule.observedCapId = watched;
            rule.applicable = true;
            entry.observerRules.push_back(rule);
        }
        vendortest::useModelEntries({entry});
        auto* c = world.create(row->classId);
        ASSERT_TRUE(world.initialize(c)) << row->classId;
        // Leaves only what the start sends, which must be the flash event and nothing else.
        world.sink.events.clear();
        EXPECT_EQ(start(c), hv::kOpDone) << row->classId;
        EXPECT_EQ(flash.value, 1u) << row->classId;
        EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kHvTROVCapability_ExternalFlashStatus}}))
            << row->classId;
        world.releaseAll();
        vendortest::clearModelEntries();
    }
}

} // namespace
