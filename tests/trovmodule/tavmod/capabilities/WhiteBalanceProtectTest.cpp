// Still white balance: the automatic type's refused normal value and its
// read-only states, the preset protections, and the reset's withdrawal.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "HvModuleLog.h"

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::errorKind;

// The value itself travels in the pointer argument, not the address of a variable, so it is
// widened to pointer size first.
int32_t setValue(IHvCapability* c, uint32_t value)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{value}), nullptr);
}

uint32_t operationsOf(IHvCapability* c)
{
    tagHvTROVCapInfo info{};
    EXPECT_TRUE(c->GetInfo(&info));
    return info.ulOperations;
}

// All five watched siblings start at 0, the state in which the automatic type can be set and the
// reset can be started. A test moves one of them to see the permission go.
class WhiteBalanceProtect : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        for (uint32_t id : {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                            kHvTROVCapability_MovieWBMode, kHvTROVCapability_MirrorUpStatus,
                            kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
    }
};

TEST_F(WhiteBalanceProtect, AutoTypeRefusesTheNormalType)
{
    auto* c = make(kHvClassCHvCapWBAutoType);
    EXPECT_TRUE(world.facade.calls.empty()) << "nothing is read before the first get";
    uint32_t v = 0;
    ASSERT_EQ(c->Operation(hv::kCmdGetDefault, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    // The variable started at 0, so the 3 must have come from the default request.
    EXPECT_EQ(v, 3u);
    ASSERT_EQ(setValue(c, 1), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["SetWBAutoType"].lValue, 1);
    // The accepted set of 1 has already recorded SetWBAutoType; without clearing, the check that
    // the refused 0 never reached the camera would fail.
    world.facade.calls.clear();
    // Zero is refused by the capability itself with a range error, before any write to the camera.
    EXPECT_EQ(setValue(c, 0), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorOf(c), (std::pair<int32_t, uint32_t> {hv::kErrRange, 0x150191}));
    EXPECT_FALSE(world.facade.called("SetWBAutoType"));
    world.facade.properties["DeviceWBAutoType"].value = 1;
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 1u) << "the previous value stays";
}

TEST_F(WhiteBalanceProtect, AutoTypeFollowsRecordingSpotAndMirror)
{
    auto* c = make(kHvClassCHvCapWBAutoType);
    EXPECT_NE(operationsOf(c) & hv::kOpSet, 0u);
    // The movie mode goes to 15 before the recording starts, so the recording finds the exemption
    // already in force.
    world.sibling(kHvTROVCapability_MovieWBMode).change(15);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_NE(operationsOf(c) & hv::kOpSet, 0u) << "the movie follows the still setting";
    // Only the event of the coming change may remain, since the list is compared as a whole.
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_MovieWBMode).change(14);
    EXPECT_EQ(operationsOf(c) & hv::kOpSet, 0u);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_WBAutoType}}));
    // Recording ends before the mirror goes up, otherwise the movie mode's 14 would still explain
    // the missing set bit.
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(0);
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(1);
    EXPECT_EQ(operationsOf(c) & hv::kOpSet, 0u);
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(0);
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(setValue(c, 2), hv::kOpFailed);
    // The kind of error tells the two refusals apart: a state that forbids setting gives
    // kErrNotSupported, the forbidden value 0 gives kErrRange.
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);

    // A camera without the mirror status still has the automatic type.
    world.releaseAll();
    // The capability that watched this sibling was released just before, so none is left holding
    // it when it is erased.
    world.siblings.erase(kHvTROVCapability_MirrorUpStatus);
    EXPECT_NE(make(kHvClassCHvCapWBAutoType), nullptr);
}

TEST_F(WhiteBalanceProtect, PresetProtectionWritesAndWaitsForTheRecording)
{
    world.facade.properties["DeviceWBPresetProtect5"].value = 1;
    auto* c = make(kHvClassCHvCapWBPresetProtect5);
    uint32_t v = 0;
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 1u);
    ASSERT_EQ(setValue(c, 0), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceWBPresetProtect5"].value, 0);
    // Recording alone holds it, whatever the movie white balance.
    world.sibling(kHvTROVCapability_MovieWBMode).change(15);
    // In this same pair of states, movie mode 15 and recording 1, the automatic type stays
    // writable; the protection does not.
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(setValue(c, 1), hv::kOpFailed);
    EXPECT_EQ(errorKind(c), hv::kErrNotSupported);
}

TEST_F(WhiteBalanceProtect, ResetIsWithdrawnWhileTheMirrorIsUp)
{
    auto* reset = make(kHvClassCHvCapResetWBMode);
    // The reset is an action and not a value: it answers only to kCmdStart. A set is refused with
    // the same error pair as a start that the mirror forbids.
    EXPECT_EQ(reset->Operation(hv::kCmdSet, hv::kDataNone, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorOf(reset), (std::pair<int32_t, uint32_t> {hv::kErrNotSupported, 0x1524BB}));
    ASSERT_EQ(reset->Operation(hv::kCmdStart, hv::kDataNone, nullptr, nullptr), hv::kOpDone);
    // A start carries no data from the client; the 1 sent to the camera is supplied by the
    // capability.
    EXPECT_EQ(world.facade.lastCommands["SetResetWBMode"].lValue, 1);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_ResetWBMode}}));
    EXPECT_EQ(reset->Operation(hv::kCmdStart, hv::kDataNone, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorOf(reset), (std::pair<int32_t, uint32_t> {hv::kErrNotSupported, 0x1524BB}));
    // With the mirror down again, only the spot measurement can be what refuses the next start.
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(0);
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(reset->Operation(hv::kCmdStart, hv::kDataNone, nullptr, nullptr), hv::kOpFailed);

    // Without the mirror status the reset still starts.
    world.releaseAll();
    world.siblings.erase(kHvTROVCapability_MirrorUpStatus);
    // The sibling still holds the 1 from above, which would refuse the start by itself. No
    // capability is alive to be told, so the value is assigned directly.
    world.sibling(kHvTROVCapability_SpotWBMode).value = 0;
    auto* again = make(kHvClassCHvCapResetWBMode);
    EXPECT_EQ(again->Operation(hv::kCmdStart, hv::kDataNone, nullptr, nullptr), hv::kOpDone);
}

