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
#include <utility>
#include <vector>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvClassTable.h"
#include "HvModuleLog.h"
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
    enum class Lack { ObjectControl, Sibling, EventProcedure, EventProcedureInterface };
    std::map<uint32_t, Lack> byCode;
    for (Lack lack : {Lack::ObjectControl, Lack::Sibling, Lack::EventProcedure, Lack::EventProcedureInterface}) {
        FakeSource world;
        world.withoutObjectControl = lack == Lack::ObjectControl;
        world.withoutEventSink = lack == Lack::EventProcedure;
        if (lack == Lack::EventProcedureInterface) {
            // A capability in the event procedure's place that refuses its interface.
            world.eventSinkStandIn = static_cast<IHvCapability*>(&world.sibling(kHvTROVCapability_LensInfo, 0));
        }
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

// The binding steps of two classes of one unit are raise sites of their
// own: no code of a failed start of units 18 to 22 is another class's
// (with a range configured, so that none stops first at its values).
TEST(ErrorPlaces, NoTwoClassesOfAUnitShareTheCodeOfAFailedStart)
{
    enum class Lack { Facade, ObjectControl, Manager, EventProcedure, EventProcedureInterface };
    for (Lack lack : {Lack::Facade, Lack::ObjectControl, Lack::Manager, Lack::EventProcedure,
             Lack::EventProcedureInterface}) {
        std::map<uint32_t, std::string> byCode;
        size_t failed = 0;
        for (const HvClassEntry& e : hvClassTable()) {
            if (e.capability == nullptr || e.create == nullptr || e.subsystem < 18 || e.subsystem > 22) {
                continue;
            }
            FakeSource world;
            vendortest::useConfiguredRange(5, -5, 0); // (each world clears it when it goes)
            world.withoutFacade = lack == Lack::Facade;
            world.withoutObjectControl = lack == Lack::ObjectControl;
            world.withoutCapabilityManager = lack == Lack::Manager;
            world.withoutEventSink = lack == Lack::EventProcedure;
            if (lack == Lack::EventProcedureInterface) {
                world.eventSinkStandIn = static_cast<IHvCapability*>(&world.sibling(kHvTROVCapability_LensInfo, 0));
            }
            IHvCapability* c = world.create(e.classId);
            ASSERT_NE(c, nullptr) << e.name;
            if (!world.initialize(c)) {
                const uint32_t code = errorCode(c);
                if (code != 0) {
                    ++failed;
                    const auto [at, fresh] = byCode.emplace(code, e.name);
                    EXPECT_TRUE(fresh) << "0x" << std::hex << code << " raised by " << e.name << " and " << at->second
                                       << " (lacking " << static_cast<int>(lack) << ")";
                }
            }
            world.releaseAll();
        }
        EXPECT_GT(failed, 150u) << static_cast<int>(lack);
    }
}

// The refusals that statements shared by the classes of a unit raise (a
// start, set, get or get array refused, a data type or record refused, a
// list missing, a camera call without the camera, a sibling that cannot
// be watched) carry each class's own code: no class of units 18 to 23
// refuses at another's.
TEST(ErrorPlaces, NoTwoClassesOfAUnitShareTheCodeOfARefusal)
{
    enum class World { Plain, WithoutFacade, UnwatchableSiblings };
    const struct {
        uint32_t command;
        uint32_t dataType;
        bool nullData;
    } probes[] = {{hv::kCmdGet, 0xEE, false}, {hv::kCmdGet, hv::kDataUInt32Ptr, false},
        {hv::kCmdSet, hv::kDataUInt32Value, true}, {hv::kCmdSet, 0xEE, false}, {hv::kCmdStart, hv::kDataUInt32Value, true},
        {hv::kCmdGetArray, 0xEE, false}, {hv::kCmdGetArray, hv::kDataEnum, false}, {hv::kCmdGet, hv::kDataGeneric, false},
        {hv::kCmdGet, hv::kDataGeneric, true}, {hv::kCmdSet, hv::kDataGeneric, false},
        {hv::kCmdGetDefault, hv::kDataGeneric, false}, {hv::kCmdGetDefault, hv::kDataGeneric, true},
        {hv::kCmdGetDefault, 0xEE, false}};
    std::map<uint32_t, std::string> byCode;
    size_t refused = 0;
    std::vector<const HvClassEntry*> vendorClasses;
    for (const HvClassEntry& e : hvClassTable()) {
        if (e.capability != nullptr && e.create != nullptr && e.subsystem >= 18 && e.subsystem <= 23) {
            vendorClasses.push_back(&e);
        }
    }
    for (const auto& [modelBit, kind] : {std::pair {1, World::Plain}, std::pair {64, World::Plain},
             std::pair {1, World::WithoutFacade}, std::pair {64, World::WithoutFacade},
             std::pair {1, World::UnwatchableSiblings}}) {
        for (const HvClassEntry* each : vendorClasses) {
            const HvClassEntry& e = *each;
            FakeSource world;
            world.modelBit = modelBit;
            world.withoutFacade = kind == World::WithoutFacade;
            world.siblingsUnwatchable = kind == World::UnwatchableSiblings;
            // No configured list: the classes that need one refuse their start.
            vendortest::useModelEntries({vendortest::modelEntry(e.capability->capabilityId)});
            IHvCapability* c = world.create(e.classId);
            ASSERT_NE(c, nullptr) << e.name;
            const bool started = world.initialize(c);
            std::vector<std::pair<int32_t, uint32_t>> seen;
            if (!started) {
                seen.push_back(vendortest::errorOf(c));
            }
            for (const auto& probe : probes) {
                // Room for the largest record a class copies from its caller.
                alignas(8) unsigned char data[8192] = {};
                void* argument = probe.nullData ? nullptr : static_cast<void*>(data);
                if (c->Operation(probe.command, probe.dataType, argument, nullptr) != hv::kOpDone) {
                    seen.push_back(vendortest::errorOf(c));
                }
            }
            for (const auto& [kind, code] : seen) {
                const uint32_t at = code;
                if (kind == 0 || at >> 16 != e.subsystem) {
                    continue; // the value base's own codes, or the facade's
                }
                ++refused;
                const auto [it, fresh] = byCode.emplace(at, e.name);
                EXPECT_TRUE(fresh || it->second == e.name)
                    << "0x" << std::hex << at << " raised by " << e.name << " and " << it->second;
            }
            world.releaseAll();
            vendortest::clearModelEntries();
        }
    }
    EXPECT_GT(refused, 100u);
}

// A class whose model-layer entry is missing says so at a place of its
// own: no two classes of a unit write that line with one place.
TEST(ErrorPlaces, NoTwoClassesOfAUnitShareTheLineOfAMissingEntry)
{
    const std::regex line(R"(^1 2 (\S+) Initialize (\d+) Error in  CHvReadOnlyCommonConfig::Initialize\(\)\.)");
    std::map<std::pair<std::string, std::string>, std::string> byPlace;
    size_t written = 0;
    hvlog::setOutput(nullptr, &logcapture::write);
    for (const HvClassEntry& e : hvClassTable()) {
        if (e.capability == nullptr || e.create == nullptr || e.subsystem < 18 || e.subsystem > 23) {
            continue;
        }
        FakeSource world;
        world.modelBit = 64;
        vendortest::useModelEntries({});
        IHvCapability* c = world.create(e.classId);
        ASSERT_NE(c, nullptr) << e.name;
        logcapture::lines().clear();
        world.initialize(c);
        for (const std::string& each : logcapture::lines()) {
            std::smatch m;
            if (std::regex_search(each, m, line)) {
                ++written;
                const auto [it, fresh] = byPlace.emplace(std::pair {m[1].str(), m[2].str()}, e.name);
                EXPECT_TRUE(fresh) << m[1] << " " << m[2] << " written by " << e.name << " and " << it->second;
            }
        }
        world.releaseAll();
        vendortest::clearModelEntries();
    }
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_GT(written, 100u);
}

// Each sibling a class binds fails at a code of its own, missing or
// refusing its value interface.
TEST(ErrorPlaces, EachSiblingOfAClassFailsWithItsOwnCode)
{
    std::map<uint32_t, std::string> byCode;
    for (uint32_t failing : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus}) {
        for (bool refusing : {false, true}) {
            const std::string what = std::to_string(failing) + (refusing ? " refusing" : " missing");
            FakeSource world;
            for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus}) {
                if (id != failing || refusing) {
                    world.sibling(id, 0).refusesValueFaces = id == failing;
                }
            }
            IHvCapability* c = world.create(kHvClassCHvCapAFLockOnAcross.classId);
            ASSERT_NE(c, nullptr);
            ASSERT_FALSE(world.initialize(c)) << what;
            const uint32_t code = errorCode(c);
            EXPECT_EQ(code >> 16, 22u) << std::hex << code;
            const auto [at, fresh] = byCode.emplace(code, what);
            EXPECT_TRUE(fresh) << "0x" << std::hex << code << " raised for " << what << " and " << at->second;
            world.releaseAll();
        }
    }
}

