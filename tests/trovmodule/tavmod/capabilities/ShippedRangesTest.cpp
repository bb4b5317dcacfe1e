// The shipped range-value file read by the control service's reader: the
// movie exposure compensation finds its range on every simulated model's
// section, as the still one does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CHVConfigFileReadWrite.h"
#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "TrovModelConfig.h"
#include "VendorWorldTest.h"

namespace {

CHVConfigFileReadWrite& shipped()
{
    static CHVConfigFileReadWrite config;
    return config;
}

RangeValueResult* fromShippedFile(const char* section, const char* subSection, uint32_t capabilityId)
{
    return shipped().FindCapabilityValues(section, subSection, static_cast<int32_t>(capabilityId)).release();
}

class ShippedRanges : public vendortest::WorldTest, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override
    {
        const char* source = std::getenv("SOLVANE_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "SOLVANE_SOURCE_DIR names the source tree";
        shipped().setFilePath(std::filesystem::path(source) / "resources/data/RangeValue.config");
        ASSERT_EQ(shipped().Initialize(), 0);
        setRangeValueCallback(&fromShippedFile);
    }
};

// Y 20, Y 5 and the configuration-driven sections.
TEST_P(ShippedRanges, MovieExposureCompensationInitializesWithThePhotoRange)
{
    world.modelBit = GetParam();
    vendortest::useModelEntries({{kHvTROVCapability_MovieExposureComp, 0x16}});
    IHvCapability* c = world.create(kHvClassCHvCapMovieExposureComp.classId);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(world.initialize(c)) << "error kind " << vendortest::errorKind(c);
    tagHvTROVRange range {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone);
    EXPECT_EQ(range.lfLower, -3.0);
    EXPECT_EQ(range.lfUpper, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Models, ShippedRanges, ::testing::Values(1, 128, 64));

// The preset names are read with a get array: every model that lists them
// in the shipped model layer offers it.
TEST(ShippedModelLayer, PresetNamesCanBeRead)
{
    const char* source = std::getenv("SOLVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "SOLVANE_SOURCE_DIR names the source tree";
    std::ifstream file(std::filesystem::path(source) / "resources/data/TrovLayer.config");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    const std::string config = text.str();
    int listed = 0;
    for (const char* block : {"<capability:WBPresetName-", "<capability:MovieWBPresetName-"}) {
        for (size_t at = config.find(block); at != std::string::npos; at = config.find(block, at + 1)) {
            const size_t ops = config.find("<defoperation:", at);
            ASSERT_NE(ops, std::string::npos);
            const unsigned long operations = std::stoul(config.substr(ops + 14));
            EXPECT_NE(operations & hv::kOpGetArray, 0u) << config.substr(at, 40);
            ++listed;
        }
    }
    EXPECT_GT(listed, 0);
}

} // namespace
