// Holds the shipped configuration files, the device controller's property table,
// the module's capability table and the simulated cameras together. The device
// controller's file is read with the controller's own parser; the other two
// files with just enough of their formats to compare them.

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

#include "DcConfig.h"
#include "DcPropConvert.h"
#include "DcPropTable.h"
#include "SimTestSupport.h"
#include "simulator/core/PtpCodes.h"

extern char** environ;

namespace {

using simtest::run;
namespace code = sim::code;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string readData(const std::string& name) { return readFile(simtest::sourceDir() + "/resources/data/" + name); }

// The text between `open` and `close` after `from`; empty when absent.
std::string between(const std::string& text, const std::string& open, const std::string& close, std::size_t from = 0)
{
    const std::size_t a = text.find(open, from);
    if (a == std::string::npos)
        return {};
    const std::size_t b = text.find(close, a + open.size());
    return b == std::string::npos ? std::string() : text.substr(a + open.size(), b - a - open.size());
}

// Model blocks from "<model:NAME>" to their "</model>".
std::vector<std::string> modelBlocks(const std::string& text, const std::string& name)
{
    std::vector<std::string> out;
    const std::string open = "<model:" + name + ">";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1))
        out.push_back(between(text, open, "</model>", at));
    return out;
}

std::string modelBlock(const std::string& text, const std::string& name)
{
    const std::vector<std::string> blocks = modelBlocks(text, name);
    return blocks.empty() ? std::string() : blocks.front();
}

// Capability identifiers of the module's constant table.
std::set<std::uint32_t> capabilityIds()
{
    const std::string def =
        readFile(simtest::sourceDir() + "/include/HvTROVCapabilities.def");
    std::set<std::uint32_t> ids;
    const std::regex row(R"(HV_TROV_CAPABILITY\((0x[0-9A-Fa-f]+),)");
    for (auto it = std::sregex_iterator(def.begin(), def.end(), row); it != std::sregex_iterator(); ++it)
        ids.insert(static_cast<std::uint32_t>(std::stoul((*it)[1].str(), nullptr, 16)));
    return ids;
}

// The shipped "DC_PTP_Config.config" as the device controller parses it.
const std::vector<std::shared_ptr<DcModelConfig>>& deviceControllerConfig()
{
    static const bool loaded = [] {
        const std::string path = simtest::sourceDir() + "/resources/data/DC_PTP_Config.config";
        return LoadConfigFile(path.c_str());
    }();
    EXPECT_TRUE(loaded);
    return DcModelConfigList();
}

// The controller's entry for a camera: the known names by their model bit, any
// other name (model bit 64) by itself.
const DcModelConfig* deviceControllerEntry(sim::CameraCore& core)
{
    const std::string& model = core.model().identity.model;
    std::uint32_t bit = 64;
    if (model == "Y 20") {
        // The firmware probe: a 0xD20D description that is no enumeration and a
        // 0xD09D default of 1 make model bit 1.
        const sim::Reply probe = run(core, code::kGetDevicePropDesc, {0xD20D});
        EXPECT_EQ(probe.code, code::kOk);
        EXPECT_NE(probe.data.at(7), 2);
        const sim::Reply variant = run(core, code::kGetDevicePropDesc, {0xD09D});
        EXPECT_EQ(variant.code, code::kOk);
        EXPECT_EQ(variant.data.at(5), 1);
        bit = 1;
    } else if (model == "Y 5") {
        bit = 128;
    }
    const DcModelConfig* found = nullptr;
    int matches = 0;
    for (const auto& entry : deviceControllerConfig())
        if (entry->ulCameraModel == bit && (bit != 64 || entry->chModelName == model)) {
            found = entry.get();
            ++matches;
        }
    EXPECT_EQ(matches, 1) << model;
    return found;
}

