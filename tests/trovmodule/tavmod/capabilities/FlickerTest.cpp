// Flicker reduction: fallback codes per class, empty camera lists, refreshes
// that fail or change nothing, and no rule on built-in models.
#include <gtest/gtest.h>

#include "CHvCapEnumeration.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

// Gives the list side of a capability without taking a reference, so callers have nothing to
// release.
CHvCapEnumeration* listOf(IHvCapability* c)
{
    return dynamic_cast<CHvCapEnumeration*>(c);
}

class Flicker : public vendortest::WorldTest {};

TEST_F(Flicker, UnlistedValuesTakeTheClassFallback)
{
    auto& still = world.facade.properties["DeviceDecreaseFlicker"];
    // 7 is in neither list. The still reduction falls back to 255, which is entry 2 here, and the
    // high-speed one falls back to 0.
    still.enumValues = {0, 1, 255};
    still.value = 7;
    auto& fast = world.facade.properties["DeviceHighSpeedFlickerReduction"];
    fast.enumValues = {0, 1};
    fast.value = 7;
    auto* decrease = make(kHvClassCHvCapDecreaseFlicker);
    auto* highSpeed = make(kHvClassCHvCapHighSpeedFlickerReduction);
    EXPECT_EQ(listOf(decrease)->GetValue(), 255u);
    EXPECT_EQ(listOf(decrease)->currentIndex(), 2u);
    EXPECT_EQ(listOf(highSpeed)->GetValue(), 0u);

    // A get reports the camera's present choice.
    still.value = 1;
    // The camera changed after the start and nobody was told. The get itself reads it again, and
    // it also updates the held value, as the last check shows.
    tagHvTROVEnum record{};
    ASSERT_EQ(decrease->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulIndex, 1u);
    EXPECT_EQ(listOf(decrease)->GetValue(), 1u);
}

TEST_F(Flicker, EmptyListAndRefreshes)
{
    auto& movie = world.facade.properties["DeviceMovieHighSpeedFlickerReduction"];
    // With nothing offered, the camera's 3 is not taken over: value and index are 0, and the
    // default is 0xFFFFFFFF, which keeps it apart from a real code 0.
    movie.enumValues = {};
    movie.value = 3;
    auto* c = make(kHvClassCHvCapMovieHighSpeedFlickerReduction);
    EXPECT_EQ(listOf(c)->GetValue(), 0u);
    EXPECT_EQ(listOf(c)->currentIndex(), 0u);
    EXPECT_EQ(listOf(c)->GetDefaultValue(), 0xFFFFFFFFu);

    world.sink.events.clear();
    world.facade.failures["GetMovieHighSpeedFlickerReduction"] = hv::kErrDeviceGone;
    // SetValue only prompts a read of the camera; its argument is not stored. It returns true even
    // when that read fails, so the empty event list is the real check.
    EXPECT_TRUE(listOf(c)->SetValue(0)) << "a failed read changes nothing";
    EXPECT_TRUE(world.sink.events.empty());
    world.facade.failures.clear();
    // The refresh now finds a new list. That is told once, as event 4, and no separate event 6 for
    // the value follows.
    movie.enumValues = {0, 3};
    vendortest::CountingObserver watcher(c);
    EXPECT_TRUE(listOf(c)->SetValue(0));
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{4, kHvClassCHvCapMovieHighSpeedFlickerReduction.capabilityId}}));

    // No rule on a built-in model.
    world.sink.events.clear();
    void* observer = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_IDObserver, &observer), hv::kHvOk);
    EXPECT_TRUE(static_cast<IHvIDObserver*>(observer)->UpdateObserver(kHvTROVCapability_SpotWBMode, 1));
    static_cast<IHvIDObserver*>(observer)->Release();
    EXPECT_TRUE(world.sink.events.empty());
}

