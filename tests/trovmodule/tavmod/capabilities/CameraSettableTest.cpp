// Lock settings, still tone mode and movie extended ISO steps: the set bit follows the
// camera's settable flag on every get and refresh, which models read at
// start, and the model layer's read-only rules for the movie settings.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::errorKind;

// Adds nothing to the shared world fixture; it only gives these tests a suite name.
class CameraSettable : public vendortest::WorldTest {};

TEST_F(CameraSettable, SetBitFollowsTheCameraFlagOnGetAndRefresh)
{
    struct Case {
        const HvCapabilityIdentity& row;
        const char* property;
    };
    // The six classes go through one and the same sequence, so a class whose reading or refresh
    // departs from the others fails under its own trace.
    const Case cases[] = {
        {kHvClassCHvCapShutterSpeedLockSetting, "DeviceShutterSpeedLockSetting"},
        {kHvClassCHvCapApertureLockSetting, "DeviceApertureLockSetting"},
        {kHvClassCHvCapMovieShutterSpeedLockSetting, "DeviceMovieShutterSpeedLockSetting"},
        {kHvClassCHvCapMovieApertureLockSetting, "DeviceMovieApertureLockSetting"},
        {kHvClassCHvCapMovieExtendedIsoStepManual, "DeviceMovieExtendedIsoStepManual"},
        {kHvClassCHvCapToneMode, "DeviceToneMode"},
    };
    world.modelBit = 2;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.property);
        const uint32_t id = k.row.capabilityId;
        auto& camera = world.facade.properties[k.property];
        // Set before the object is made, so the read at the start takes 3 and later steps can tell
        // an old value from a new one.
        camera.value = 3;
        auto* c = make(k.row);
        ASSERT_NE(c, nullptr);
        // 0x16 here and 0x12 after the withdrawal differ in 0x4 alone, the one operation that
        // depends on the camera's flag.
        EXPECT_EQ(vendortest::operationsOf(c), 0x16u);

        // The camera withdraws the setting: the next get says so with event 4.
        camera.settable = false;
        // Events from the start are dropped, so the list below holds just what the get posts.
        world.sink.events.clear();
        uint32_t v = 0;
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
        EXPECT_EQ(v, 3u);
        EXPECT_EQ(vendortest::operationsOf(c), 0x12u);
        // The value is 3 as before, so the flag alone causes the event. A get posts 4 for this,
        // whereas a refresh posts 267 for a flag change without a new value.
        EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, id}}));
        EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpFailed);
        // The set is turned down because the operation is gone, so the camera is not asked to
        // refuse it.
        EXPECT_EQ(errorKind(c), hv::kErrNotSupported);

        // Refreshes ignore their argument: nothing new, no event; a new
        // flag 267, a new value 6, both 4.
        world.sink.events.clear();
        // The 99 must not be taken over: the refresh reads the camera, finds 3 and the flag still
        // off, and succeeds without an event.
        EXPECT_TRUE(vendortest::integerOf(c)->SetValue(99));
        EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 3u);
        // From here each refresh changes something else: the flag goes on with the value still 3
        // (267), then 3 becomes 5 with the flag unchanged (6), then 5 becomes 6 while the flag
        // goes off (4).
        camera.settable = true;
        EXPECT_TRUE(vendortest::integerOf(c)->SetValue(0));
        camera.value = 5;
        EXPECT_TRUE(vendortest::integerOf(c)->SetValue(0));
        camera.value = 6;
        camera.settable = false;
        EXPECT_TRUE(vendortest::integerOf(c)->SetValue(0));
        EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, id}, {6, id}, {4, id}}));

        // A get with an integer value instead of a pointer.
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Value, nullptr, nullptr), hv::kOpFailed);
        EXPECT_EQ(errorKind(c), hv::kErrDataType);
    }
}

// The movie lock settings and extended ISO steps trace the value each read
// takes; the still locks write no such line.
TEST_F(CameraSettable, MovieSettingsTraceTheirReadValue)
{
    const struct {
        const HvCapabilityIdentity& row;
        const char* property;
        bool traced;
    } cases[] = {
        {kHvClassCHvCapMovieShutterSpeedLockSetting, "DeviceMovieShutterSpeedLockSetting", true},
        {kHvClassCHvCapMovieApertureLockSetting, "DeviceMovieApertureLockSetting", true},
        {kHvClassCHvCapMovieExtendedIsoStepManual, "DeviceMovieExtendedIsoStepManual", true},
        {kHvClassCHvCapShutterSpeedLockSetting, "DeviceShutterSpeedLockSetting", false},
    };
    world.modelBit = 2;
    for (const auto& c : cases) {
        // A value of 7 gives the trace a number to look for.
        world.facade.properties[c.property].value = 7;
        // The capture is emptied and switched on just before the object is made, since the read of
        // interest happens during its start.
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        ASSERT_NE(make(c.row), nullptr) << c.property;
        // Capturing ends before the checks, so that nothing logged later is added to the lines.
        hvlog::setOutput(nullptr, nullptr);
        // A class counts as traced only if both the method name and the value 7 were logged; the
        // still lock must miss at least one of them.
        EXPECT_EQ(logcapture::loggedAt("1 2 ", " ReadValue ") && logcapture::loggedAt("1 2 ", " m_ulValue = 7"),
            c.traced)
            << c.property;
        // Releases the object before the next class is made in the same world.
        world.releaseAll();
    }
}

