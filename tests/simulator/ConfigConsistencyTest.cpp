// Holds the shipped configuration files and the simulator's camera model together.
// The product's own parsers live elsewhere; this reads the files with just enough
// of their formats to compare them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "SimTestSupport.h"
#include "simulator/core/PtpCodes.h"

namespace {

using simtest::run;
namespace code = sim::code;

std::string readData(const std::string& name)
{
    std::ifstream in(simtest::sourceDir() + "/resources/data/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text between `open` and `close` after `from`; empty when absent.
std::string between(const std::string& text, const std::string& open, const std::string& close, std::size_t from = 0)
{
    const std::size_t a = text.find(open, from);
    if (a == std::string::npos)
        return {};
    const std::size_t b = text.find(close, a + open.size());
    return b == std::string::npos ? std::string() : text.substr(a + open.size(), b - a - open.size());
}

// A model block from "<model:NAME>" to its "</model>".
std::string modelBlock(const std::string& text, const std::string& name)
{
    return between(text, "<model:" + name + ">", "</model>");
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

class ConfigConsistency : public ::testing::Test {
protected:
    ConfigConsistency() : core(simtest::y20()) { EXPECT_EQ(run(core, code::kOpenSession, {1}).code, code::kOk); }
    sim::CameraCore core;
};

TEST_F(ConfigConsistency, TrovLayerEntryMatchesDeviceInfoAndLiveViewHeader)
{
    const std::string trov = readData("TrovLayer.config");
    const sim::DeviceIdentity& id = core.model().identity;
    const std::string y20 = modelBlock(trov, id.model);
    ASSERT_FALSE(y20.empty());
    EXPECT_EQ(between(y20, "<version>", "</version>"), id.deviceVersion);
    const std::uint32_t lvheader = static_cast<std::uint32_t>(std::atoi(between(y20, "<lvheader>", "</lvheader>").c_str()));
    EXPECT_EQ(lvheader, core.liveViewHeaderSize());
    const std::string fallback = modelBlock(trov, "Default");
    ASSERT_FALSE(fallback.empty());
    EXPECT_GT(std::atoi(between(fallback, "<lvheader>", "</lvheader>").c_str()), 0);

    // The frame's JPEG starts right after the header of the declared size.
    ASSERT_EQ(run(core, code::kStartLiveView).code, code::kOk);
    while (run(core, code::kDeviceReady).code == code::kDeviceBusy) {
    }
    const sim::Reply frame = run(core, code::kGetLiveViewImageEx);
    ASSERT_GT(frame.data.size(), lvheader + 1);
    EXPECT_EQ(frame.data[lvheader], 0xFF);
    EXPECT_EQ(frame.data[lvheader + 1], 0xD8);
}

TEST_F(ConfigConsistency, DeviceControllerBlockMatchesTheCamera)
{
    const std::string config = readData("DC_PTP_Config.config");
    // "Y 20" whose 0xD20D description is not an enumeration and whose 0xD09D default is 1 is model bit 1,
    // which the configuration names "Orvo0051".
    const sim::Reply probe = run(core, code::kGetDevicePropDesc, {0xD20D});
    ASSERT_EQ(probe.code, code::kOk);
    EXPECT_NE(probe.data[7], 2);
    const sim::Reply variant = run(core, code::kGetDevicePropDesc, {0xD09D});
    ASSERT_EQ(variant.code, code::kOk);
    EXPECT_EQ(variant.data[5], 1);
    const std::string block = modelBlock(config, "Orvo0051");
    ASSERT_FALSE(block.empty());

    EXPECT_EQ(between(block, "<versionInfo:", ">"), core.model().identity.deviceVersion);
    // The firmware is recognised by a vendor code that the camera lists.
    const std::string pair = between(block, "<PTPVendorCmdVersionMap>", "</PTPVendorCmdVersionMap>");
    const std::uint32_t marker = static_cast<std::uint32_t>(std::atol(between(pair, "(", ",").c_str()));
    EXPECT_EQ(between(pair, ",", ")"), core.model().identity.deviceVersion);
    const sim::Reply codes = run(core, code::kGetVendorCodes, {13});
    bool listed = false;
    for (std::uint32_t i = 0; i < simtest::le(codes.data, 0, 4); ++i)
        listed = listed || simtest::le(codes.data, 4 + 4 * i, 4) == marker;
    EXPECT_TRUE(listed);

    const std::vector<PropRecord> records = propRecords(block);
    ASSERT_EQ(records.size(), 320u);
    int declared = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PropRecord& r = records[i];
        ASSERT_EQ(r.selector, i) << "records stand in selector order without gaps";
        if (r.ptpCode == 0)
            continue;
        ++declared;
        SCOPED_TRACE(testing::Message() << "selector " << r.selector << " code 0x" << std::hex << r.ptpCode);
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
        if (width > 0 && valueRead) {
            EXPECT_EQ(answer.data.size(), static_cast<std::size_t>(width));
        }
        if (width > 0 && r.kind == 1 && !valueRead) {
            EXPECT_EQ(desc.data[(extended ? 7 : 5) + 2 * width], 2) << "an enumeration record needs an enumeration form";
        }
    }
    EXPECT_GE(declared, 15);
}

TEST_F(ConfigConsistency, RangeValueHasTheCameraSections)
{
    const std::string ranges = readData("RangeValue.config");
    const sim::DeviceIdentity& id = core.model().identity;
    const std::string own = modelBlock(ranges, id.model);
    EXPECT_FALSE(between(own, "<version:" + id.deviceVersion + ">", "</version>").empty());
    // "Y 20" of model bits 1, 2 and 4 takes its values from the section Type23/common.
    EXPECT_FALSE(between(modelBlock(ranges, "Type23"), "<version:common>", "</version>").empty());
    EXPECT_FALSE(between(modelBlock(ranges, "Default"), "<version:common>", "</version>").empty());
}

} // namespace
