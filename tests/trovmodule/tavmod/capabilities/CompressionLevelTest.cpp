// Image quality: the configured list cut by HDR and effects, the fixed value
// of movie live view, the states that take the set away, and values or
// defaults the list lacks.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

// The record starts zeroed, so a capability that fills in nothing reads as having no operations.
uint32_t operations(IHvCapability* c)
{
    tagHvTROVCapInfo info {};
    c->GetInfo(&info);
    return info.ulOperations;
}

// Gives back the reference at once and returns a borrowed pointer: it is valid only while the
// world holds the capability, and callers must not release it. The capability has to offer the
// interface, since the result is used unchecked.
IHvTransInteger* face(IHvCapability* c)
{
    void* p = nullptr;
    c->QueryInterface(hv::kIID_TransInteger, &p);
    static_cast<IHvTransInteger*>(p)->Release();
    return static_cast<IHvTransInteger*>(p);
}

class CompressionLevel : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::loadNameTable();
        // All the states that affect the quality start at 0. They must exist before the object is
        // made, and tests change them from here.
        for (uint32_t id : {kHvTROVCapability_HDRMode, kHvTROVCapability_SpotWBMode, kHvTROVCapability_LiveViewStatus,
                 kHvTROVCapability_LiveViewSelector, kHvTROVCapability_ShootingMode, kHvTROVCapability_ExposureMode,
                 kHvTROVCapability_EffectMode}) {
            world.sibling(id, 0);
        }
        // Flag 1: still offered while HDR or a restricting effect runs.
        vendortest::useConfiguredPairs(kHvTROVCapability_CompressionLevel, {{4, 1}, {2, 0}, {7, 0}, {12, 1}}, 4);
        // Value 4 carries the flag and default 2 does not, so a restriction keeps the current
        // value but drops the default.
        camera().value = 4;
        camera().defaultValue = 2;
    }
    // Returns a reference to the camera's own record, so what a test writes here is what the next
    // read finds.
    vendortest::Property& camera() { return world.facade.properties["DeviceCompressionLevel"]; }
};

TEST_F(CompressionLevel, HdrKeepsOnlyTheFlaggedValues)
{
    auto* c = make(kHvClassCHvCapCompressionLevel);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(face(c)->GetValue(), 4u);
    EXPECT_EQ(face(c)->GetDefaultValue(), 2u);
    EXPECT_EQ(operations(c), 0xEu);

    world.sink.events.clear();
    world.sibling(kHvTROVCapability_HDRMode).change(1);
    // Of the four configured values 4, 2, 7 and 12, those with flag 1 are left: 4 and 12, in the
    // configured order.
    EXPECT_EQ(vendortest::packedTexts(c), (std::vector<std::string> {"JPEG Fine", "RAW + JPEG Fine"}));
    EXPECT_EQ(face(c)->GetDefaultValue(), 4u) << "the default left the list: value 0 is not listed, the first";
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kHvTROVCapability_CompressionLevel}}));

    world.sink.events.clear();
    world.sibling(kHvTROVCapability_HDRMode).change(0);
    EXPECT_EQ(vendortest::packedTexts(c).size(), 4u);
    // The way back is reported just like the restriction, with one event.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kHvTROVCapability_CompressionLevel}}));
}

// Only Y 20, Y 10 and Y 5 bind the HDR mode; on the other built-in models
// it never narrows the list.
TEST_F(CompressionLevel, HdrBindsOnlyWhereTheModelHasIt)
{
    // HDR is really switched on for each of these models, yet the list keeps all four entries,
    // flagged or not.
    for (int32_t model : {256, 512, 1024, 2048, 4096, 8192, 0x4000}) {
        world.modelBit = model;
        auto* c = make(kHvClassCHvCapCompressionLevel);
        ASSERT_NE(c, nullptr) << model;
        world.sibling(kHvTROVCapability_HDRMode).change(1);
        EXPECT_EQ(vendortest::packedTexts(c).size(), 4u) << model;
        // Switched off again so that the next model starts with HDR off and its change(1) is a
        // true change.
        world.sibling(kHvTROVCapability_HDRMode).change(0);
        world.releaseAll();
    }
}

