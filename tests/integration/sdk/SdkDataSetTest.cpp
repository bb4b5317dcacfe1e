// Data sets through the staged module, as a client reads them: into a record
// of its own with the data type preset, never as a value the SDK allocates.
// The simulated Y 20 is given a model configuration of this test's own that
// also lists the data sets, in a stage beside the real one.
#include <gtest/gtest.h>

#include "SdkClient.h"
#include "SdkClientSupport.h"
#include "SimulatedCamera.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

using sdkclient::ReadSweep;
using sdkclient::SdkClient;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kStorageInfo = 0x855F;
constexpr uint32_t kStorageIds = 0x8560;
constexpr uint32_t kLookProfileData = 0x8501;
constexpr uint32_t kSimulatedCard = 0x00010001;

// Identifiers and names of the data sets listed with the get bit; the SDK
// reads the look profile information (0x8259) through no record of the caller's.
using ListedDataSet = std::pair<uint32_t, const char*>;
constexpr ListedDataSet kListed[] = {
    {kStorageInfo, "GetStorageInfoDataSet"},  {kStorageIds, "GetStorageIDS"},
    {kLookProfileData, "LookProfileDataEx2"}, {0x8551, "SkinToneBalanceDataSet"},
    {0x8553, "SpecialShootingSettingInfo"},   {0x8259, "GetLookPrfInfo"},
};

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string capabilityBlock(const ListedDataSet& set)
{
    std::ostringstream out;
    const auto& [id, name] = set;
    out << "<capability:" << name << "-" << id << ">\n"
        << "<description>0," << id << ",\"" << name << "\"</description>\n"
        << "<defoperation:2></defoperation>\n<allowedoperation:2></allowedoperation>\n";
    for (const char* tag : {"observercapList", "observerenumcapList", "updateCapList", "detachobservercaplist",
                            "observercombinecapList"}) {
        out << "<" << tag << ">\n</" << tag << ">\n";
    }
    out << "<DeviceCommand>0,0,0,0,0</DeviceCommand>\n</capability>\n";
    return out.str();
}

// The real stage's programs, libraries and resources, but a model
// configuration whose Y 20 also lists the data sets; empty on failure.
fs::path stageListingDataSets()
{
    // The real stage, before a test points the module at its own.
    static const std::string real = [] {
        const char* stage = std::getenv("SOLVANE_STAGE_DIR");
        return std::string(stage != nullptr ? stage : "");
    }();
    if (real.empty() || real[0] != '/') {
        ADD_FAILURE() << "SOLVANE_STAGE_DIR names no stage";
        return {};
    }
    const fs::path from(real);
    const fs::path stage = sdkclient::freshFolder("data-set-stage");
    fs::create_directory_symlink(from / "lib", stage / "lib");
    fs::create_directory_symlink(from / "libexec", stage / "libexec");
    fs::create_directories(stage / "share/solvane");
    for (const fs::directory_entry& entry : fs::directory_iterator(from / "share/solvane")) {
        if (entry.path().filename() != "TrovLayer.config") {
            fs::create_symlink(entry.path(), stage / "share/solvane" / entry.path().filename());
        }
    }
    std::string config = readText(from / "share/solvane/TrovLayer.config");
    const size_t model = config.find("<model:Y 20>");
    const size_t end = config.find("</caplist>", model);
    if (model == std::string::npos || end == std::string::npos) {
        ADD_FAILURE() << "the staged configuration has no capability list for Y 20";
        return {};
    }
    std::string blocks;
    for (const ListedDataSet& set : kListed) {
        blocks += capabilityBlock(set);
    }
    config.insert(end, blocks);
    std::ofstream(stage / "share/solvane/TrovLayer.config", std::ios::binary) << config;
    return stage;
}

class SdkDataSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path stage = stageListingDataSets();
        ASSERT_FALSE(stage.empty());
        ::setenv("SOLVANE_STAGE_DIR", stage.c_str(), 1);
        std::string error;
        ASSERT_TRUE(camera.start(error)) << error;
        ASSERT_TRUE(sdk.load(error)) << error;
        ASSERT_EQ(sdk.initialize(), kHvTROVResult_OK);
        opened = true;
        const uint32_t device = sdk.firstDevice(std::chrono::seconds(20));
        ASSERT_NE(device, 0u) << "the simulated camera is listed";
        ASSERT_EQ(sdk.connect(device, &caps), kHvTROVResult_OK);
    }
    void TearDown() override
    {
        if (opened) {
            EXPECT_EQ(sdk.disconnect(), kHvTROVResult_OK);
            EXPECT_EQ(sdk.free(), kHvTROVResult_OK);
        }
    }

    SimulatedCamera camera{Road::PtpIp, "Y20"};
    SdkClient sdk;
    bool opened = false;
    std::vector<tagHvTROVCapInfo> caps;
};

