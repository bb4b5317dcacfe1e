#include "HvTROVCapabilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// The identifiers that carry a constant but no diagnostic name.
std::set<uint32_t> constantsTheLookupLeavesUnnamed()
{
    std::set<uint32_t> ids = {0x81B5, 0x8500, 0x851F, 0x8525};
    for (uint32_t id = 0x8542; id <= 0x8563; ++id) {
        ids.insert(id);
    }
    ids.erase(0x8556);
    return ids;
}

TEST(HvTROVCapabilities, TableHoldsTwelveStandardAndCameraIdentifiersAscending)
{
    auto table = hvTROVCapabilityTable();
    const std::set<uint32_t> unnamed = constantsTheLookupLeavesUnnamed();
    ASSERT_EQ(table.size(), 308u + unnamed.size());
    std::size_t standard = 0;
    std::size_t looked = 0;
    std::set<std::string> names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const HvTROVCapabilityEntry& e = table[i];
        if (i > 0) {
            EXPECT_LT(table[i - 1].id, e.id) << "at " << i;
        }
        standard += e.id < 0x100 ? 1 : 0;
        EXPECT_TRUE(e.id < 0x100 || e.id >= 0x8100) << std::hex << e.id;
        std::string name = e.name;
        EXPECT_EQ(name.rfind("kHvTROVCapability_", 0), 0u) << name;
        EXPECT_GT(name.size(), std::strlen("kHvTROVCapability_")) << name;
        EXPECT_EQ(name.find(' '), std::string::npos) << name;
        EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
        // The lookup names every entry but the few it leaves out on purpose.
        if (unnamed.count(e.id) != 0) {
            EXPECT_STREQ(TrovCapabilityConstantName(e.id), "") << name;
        } else {
            EXPECT_STREQ(TrovCapabilityConstantName(e.id), e.name);
            ++looked;
        }
    }
    EXPECT_EQ(standard, 12u);
    EXPECT_EQ(looked, 308u);
}

// The constants come from the same data as the lookup table.
static_assert(kHvTROVCapability_ProgressProc == 0x2);
static_assert(kHvTROVCapability_AutoFocus == 0x3C);
static_assert(kHvTROVCapability_EVInterval == 0x8100);
static_assert(kHvTROVCapability_ShutterSpeed == 0x8112);
static_assert(kHvTROVCapability_Sensitivity == 0x8117);
static_assert(kHvTROVCapability_ExternalFlashStatus == 0x81BD);
static_assert(kHvTROVCapability_PowerZoomDrive == 0x8556);
static_assert(kHvTROVCapability_RawJpegImageStatus == 0x81B5);
static_assert(kHvTROVCapability_DecreaseFlicker == 0x8542);
static_assert(kHvTROVCapability_SkinToneBalanceDataSet == 0x8551);
static_assert(kHvTROVCapability_GetStorageIDS == 0x8560);
static_assert(kHvTROVCapability_Viewmode == 0x8563);

TEST(HvTROVCapabilities, SampledNames)
{
    struct Case {
        uint32_t id;
        const char* name;
    };
    const Case cases[] = {
        {0x2, "kHvTROVCapability_ProgressProc"},
        {0x30, "kHvTROVCapability_BatteryLevel"},
        {0x3C, "kHvTROVCapability_AutoFocus"},
        {0x8100, "kHvTROVCapability_EVInterval"},
        {0x8112, "kHvTROVCapability_ShutterSpeed"},
        {0x8232, "kHvTROVCapability_Shadow_Boost"},
        {0x84F4, "kHvTROVCapability_ExposureCompFlashUsed"},
        {0x8503, "kHvTROVCapability_GetVideoImageEx"},
        {0x852A, "kHvTROVCapability_BracketingBurstOptions"},
        {0x8541, "kHvTROVCapability_AutoModeExposureComp"},
        {0x8556, "kHvTROVCapability_PowerZoomDrive"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(TrovCapabilityConstantName(c.id), c.name) << std::hex << c.id;
    }
}

TEST(HvTROVCapabilities, UnnamedIdentifiersGiveEmptyTextNeverNull)
{
    std::set<uint32_t> unnamed = {0, 1, 4, 5, 8, 10, 0x39, 0x80FF, 0x851F, 0x8525, 0xFFFFFFFF};
    for (uint32_t id = 0x8542; id <= 0x8555; ++id) {
        unnamed.insert(id);
    }
    for (uint32_t id = 0x8557; id <= 0x8563; ++id) {
        unnamed.insert(id);
    }
    for (uint32_t id : unnamed) {
        const char* name = TrovCapabilityConstantName(id);
        ASSERT_NE(name, nullptr) << std::hex << id;
        EXPECT_STREQ(name, "") << std::hex << id;
    }
}

} // namespace