// The extended ISO steps trace each refresh: the value given and the old one,
// the new one, the notification of a change and the event it posts; the
// other members refresh untraced.
TEST_F(CameraSettable, ExtendedIsoStepsTraceTheirRefresh)
{
    world.modelBit = 2;
    auto& camera = world.facade.properties["DeviceMovieExtendedIsoStepManual"];
    // Read at the start, this 3 is the old value that the first refresh below must trace.
    camera.value = 3;
    auto* c = make(kHvClassCHvCapMovieExtendedIsoStepManual);
    ASSERT_NE(c, nullptr);
    // Counts the refresh lines holding a given text. Only lines that begin with "1 2 " and name
    // SetValue qualify, so other output does not disturb the counts.
    const auto linesWith = [](const std::string& text) {
        size_t count = 0;
        for (const std::string& line : logcapture::lines()) {
            // A search with rfind limited to position 0 is a test for the prefix. The combined
            // condition adds 1 or 0 to the count.
            count += line.rfind("1 2 ", 0) == 0 && line.find(" SetValue ") != std::string::npos &&
                    line.find(text) != std::string::npos;
        }
        return count;
    };
    // The rows build on each other and must keep their order. From 3 and settable: nothing
    // changes, then only the value (3 to 5), then only the flag, then both (5 to 6 and settable
    // again). The bare line appears twice when the value changes and not at all otherwise.
    const struct {
        int value;
        bool settable;
        const char* newValue;
        size_t called; // lines that are the bare text
        const char* event;
    } cases[] = {
        {3, true, " new Value = 3", 0, nullptr},
        {5, true, " new Value = 5", 2, "IsoStepManual::SetValue called kHvTROVEvent_CapChangeValueOnly"},
        {5, false, " new Value = 5", 0, "IsoStepManual::SetValue called kHvTROVEvent_CapChangeOperationOnly"},
        {6, true, " new Value = 6", 2, "IsoStepManual::SetValue called kHvTROVEvent_CapChange"},
    };
    // Starts at the value read when the object was made and follows the camera value from row to
    // row.
    uint32_t old = 3;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.newValue);
        camera.value = k.value;
        camera.settable = k.settable;
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        // The 99 appears in the trace as the argument given, but the new value traced is the
        // camera's.
        EXPECT_TRUE(vendortest::integerOf(c)->SetValue(99));
        hvlog::setOutput(nullptr, nullptr);
        EXPECT_EQ(linesWith("IsoStepManual::SetValue called ulInteger 99 Old Value = " + std::to_string(old)), 1u);
        EXPECT_EQ(linesWith(std::string("IsoStepManual::SetValue called ") + k.newValue), 1u);
        // The bare text is also the beginning of the longer lines, so a plain search would count
        // those too. Matching the end of the line separates them.
        const auto ending = [](const std::string& text) {
            size_t count = 0;
            for (const std::string& line : logcapture::lines()) {
                count += line.rfind("1 2 ", 0) == 0 && line.ends_with(text);
            }
            return count;
        };
        EXPECT_EQ(ending(" IsoStepManual::SetValue called"), k.called);
        // First the total: one event line at most, none for the row without a change. The check
        // after it makes sure that it is the right one, since the name of the full change is the
        // beginning of the other two names.
        EXPECT_EQ(linesWith("kHvTROVEvent_"), k.event != nullptr ? 1u : 0u);
        if (k.event != nullptr) {
            EXPECT_EQ(ending(k.event), 1u);
        }
        old = static_cast<uint32_t>(k.value);
    }

    // The counterpart: a movie lock is refreshed from a camera that reports 4, and no line with an
    // old or new value may appear.
    auto* lock = make(kHvClassCHvCapMovieShutterSpeedLockSetting);
    ASSERT_NE(lock, nullptr);
    world.facade.properties["DeviceMovieShutterSpeedLockSetting"].value = 4;
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    EXPECT_TRUE(vendortest::integerOf(lock)->SetValue(0));
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(linesWith("Value = "), 0u);
}

