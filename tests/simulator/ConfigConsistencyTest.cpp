// Holds the shipped configuration files, the device controller's property table,
// the module's capability table and the simulated cameras together. The
// product's own parsers live elsewhere; this reads the files with just enough
// of their formats to compare them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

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

struct TableRow {
    std::uint32_t code = 0, kind = 0;
};

// The device controller's property table by selector (tests/simulator/PropertyTable.txt).
const std::vector<TableRow>& propertyTable()
{
    static const std::vector<TableRow> rows = [] {
        std::vector<TableRow> out(320);
        std::istringstream in(readFile(simtest::sourceDir() + "/tests/simulator/PropertyTable.txt"));
        std::size_t count = 0;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream fields(line);
            std::size_t selector = 0;
            std::string codeText;
            fields >> selector >> codeText;
            if (selector < out.size()) {
                out[selector].code = static_cast<std::uint32_t>(std::stoul(codeText, nullptr, 0));
                fields >> out[selector].kind;
                ++count;
            }
        }
        EXPECT_EQ(count, 320u);
        return out;
    }();
    return rows;
}

// Capability identifiers of the module's constant table.
std::set<std::uint32_t> capabilityIds()
{
    const std::string def =
        readFile(simtest::sourceDir() + "/trovmodule/common/other/capnames/HvTROVCapabilities.def");
    std::set<std::uint32_t> ids;
    const std::regex row(R"(HV_TROV_CAPABILITY\((0x[0-9A-Fa-f]+),)");
    for (auto it = std::sregex_iterator(def.begin(), def.end(), row); it != std::sregex_iterator(); ++it)
        ids.insert(static_cast<std::uint32_t>(std::stoul((*it)[1].str(), nullptr, 16)));
    return ids;
}

struct PropRecord {
    std::uint32_t selector, ptpCode, kind;
    std::int64_t def, min, max;
    std::uint32_t settable, reserved, dataType, opCode;
};

std::vector<PropRecord> propRecords(const std::string& block)
{
    std::vector<PropRecord> out;
    for (std::size_t at = block.find("<usPropSel:"); at != std::string::npos; at = block.find("<usPropSel:", at + 1)) {
        const std::string fields = between(block, "<usPropSel:", ">", at);
        std::vector<long long> n;
        std::stringstream s(fields);
        for (std::string item; std::getline(s, item, ',');)
            n.push_back(std::atoll(item.c_str()));
        EXPECT_EQ(n.size(), 10u) << fields;
        if (n.size() == 10)
            out.push_back({static_cast<std::uint32_t>(n[0]), static_cast<std::uint32_t>(n[1]),
                           static_cast<std::uint32_t>(n[2]), n[3], n[4], n[5], static_cast<std::uint32_t>(n[6]),
                           static_cast<std::uint32_t>(n[7]), static_cast<std::uint32_t>(n[8]),
                           static_cast<std::uint32_t>(n[9])});
    }
    return out;
}