// A class that must watch its siblings fails at a code of its own for each
// sibling that offers no observer list: made watchable one after the
// other, the siblings of one start fail at as many codes.
TEST(ErrorPlaces, EachUnwatchableSiblingOfAClassFailsWithItsOwnCode)
{
    size_t classesWithTwo = 0;
    for (const HvClassEntry& e : hvClassTable()) {
        if (e.capability == nullptr || e.create == nullptr || e.subsystem < 18 || e.subsystem > 23) {
            continue;
        }
        std::set<uint32_t> watchable;
        std::map<uint32_t, size_t> byCode;
        for (size_t run = 0; run < 8; ++run) {
            FakeSource world;
            for (uint32_t id : watchable) {
                world.sibling(id, 0);
            }
            world.siblingsUnwatchable = true;
            IHvCapability* c = world.create(e.classId);
            ASSERT_NE(c, nullptr) << e.name;
            const bool started = world.initialize(c);
            const uint32_t code = started ? 0 : errorCode(c);
            const size_t before = watchable.size();
            for (const auto& [id, sibling] : world.siblings) {
                watchable.insert(id);
            }
            world.releaseAll();
            if (started || watchable.size() == before) {
                break; // started, or stopped by something other than a new sibling
            }
            const auto [at, fresh] = byCode.emplace(code, run);
            EXPECT_TRUE(fresh) << e.name << ": 0x" << std::hex << code << " raised in runs " << at->second << " and "
                               << run;
        }
        classesWithTwo += byCode.size() >= 2 ? 1 : 0;
    }
    EXPECT_GT(classesWithTwo, 0u);
}