TEST_F(CompressionLevel, EffectsThatRestrict)
{
    auto* c = make(kHvClassCHvCapCompressionLevel);
    ASSERT_NE(c, nullptr);
    // The exposure mode decides whether effects count. With mode 0, as in the HDR test, effect 0
    // leaves all four values; with 17 the same effect cuts the list to two. It is set silently,
    // and the effect changes below make the object rebuild its list.
    world.sibling(kHvTROVCapability_ExposureMode).value = 17;
    for (uint32_t effect = 0; effect <= 12; ++effect) {
        world.sibling(kHvTROVCapability_EffectMode).change(effect);
        // Effect 0 is among the restricting ones. The others, 1, 4, 5, 6, 8 and 12, leave the full
        // list.
        const bool restricted = effect == 0 || effect == 2 || effect == 3 || effect == 7 || effect == 9
            || effect == 10 || effect == 11;
        EXPECT_EQ(vendortest::packedTexts(c).size(), restricted ? 2u : 4u) << "effect " << effect;
    }
}

// Each restriction test resolves the exposure mode once, with HDR on or
// off: a camera without the mode says so once per test.
TEST_F(CompressionLevel, EachRestrictionTestReadsTheModeOnce)
{
    // Removed before the object is made, so that each attempt to resolve the mode leaves a line
    // that can be counted.
    world.siblings.erase(kHvTROVCapability_ExposureMode);
    auto* c = make(kHvClassCHvCapCompressionLevel);
    ASSERT_NE(c, nullptr);
    hvlog::setOutput(nullptr, &logcapture::write);
    // Indexed by the HDR value: entry 1 counts with HDR on, entry 0 with HDR off.
    long counted[2] = {};
    // On comes first: SetUp left HDR at 0, so both steps are real changes and each rebuilds the
    // list once.
    for (uint32_t hdr : {1u, 0u}) {
        logcapture::lines().clear();
        world.sibling(kHvTROVCapability_HDRMode).change(hdr);
        counted[hdr] = logcapture::count(" m_pExposureMode is null");
    }
    hvlog::setOutput(nullptr, nullptr);
    // The two values without the flag are tested, then the state once more.
    EXPECT_EQ(counted[1], 3);
    EXPECT_EQ(counted[0], 3);
}

TEST_F(CompressionLevel, MovieLiveViewReportsAFixedValueWithoutAskingTheCamera)
{
    // The list holds both fixed values, 4 and 5, so neither is replaced for being unlisted. The
    // camera's 2 differs from both and shows when the camera was read.
    vendortest::useConfiguredPairs(kHvTROVCapability_CompressionLevel, {{2, 1}, {4, 1}, {5, 1}}, 2);
    for (int32_t model : {1, 128}) {
        world.modelBit = model;
        camera().value = 2;
        auto* c = make(kHvClassCHvCapCompressionLevel);
        ASSERT_NE(c, nullptr);
        // Assigned without a notification; the status change below is what takes the object into
        // movie live view.
        world.sibling(kHvTROVCapability_LiveViewSelector).value = 1;
        // Making the object already read the camera, so these calls are dropped before the check
        // that it is not asked.
        world.facade.calls.clear();
        world.sink.events.clear();
        world.sibling(kHvTROVCapability_LiveViewStatus).change(1);
        EXPECT_FALSE(world.facade.called("GetCompressionLevel"));
        // The fixed value depends on the model: 4 on bit 128, 5 on bit 1.
        EXPECT_EQ(face(c)->GetValue(), model == 128 ? 4u : 5u);
        // Only the current value is fixed; the default remains the listed 2.
        EXPECT_EQ(face(c)->GetDefaultValue(), 2u);
        EXPECT_EQ(operations(c) & hv::kOpSet, 0u);
        EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kHvTROVCapability_CompressionLevel}}))
            << "a new value with new operations";
        // The refresh reports success although it does nothing, so callers see no failure during
        // movie live view.
        EXPECT_TRUE(face(c)->SetValue(0));
        EXPECT_FALSE(world.facade.called("GetCompressionLevel")) << "reports are ignored meanwhile";

        // Leaving movie live view reads the camera again.
        world.sibling(kHvTROVCapability_LiveViewStatus).change(0);
        // The camera's 2 is back, which proves a new read, and the set is allowed again with it.
        EXPECT_EQ(face(c)->GetValue(), 2u);
        EXPECT_NE(operations(c) & hv::kOpSet, 0u);
        world.releaseAll();
    }
}

