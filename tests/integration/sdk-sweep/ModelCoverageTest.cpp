// Every vendor capability class the module registers is listed by at least
// one simulated camera model, so the sweeps through the module reach it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "HvClassTable.h"
#include "HvTROVCapabilities.h"
#include "ModelListing.h"

namespace {

constexpr const char* kModels[] = {"Y20.json", "Y5.json", "Q700.json"};

// Registered classes no simulated model lists yet, each with its reason.
const std::map<std::string, std::string>& knownGaps()
{
    static const std::map<std::string, std::string> gaps = {
#include "ModelCoverageGaps.inc"
    };
    return gaps;
}

// The capability identifiers the three models list, with any name the module
// does not know reported in `unknown`.
std::set<uint32_t> listedIds(std::string& unknown)
{
    std::set<uint32_t> listed;
    for (const char* file : kModels) {
        std::string error;
        listed.merge(listedCapabilityIds(file, unknown, error));
        EXPECT_TRUE(error.empty()) << error;
    }
    return listed;
}

bool isVendorCapability(const HvClassEntry& e)
{
    return e.capability != nullptr && e.subsystem >= 18 && e.subsystem <= 23;
}

} // namespace

TEST(SimulatedModels, ListEveryRegisteredVendorCapability)
{
    std::string unknown;
    const std::set<uint32_t> listed = listedIds(unknown);
    EXPECT_TRUE(unknown.empty()) << "names the module does not know:" << unknown;

    std::ostringstream missing;
    std::ostringstream staleGaps;
    size_t vendor = 0;
    std::set<std::string> gapsSeen;
    for (const HvClassEntry& e : hvClassTable()) {
        if (!isVendorCapability(e)) {
            continue;
        }
        ++vendor;
        const bool isListed = listed.count(e.capability->capabilityId) != 0;
        const bool isGap = knownGaps().count(e.name) != 0;
        if (isGap) {
            gapsSeen.insert(e.name);
        }
        if (!isListed && !isGap) {
            missing << "\n  " << e.name << " (0x" << std::hex << e.capability->capabilityId << std::dec << ", "
                    << TrovCapabilityConstantName(e.capability->capabilityId) << ")";
        } else if (isListed && isGap) {
            staleGaps << "\n  " << e.name;
        }
    }
    for (const auto& [name, reason] : knownGaps()) {
        if (gapsSeen.count(name) == 0) {
            staleGaps << "\n  " << name << " (no such registered class)";
        }
    }
    EXPECT_GT(vendor, 300u) << "the class table is read";
    EXPECT_TRUE(missing.str().empty()) << "registered vendor capabilities no simulated model lists:" << missing.str();
    EXPECT_TRUE(staleGaps.str().empty()) << "listed or unknown classes still named as gaps:" << staleGaps.str();
}