class ConfigConsistency : public ::testing::TestWithParam<std::string> {
protected:
    ConfigConsistency() : core(simtest::model(GetParam()))
    {
        EXPECT_EQ(run(core, code::kOpenSession, {1}).code, code::kOk);
    }
    sim::CameraCore core;
};

TEST_P(ConfigConsistency, DeviceControllerRecordsMatchThePropertyTableAndTheCamera)
{
    const DcModelConfig* entry = deviceControllerEntry(core);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->chModelVersion, core.model().identity.deviceVersion);
    // Where the firmware is recognised by a vendor code, the camera lists that code.
    for (const auto& [marker, version] : entry->PTPVendorCmdVersionMap) {
        EXPECT_EQ(version, core.model().identity.deviceVersion);
        const sim::Reply codes = run(core, code::kGetVendorCodes, {13});
        bool listed = false;
        for (std::uint64_t i = 0; i < simtest::le(codes.data, 0, 4); ++i)
            listed = listed || simtest::le(codes.data, 4 + 4 * i, 4) == static_cast<std::uint32_t>(marker);
        EXPECT_TRUE(listed);
    }

    ASSERT_EQ(entry->records.size(), 320u);
    int declared = 0;
    for (std::size_t i = 0; i < entry->records.size(); ++i) {
        const DcPropConfigRecord& r = entry->records[i];
        ASSERT_EQ(r.usPropSel, i) << "records stand in selector order without gaps";
        if (r.ulPtpCode == 0)
            continue;
        ++declared;
        SCOPED_TRACE(testing::Message() << "selector " << r.usPropSel << " code 0x" << std::hex << r.ulPtpCode);
        const DcPropTableRow& row = DcPropTableRowOf(r.usPropSel);
        // A selector the table gives no code takes the model's own.
        if (row.ulPtpCode != 0) {
            EXPECT_EQ(r.ulPtpCode, row.ulPtpCode);
        }
        EXPECT_EQ(r.usPropKind, row.usPropKind);
        const bool extended = r.usOpCode == code::kGetDevicePropDescEx || r.usOpCode == code::kGetDevicePropValueEx;
        ASSERT_TRUE(extended || r.usOpCode == code::kGetDevicePropDesc || r.usOpCode == code::kGetDevicePropValue);
        // A 16-bit code goes by the extended operations only where the device
        // controller reads its description in the extended layout.
        constexpr std::uint16_t kExtendedLayout[] = {285, 289, 317};
        EXPECT_EQ(extended, r.ulPtpCode > 0xFFFF || std::find(std::begin(kExtendedLayout), std::end(kExtendedLayout),
                                                              r.usPropSel) != std::end(kExtendedLayout));
        // The description tells the type; the configured operation must be answered.
        const sim::Reply desc = run(core, extended ? code::kGetDevicePropDescEx : code::kGetDevicePropDesc, {r.ulPtpCode});
        ASSERT_EQ(desc.code, code::kOk);
        EXPECT_EQ(simtest::le(desc.data, extended ? 4 : 2, 2), r.usDataTypeCode);
        EXPECT_EQ(desc.data[extended ? 6 : 4] != 0, r.bSettable != 0);
        const sim::Reply answer = run(core, r.usOpCode, {r.ulPtpCode});
        ASSERT_EQ(answer.code, code::kOk);
        const int width = sim::datatype::width(r.usDataTypeCode);
        const bool valueRead = r.usOpCode == code::kGetDevicePropValue || r.usOpCode == code::kGetDevicePropValueEx;
        if (width == 0)
            continue;
        const std::size_t formAt = (extended ? 7 : 5) + 2 * width;
        if (valueRead) {
            EXPECT_EQ(answer.data.size(), static_cast<std::size_t>(width));
        }
        // The controller reads an enumeration's list from the description; a signed
        // 8-bit range (selector 170) it turns into a list itself.
        if (r.usPropKind == 1) {
            EXPECT_EQ(desc.data[formAt], r.usPropSel == 170 ? 1 : 2) << "an enumeration record needs a list";
        }
        // A range record clamps what it reads: the camera's value lies inside,
        // unless the controller converts it first (value tables, image sizes, tenths).
        static const std::set<std::uint32_t> converted = {0,   1,   3,   69,  107, 116, 124, 127, 135, 136,
                                                          172, 173, 174, 175, 176, 178, 180, 190, 193, 215,
                                                          240, 263, 264, 265, 267, 272, 278, 287, 296};
        if (r.usPropKind == 0 && r.lMinimum != r.lMaximum && !converted.count(r.usPropSel)) {
            std::int64_t current = static_cast<std::int64_t>(simtest::le(desc.data, formAt - width, width));
            if (sim::datatype::isSigned(r.usDataTypeCode) && width < 8)
                current = (current ^ (std::int64_t{1} << (8 * width - 1))) - (std::int64_t{1} << (8 * width - 1));
            // A maximum of all bits set is compared unsigned.
            const std::int64_t max = r.lMaximum == -1 ? 0xFFFFFFFF : r.lMaximum;
            EXPECT_GE(current, r.lMinimum);
            EXPECT_LE(current, max);
        }
    }
    EXPECT_GT(declared, 0);
}

