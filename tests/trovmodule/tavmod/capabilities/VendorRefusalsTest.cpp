// What a refused step leaves behind: the value after a refused write, a
// capability that starts without its list or an optional sibling, and the
// unit of a get the class answers itself.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorTestWorld.h"
#include "VendorWorldTest.h"

namespace {

// No usable record in the range-value configuration.
constexpr int32_t kNoConfigRecord = 6;

class VendorRefusals : public vendortest::WorldTest { };

// A set of A while the camera is in A goes through M; when the camera
// refuses M the value stays the camera's A.
TEST_F(VendorRefusals, ARefusedStepThroughMKeepsA)
{
    vendortest::useConfiguredPairs(kHvTROVCapability_ExposureMode, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, 0);
    world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    world.sibling(kHvTROVCapability_SpotWBMode, 0);
    world.sibling(kHvTROVCapability_LockCamera, 1);
    world.facade.properties["DeviceExposureMode"].value = 1;
    IHvCapability* mode = world.create(kHvClassCHvCapExposureMode.classId);
    ASSERT_TRUE(world.initialize(mode));
    world.facade.failOnce["SetExposureMode"] = hv::kErrDeviceLost;
    EXPECT_EQ(mode->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {1}), nullptr),
        hv::kOpFailed);
    EXPECT_EQ(vendortest::integerOf(mode)->GetValue(), 1u);
}

// A configured white-balance mode without its value list still starts: the
// list is empty and kind 6 stays recorded.
TEST_F(VendorRefusals, ConfiguredWhiteBalanceModeWithoutItsListStarts)
{
    world.modelBit = 64;
    vendortest::useModelEntries({{kHvTROVCapability_WBMode, 0xE}});
    vendortest::useConfiguredRange(0, 0, 0, {kHvTROVCapability_WBMode});
    IHvCapability* c = world.create(kHvClassCHvCapWBMode.classId);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(world.initialize(c));
    EXPECT_EQ(vendortest::errorKind(c), kNoConfigRecord);
    EXPECT_TRUE(vendortest::listOf(c).empty());
}

// The extended exposure lock starts without the mirror state, but records
// that it could not bind it.
TEST_F(VendorRefusals, ExtendedExposureLockWithoutTheMirrorStateRecordsIt)
{
    for (uint32_t id : {kHvTROVCapability_Aperture, kHvTROVCapability_SpotWBMode,
             kHvTROVCapability_RetractableLensWarningStatus, kHvTROVCapability_FlexibleProgram,
             kHvTROVCapability_LiveViewSelector, kHvTROVCapability_LiveViewStatus, kHvTROVCapability_MovieWBMode,
             kHvTROVCapability_WBMode}) {
        world.sibling(id, 0);
    }
    IHvCapability* c = world.create(kHvClassCHvCapLockExposureEx.classId);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(world.initialize(c));
    const auto [kind, code] = vendortest::errorOf(c);
    EXPECT_EQ(kind, hv::kErrUnexpected);
    EXPECT_EQ(code >> 16, 18u) << std::hex << code;
}

// The AF drive answers its get and get default itself: a wrong data type is
// refused in its own unit, without the value types' line.
TEST_F(VendorRefusals, AutoFocusDriveRefusesItsOwnGets)
{
    vendortest::useModelEntries({{kHvTROVCapability_ContrastAF, 0x16}});
    IHvCapability* c = make(kHvClassCHvCapContrastAF);
    ASSERT_NE(c, nullptr);
    vendortest::expectOwnGetRefusal(c, hv::kDataUInt32Value, 20);
    uint32_t value = 0;
    EXPECT_EQ(c->Operation(hv::kCmdGetDefault, hv::kDataUInt32Value, &value, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorOf(c).second >> 16, 20u);
    EXPECT_EQ(c->Operation(hv::kCmdGetDefault, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpDone);
    EXPECT_EQ(value, 16u);
}

} // namespace

namespace {

// The numbering mode and the focal length hold a sibling without an
// observer list, unwatched, and still start.
TEST_F(VendorRefusals, SiblingsWithoutAnObserverListAreHeldUnwatched)
{
    struct Case {
        const HvCapabilityIdentity* row;
        uint32_t unwatched;
        std::vector<uint32_t> others;
    };
    const Case cases[] = {
        {&kHvClassCHvCapNumberingMode, kHvTROVCapability_SpotWBMode,
            {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_HDRMode}},
        {&kHvClassCHvCapFocalLength, kHvTROVCapability_Aperture, {kHvTROVCapability_LensInfo}},
    };
    for (const Case& each : cases) {
        vendortest::FakeSource source;
        source.sibling(each.unwatched, 0).refusesSubject = true;
        for (uint32_t id : each.others) {
            source.sibling(id, 0);
        }
        IHvCapability* c = source.create(each.row->classId);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(source.initialize(c)) << std::hex << each.row->capabilityId;
        source.releaseAll();
    }
}

} // namespace