// The name of the device controller's configuration block that a camera takes:
// the known names by their model bit, any other name as itself.
std::string deviceControllerBlockName(sim::CameraCore& core)
{
    const std::string& model = core.model().identity.model;
    if (model == "Y 20") {
        // The firmware probe: a 0xD20D description that is no enumeration and a
        // 0xD09D default of 1 make model bit 1.
        const sim::Reply probe = run(core, code::kGetDevicePropDesc, {0xD20D});
        EXPECT_EQ(probe.code, code::kOk);
        EXPECT_NE(probe.data.at(7), 2);
        const sim::Reply variant = run(core, code::kGetDevicePropDesc, {0xD09D});
        EXPECT_EQ(variant.code, code::kOk);
        EXPECT_EQ(variant.data.at(5), 1);
        return "Orvo0051";
    }
    if (model == "Y 5")
        return "Orvo0053";
    return model;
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
    const std::string config = readData("DC_PTP_Config.config");
    const std::vector<std::string> blocks = modelBlocks(config, deviceControllerBlockName(core));
    ASSERT_EQ(blocks.size(), 1u);
    const std::string& block = blocks.front();
    EXPECT_EQ(between(block, "<versionInfo:", ">"), core.model().identity.deviceVersion);
    // Where the firmware is recognised by a vendor code, the camera lists that code.
    const std::string pair = between(block, "<PTPVendorCmdVersionMap>", "</PTPVendorCmdVersionMap>");
    if (pair.find('(') != std::string::npos) {
        const std::uint32_t marker = static_cast<std::uint32_t>(std::atol(between(pair, "(", ",").c_str()));
        EXPECT_EQ(between(pair, ",", ")"), core.model().identity.deviceVersion);
        const sim::Reply codes = run(core, code::kGetVendorCodes, {13});
        bool listed = false;
        for (std::uint64_t i = 0; i < simtest::le(codes.data, 0, 4); ++i)
            listed = listed || simtest::le(codes.data, 4 + 4 * i, 4) == marker;
        EXPECT_TRUE(listed);
    }

    const std::vector<PropRecord> records = propRecords(block);
    ASSERT_EQ(records.size(), 320u);
    const std::vector<TableRow>& table = propertyTable();
    int declared = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PropRecord& r = records[i];
        ASSERT_EQ(r.selector, i) << "records stand in selector order without gaps";
        if (r.ptpCode == 0)
            continue;
        ++declared;
        SCOPED_TRACE(testing::Message() << "selector " << r.selector << " code 0x" << std::hex << r.ptpCode);
        EXPECT_EQ(r.ptpCode, table[i].code);
        EXPECT_EQ(r.kind, table[i].kind);
        const bool extended = r.opCode == code::kGetDevicePropDescEx || r.opCode == code::kGetDevicePropValueEx;
        ASSERT_TRUE(extended || r.opCode == code::kGetDevicePropDesc || r.opCode == code::kGetDevicePropValue);
        EXPECT_EQ(extended, r.ptpCode > 0xFFFF);
        // The description tells the type; the configured operation must be answered.
        const sim::Reply desc = run(core, extended ? code::kGetDevicePropDescEx : code::kGetDevicePropDesc, {r.ptpCode});
        ASSERT_EQ(desc.code, code::kOk);
        EXPECT_EQ(simtest::le(desc.data, extended ? 4 : 2, 2), r.dataType);
        EXPECT_EQ(desc.data[extended ? 6 : 4] != 0, r.settable != 0);
        const sim::Reply answer = run(core, static_cast<std::uint16_t>(r.opCode), {r.ptpCode});
        ASSERT_EQ(answer.code, code::kOk);
        const int width = sim::datatype::width(static_cast<std::uint16_t>(r.dataType));
        const bool valueRead = r.opCode == code::kGetDevicePropValue || r.opCode == code::kGetDevicePropValueEx;
        if (width == 0)
            continue;
        const std::size_t formAt = (extended ? 7 : 5) + 2 * width;
        if (valueRead) {
            EXPECT_EQ(answer.data.size(), static_cast<std::size_t>(width));
        }
        // The controller reads an enumeration's list from the description; a signed
        // 8-bit range (selector 170) it turns into a list itself.
        if (r.kind == 1) {
            EXPECT_EQ(desc.data[formAt], r.selector == 170 ? 1 : 2) << "an enumeration record needs a list";
        }
        // A range record clamps what it reads: the camera's value lies inside,
        // unless the controller converts it first (value tables, image sizes, tenths).
        static const std::set<std::uint32_t> converted = {0,   1,   3,   69,  107, 116, 124, 127, 135, 136,
                                                          172, 173, 174, 175, 176, 178, 180, 190, 193, 215,
                                                          240, 263, 264, 265, 267, 272, 278, 287, 296};
        if (r.kind == 0 && r.min < r.max && !converted.count(r.selector)) {
            std::int64_t current = static_cast<std::int64_t>(simtest::le(desc.data, formAt - width, width));
            if (sim::datatype::isSigned(static_cast<std::uint16_t>(r.dataType)) && width < 8)
                current = (current ^ (std::int64_t{1} << (8 * width - 1))) - (std::int64_t{1} << (8 * width - 1));
            const std::int64_t max = r.max == 0xFFFFFFFF ? r.max : static_cast<std::int32_t>(r.max);
            EXPECT_GE(current, r.min);
            EXPECT_LE(current, max);
        }
    }
    EXPECT_GT(declared, 0);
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
    const std::vector<PropRecord> records = propRecords(modelBlock(readData("DC_PTP_Config.config"), "Orvo0051"));
    ASSERT_EQ(records.size(), 320u);
    const std::vector<TableRow>& table = propertyTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(records[i].ptpCode, table[i].code) << "selector " << i;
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