// After a write the camera refused the value is the code sent; the refresh
// that reads the camera's own code back is a change of value.
TEST_F(Flicker, ARefreshAfterARefusedWriteReportsTheCameraCode)
{
    struct Case {
        const HvCapabilityIdentity& row;
        const char* property;
    };
    const Case cases[] = {{kHvClassCHvCapDecreaseFlicker, "DeviceDecreaseFlicker"},
                          {kHvClassCHvCapHighSpeedFlickerReduction, "DeviceHighSpeedFlickerReduction"},
                          {kHvClassCHvCapMovieHighSpeedFlickerReduction, "DeviceMovieHighSpeedFlickerReduction"}};
    for (const Case& k : cases) {
        auto& camera = world.facade.properties[k.property];
        camera.enumValues = {0, 1, 255};
        camera.value = 1;
        auto* c = make(k.row);
        ASSERT_NE(c, nullptr);
        // Skips the six letters of "Device", so "DeviceDecreaseFlicker" gives the command name
        // "SetDecreaseFlicker".
        world.facade.failures[std::string("Set") + (k.property + 6)] = hv::kErrDeviceLost;
        // 2 is a position in the list, not a code: entry 2 of 0, 1 and 255 is 255, the code sent
        // to the camera.
        EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{2}), nullptr),
                  hv::kOpFailed);
        world.facade.failures.clear();
        EXPECT_EQ(listOf(c)->GetValue(), 255u) << k.property << ": the code sent";
        // The refused write leaves value and index apart: the value is the 255 sent, while the
        // index still points to entry 1, the camera's own choice.
        EXPECT_EQ(listOf(c)->currentIndex(), 1u) << k.property;

        vendortest::CountingObserver watcher(c);
        world.sink.events.clear();
        // The camera still answers 1 and the held value is 255, so the refresh counts as a change
        // and is told once, with event 6.
        EXPECT_TRUE(listOf(c)->SetValue(0));
        EXPECT_EQ(listOf(c)->GetValue(), 1u) << k.property;
        EXPECT_EQ(watcher.calls, 1) << k.property;
        EXPECT_EQ(world.sink.events, (std::vector<Event>{{6, k.row.capabilityId}})) << k.property;

        // Read back again, the same code is no news.
        world.sink.events.clear();
        // Held and read codes are now both 1. The watcher's count stays at 1 and no event is sent.
        EXPECT_TRUE(listOf(c)->SetValue(0));
        EXPECT_EQ(watcher.calls, 1) << k.property;
        EXPECT_TRUE(world.sink.events.empty()) << k.property;
    }
}

// Which starts tell the watchers: on the configuration path all three, on
// the built-in path only the movie's high-speed reduction.
TEST_F(Flicker, WhichStartsTellTheWatchers)
{
    struct Case {
        const HvCapabilityIdentity& row;
        uint32_t modelBit;
        int told;
    };
    const Case cases[] = {{kHvClassCHvCapDecreaseFlicker, 64, 1},
                          {kHvClassCHvCapHighSpeedFlickerReduction, 64, 1},
                          {kHvClassCHvCapMovieHighSpeedFlickerReduction, 64, 1},
                          {kHvClassCHvCapDecreaseFlicker, 1, 0},
                          {kHvClassCHvCapHighSpeedFlickerReduction, 1, 0},
                          {kHvClassCHvCapMovieHighSpeedFlickerReduction, 1, 1}};
    for (const Case& k : cases) {
        // Bit 64 takes the configuration path and bit 1 the built-in one, for the same class and
        // the same kind of model entry.
        world.modelBit = k.modelBit;
        vendortest::useModelEntries({vendortest::modelEntry(k.row.capabilityId)});
        // Create and initialize are split so that the watcher can be attached between them; after
        // make, the calls of the start would already be over.
        IHvCapability* c = world.create(k.row.classId);
        ASSERT_NE(c, nullptr);
        int told = 0;
        {
            // The inner scope ends the watcher before releaseAll lets the capability go, so its
            // count is copied out first.
            vendortest::CountingObserver watcher(c);
            ASSERT_TRUE(world.initialize(c)) << k.row.classId;
            told = watcher.calls;
        }
        EXPECT_EQ(told, k.told) << k.row.classId << " on model bit " << k.modelBit;
        world.releaseAll();
    }
}

} // namespace

namespace {

// The bracketing siblings of the high-speed reduction: one the camera lacks
// is skipped without an error; one that refuses its value face ends the
// start with that sibling's own place.
TEST_F(Flicker, BracketingSiblingsMayBeMissingButNotRefuse)
{
    // This fixture adds no siblings, so all three bracketing ones are missing here. The start
    // succeeds and leaves error kind 0.
    auto* c = make(kHvClassCHvCapHighSpeedFlickerReduction);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(vendortest::errorKind(c), 0);
    world.releaseAll();

    const struct {
        uint32_t sibling;
        uint32_t code;
    } cases[] = {{kHvTROVCapability_BracketingVary, 0x1729B9},
                 {kHvTROVCapability_BracketingType, 0x1729C9},
                 {kHvTROVCapability_BracketingFactor, 0x1729D6}};
    for (const auto& k : cases) {
        // Each case gets a world of its own, so a sibling that refuses in one case is not there to
        // fail the next.
        vendortest::FakeSource w;
        w.sibling(k.sibling).refusesValueFaces = true;
        IHvCapability* refusing = w.create(kHvClassCHvCapHighSpeedFlickerReduction.classId);
        EXPECT_FALSE(w.initialize(refusing)) << k.sibling;
        const auto [kind, code] = vendortest::errorOf(refusing);
        // The kind is the same for all three, so only the code tells which sibling stopped the
        // start.
        EXPECT_EQ(kind, hv::kErrUnexpected);
        EXPECT_EQ(code, k.code) << std::hex << code;
        w.releaseAll();
    }
}

} // namespace