// A refused reset is told under the method that sent it.
TEST_F(WhiteBalanceProtect, RefusedResetIsLoggedUnderOperation)
{
    auto* reset = make(kHvClassCHvCapResetWBMode);
    world.facade.failures["SetResetWBMode"] = hv::kErrBusy;
    const int32_t answer = vendortest::withLogCaptured(
        [&] { return reset->Operation(hv::kCmdStart, hv::kDataNone, nullptr, nullptr); });
    EXPECT_EQ(answer, hv::kOpFailed);
    // The camera's own error is kept for the client, not replaced by the kErrNotSupported of a
    // forbidden start.
    EXPECT_EQ(vendortest::errorOf(reset).first, hv::kErrBusy);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Operation ")) << logcapture::lines().size();
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error in SetResetWBMode(). "));
    // The write must be logged from Operation itself; a line under WriteValue would mean it had
    // taken another path.
    EXPECT_FALSE(logcapture::loggedAt("1 2 ", " WriteValue "));
}

// What each class says when the camera lacks a sibling it needs: the
// automatic type and the reset name it, each in its own words; the preset
// protections fail without a line.
TEST(WhiteBalanceProtectAlone, MissingSiblingsAreNamedTheClassesOwnWay)
{
    // One class, the siblings its world offers, and the line expected when initialising fails.
    struct Case {
        const HvCapabilityIdentity& row;
        std::vector<uint32_t> present;
        const char* named; // the line, or none at all
    };
    const Case cases[] = {
        {kHvClassCHvCapWBAutoType, {}, " Error in getting kHvTROVCapability_SpotWBMode. "},
        {kHvClassCHvCapResetWBMode, {}, " Error in  getting kHvTROVCapability_SpotWBMode. "},
        {kHvClassCHvCapResetWBMode, {kHvTROVCapability_SpotWBMode},
         " Error in  getting kHvTROVCapability_MovRecInCardStatus. "},
        {kHvClassCHvCapWBPresetProtect1, {}, nullptr},
        {kHvClassCHvCapWBPresetProtect6, {kHvTROVCapability_SpotWBMode}, nullptr},
    };
    for (const Case& k : cases) {
        // A new world for every case, so that siblings given to one cannot satisfy the next.
        vendortest::FakeSource world;
        for (uint32_t id : k.present) {
            world.sibling(id, 0);
        }
        // The captured lines are shared between cases and are counted below, so each case starts
        // from an empty list.
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        IHvCapability* c = world.create(k.row.classId);
        ASSERT_NE(c, nullptr) << k.row.classId;
        EXPECT_FALSE(world.initialize(c)) << k.row.classId;
        // Capture ends before the checks, so only lines from creating and initialising are
        // counted.
        hvlog::setOutput(nullptr, nullptr);
        EXPECT_EQ(errorKind(c), hv::kErrUnexpected) << k.row.classId;
        if (k.named != nullptr) {
            EXPECT_TRUE(logcapture::loggedAt("1 2 ", k.named)) << k.row.classId;
            // Exactly one line: the first missing sibling ends the initialising, and those after
            // it are not named as well.
            EXPECT_EQ(logcapture::lines().size(), 1u) << k.row.classId;
        } else {
            EXPECT_EQ(logcapture::lines(), std::vector<std::string>{}) << k.row.classId;
        }
        world.releaseAll();
    }
}

TEST_F(WhiteBalanceProtect, ConfigurationPathTakesTheEntry)
{
    // With this bit set before the capabilities are made, their operations come from the model
    // entries.
    world.modelBit = 64;
    vendortest::useModelEntries({{kHvTROVCapability_WBAutoType, 0x12}, {kHvTROVCapability_ResetWBMode, 0}});
    auto* type = make(kHvClassCHvCapWBAutoType);
    // The entry's 0x12 is reported unchanged, bit for bit.
    EXPECT_EQ(operationsOf(type), 0x12u);
    auto* reset = make(kHvClassCHvCapResetWBMode);
    // All siblings are at 0 and would allow the start; the entry's 0 is what refuses it.
    EXPECT_EQ(reset->Operation(hv::kCmdStart, hv::kDataNone, nullptr, nullptr), hv::kOpFailed);
}

TEST_F(WhiteBalanceProtect, ConfigurationWithoutAnEntryFails)
{
    world.modelBit = 64;
    // The only entry belongs to the reset. The automatic type does not fall back to built-in
    // operations but fails to initialise.
    vendortest::useModelEntries({{kHvTROVCapability_ResetWBMode, 1}});
    auto* type = world.create(kHvClassCHvCapWBAutoType.classId);
    EXPECT_FALSE(world.initialize(type));
}

} // namespace