// The device controller reads each configured answer into the camera's
// value: a selector read by the wrong operation (a description where the
// controller takes a bare value, or the other way round) reads a byte of the
// answer's head or nothing. Where the controller converts even a value
// answer (value tables, tenths), only that the answer is read is checked.
TEST_P(ConfigConsistency, TheControllerReadsEachConfiguredAnswerAsTheCamerasValue)
{
    const DcModelConfig* entry = deviceControllerEntry(core);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(SelectDcModelConfig(entry->ulCameraModel, entry->chModelName.c_str(), nullptr, 0, false));
    const auto read = [&](const DcPropConfigRecord& r, std::uint16_t op, DcPropData& prop) {
        const sim::Reply answer = run(core, op, {r.ulPtpCode});
        prop = DcPropData{};
        prop.usPropSel = r.usPropSel;
        const bool extended = op == code::kGetDevicePropDescEx || op == code::kGetDevicePropValueEx;
        return answer.code == code::kOk &&
               (extended ? MakeDCPropData4ByteCode(answer.data.data(), answer.data.size(), prop, entry->ulCameraModel)
                         : MakeDCPropData(answer.data.data(), answer.data.size(), prop, entry->ulCameraModel));
    };
    std::string misread;
    for (const DcPropConfigRecord& r : entry->records) {
        const int width = sim::datatype::width(r.usDataTypeCode);
        if (r.ulPtpCode == 0 || width == 0 || width > 4)
            continue;
        const bool extended = r.usOpCode == code::kGetDevicePropDescEx || r.usOpCode == code::kGetDevicePropValueEx;
        const std::uint16_t valueOp = extended ? code::kGetDevicePropValueEx : code::kGetDevicePropValue;
        std::int64_t current = static_cast<std::int64_t>(simtest::le(run(core, valueOp, {r.ulPtpCode}).data, 0, width));
        if (sim::datatype::isSigned(r.usDataTypeCode))
            current = (current ^ (std::int64_t{1} << (8 * width - 1))) - (std::int64_t{1} << (8 * width - 1));
        DcPropData configured{};
        DcPropData value{};
        const bool readable = read(r, r.usOpCode, configured);
        const bool unconverted = read(r, valueOp, value) && value.lValue == current;
        if (!readable || (unconverted && configured.lValue != current))
            misread += " " + std::to_string(r.usPropSel);
    }
    // A selector the controller reads as a bare value (the colour space, the
    // active slot, subject detection, the movie tone modes) or through a value
    // table (278) is configured to be asked for its value, not its description.
    EXPECT_EQ(misread, "") << "selectors misread";
}