void freeBlock(void* block, uint32_t)
{
    std::free(block);
}

TEST_F(SdkDataSets, ListedDataSetsAreReadThroughTheCallersRecordOnly)
{
    for (const auto& [id, name] : kListed) {
        const auto listed = std::find_if(caps.begin(), caps.end(), [id = id](const auto& c) { return c.ulID == id; });
        ASSERT_NE(listed, caps.end()) << name;
        EXPECT_EQ(listed->ulOperations & kHvTROVOperation_Get, kHvTROVOperation_Get) << name;

        // Asked for a value of the SDK's own, a data set answers a data type mismatch.
        uint32_t type = 0;
        EXPECT_EQ(sdk.probe(id, kHvSDKGetSetting_Current, &type), kHvTROVResult_DataTypeMismatch) << name;
    }

    // The shared sweep reads them as a client must; it skips the one the SDK
    // reads through no record and those whose record must name what to read.
    // The model may list more data sets than this test adds.
    const size_t unreadable = std::count_if(caps.begin(), caps.end(), [](const tagHvTROVCapInfo& c) {
        return c.ulType == kHvTROVCapType_Children && (c.ulOperations & kHvTROVOperation_Get) != 0 &&
               !sdksupport::DataSetRecord(c.ulID, &freeBlock).readableZeroed();
    });
    const ReadSweep sweep = sdk.readAll(caps);
    EXPECT_TRUE(sweep.failures.empty()) << sweep.describe();
    EXPECT_GE(unreadable, 3u) << "three of this test's own";
    EXPECT_EQ(sweep.skipped, unreadable);
    EXPECT_GT(sweep.read, 10u);
}

TEST_F(SdkDataSets, StorageRecordsCarryTheCamerasCard)
{
    sdksupport::DataSetRecord ids(kStorageIds, &freeBlock);
    ASSERT_TRUE(ids.readable());
    ASSERT_EQ(sdk.readDataSet(kStorageIds, ids.data()), kHvTROVResult_OK);
    uint32_t count = 0;
    uint32_t first = 0;
    std::memcpy(&count, ids.data(), 4);
    std::memcpy(&first, static_cast<const uint8_t*>(ids.data()) + 4, 4);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(first, kSimulatedCard);

    // The information record is chosen by the identifier in its first field.
    sdksupport::DataSetRecord info(kStorageInfo, &freeBlock);
    ASSERT_TRUE(info.readable());
    std::memcpy(info.data(), &first, 4);
    ASSERT_EQ(sdk.readDataSet(kStorageInfo, info.data()), kHvTROVResult_OK);
    uint32_t storage = 0;
    uint16_t kind = 0;
    std::memcpy(&storage, info.data(), 4);
    std::memcpy(&kind, static_cast<const uint8_t*>(info.data()) + 4, 2);
    EXPECT_EQ(storage, kSimulatedCard);
    EXPECT_EQ(kind, 4u) << "removable memory";

    // A zeroed record names no storage: the read is refused, not answered with zeros.
    sdksupport::DataSetRecord none(kStorageInfo, &freeBlock);
    EXPECT_EQ(sdk.readDataSet(kStorageInfo, none.data()), kHvTROVResult_OutOfRange);
}

// The record names the profile and carries the client's buffer, which the read fills.
TEST_F(SdkDataSets, LookProfileDataIsReadIntoTheClientsBuffer)
{
    struct Profile {
        uint32_t number;
        uint32_t size;
        uint32_t mode;
        uint32_t reserved;
        uint8_t* data;
    };
    static_assert(sizeof(Profile) == 24);
    std::vector<uint8_t> buffer(614, 0xA5);
    Profile record{1, static_cast<uint32_t>(buffer.size()), 0, 0, buffer.data()};
    ASSERT_EQ(sdk.readDataSet(kLookProfileData, &record), kHvTROVResult_OK);
    EXPECT_EQ(record.number, 1u);
    EXPECT_EQ(record.data, buffer.data());
    EXPECT_GT(record.size, 0u);
    EXPECT_LE(record.size, buffer.size());
    EXPECT_NE(std::count(buffer.begin(), buffer.end(), 0xA5), static_cast<long>(buffer.size())) << "the camera's data is written";

    Profile empty{1, 614, 0, 0, nullptr};
    EXPECT_EQ(sdk.readDataSet(kLookProfileData, &empty), kHvTROVResult_OutOfRange) << "no buffer to fill";
}

} // namespace