TEST_F(CompressionLevel, StatesThatTakeTheSetAway)
{
    auto* c = make(kHvClassCHvCapCompressionLevel);
    ASSERT_NE(c, nullptr);
    const struct {
        uint32_t sibling;
        uint32_t value;
        bool settable;
    } cases[] = {
        {kHvTROVCapability_ShootingMode, 241, false},
        {kHvTROVCapability_ShootingMode, 244, false},
        {kHvTROVCapability_ShootingMode, 245, true},
        {kHvTROVCapability_SpotWBMode, 1, false},
        {kHvTROVCapability_SpotWBMode, 2, true},
    };
    // One state is changed at a time and put back to 0 at the end of the round. Otherwise the set
    // taken away by one case would hide the result of the next.
    for (const auto& each : cases) {
        // Also drops the event posted when the previous case was put back to 0.
        world.sink.events.clear();
        world.sibling(each.sibling).change(each.value);
        EXPECT_EQ((operations(c) & hv::kOpSet) != 0, each.settable) << each.sibling << " " << each.value;
        // States that leave the set in place, 245 and 2, must pass without an event.
        EXPECT_EQ(world.sink.events.size(), each.settable ? 0u : 1u) << each.sibling << " " << each.value;
        world.sibling(each.sibling).change(0);
    }
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    // The value and the list are as before and only the operations differ, hence 267 rather than
    // 4.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{267, kHvTROVCapability_CompressionLevel}}));
}

TEST_F(CompressionLevel, UnlistedValueTakesTheLastEntryAndLabels)
{
    // Neither 13 nor 9 is in the list configured below, so both fall back, but by different rules:
    // the value to the last entry, 20, and the default to 0.
    camera().value = 13;
    camera().defaultValue = 9;
    vendortest::useConfiguredPairs(kHvTROVCapability_CompressionLevel, {{0, 1}, {7, 1}, {20, 1}}, 0);
    auto* c = make(kHvClassCHvCapCompressionLevel);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(face(c)->GetValue(), 20u) << "the last entry";
    EXPECT_EQ(face(c)->GetDefaultValue(), 0u) << "an unlisted default takes value 0";
    // Value 20 gets the same label as 0, so labels need not be unique and do not identify an
    // entry.
    EXPECT_EQ(vendortest::packedTexts(c), (std::vector<std::string> {"JPEG Basic", "RAW", "JPEG Basic"}));

    // A reported change reads the camera again and tells of a new value.
    camera().value = 7;
    world.sink.events.clear();
    EXPECT_TRUE(face(c)->SetValue(0));
    EXPECT_EQ(face(c)->GetValue(), 7u);
    // The new 7 is in the list, so it is taken as it is. The operations are unchanged, which makes
    // this a pure value event.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kHvTROVCapability_CompressionLevel}}));
}

// A read whose value the rebuilt list lacks, when nothing is left to offer,
// fails without an error of its own: the one recorded before stands.
TEST_F(CompressionLevel, AReadLeftWithAnEmptyListFailsWithoutAnErrorOfItsOwn)
{
    auto* c = make(kHvClassCHvCapCompressionLevel);
    ASSERT_NE(c, nullptr);
    // Swapped in after a normal start. Neither value carries the flag, so switching HDR on next
    // leaves the rebuilt list empty. The pairs must be in place before that change.
    vendortest::useConfiguredPairs(kHvTROVCapability_CompressionLevel, {{2, 0}, {7, 0}}, 2);
    world.sibling(kHvTROVCapability_HDRMode).change(1);
    camera().value = 9;
    // The first get fails in the camera and records 41. The second reads 9 without trouble, finds
    // no entry to fall back on and fails too, but leaves the 41 as the recorded error.
    world.facade.failOnce["GetCompressionLevel"] = 41;
    tagHvTROVEnum record {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpFailed);
    // Makes sure that 41 is recorded before the second get; without it the last check would prove
    // nothing.
    ASSERT_EQ(vendortest::errorKind(c), 41);
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), 41);
}

} // namespace