// The classes of unit 23 whose three parent queries (facade, object
// control, capability manager) report fixed places of their own: the first
// and the two 8 and 16 above it.
TEST(ErrorPlaces, ParentQueriesOfUnitTwentyThreeReportTheirClassPlaces)
{
    const struct {
        const HvCapabilityIdentity& row;
        uint32_t facade;
    } cases[] = {
        {kHvClassCHvCapAFModeAtLiveView, 0x1708C4},
        {kHvClassCHvCapMovieAfAreaMode, 0x170DC3},
        {kHvClassCHvCapLowLightAF, 0x171003},
        {kHvClassCHvCapMovieAfSpeed, 0x171F8C},
        {kHvClassCHvCapMovieAfSpeedWhenToApply, 0x17201A},
        {kHvClassCHvCapMovieAfTrackingSensitivity, 0x1720F3},
        {kHvClassCHvCapMovieFocusMode, 0x170B3E},
        {kHvClassCHvCapRecordTimeCodes, 0x1717D4},
        {kHvClassCHvCapCountUpMethod, 0x17195D},
        {kHvClassCHvCapDropFrame, 0x171A63},
        {kHvClassCHvCapTrackingAFArea, 0x171E40},
        {kHvClassCHvCapGetManualSettingLensData, 0x1721B0},
        {kHvClassCHvCapHDRSaveIndividualImages, 0x1716D6},
        {kHvClassCHvCapMovieVignetteControl, 0x1707EF},
        {kHvClassCHvCapTimeCodeOrigin, 0x171BAB},
        {kHvClassCHvCapDiffractionCompensation, 0x17002D},
        {kHvClassCHvCapMovieDiffractionCompensation, 0x170103},
        {kHvClassCHvCapShakeDamping, 0x1701D5},
        {kHvClassCHvCapMovieShakeDamping, 0x170311},
        {kHvClassCHvCapMovieAutoDistortion, 0x170418},
        {kHvClassCHvCapDecreaseFlicker, 0x172845},
        {kHvClassCHvCapHighSpeedFlickerReduction, 0x17296F},
        {kHvClassCHvCapMovieHighSpeedFlickerReduction, 0x172AFB},
        {kHvClassCHvCapUserMode1, 0x170519},
        {kHvClassCHvCapUserMode2, 0x1705C4},
        {kHvClassCHvCapUserMode3, 0x17066E},
        {kHvClassCHvCapSaveCameraSetting, 0x170711},
        {kHvClassCHvCapExtendedShutterSpeedsManual, 0x17229F},
        {kHvClassCHvCapEffectMode, 0x172385},
        {kHvClassCHvCapSceneMode, 0x17243A},
        {kHvClassCHvCapSensitivityInterval, 0x1726DC},
        {kHvClassCHvCapMirrorUpStatus, 0x172690},
        {kHvClassCHvCapMirrorUpReleaseShootingCount, 0x172C29},
        {kHvClassCHvCapApplyLiveViewSetting, 0x1710EF},
        {kHvClassCHvCapLiveViewZoomArea, 0x171502},
        {kHvClassCHvCapLiveViewImageStatus, 0x171D0E},
        {kHvClassCHvCapLiveViewWBTuneColorTemp, 0x1724EE},
        {kHvClassCHvCapLiveViewWBTuneColorAdjust, 0x172C73},
        {kHvClassCHvCapMovieLogOutput, 0x1711E8},
        {kHvClassCHvCapMovieLogSetting, 0x171334},
        {kHvClassCHvCapHDMIOutputDataDepth, 0x171416},
    };
    enum class Lack { Facade, ObjectControl, Manager };
    for (const auto& k : cases) {
        for (Lack lack : {Lack::Facade, Lack::ObjectControl, Lack::Manager}) {
            SCOPED_TRACE(testing::Message() << std::hex << k.row.classId << " lacking " << static_cast<int>(lack));
            FakeSource world;
            world.withoutFacade = lack == Lack::Facade;
            world.withoutObjectControl = lack == Lack::ObjectControl;
            world.withoutCapabilityManager = lack == Lack::Manager;
            IHvCapability* c = world.create(k.row.classId);
            ASSERT_NE(c, nullptr);
            EXPECT_FALSE(world.initialize(c));
            const auto [kind, code] = vendortest::errorOf(c);
            EXPECT_EQ(kind, hv::kErrUnexpected);
            const uint32_t wanted = k.facade + 8 * static_cast<uint32_t>(lack);
            EXPECT_EQ(code, wanted) << std::hex << code;
            world.releaseAll();
        }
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
    const char* source = std::getenv("SOLVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "SOLVANE_SOURCE_DIR names the source tree";
    const std::filesystem::path folder = std::filesystem::path(source) / "trovmodule/tavmod/capabilities";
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