TEST_F(CameraSettable, WritesPassTheCodeThroughAndRollBackOnFailure)
{
    auto* c = make(kHvClassCHvCapMovieApertureLockSetting);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(7), nullptr), hv::kOpDone);
    // The camera receives the same 7 that was given, with no translation on the way.
    EXPECT_EQ(world.facade.properties["DeviceMovieApertureLockSetting"].value, 7);
    world.facade.failures["SetMovieApertureLockSetting"] = hv::kErrDeviceGone;
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(8), nullptr), hv::kOpFailed);
    // The refused 8 is not kept: the object answers with 7, the last value that the camera
    // accepted.
    EXPECT_EQ(vendortest::integerOf(c)->GetValue(), 7u);
}

TEST_F(CameraSettable, WhichModelsReadAtStart)
{
    // The still shutter-speed lock: no read on model bit 128 (it reports 0), a
    // required one on bit 2; the aperture lock never reaches a bit-128 camera.
    world.modelBit = 128;
    // The camera holds 4, so the 0 found below shows that its value was not taken over.
    world.facade.properties["DeviceShutterSpeedLockSetting"].value = 4;
    auto* shutter = make(kHvClassCHvCapShutterSpeedLockSetting);
    ASSERT_NE(shutter, nullptr);
    EXPECT_EQ(vendortest::integerOf(shutter)->GetValue(), 0u);
    EXPECT_FALSE(world.facade.called("GetShutterSpeedLockSetting"));

    auto* aperture = make(kHvClassCHvCapApertureLockSetting);
    ASSERT_NE(aperture, nullptr);
    // Starts at 9, so the 0 checked below must have been written by the get.
    uint32_t v = 9;
    EXPECT_EQ(aperture->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    // On this model the set reports success as well, although the facade is never called: a caller
    // cannot tell from the result whether the camera took the value.
    EXPECT_EQ(aperture->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(2), nullptr), hv::kOpDone);
    EXPECT_EQ(v, 0u);
    EXPECT_FALSE(world.facade.called("GetApertureLockSetting"));
    EXPECT_FALSE(world.facade.called("SetApertureLockSetting"));
    // The objects made for bit 128 go before the model bit changes.
    world.releaseAll();

    // On bit 2 a failed first read fails the still settings, not the movie ones.
    world.modelBit = 2;
    // The still and the movie read fail in the same way, so the different outcome is due to the
    // classes.
    world.facade.failures["GetShutterSpeedLockSetting"] = hv::kErrDeviceGone;
    world.facade.failures["GetMovieShutterSpeedLockSetting"] = hv::kErrDeviceGone;
    // Created and initialised in separate steps, because here the failure of Initialize is what is
    // checked.
    auto* still = world.create(kHvClassCHvCapShutterSpeedLockSetting.classId);
    EXPECT_FALSE(world.initialize(still));
    auto* movie = make(kHvClassCHvCapMovieShutterSpeedLockSetting);
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(vendortest::integerOf(movie)->SetValue(0)) << "a movie refresh goes on without the camera";
}

TEST_F(CameraSettable, ConfiguredReadOnlyRuleHoldsExceptForStillLocks)
{
    // Bit 64 takes its settings from the configured model entries, so the rule added below comes
    // into play.
    world.modelBit = 64;
    // The movie is already recording when the objects are made, so the rule must hold from their
    // start on and not only after a change.
    world.sibling(kHvTROVCapability_MovRecInCardStatus, 1);
    std::vector<TrovCapabilityEntry> entries;
    for (uint32_t id : {kHvTROVCapability_ApertureLockSetting, kHvTROVCapability_MovieApertureLockSetting,
             kHvTROVCapability_ToneMode}) {
        TrovCapabilityEntry entry = vendortest::modelEntry(id);
        // The set operation is among the defaults, so where it is missing later the rule has taken
        // it away.
        entry.defaultOperation = 0x16;
        // Read-only while a movie records to the card.
        entry.observerRules.push_back({kHvTROVCapability_MovRecInCardStatus, true, false, true, {{1, false}}, {}});
        entries.push_back(entry);
    }
    // The entries must be in place before the objects are made, since these take their rules from
    // them.
    vendortest::useModelEntries(entries);
    auto* movie = make(kHvClassCHvCapMovieApertureLockSetting);
    auto* still = make(kHvClassCHvCapApertureLockSetting);
    auto* tone = make(kHvClassCHvCapToneMode);
    ASSERT_NE(movie, nullptr);
    ASSERT_NE(still, nullptr);
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(vendortest::operationsOf(movie) & hv::kOpSet, 0u) << "the rule holds though the camera allows it";
    EXPECT_EQ(vendortest::operationsOf(tone) & hv::kOpSet, 0u);
    EXPECT_NE(vendortest::operationsOf(still) & hv::kOpSet, 0u) << "only the camera's flag counts";

    // The value is assigned without notifying anyone, so the refresh after it has to evaluate the
    // rule again by itself.
    world.sibling(kHvTROVCapability_MovRecInCardStatus).value = 0;
    EXPECT_TRUE(vendortest::integerOf(movie)->SetValue(0));
    EXPECT_NE(vendortest::operationsOf(movie) & hv::kOpSet, 0u);
}

