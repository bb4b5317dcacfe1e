// Focusing from the computer: AF requests sent on every set, the readiness
// answers of a get, manual-focus moves with the stored step count, and the
// fallbacks without the model layer's records.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

class ManualFocus : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::useModelEntries({{kHvTROVCapability_ContrastAF, 0x16}, {kHvTROVCapability_MFDriveStep, 0x16},
            {kHvTROVCapability_MFDrive, 0x16}, {kHvTROVCapability_AFAreaPoint, 0x1E}});
        vendortest::useConfiguredRange(0, 0, 0, {kHvTROVCapability_MFDriveStep});
    }
    int32_t set(IHvCapability* c, uint32_t value)
    {
        return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {value}), nullptr);
    }
    size_t afRequests() const
    {
        return static_cast<size_t>(std::count(world.facade.calls.begin(), world.facade.calls.end(), "AutoFocus"));
    }
};

TEST_F(ManualFocus, AutoFocusRequestsAndReadiness)
{
    world.modelBit = 256;
    auto* c = make(kHvClassCHvCapContrastAF);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(set(c, 0), hv::kOpDone);
    ASSERT_EQ(set(c, 0), hv::kOpDone);
    EXPECT_EQ(afRequests(), 2u) << "the same value is sent again";
    EXPECT_EQ(world.facade.lastCommands["AutoFocus"].dwParam1, 1u);
    ASSERT_EQ(set(c, 1), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["AutoFocus"].dwParam2, 2u) << "cancel";
    EXPECT_EQ(set(c, 2), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrRange);
    EXPECT_EQ(afRequests(), 3u);

    // Busy is an answer: 18, then ready again 16 with the watchers told.
    vendortest::CountingObserver watcher(c);
    world.facade.failures["AutoFocus"] = 32;
    uint32_t v = 0;
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 18u);
    world.facade.failures.clear();
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 16u);
    EXPECT_EQ(watcher.calls, 2);
    world.facade.failures["AutoFocus"] = hv::kErrDeviceGone;
    EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpFailed);
}

TEST_F(ManualFocus, MovesTakeTheStoredStepCount)
{
    auto* steps = make(kHvClassCHvCapMFDriveStep);
    auto* drive = make(kHvClassCHvCapMFDrive);
    ASSERT_NE(steps, nullptr);
    ASSERT_NE(drive, nullptr);
    tagHvTROVRange range {};
    ASSERT_EQ(steps->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_EQ(range.lfLower, 1.0);
    EXPECT_EQ(range.lfUpper, 32767.0);
    EXPECT_EQ(range.ulSteps, 0u);

    range.lfValue = 10.9;
    ASSERT_EQ(steps->Operation(hv::kCmdSet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    ASSERT_EQ(set(drive, 1), hv::kOpDone);
    EXPECT_EQ(world.facade.lastCommands["MFDrive"].dwParam1, 1u);
    EXPECT_EQ(world.facade.lastCommands["MFDrive"].dwParam2, 10u);
    uint32_t v = 0;
    EXPECT_EQ(drive->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(drive), hv::kErrNotSupported);
    // It shows the operations its entry gives, though it answers only a set.
    tagHvTROVCapInfo info {};
    ASSERT_TRUE(drive->GetInfo(&info));
    EXPECT_EQ(info.ulOperations, 0x16u);
}

// A configured default the list lacks has no entry: the default index is
// the list's length, the camera's value still places the selection.
TEST_F(ManualFocus, AreaPointDefaultOutsideItsListHasNoEntry)
{
    vendortest::useConfiguredList(kHvTROVCapability_AFAreaPoint, {5, 6}, 9);
    world.facade.properties["DeviceAFAreaPoint"].value = 6;
    auto* c = make(kHvClassCHvCapAFAreaPoint);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(vendortest::enumOf(c)->defaultIndex(), 2u);
    EXPECT_EQ(vendortest::enumOf(c)->currentIndex(), 1u);
}

TEST_F(ManualFocus, AreaPointWithoutItsList)
{
    world.facade.properties["DeviceAFAreaPoint"].value = 7;
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* c = make(kHvClassCHvCapAFAreaPoint);
    ASSERT_NE(c, nullptr);
    // The read traces the camera's value and the index it found (the
    // list's length when absent) before it falls back.
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " AFAreaPoint vDevCommand.lValue = 7"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " AFAreaPoint m_ulCurrentIndex = 2, m_vectorValue.size() = 2"));
    // A contrast AF write traces the value it sends.
    auto* af = make(kHvClassCHvCapContrastAF);
    ASSERT_NE(af, nullptr);
    EXPECT_EQ(set(af, 1), hv::kOpDone);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " CHvCapContrastAF::WriteValue m_ulValue = 1"));
    EXPECT_EQ(vendortest::listOf(c), (std::vector<uint32_t> {5, 6}));
    EXPECT_EQ(vendortest::enumOf(c)->currentIndex(), 0u);
    ASSERT_EQ(set(c, 1), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceAFAreaPoint"].value, 6);
}

} // namespace
