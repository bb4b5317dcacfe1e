#pragma once

// Builds model blocks of "DC_PTP_Config.config" for tests: 320 records in
// selector order, empty unless a test gives one.

#include <map>
#include <string>

namespace dctest {

struct Record {
    std::string attributes; // the ten attributes after the selector
    std::string conversions; // "(ptp,dc)" pairs, or empty
};

inline std::string modelBlock(const std::string& name, const std::string& version,
                              const std::map<int, Record>& records, const std::string& commands = "",
                              const std::string& vendorMap = "")
{
    std::string text = "<model:" + name + ">\n<versionInfo:" + version + ">\n<DCCodeDefaultMap:0>\n"
                       "</DCCodeDefaultMap>\n<PTPVendorCmdVersionMap>\n" + vendorMap +
                       "</PTPVendorCmdVersionMap>\n</versionInfo>\n";
    for (int s = 0; s < 320; ++s) {
        const auto it = records.find(s);
        text += "<usPropSel:" + std::to_string(s) + "," +
                (it == records.end() ? std::string("0,0,0,0,0,0,0,0,0") : it->second.attributes) + ">\n";
        if (it != records.end() && !it->second.conversions.empty())
            text += "<PropConv>\n" + it->second.conversions + "\n</PropConv>\n";
        text += "</usPropSel>\n";
    }
    return text + "<PTPCommandList>\n" + commands + "</PTPCommandList>\n</model>\n";
}

} // namespace dctest