TEST_F(CameraSettable, MovieSensitivityChangeRereadsExtendedSteps)
{
    auto& camera = world.facade.properties["DeviceMovieExtendedIsoStepManual"];
    auto* steps = make(kHvClassCHvCapMovieExtendedIsoStepManual);
    ASSERT_NE(steps, nullptr);
    // Changed after the start, which read 0. As long as the object still answers 0, it has not
    // read the camera again.
    camera.value = 1;
    void* p = nullptr;
    // The observer face is called directly, so the test decides which capability is said to have
    // changed. The reference taken here is given back at the end.
    ASSERT_EQ(steps->QueryInterface(hv::kIID_IDObserver, &p), hv::kHvOk);
    auto* observer = static_cast<IHvIDObserver*>(p);
    world.sink.events.clear();
    EXPECT_TRUE(observer->UpdateObserver(kHvTROVCapability_ExposureMode, 1));
    EXPECT_EQ(vendortest::integerOf(steps)->GetValue(), 0u) << "other changes leave it alone";
    EXPECT_TRUE(observer->UpdateObserver(kHvTROVCapability_MovieSensitivity, 1));
    EXPECT_EQ(vendortest::integerOf(steps)->GetValue(), 1u);
    // One event in all: the unrelated exposure mode change posted nothing, and the reread found a
    // new value with the same operations.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kHvTROVCapability_MovieExtendedIsoStepManual}}));
    observer->Release();
}

// A watcher that refuses the first value fails the start of either movie lock
// setting; the refusal is named at every start of the shutter-speed one, and
// only at a built-in start of the aperture one.
TEST_F(CameraSettable, MovieLocksNameARefusedStartByTheirPath)
{
    struct Case {
        const HvCapabilityIdentity& row;
        int32_t modelBit;
        bool named;
    };
    // Bit 2 starts from built-in settings and bit 64 from configured entries. Only the aperture
    // setting treats the two differently: its refusal goes unnamed on bit 64.
    const Case cases[] = {
        {kHvClassCHvCapMovieShutterSpeedLockSetting, 2, true},
        {kHvClassCHvCapMovieShutterSpeedLockSetting, 64, true},
        {kHvClassCHvCapMovieApertureLockSetting, 2, true},
        {kHvClassCHvCapMovieApertureLockSetting, 64, false},
    };
    // Both settings need an entry, or the starts on bit 64 could fail before they reach the
    // notification that this test is about.
    vendortest::useModelEntries({vendortest::modelEntry(kHvTROVCapability_MovieShutterSpeedLockSetting),
        vendortest::modelEntry(kHvTROVCapability_MovieApertureLockSetting)});
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.row.classId) + " on model bit " + std::to_string(k.modelBit));
        world.modelBit = k.modelBit;
        IHvCapability* c = world.create(k.row.classId);
        ASSERT_NE(c, nullptr);
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        {
            // The refusing watcher must be there before Initialize sends its first notification.
            // The inner block ends its life right after the start, before the object is released.
            vendortest::RefusingObserver refusing(c);
            EXPECT_FALSE(world.initialize(c));
        }
        hvlog::setOutput(nullptr, nullptr);
        // The start got as far as the refused notification, named or not.
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error in NotifySubject for capability ID "));
        // Named means that the method and the failure text were both logged. The object fails to
        // start either way; only the trace differs.
        EXPECT_EQ(logcapture::loggedAt("1 2 ", " Initialize ") && logcapture::loggedAt("1 2 ", "NotifySubject failed"),
            k.named);
        world.releaseAll();
    }
}

} // namespace

namespace {

// Their get is their own: a wrong data type is refused in their unit,
// without the value base's line.
TEST_F(CameraSettable, GetRefusalsAreTheClassesOwn)
{
    world.modelBit = 2;
    // The list holds pointers because an initialiser list cannot hold references, and the rows
    // need not be copied.
    for (const HvCapabilityIdentity* row :
         {&kHvClassCHvCapShutterSpeedLockSetting, &kHvClassCHvCapApertureLockSetting,
          &kHvClassCHvCapMovieShutterSpeedLockSetting, &kHvClassCHvCapMovieApertureLockSetting,
          &kHvClassCHvCapMovieExtendedIsoStepManual, &kHvClassCHvCapToneMode}) {
        SCOPED_TRACE(row->classId);
        auto* c = make(*row);
        ASSERT_NE(c, nullptr);
        // A signed pointer is the wrong type for these settings, whose get takes a pointer to an
        // unsigned value.
        vendortest::expectOwnGetRefusal(c, hv::kDataInt32Ptr, 0x14);
        world.releaseAll();
    }
}

} // namespace