TEST_P(ConfigConsistency, TrovLayerEntryNamesKnownCapabilitiesAndTheHeaderSize)
{
    const std::string trov = readData("TrovLayer.config");
    const sim::DeviceIdentity& id = core.model().identity;
    const std::string block = modelBlock(trov, id.model);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(between(block, "<version>", "</version>"), id.deviceVersion);
    const std::uint32_t lvheader = static_cast<std::uint32_t>(std::atoi(between(block, "<lvheader>", "</lvheader>").c_str()));
    EXPECT_EQ(lvheader, core.liveViewHeaderSize());

    const std::set<std::uint32_t> known = capabilityIds();
    ASSERT_GT(known.size(), 100u);
    int listed = 0;
    const std::regex cap(R"(<capability:\w+-(\d+)>)");
    for (auto it = std::sregex_iterator(block.begin(), block.end(), cap); it != std::sregex_iterator(); ++it, ++listed)
        EXPECT_TRUE(known.count(static_cast<std::uint32_t>(std::stoul((*it)[1].str())))) << (*it)[0].str();
    EXPECT_GT(listed, 0);

    // The frame's JPEG starts right after the header of the declared size.
    ASSERT_EQ(run(core, code::kStartLiveView).code, code::kOk);
    for (int i = 0; i < 10 && run(core, code::kDeviceReady).code == code::kDeviceBusy; ++i) {
    }
    const sim::Reply frame = run(core, code::kGetLiveViewImageEx);
    ASSERT_GT(frame.data.size(), lvheader + 1);
    EXPECT_EQ(frame.data[lvheader], 0xFF);
    EXPECT_EQ(frame.data[lvheader + 1], 0xD8);
}

TEST_P(ConfigConsistency, RangeValueHasTheCameraSection)
{
    const std::string ranges = readData("RangeValue.config");
    const sim::DeviceIdentity& id = core.model().identity;
    EXPECT_FALSE(between(modelBlock(ranges, id.model), "<version:" + id.deviceVersion + ">", "</version>").empty());
}

INSTANTIATE_TEST_SUITE_P(Models, ConfigConsistency, ::testing::ValuesIn(simtest::modelFiles()),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

TEST(ConfigConsistencyTables, Y20AnswersEverySelectorOfThePropertyTable)
{
    const DcModelConfig* y20 = nullptr;
    for (const auto& entry : deviceControllerConfig())
        if (entry->ulCameraModel == 1)
            y20 = entry.get();
    ASSERT_NE(y20, nullptr);
    ASSERT_EQ(y20->records.size(), 320u);
    sim::CameraCore core(simtest::y20());
    ASSERT_EQ(run(core, code::kOpenSession, {1}).code, code::kOk);
    for (std::uint16_t sel = 0; sel < 320; ++sel) {
        const std::uint32_t ptpCode = DcPropTableRowOf(sel).ulPtpCode;
        if (ptpCode != 0) {
            EXPECT_EQ(y20->records[sel].ulPtpCode, ptpCode) << "selector " << sel;
            const std::uint16_t read = ptpCode > 0xFFFF ? code::kGetDevicePropValueEx : code::kGetDevicePropValue;
            EXPECT_EQ(run(core, read, {ptpCode}).code, code::kOk) << "selector " << sel;
        }
    }
    // The fallback sections of the module stay in the files.
    EXPECT_FALSE(modelBlock(readData("TrovLayer.config"), "Default").empty());
    EXPECT_FALSE(between(modelBlock(readData("RangeValue.config"), "Default"), "<version:common>", "</version>").empty());
    EXPECT_FALSE(between(modelBlock(readData("RangeValue.config"), "Type23"), "<version:common>", "</version>").empty());
}

TEST(ConfigConsistencyTables, RegeneratingTheFilesChangesNothing)
{
    const std::string script = simtest::sourceDir() + "/simulator/tools/generate_configs.py";
    const std::string root = simtest::sourceDir();
    std::vector<std::string> args = {"python3", script, "--check", "--root", root};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the configuration files are out of date with simulator/models";
}

} // namespace
