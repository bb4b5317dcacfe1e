// The place in an error code tells which statement raised it: no two raise
// sites of the vendor units share one, within a class or across its files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "HvClassRows.h"
#include "HvPlaces.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::FakeSource;

uint32_t errorCode(IHvCapability* capability)
{
    return vendortest::errorOf(capability).second;
}

// Each way the start of one class can fail has its own code.
TEST(ErrorPlaces, EachFailedBindingStepOfAClassHasItsOwnCode)
{
    enum class Lack { ObjectControl, Sibling, EventProcedure };
    std::map<uint32_t, Lack> byCode;
    for (Lack lack : {Lack::ObjectControl, Lack::Sibling, Lack::EventProcedure}) {
        FakeSource world;
        world.withoutObjectControl = lack == Lack::ObjectControl;
        world.withoutEventSink = lack == Lack::EventProcedure;
        if (lack != Lack::Sibling) {
            world.sibling(kHvTROVCapability_SpotWBMode, 0);
        }
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        IHvCapability* c = world.create(kHvClassCHvCapAFLockOnAcross.classId);
        ASSERT_NE(c, nullptr);
        ASSERT_FALSE(world.initialize(c)) << static_cast<int>(lack);
        const uint32_t code = errorCode(c);
        EXPECT_EQ(code >> 16, 22u) << std::hex << code;
        EXPECT_TRUE(byCode.emplace(code, lack).second)
            << "0x" << std::hex << code << " raised by two steps: " << static_cast<int>(byCode[code]) << " and "
            << static_cast<int>(lack);
        world.releaseAll();
    }
}

// Two classes of one unit, in files of their own, whose refusals stand on
// the same line of their files.
TEST(ErrorPlaces, RaiseSitesOfTwoFilesOfOneUnitDiffer)
{
    // On a configured model the deletion binds no current item.
    vendortest::useModelEntries({{kHvTROVCapability_DeleteDramImage, hv::kOpStart},
        {kHvTROVCapability_LiveViewStatus, hv::kOpGet | hv::kOpSet}});
    FakeSource world;
    world.modelBit = 64;
    IHvCapability* erase = world.create(kHvClassCHvCapDeleteDramImage.classId);
    ASSERT_TRUE(world.initialize(erase));
    // No current item to delete.
    EXPECT_EQ(erase->Operation(hv::kCmdStart, 0, nullptr, nullptr), hv::kOpFailed);

    IHvCapability* status = world.create(kHvClassCHvCapLiveViewStatus.classId);
    ASSERT_TRUE(world.initialize(status));
    // A value with no camera action behind it.
    EXPECT_EQ(status->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {9}), nullptr),
        hv::kOpFailed);

    const uint32_t eraseCode = errorCode(erase);
    const uint32_t statusCode = errorCode(status);
    EXPECT_EQ(eraseCode >> 16, 20u) << std::hex << eraseCode;
    EXPECT_EQ(statusCode >> 16, 20u) << std::hex << statusCode;
    EXPECT_NE(eraseCode, statusCode) << std::hex << eraseCode;
    world.releaseAll();
    vendortest::clearModelEntries();
}

// Every raise site in the sources: one to a line, in a file that has a
// block of places, and none on a place that a fixed code of the units
// (written as a number in the sources) already names.
TEST(ErrorPlaces, NoPlaceOfTheSourcesRepeatsOrMeetsAFixedCode)
{
    const std::filesystem::path folder
        = std::filesystem::path(std::getenv("SOLVANE_SOURCE_DIR")) / "trovmodule/tavmod/capabilities";
    const std::regex fixedCode("0x1([2-7])([0-9A-Fa-f]{4})\\b");
    std::map<uint32_t, std::string> sites;
    std::map<uint32_t, std::string> fixedPlaces;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "HvPlaces.h") {
            continue;
        }
        std::ifstream file(entry.path());
        std::string text;
        for (uint32_t line = 1; std::getline(file, text); ++line) {
            const std::string where = name + ":" + std::to_string(line);
            for (auto m = std::sregex_iterator(text.begin(), text.end(), fixedCode); m != std::sregex_iterator(); ++m) {
                fixedPlaces.emplace(static_cast<uint32_t>(std::stoul((*m)[2].str(), nullptr, 16)), where);
            }
            const auto first = text.find("here()");
            if (first == std::string::npos) {
                continue;
            }
            EXPECT_EQ(text.find("here()", first + 1), std::string::npos) << where << ": two raise sites on one line";
            const uint32_t place = hvvendor::placeOf(name, line);
            ASSERT_NE(place, 0u) << where;
            const auto [at, fresh] = sites.emplace(place, where);
            EXPECT_TRUE(fresh) << where << " and " << at->second;
        }
    }
    EXPECT_GT(sites.size(), 500u) << "the scan found the raise sites";
    ASSERT_FALSE(fixedPlaces.empty());
    for (const auto& [place, where] : fixedPlaces) {
        EXPECT_EQ(sites.count(place), 0u) << where << " names the place of " << sites[place];
    }
}

} // namespace
