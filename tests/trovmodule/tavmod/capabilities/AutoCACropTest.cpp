// The automatic CA crop switches: default true whatever the camera holds,
// the camera's 1 as the only "on", the refresh through the value interface,
// and the configured rules that re-read the camera.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

// Runs the still and the movie CA crop switch through the same checks, with a table row naming
// each one's class, camera property and write command. A test installs the model entry with
// useEntry() first and then creates the capability, since the entry gives it its operations and
// rules. After that it works through Operation(), the boolean value interface or a sibling's
// change, and compares the camera calls, the client's events and the watcher's count.
struct Switch {
    const HvCapabilityIdentity& row;
    const char* property;
    const char* write;
};
const Switch kSwitches[] = {
    {kHvClassCHvCapAutoCACrop, "DeviceAutoCACrop", "SetAutoCACrop"},
    {kHvClassCHvCapMovieAutoCACrop, "DeviceMovieAutoCACrop", "SetMovieAutoCACrop"},
};

class AutoCACrop : public vendortest::WorldTest {
protected:
    void useEntry(const Switch& s, std::vector<TrovObserverRule> rules = {})
    {
        TrovCapabilityEntry entry = vendortest::modelEntry(s.row.capabilityId);
        entry.defaultOperation = 0x16;
        entry.observerRules = std::move(rules);
        vendortest::useModelEntries({entry});
    }
    // Starts from 0xFF, so a byte that was not written cannot pass for "on".
    static bool get(IHvCapability* c, uint32_t command = hv::kCmdGet)
    {
        uint8_t value = 0xFF;
        EXPECT_EQ(c->Operation(command, hv::kDataBoolPtr, &value, nullptr), hv::kOpDone);
        return value == 1;
    }
    // Returns a borrowed pointer: the reference from QueryInterface is given back at once, so it
    // may be used only while the world still holds the capability.
    static IHvTransBoolean* face(IHvCapability* c)
    {
        void* p = nullptr;
        c->QueryInterface(hv::kIID_TransBoolean, &p);
        static_cast<IHvTransBoolean*>(p)->Release(); // the source holds it
        return static_cast<IHvTransBoolean*>(p);
    }
};

TEST_F(AutoCACrop, DefaultIsOnAndOnlyTheCameraOneIsOn)
{
    for (const Switch& s : kSwitches) {
        useEntry(s);
        // 2 is neither off nor on by name; the switch reads it as off, while the default stays on.
        world.facade.properties[s.property].value = 2;
        auto* c = make(s.row);
        ASSERT_NE(c, nullptr) << s.property;
        EXPECT_FALSE(get(c)) << s.property;
        EXPECT_TRUE(get(c, hv::kCmdGetDefault)) << s.property;

        ASSERT_EQ(c->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(uintptr_t {1}), nullptr),
            hv::kOpDone);
        EXPECT_EQ(world.facade.lastCommands[s.write].lValue, 1) << s.property;
        EXPECT_TRUE(get(c)) << s.property;
        world.releaseAll();
    }
}

TEST_F(AutoCACrop, ReportedValueNotifiesWithoutWritingTheCamera)
{
    const Switch& s = kSwitches[1];
    useEntry(s);
    auto* c = make(s.row);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver watcher(c);
    // Cleared after creation, so the first read of the camera does not count against the empty
    // list expected below.
    world.facade.calls.clear();
    world.sink.events.clear();

    EXPECT_TRUE(face(c)->SetValue(1));
    EXPECT_TRUE(face(c)->GetValue());
    EXPECT_TRUE(face(c)->SetValue(1)); // unchanged: nobody hears of it
    EXPECT_TRUE(face(c)->SetValue(3)); // anything but 1 is off
    EXPECT_FALSE(face(c)->GetValue());
    // Traced through the calls: SetValue(1) turns it on and notifies, the second 1 changes
    // nothing, 3 turns it off and notifies, which makes 2.
    EXPECT_EQ(watcher.calls, 2);
    EXPECT_TRUE(world.facade.calls.empty());
    EXPECT_TRUE(world.sink.events.empty());
}

TEST_F(AutoCACrop, ConfiguredRuleSwitchesTheSetAndReadsTheCameraAgain)
{
    const Switch& s = kSwitches[0];
    auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    // The first value list withholds the set at recording status 1, the second asks for a new read
    // of the camera at the same value.
    useEntry(s, {{kHvTROVCapability_MovRecInCardStatus, true, true, true, {{1, false}}, {{1, true}}}});
    auto* c = make(s.row);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver watcher(c);
    // Changed only after the capability has read the camera, so the "on" below proves that the
    // rule caused a second read.
    world.facade.properties[s.property].value = 1;
    world.sink.events.clear();

    recording.change(1);
    EXPECT_TRUE(get(c));
    EXPECT_EQ(vendortest::operationsOf(c) & hv::kOpSet, 0u);
    EXPECT_EQ(watcher.calls, 1);
    // The client hears only of the changed operations; the new value reaches the watcher, which
    // was called once.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, s.row.capabilityId}}));
}

TEST_F(AutoCACrop, FailedFirstReadFailsInitialize)
{
    const Switch& s = kSwitches[0];
    useEntry(s);
    world.facade.failures["GetAutoCACrop"] = hv::kErrDeviceLost;
    // Created and initialized in separate steps, because the failing initialize is what is tested
    // and the capability is still needed for its error kind.
    auto* c = world.create(s.row.classId);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrDeviceLost);
}

} // namespace
