// What every vendor class shares through its frame: the unit of its error
// codes, the log line of a missing sibling, the level of its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <set>
#include <string>
#include <vector>

#include "../../common/LogCapture.h"
#include "HvClassFactory.h"
#include "HvClassRows.h"
#include "HvClassTable.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "ConfiguredEntry.h"
#include "VendorProbes.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::FakeSource;

std::vector<std::string>& logged()
{
    return logcapture::lines();
}

// Captures the module log while it lives.
struct LogCapture {
    LogCapture()
    {
        logged().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
    }
    ~LogCapture() { hvlog::setOutput(nullptr, nullptr); }
    bool holds(const std::string& part) const
    {
        for (const std::string& line : logged()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

uint32_t errorCode(IHvUnknown* capability)
{
    void* e = nullptr;
    if (capability->QueryInterface(hv::kIID_Error, &e) != hv::kHvOk || e == nullptr) {
        return 0;
    }
    int32_t kind = 0;
    uint32_t code = 0;
    int32_t sub = 0;
    static_cast<IHvError*>(e)->GetError(&kind, &code, &sub);
    static_cast<IHvError*>(e)->Release();
    return code;
}

// Starts the class in a camera that has only the `present` siblings: the
// start fails and the log names `named`, or, without one, holds no line
// with `unnamed`.
void expectFailedStartNames(
    const HvCapabilityIdentity& row, const std::vector<uint32_t>& present, const char* named, const char* unnamed)
{
    LogCapture log;
    FakeSource world;
    for (uint32_t id : present) {
        world.sibling(id, 0);
    }
    IHvCapability* c = world.create(row.classId);
    ASSERT_NE(c, nullptr) << row.classId;
    EXPECT_FALSE(world.initialize(c)) << row.classId;
    if (named != nullptr) {
        EXPECT_TRUE(log.holds(named)) << row.classId;
    } else {
        EXPECT_FALSE(log.holds(unnamed)) << row.classId;
    }
    world.releaseAll();
}

// A camera that refuses every read: a class whose start failed on it, also
// after it had taken its identity, offers nothing, and neither a set nor a
// start of it reaches the camera.
TEST(VendorFrame, AStartTheCameraRefusedOffersNothing)
{
    size_t failed = 0;
    for (const HvClassEntry& e : hvClassTable()) {
        if (e.capability == nullptr || e.create == nullptr || e.subsystem < 18 || e.subsystem > 23) {
            continue;
        }
        for (uint32_t bit : {64u, 8192u}) {
            FakeSource world;
            world.modelBit = bit;
            world.facade.refuseAll = hv::kErrDeviceLost;
            IHvCapability* c = world.create(e.classId);
            ASSERT_NE(c, nullptr) << e.name;
            if (world.initialize(c)) {
                world.releaseAll();
                continue;
            }
            ++failed;
            tagHvTROVCapInfo info{};
            c->GetInfo(&info);
            EXPECT_EQ(info.ulOperations, 0u) << e.name << " on model bit " << bit;
            world.facade.calls.clear();
            uint32_t value = 0;
            c->Operation(hv::kCmdSet, hv::kDataUInt32Value, &value, nullptr);
            c->Operation(hv::kCmdStart, hv::kDataNone, nullptr, nullptr);
            EXPECT_TRUE(world.facade.calls.empty()) << e.name << " on model bit " << bit << " called "
                                                    << world.facade.calls.front();
            world.releaseAll();
        }
    }
    EXPECT_GT(failed, 100u) << "the sweep found starts that read the camera";
}

// Without the event procedure every class of 18 to 23 fails Initialize;
// the failure it records carries its own unit, never the base's 0x10 nor
// another subsystem's. A class that fails on a missing configuration entry
// first records none. Having failed, a class offers no operations: neither
// a set nor a start of it reaches the camera.
TEST(VendorFrame, ErrorCodesCarryTheSubsystemAsUnit)
{
    std::map<uint32_t, std::set<uint32_t>> unitsBySubsystem;
    size_t failed = 0;
    for (const HvClassEntry& e : hvClassTable()) {
        if (e.capability == nullptr || e.create == nullptr || e.subsystem < 18 || e.subsystem > 23) {
            continue;
        }
        FakeSource world;
        world.withoutEventSink = true;
        IHvCapability* c = world.create(e.classId);
        ASSERT_NE(c, nullptr) << e.name;
        LogCapture log;
        if (!world.initialize(c)) {
            ++failed;
            const uint32_t code = errorCode(c);
            tagHvTROVCapInfo info{};
            c->GetInfo(&info);
            EXPECT_EQ(info.ulOperations & (hv::kOpSet | hv::kOpStart), 0u) << e.name;
            world.facade.calls.clear();
            uint32_t value = 0;
            c->Operation(hv::kCmdSet, hv::kDataUInt32Value, &value, nullptr);
            c->Operation(hv::kCmdStart, hv::kDataNone, nullptr, nullptr);
            EXPECT_TRUE(world.facade.calls.empty()) << e.name << " called " << world.facade.calls.front();
            if (log.holds("CHvReadOnlyCommonConfig::Initialize().")) {
                // A configured start that found no entry records no error of
                // its own in any unit: the configuration part recorded none.
                EXPECT_EQ(code, 0u) << e.name;
                world.releaseAll();
                continue;
            }
            const uint32_t unit = code >> 16;
            EXPECT_TRUE(unit == e.subsystem || unit == 0x11) << e.name << " unit 0x" << std::hex << unit;
            unitsBySubsystem[e.subsystem].insert(unit);
        }
        world.releaseAll();
    }
    EXPECT_GT(failed, 300u) << "the sweep found the units' classes";
    ASSERT_EQ(unitsBySubsystem.size(), 6u);
    // Unit 23's classes without an event procedure here all stop on the
    // configured path first, or in the base.
    for (uint32_t subsystem = 18; subsystem <= 22; ++subsystem) {
        EXPECT_TRUE(unitsBySubsystem[subsystem].count(subsystem) != 0) << subsystem;
    }
}

// A capability that answers no value interface.
class RefusingCapability : public vendortest::Uncounted<IHvCapability> {
public:
    int32_t QueryInterface(uint32_t, void** out) override
    {
        *out = nullptr;
        return hv::kHvNoInterface;
    }
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo*) override { return true; }
    int32_t Operation(uint32_t, uint32_t, void*, IHvUnknown**) override { return 2; }
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
};

// Subsystem 23 binds through the capability basics: an optional sibling
// that refuses is passed over, a mandatory one is named in the log, and the
// failures carry the basics' codes.
TEST(VendorFrame, SubsystemTwentyThreeBindsThroughTheBasics)
{
    RefusingCapability refusing;
    {
        FakeSource world;
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        world.created[kHvTROVCapability_MirrorUpStatus] = &refusing;
        IHvCapability* c = world.create(kHvClassCHvCapSensitivityInterval.classId);
        EXPECT_TRUE(world.initialize(c)) << "an optional sibling that refuses";
        world.created.erase(kHvTROVCapability_MirrorUpStatus);
        world.releaseAll();
    }
    {
        LogCapture log;
        FakeSource world;
        world.created[kHvTROVCapability_SpotWBMode] = &refusing;
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        IHvCapability* c = world.create(kHvClassCHvCapSensitivityInterval.classId);
        EXPECT_FALSE(world.initialize(c));
        EXPECT_EQ(errorCode(c), 0x11051Bu);
        EXPECT_TRUE(log.holds("1 2 trovmodule/tavmod/hvqk2capvendor6 Initialize "));
        EXPECT_TRUE(log.holds(" Error in getting kHvTROVCapability_SpotWBMode. "));
        world.created.erase(kHvTROVCapability_SpotWBMode);
        world.releaseAll();
    }
    {
        FakeSource world;
        world.withoutEventSink = true;
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        IHvCapability* c = world.create(kHvClassCHvCapSensitivityInterval.classId);
        EXPECT_FALSE(world.initialize(c));
        EXPECT_EQ(errorCode(c), 0x110515u);
        world.releaseAll();
    }
}

// The movie focus mode's configured path names its own places for a missing
// and a refused event procedure.
TEST(VendorFrame, ConfiguredMovieFocusModeNamesItsEventProcedurePlaces)
{
    RefusingCapability refusing;
    for (const bool missing : {true, false}) {
        FakeSource world;
        world.modelBit = 64;
        vendortest::useModelEntries({vendortest::modelEntry(kHvClassCHvCapMovieFocusMode.capabilityId)});
        if (missing) {
            world.withoutEventSink = true;
        } else {
            world.eventSinkStandIn = &refusing;
        }
        IHvCapability* c = world.create(kHvClassCHvCapMovieFocusMode.classId);
        EXPECT_FALSE(world.initialize(c));
        EXPECT_EQ(errorCode(c), missing ? 0x170B67u : 0x170B6Cu) << std::hex << errorCode(c);
        world.eventSinkStandIn = nullptr;
        world.releaseAll();
        vendortest::clearModelEntries();
    }
}

// The aperture's rule traces are level 2, category 5, of its own unit.
TEST(VendorFrame, ApertureRuleTracesNameTheUnit)
{
    FakeSource world;
    world.sibling(kHvTROVCapability_ExposureMode, 3);
    auto& lens = world.sibling(kHvTROVCapability_LensInfo, 0);
    world.sibling(kHvTROVCapability_EnableBracketing, 1);
    world.sibling(kHvTROVCapability_BracketingVary, 0);
    world.sibling(kHvTROVCapability_BracketingFactor, 1);
    world.facade.properties["DeviceAperture_5007"].enumValues = {280, 560};
    IHvCapability* c = world.create(kHvClassCHvCapAperture.classId);
    ASSERT_TRUE(world.initialize(c));
    LogCapture log;
    lens.change(1);
    EXPECT_TRUE(log.holds("2 5 hvqk2capvendor SetupReadOnly ")) << (logged().empty() ? "" : logged().front());
    world.releaseAll();
}

// A missing required sibling is named in the log before the failure.
TEST(VendorFrame, MissingRequiredSiblingIsLoggedByItsConstant)
{
    LogCapture log;
    FakeSource world;
    world.sibling(kHvTROVCapability_SpotWBMode, 0);
    IHvCapability* c = world.create(kHvClassCHvCapMovieWBMode.classId);
    EXPECT_FALSE(world.initialize(c));
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrUnexpected);
    EXPECT_TRUE(log.holds("1 2 hvqk2capvendor5 Initialize "));
    EXPECT_TRUE(log.holds(" Error in getting kHvTROVCapability_MovRecInCardStatus. "));
    world.releaseAll();
}

// Units 22 and 23 bind their mandatory siblings without a line, but for the
// few classes that name the one the camera lacks.
TEST(VendorFrame, WhichClassesOfUnitsTwentyTwoAndThreeNameAMissingSibling)
{
    struct Case {
        const HvCapabilityIdentity& row;
        std::vector<uint32_t> present; // the siblings the camera has
        const char* named;             // the missing one's line, or none
    };
    const Case cases[] = {
        {kHvClassCHvCapXFPINCode, {}, nullptr},
        {kHvClassCHvCapMovieWBPresetProtect1, {}, nullptr},
        {kHvClassCHvCapExposureCompFlashUsed, {}, nullptr},
        {kHvClassCHvCapMovieWBTuneColorTempEx, {}, nullptr},
        {kHvClassCHvCapTimeCodeOrigin, {}, nullptr},
        {kHvClassCHvCapDiffractionCompensation, {}, nullptr},
        {kHvClassCHvCapUserMode1, {}, nullptr},
        {kHvClassCHvCapMovieLogSetting, {}, nullptr},
        {kHvClassCHvCapMovieWBMode, {}, " Error in getting kHvTROVCapability_SpotWBMode. "},
        {kHvClassCHvCapMovieWBTuneNatural, {}, " Error in getting kHvTROVCapability_MovRecInCardStatus. "},
        {kHvClassCHvCapMovieResetWBMode, {kHvTROVCapability_MovRecInCardStatus},
         " Error in getting kHvTROVCapability_SpotWBMode. "},
        {kHvClassCHvCapMovieResetWBMode, {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode}, nullptr},
        {kHvClassCHvCapSensitivityInterval, {}, " Error in getting kHvTROVCapability_SpotWBMode. "},
        {kHvClassCHvCapApplyLiveViewSetting, {}, " Error in getting kHvTROVCapability_SpotWBMode. "},
    };
    for (const Case& k : cases) {
        expectFailedStartNames(k.row, k.present, k.named, " Error in getting ");
    }
}

// A class that names a sibling the camera lacks in its log does not name
// one the camera has that refuses the value face asked for: both fail the
// start with kind 5. Id 3 stands for the event procedure.
TEST(VendorFrame, OnlyAMissingSiblingIsNamed)
{
    const uint32_t siblings[] = {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
        kHvTROVCapability_CompressionLevel, kHvTROVCapability_LensInfo, kHvTROVCapability_LiveViewStatus,
        kHvTROVCapability_LiveViewImageStatus, kHvTROVCapability_CurrentItemID, kHvTROVCapability_SaveMedia};
    constexpr uint32_t kEventProc = 3;
    struct Case {
        const HvCapabilityIdentity& row;
        uint32_t sibling;
        const char* named;
    };
    const Case cases[] = {
        {kHvClassCHvCapContinuousShootingNum, kHvTROVCapability_SpotWBMode,
            " Error in  getting kHvTROVCapability_SpotWBMode. "},
        {kHvClassCHvCapShootingLimit, kHvTROVCapability_CompressionLevel,
            " Error in getting kHvTROVCapability_CompressionLevel. "},
        {kHvClassCHvCapLockCamera, kHvTROVCapability_MovRecInCardStatus,
            " Error in getting kHvTROVCapability_MovRecInCardStatus. "},
        {kHvClassCHvCapLensType, kHvTROVCapability_LensInfo, " Error in  getting kHvTROVCapability_LensInfo. "},
        {kHvClassCHvCapLensType, kEventProc, " Error in  kHvTROVCapability_EventProc. "},
        {kHvClassCHvCapGetLiveViewImage, kHvTROVCapability_LiveViewImageStatus,
            " Error in  getting  kHvTROVCapability_LiveViewImageStatus"},
        {kHvClassCHvCapGetLiveViewImage, kEventProc, " Error in  getting  kHvTROVCapability_EventProc"},
        {kHvClassCHvCapDeleteDramImage, kHvTROVCapability_CurrentItemID,
            " Error in  getting Capability  kHvTROVCapability_CurrentItemID"},
        {kHvClassCHvCapDeleteDramImage, kHvTROVCapability_SaveMedia, " Error in  getting  kHvTROVCapability_SaveMedia"},
        {kHvClassCHvCapDeleteDramImage, kEventProc, " Error in  getting  kHvTROVCapability_EventProc"},
    };
    for (const Case& k : cases) {
        for (const bool missing : {true, false}) {
            LogCapture log;
            FakeSource world;
            for (uint32_t id : siblings) {
                world.sibling(id, 0);
            }
            if (k.sibling == kEventProc) {
                world.withoutEventSink = missing;
                world.eventSinkStandIn = missing ? nullptr : static_cast<IHvCapability*>(&world.sibling(siblings[0]));
            } else if (missing) {
                world.siblings.erase(k.sibling);
            } else {
                world.sibling(k.sibling).refusesValueFaces = true;
            }
            IHvCapability* c = world.create(k.row.classId);
            const std::string where = std::to_string(k.row.classId) + (missing ? " missing " : " refusing ")
                + std::to_string(k.sibling);
            EXPECT_FALSE(world.initialize(c)) << where;
            EXPECT_EQ(vendortest::errorKind(c), hv::kErrUnexpected) << where;
            EXPECT_EQ(log.holds(k.named), missing) << where;
            world.eventSinkStandIn = nullptr;
            world.releaseAll();
        }
    }
    // The burst count's optional mirror-up status that refuses fails the
    // start without naming the spot white balance.
    LogCapture log;
    FakeSource world;
    world.sibling(kHvTROVCapability_SpotWBMode, 0);
    world.sibling(kHvTROVCapability_MirrorUpStatus, 0).refusesValueFaces = true;
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapContinuousShootingNum.classId)));
    EXPECT_FALSE(log.holds("kHvTROVCapability_SpotWBMode"));
    world.releaseAll();
}

// From unit 20 on, a watched sibling that offers no observer list is read
// but not watched, and the start goes on; units 18 and 19 fail the start.
TEST(VendorFrame, AnUnwatchableSiblingIsReadFromUnitTwentyOn)
{
    const struct {
        const HvCapabilityIdentity& row;
        bool starts;
    } cases[] = {
        {kHvClassCHvCapLockCamera, false},
        {kHvClassCHvCapEnableCopyright, true},
        {kHvClassCHvCapAFLockOnAcross, true},
        {kHvClassCHvCapSensitivityInterval, true},
    };
    for (const auto& k : cases) {
        FakeSource world;
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        recording.refusesSubject = true;
        IHvCapability* c = world.create(k.row.classId);
        EXPECT_EQ(world.initialize(c), k.starts) << k.row.classId;
        if (k.starts) {
            world.sink.events.clear();
            recording.change(1);
            EXPECT_TRUE(world.sink.events.empty()) << k.row.classId << ": it does not call back";
        }
        world.releaseAll();
    }
}

// The still preset number and the gains of unit 19 write no line of their
// own for a sibling the camera lacks.
TEST(VendorFrame, StillPresetNumberAndGainsNameNoMissingSibling)
{
    for (const HvCapabilityIdentity* row : {&kHvClassCHvCapWBPresetNumber, &kHvClassCHvCapWBGainRed,
             &kHvClassCHvCapWBGainBlue}) {
        expectFailedStartNames(*row, {}, nullptr, "Error in");
    }
}

// The exposure delay binds its siblings as the shooting speed does: a
// missing one fails its start without a line.
TEST(VendorFrame, ExposureDelayNamesNoMissingSibling)
{
    expectFailedStartNames(kHvClassCHvCapExposureDelayEx, {}, nullptr, "Error in");
    expectFailedStartNames(kHvClassCHvCapExposureDelayEx, {kHvTROVCapability_SpotWBMode}, nullptr, "Error in");
}

// Units 18 and 19 skip a sibling the camera lacks without a line, but for
// the few classes that name it; unit 21 names it by its constant.
TEST(VendorFrame, WhichClassesNameAMissingSiblingByDefault)
{
    const struct {
        const HvCapabilityIdentity& row;
        const char* named;
    } naming[] = {
        {kHvClassCHvCapWBTuneColorTempEx, " Error in getting kHvTROVCapability_SpotWBMode. "},
        {kHvClassCHvCapShootingLimit, " Error in getting kHvTROVCapability_CompressionLevel. "},
        {kHvClassCHvCapLockCamera, " Error in getting kHvTROVCapability_MovRecInCardStatus. "},
        {kHvClassCHvCapWBAutoType, " Error in getting kHvTROVCapability_SpotWBMode. "},
    };
    size_t swept = 0;
    for (const HvClassEntry& e : hvClassTable()) {
        if (e.capability == nullptr || e.create == nullptr || (e.subsystem != 18 && e.subsystem != 19)
            || std::any_of(std::begin(naming), std::end(naming),
                [&e](const auto& k) { return k.row.classId == e.classId; })) {
            continue;
        }
        LogCapture log;
        FakeSource world;
        IHvCapability* c = world.create(e.classId);
        ASSERT_NE(c, nullptr) << e.name;
        world.initialize(c);
        EXPECT_FALSE(log.holds(" Error in getting kHvTROVCapability_")) << e.name;
        ++swept;
        world.releaseAll();
    }
    EXPECT_GT(swept, 80u) << "the sweep found the units' classes";
    for (const auto& k : naming) {
        expectFailedStartNames(k.row, {}, k.named, nullptr);
    }
}

// The HDR settings of unit 21: the mode names a missing sibling and a
// missing event procedure in its own words, but not the shooting mode; the
// exposure and smoothing name none.
TEST(VendorFrame, HdrSettingsNameTheirMissingSiblingsTheirOwnWay)
{
    const std::vector<uint32_t> all = {kHvTROVCapability_CompressionLevel, kHvTROVCapability_EnableBracketing,
                                       kHvTROVCapability_LiveViewStatus, kHvTROVCapability_LiveViewSelector,
                                       kHvTROVCapability_SpotWBMode};
    struct Case {
        const HvCapabilityIdentity& row;
        std::vector<uint32_t> present;
        bool eventSink;
        const char* named;
    };
    const Case cases[] = {
        {kHvClassCHvCapHDRMode, {}, true, " Error in  getting kHvTROVCapability_CompressionLevel. "},
        {kHvClassCHvCapHDRMode, all, true, nullptr},
        {kHvClassCHvCapHDRExposure, {}, true, nullptr},
        {kHvClassCHvCapHDRSmoothing, {}, true, nullptr},
    };
    for (const Case& k : cases) {
        expectFailedStartNames(k.row, k.present, k.named, "getting");
    }
    LogCapture log;
    FakeSource world;
    world.withoutEventSink = true;
    for (uint32_t id : all) {
        world.sibling(id, 0);
    }
    world.sibling(kHvTROVCapability_ShootingMode, 0);
    EXPECT_FALSE(world.initialize(world.create(kHvClassCHvCapHDRMode.classId)));
    EXPECT_TRUE(log.holds(" Error in  getting kHvTROVCapability_EventProc. "));
    world.releaseAll();
}

// A class that logs a text of its own for a missing sibling logs it once.
TEST(VendorFrame, AClassWithItsOwnTextLogsItOnce)
{
    LogCapture log;
    FakeSource world;
    IHvCapability* c = world.create(kHvClassCHvCapLockCamera.classId);
    EXPECT_FALSE(world.initialize(c));
    const auto lines = std::count_if(logged().begin(), logged().end(),
        [](const std::string& line) { return line.find("kHvTROVCapability_MovRecInCardStatus") != std::string::npos; });
    EXPECT_EQ(lines, 1);
    world.releaseAll();
}

// The classes' lines, failures and value traces alike, are level 1 and
// category 2 (a few Parts name category 1 or 3; the aperture's rule
// traces alone are level 2, category 5), on both paths.
TEST(VendorFrame, LinesAreLevelOneCategoryTwo)
{
    for (int32_t model : {1, 64}) {
        for (const HvClassEntry& e : hvClassTable()) {
            if (e.capability == nullptr || e.create == nullptr || e.subsystem < 18 || e.subsystem > 23) {
                continue;
            }
            FakeSource world;
            world.modelBit = model;
            for (const HvTROVCapabilityEntry& named : hvTROVCapabilityTable()) {
                if (named.id > 3 && named.id != e.capability->capabilityId) {
                    world.sibling(named.id, 0);
                }
            }
            world.facade.failures["GetLensAttributes"] = hv::kErrDeviceLost; // a failure line too
            LogCapture log;
            IHvCapability* c = world.create(e.classId);
            ASSERT_NE(c, nullptr) << e.name;
            world.initialize(c);
            tagHvTROVEnum record {};
            c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr);
            for (const std::string& line : logged()) {
                const bool failureOrValue = line.rfind("1 2 ", 0) == 0 || line.rfind("1 1 ", 0) == 0
                    || line.rfind("1 3 ", 0) == 0;
                const bool apertureRule = e.capability->capabilityId == kHvTROVCapability_Aperture
                    && line.rfind("2 5 ", 0) == 0;
                const bool configurationMixin = line.find(" trovmodule/common/") != std::string::npos;
                EXPECT_TRUE(failureOrValue || apertureRule || configurationMixin) << e.name << ": " << line;
                // Each line names its own unit.
                static constexpr const char* kUnits[] = {" hvqk2capvendor ", " hvqk2capvendor2 ",
                    " trovmodule/tavmod/hvqk2capvendor3 ", " trovmodule/tavmod/hvqk2capvendor4 ", " hvqk2capvendor5 ",
                    " trovmodule/tavmod/hvqk2capvendor6 "};
                EXPECT_TRUE(configurationMixin || line.find(kUnits[e.subsystem - 18]) != std::string::npos)
                    << e.name << ": " << line;
            }
            world.releaseAll();
        }
    }
}

// The interfaces each value base answers, as the vendor classes built on it
// see them: one row per interface id, one column per base.
TEST(VendorFrameInterfaces, EachBaseAnswersItsInterfaceIds)
{
    struct Base {
        const char* name;
        const HvCapabilityIdentity& row;
    };
    const Base bases[] = {
        {"unsigned integer", kHvClassCHvCapShutterSpeedLockSetting},
        {"range", kHvClassCHvCapShootingLimit},
        {"unsigned-long enumeration", kHvClassCHvCapAutoModeExposureComp},
        {"packed-string enumeration", kHvClassCHvCapCompressionLevel},
        {"packed-string enumeration (Ex)", kHvClassCHvCapAperture},
        {"process", kHvClassCHvCapCaptureAsync},
    };
    struct Row {
        uint32_t iid;
        bool answered[6];
    };
    const Row rows[] = {
        {0, {true, true, true, true, true, true}},
        {0x8001, {true, true, true, true, true, true}},
        {1, {true, true, true, true, true, true}},
        {2, {true, true, true, true, true, true}},
        {3, {true, true, true, true, true, true}},
        {8, {true, true, true, true, true, false}},
        {9, {true, true, true, true, true, true}},
        {12, {true, true, true, true, true, false}},
        {16, {true, false, true, true, true, false}},
        {19, {false, true, false, false, false, false}},
        {0x1018, {false, true, true, true, true, false}},
        {0x4242, {false, false, false, false, false, false}},
    };
    FakeSource world;
    for (size_t b = 0; b < std::size(bases); ++b) {
        IHvCapability* c = world.create(bases[b].row.classId);
        ASSERT_NE(c, nullptr) << bases[b].name;
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(bases[b].name) + " interface " + std::to_string(r.iid));
            void* out = &world;
            const int32_t result = c->QueryInterface(r.iid, &out);
            if (r.answered[b]) {
                EXPECT_EQ(result, 0);
                ASSERT_NE(out, nullptr);
                static_cast<IHvUnknown*>(out)->Release();
            } else {
                EXPECT_EQ(result, static_cast<int32_t>(0x80000004u));
                EXPECT_EQ(out, nullptr);
            }
        }
    }
}

} // namespace

namespace {

// The reference count as AddRef and Release report it.
uint32_t referencesOf(IHvUnknown* c)
{
    const uint32_t count = c->AddRef() - 1;
    c->Release();
    return count;
}

// The shapes the value bases, the observing process and the direct classes
// give their objects: which interface ids each answers, a refusal leaving the
// count and the out-pointer null, an answer adding one reference.
TEST(VendorFrameInterfaces, EveryShapeAnswersItsInterfaceIds)
{
    const uint32_t ids[] = {0, 0x8001, 1, 2, 3, 8, 9, 12, 16, 17, 19, 25, 26, 0x80, 0x81, 130, 0x1018, 0x4242};
    struct Shape {
        const char* name;
        const HvCapabilityIdentity& row;
        std::set<uint32_t> answered;
    };
    const std::set<uint32_t> common = {0, 0x8001, 1, 2, 3};
    auto with = [&common](std::initializer_list<uint32_t> more) {
        std::set<uint32_t> s = common;
        s.insert(more);
        return s;
    };
    const Shape shapes[] = {
        {"boolean", kHvClassCHvCapMovieISOControl, with({8, 12, 26, 0x1018})},
        {"extended boolean", kHvClassCHvCapEnableBracketing, with({8, 12, 130, 0x1018})},
        {"point", kHvClassCHvCapContrastAFArea, with({8, 9, 12, 17})},
        {"float", kHvClassCHvCapAngleLevel, with({8, 9, 12, 19})},
        {"string", kHvClassCHvCapArtistName, with({8, 9, 12, 25})},
        {"string steps", kHvClassCHvCapFlickerReductionShutterSpeed, with({8, 9, 12, 16})},
        {"array", kHvClassCHvCapGetLiveViewImage, with({8, 9, 12, 0x80, 0x1018})},
        {"observing process", kHvClassCHvCapSpotWBMeasure, with({9})},
        {"direct with device value", kHvClassCHvCapGetVideoImageEx, with({8, 12, 0x80})},
        {"direct with device value", kHvClassCHvCapGetRecordingInfo, with({8, 12, 0x80})},
        {"direct with device value", kHvClassCHvCapGetLookPrfInfo, with({8, 12, 0x80})},
        {"direct without device value", kHvClassCHvCapTerminateCapture, with({8, 12, 0x80})},
        {"direct without device value", kHvClassCHvCapPowerZoomDrive, with({8, 12, 0x80})},
        {"data set", kHvClassCHvCapWBPresetData, with({8, 9, 12, 0x80})},
        {"data set", kHvClassCHvCapMovieWBPresetData, with({8, 9, 12, 0x80})},
        {"data set", kHvClassCHvCapGetXFHandles, with({8, 12, 0x80})},
        {"data set", kHvClassCHvCapXFAttrValue, with({8, 12, 0x80})},
        {"data set", kHvClassCHvCapLookProfileDataEx2, with({8, 12, 0x80})},
        {"data set", kHvClassCHvCapGetMovieLookPrfInfo, with({8, 12, 0x80})},
        {"data set without device value", kHvClassCHvCapTestFlash, with({8, 0x80})},
        {"data set without device value", kHvClassCHvCapSkinToneBalanceDataSet, with({8, 0x80})},
        {"data set without device value", kHvClassCHvCapSpecialShootingSettingInfo, with({8, 0x80})},
        {"data set without device value", kHvClassCHvCapGetStorageIDS, with({8, 0x81})},
        {"data set without device value", kHvClassCHvCapGetStorageInfoDataSet, with({8, 0x81})},
        {"tracking area", kHvClassCHvCapTrackingAFArea, with({8, 9, 12, 0x80})},
        {"lens data", kHvClassCHvCapGetManualSettingLensData, with({8, 12, 0x80})},
        // Not 0x80: the object handed out there would be taken for a generic-data table.
        {"time-code origin", kHvClassCHvCapTimeCodeOrigin, with({8, 12, 0x81})},
    };
    FakeSource world;
    for (const Shape& shape : shapes) {
        // The factory destroys an object that refuses the interface asked for
        // (the sanitizer run would report it kept).
        void* refused = &world;
        EXPECT_EQ(HvCoCreateInstance(shape.row.classId, 0x4242, &refused), static_cast<int32_t>(0x80000004u));
        EXPECT_EQ(refused, nullptr);
        IHvCapability* c = world.create(shape.row.classId);
        ASSERT_NE(c, nullptr) << shape.name;
        for (uint32_t iid : ids) {
            SCOPED_TRACE(std::string(shape.name) + " " + std::to_string(shape.row.classId) + " interface "
                + std::to_string(iid));
            const uint32_t before = referencesOf(c);
            void* out = &world;
            const int32_t result = c->QueryInterface(iid, &out);
            if (shape.answered.count(iid) != 0) {
                EXPECT_EQ(result, 0);
                if (result != 0 || out == nullptr) {
                    ADD_FAILURE() << "not answered";
                    continue;
                }
                EXPECT_EQ(referencesOf(c), before + 1);
                static_cast<IHvUnknown*>(out)->Release();
            } else {
                EXPECT_EQ(result, static_cast<int32_t>(0x80000004u));
                EXPECT_EQ(out, nullptr);
                EXPECT_EQ(referencesOf(c), before);
            }
        }
    }
}

// Id 12 of the direct classes: the device-value table of those that read
// the camera (its read is theirs, its write sends nothing), the object itself
// in the two commands that have no such table.
TEST(VendorFrameInterfaces, DirectClassesAnswerTheirDeviceValueId)
{
    const struct {
        const HvCapabilityIdentity& row;
        bool objectItself;
    } cases[] = {
        {kHvClassCHvCapGetVideoImageEx, false},
        {kHvClassCHvCapGetRecordingInfo, false},
        {kHvClassCHvCapGetLookPrfInfo, false},
        {kHvClassCHvCapTerminateCapture, true},
        {kHvClassCHvCapPowerZoomDrive, true},
    };
    FakeSource world;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.row.classId);
        IHvCapability* c = world.create(k.row.classId);
        ASSERT_NE(c, nullptr);
        void* out = nullptr;
        ASSERT_EQ(c->QueryInterface(hv::kIID_DeviceValue, &out), 0);
        auto* face = static_cast<IHvUnknown*>(out);
        EXPECT_EQ(out == static_cast<void*>(c), k.objectItself);
        if (!k.objectItself) {
            EXPECT_TRUE(static_cast<IHvDeviceValue*>(out)->WriteValue(nullptr));
        }
        face->Release();
    }
    FakeSource video;
    video.facade.itemFiles[7] = {10, 0, 5, 6, 1};
    IHvCapability* info = video.create(kHvClassCHvCapGetRecordingInfo.classId);
    ASSERT_TRUE(video.initialize(info));
    void* out = nullptr;
    ASSERT_EQ(info->QueryInterface(hv::kIID_DeviceValue, &out), 0);
    video.facade.calls.clear();
    EXPECT_TRUE(static_cast<IHvDeviceValue*>(out)->ReadValue(nullptr));
    EXPECT_TRUE(video.facade.called("GetItemRecordingInfo"));
    static_cast<IHvUnknown*>(out)->Release();
}

// Only the unsigned-integer base names a refused interface in the log.
TEST(VendorFrameInterfaces, UnsignedIntegerLogsARefusedInterface)
{
    FakeSource world;
    IHvCapability* c = world.create(kHvClassCHvCapShutterSpeedLockSetting.classId);
    ASSERT_NE(c, nullptr);
    LogCapture log;
    void* out = nullptr;
    EXPECT_NE(c->QueryInterface(0x4242, &out), 0);
    EXPECT_TRUE(log.holds(" QueryInterface ") && log.holds(" NO INTERFACE FOUND."));
}

} // namespace

namespace {

// Stand-ins that note, by capability id (0x1015 for the object control), when
// a reference to them is given back.
class ReleaseNoting : public vendortest::FakeSibling {
public:
    ReleaseNoting(uint32_t capabilityId, std::vector<uint32_t>& order)
        : FakeSibling(capabilityId)
        , m_order(order)
    {
    }
    uint32_t Release() override
    {
        m_order.push_back(id);
        return 1;
    }

private:
    std::vector<uint32_t>& m_order;
};
class SinkNoting : public vendortest::FakeEventSink {
public:
    std::vector<uint32_t>* order = nullptr;
    uint32_t Release() override
    {
        if (order != nullptr) {
            order->push_back(3);
        }
        return 1;
    }
};
class SourceNoting : public FakeSource {
public:
    std::vector<uint32_t>* order = nullptr;
    uint32_t Release() override
    {
        if (order != nullptr) {
            order->push_back(hv::kIID_IDControl);
        }
        return 1;
    }
};

// What a class holds is given back last bound first: its siblings, then its
// object control; a value class's event sink belongs to its base part and
// goes after them, a process class's is its own, bound after the object
// control, and goes before it.
TEST(VendorFrameLifecycle, HeldInterfacesAreReleasedInReverseOrderOfBinding)
{
    const struct {
        const HvCapabilityIdentity& row;
        std::vector<uint32_t> bound; // in binding order
        bool sinkLast;
    } cases[] = {
        {kHvClassCHvCapMovieISOControl,
            {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_MirrorUpStatus},
            true},
        {kHvClassCHvCapMirrorUpCancel, {kHvTROVCapability_MovRecInCardStatus}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.row.classId);
        SourceNoting world;
        SinkNoting sink;
        world.eventSinkStandIn = static_cast<IHvCapability*>(&sink);
        std::vector<uint32_t> order;
        for (uint32_t id : k.bound) {
            world.siblings[id] = std::make_unique<ReleaseNoting>(id, order);
        }
        ASSERT_NE(world.ready(k.row), nullptr);
        order.clear();
        world.order = &order;
        sink.order = &order;
        world.releaseAll();
        std::vector<uint32_t> expected(k.bound.rbegin(), k.bound.rend());
        if (k.sinkLast) {
            expected.insert(expected.end(), {hv::kIID_IDControl, 3});
        } else {
            expected.insert(expected.end(), {3, hv::kIID_IDControl});
        }
        ASSERT_GE(order.size(), expected.size());
        EXPECT_EQ(std::vector<uint32_t>(order.begin(), order.begin() + expected.size()), expected);
        world.order = nullptr;
    }
}

// The mode part gives its six siblings back last first: the user mode 3,
// then the scene, effect and user modes, the exposure mode last.
TEST(VendorFrameLifecycle, TheModePartReleasesItsSiblingsUserModeThreeFirst)
{
    FakeSource world;
    std::vector<uint32_t> order;
    const uint32_t modes[] = {kHvTROVCapability_ExposureMode, kHvTROVCapability_UserMode1,
        kHvTROVCapability_UserMode2, kHvTROVCapability_UserMode3, kHvTROVCapability_EffectMode,
        kHvTROVCapability_SceneMode};
    for (uint32_t id : modes) {
        world.siblings[id] = std::make_unique<ReleaseNoting>(id, order);
    }
    // The white-balance mode's own siblings, which it requires.
    world.sibling(kHvTROVCapability_SpotWBMode, 0);
    world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    world.sibling(kHvTROVCapability_MovieWBMode, 0);
    world.facade.properties["DeviceWBMode_5005"].value = 2;
    ASSERT_NE(world.ready(kHvClassCHvCapWBMode), nullptr);
    order.clear();
    world.releaseAll();
    std::vector<uint32_t> modeOrder;
    for (uint32_t id : order) {
        if (std::find(std::begin(modes), std::end(modes), id) != std::end(modes)) {
            modeOrder.push_back(id);
        }
    }
    EXPECT_EQ(modeOrder, (std::vector<uint32_t> {kHvTROVCapability_UserMode3, kHvTROVCapability_SceneMode,
                             kHvTROVCapability_EffectMode, kHvTROVCapability_UserMode2, kHvTROVCapability_UserMode1,
                             kHvTROVCapability_ExposureMode}));
}

// A configuration-driven class of units 20 and 21 whose entry the model layer
// lacks fails its start with the frame's line and leaves its own error unset
// (the configuration part keeps the cause); without the entry it refuses
// every change it is told of.
TEST(VendorFrameConfiguration, AMissingEntryFailsTheStartWithoutAnErrorOfItsOwn)
{
    const struct {
        const HvCapabilityIdentity& row;
        int32_t modelBit;
    } cases[] = {
        {kHvClassCHvCapMovieApertureLockSetting, 64},
        {kHvClassCHvCapApertureLockSetting, 64},
        {kHvClassCHvCapMovieISOControl, 64},
        {kHvClassCHvCapMovieISOAutoHiLimit, 1},
        {kHvClassCHvCapISOControlSensitivity, 1},
        {kHvClassCHvCapISOAutoShutterTimeAutoValue, 2},
    };
    vendortest::clearModelEntries();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.row.classId);
        FakeSource world;
        world.modelBit = k.modelBit;
        IHvCapability* c = world.create(k.row.classId);
        ASSERT_NE(c, nullptr);
        LogCapture log;
        EXPECT_FALSE(world.initialize(c));
        EXPECT_TRUE(log.holds(" Initialize ") && log.holds("Error in  CHvReadOnlyCommonConfig::Initialize()."));
        EXPECT_EQ(vendortest::errorKind(c), 0);
        EXPECT_EQ(errorCode(c), 0u);
        // Booleans do not hand their observer table out: it is reached as a subject reaches it.
        auto* observer = dynamic_cast<IHvIDObserver*>(c);
        ASSERT_NE(observer, nullptr);
        EXPECT_FALSE(observer->UpdateObserver(kHvTROVCapability_ExposureMode, 1));
    }
}

constexpr uint32_t kRecording = kHvTROVCapability_MovRecInCardStatus;

// The operations a class shows after its start on the configuration path,
// with the recording at `recording`, and an entry that withdraws
// `operation` while a movie records; its start list names the recording or
// nothing. Nothing when the start failed.
std::optional<uint32_t> operationsAfterStart(
    const HvCapabilityIdentity& row, uint32_t operation, bool listed, uint32_t recording)
{
    // The recording state cannot watch itself.
    if (row.capabilityId == kRecording) {
        return std::nullopt;
    }
    FakeSource world;
    world.modelBit = 64;
    world.sibling(kRecording, recording);
    TrovCapabilityEntry entry = vendortest::entryWatching(row.capabilityId, operation | hv::kOpGet, kRecording, {{1, false}});
    entry.updateCapIds.clear();
    if (listed) {
        entry.updateCapIds = {kRecording};
    }
    vendortest::useModelEntries({entry});
    IHvCapability* c = world.create(row.classId);
    std::optional<uint32_t> operations;
    if (c != nullptr && world.initialize(c)) {
        operations = vendortest::operationsOf(c);
    }
    world.releaseAll();
    vendortest::clearModelEntries();
    return operations;
}

// Whether the rule ran in the start: the operation is withdrawn while a
// movie records and shown while none does. Nothing when the start failed
// or the class withholds the operation either way.
std::optional<bool> startRuleRan(const HvCapabilityIdentity& row, uint32_t operation, bool listed)
{
    const auto recording = operationsAfterStart(row, operation, listed, 1);
    const auto idle = operationsAfterStart(row, operation, listed, 0);
    if (!recording || !idle || (*idle & operation) == 0) {
        return std::nullopt;
    }
    return (*recording & operation) == 0;
}

// The configured start runs the rules for the entry's start list in units
// 20 and 21 and in the bracketing, ISO control and lock classes of 19; the
// other classes, and a few of 20 and 21 (the microphone, the recording
// zone), run them for every id the entry observes.
TEST(VendorFrameConfiguration, TheStartRunsTheRulesOfItsStartListOrOfEveryObservedId)
{
    // The operation the rule withdraws, and whether the class starts from its start list.
    const struct {
        bool fromStartList;
        uint32_t operation;
        const HvCapabilityIdentity& row;
    } cases[] = {
        {false, hv::kOpSet, kHvClassCHvCapMeteringMode},
        {true, hv::kOpSet, kHvClassCHvCapLockCamera},
        {true, hv::kOpStart, kHvClassCHvCapDeleteDramImage},
        {false, hv::kOpSet, kHvClassCHvCapMovieRecMicrophone},
        {true, hv::kOpStart, kHvClassCHvCapSpotWBMeasure},
        {false, hv::kOpSet, kHvClassCHvCapMovieRecordingZone},
    };
    for (const auto& k : cases) {
        for (bool listed : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.row.classId << (listed ? " starting from the recording" : ""));
            const auto ran = startRuleRan(k.row, k.operation, listed);
            ASSERT_TRUE(ran.has_value());
            EXPECT_EQ(*ran, listed || !k.fromStartList);
        }
    }
}

// Every class that starts on the configuration path, one by one: those of
// units 20 and 21 from their start list but for the few that name every
// observed id, those of 19 that name their first-value list from it, the
// movie log output from its first id, and all others from every observed
// id. The classes that weigh every read-only rule as they start show the
// rule either way. A class whose rule shows in neither start is not judged.
TEST(VendorFrameConfiguration, EveryClassStartsFromTheIdsItsUnitOrItsOwnRulesName)
{
    const HvCapabilityIdentity* const everyObservedIn20And21[] = {&kHvClassCHvCapMovieRecMicrophone,
        &kHvClassCHvCapAutoModeExposureComp, &kHvClassCHvCapMovieExposureComp, &kHvClassCHvCapMovieISOControl,
        &kHvClassCHvCapMovieISOAutoHiLimit, &kHvClassCHvCapISOAutoShutterTimeAutoValue,
        &kHvClassCHvCapMovieRecMicrophoneValue, &kHvClassCHvCapMovieReleaseButton, &kHvClassCHvCapMovieRecordingZone};
    const HvCapabilityIdentity* const startListElsewhere[] = {&kHvClassCHvCapEnableBracketing,
        &kHvClassCHvCapBracketingFactor, &kHvClassCHvCapBracketingCount, &kHvClassCHvCapBracketingType,
        &kHvClassCHvCapAEBracketingStep, &kHvClassCHvCapWBBracketingStep, &kHvClassCHvCapSHBBracketingType,
        &kHvClassCHvCapIsoControl, &kHvClassCHvCapLockCamera, &kHvClassCHvCapMovieLogOutput};
    const HvCapabilityIdentity* const everyRuleAtStart[] = {&kHvClassCHvCapToneMode,
        &kHvClassCHvCapMovieH265ToneMode, &kHvClassCHvCapMovieHRaw12bitToneMode, &kHvClassCHvCapMovieProResToneMode,
        &kHvClassCHvCapMovieProResRawHq12bitToneMode, &kHvClassCHvCapMovieShutterSpeedLockSetting,
        &kHvClassCHvCapMovieApertureLockSetting, &kHvClassCHvCapMovieExtendedIsoStepManual,
        &kHvClassCHvCapMovieShutterSpeed};
    const auto named = [](std::span<const HvCapabilityIdentity* const> rows, int32_t classId) {
        return std::any_of(rows.begin(), rows.end(), [classId](auto* row) { return row->classId == classId; });
    };
    int judged = 0;
    for (const HvClassEntry& e : hvClassTable()) {
        if (e.capability == nullptr || e.create == nullptr || e.subsystem < 18 || e.subsystem > 23) {
            continue;
        }
        const HvCapabilityIdentity& row = *e.capability;
        const uint32_t operation = row.base == HvBaseType::Process ? hv::kOpStart : hv::kOpSet;
        const auto unlisted = startRuleRan(row, operation, false);
        const auto listed = startRuleRan(row, operation, true);
        if (!unlisted || !listed || !*listed) {
            continue;
        }
        const bool fromStartList = ((e.subsystem == 20 || e.subsystem == 21)
                                       && !named(everyObservedIn20And21, row.classId))
            || named(startListElsewhere, row.classId);
        EXPECT_EQ(*unlisted, !fromStartList || named(everyRuleAtStart, row.classId)) << e.name;
        ++judged;
    }
    EXPECT_GT(judged, 150) << "the rule showed in enough classes to judge";
}

} // namespace

namespace {

// The four start commands whose description the model layer may give report
// it as the value classes do; the other process classes load the resource
// string of their resource id.
TEST(VendorFrameInfo, ConfiguredStartCommandsReportTheirDescription)
{
    const struct {
        const HvCapabilityIdentity& row;
        bool configuredText;
    } cases[] = {
        {kHvClassCHvCapCaptureAsync, true},
        {kHvClassCHvCapAFCaptureAsync, true},
        {kHvClassCHvCapCaptureFocusShiftAsync, true},
        {kHvClassCHvCapTerminateOpenCaptureV, true},
        {kHvClassCHvCapDeviceReady, false},
        {kHvClassCHvCapAFCapture, true},
    };
    vendortest::loadNameTable();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.row.classId);
        FakeSource world;
        world.modelBit = 64;
        vendortest::useModelEntries({vendortest::modelEntry(k.row.capabilityId)});
        IHvCapability* c = world.create(k.row.classId);
        ASSERT_NE(c, nullptr);
        world.initialize(c);
        tagHvTROVCapInfo info {};
        c->GetInfo(&info);
        EXPECT_EQ(std::string(info.szDescription) == "configured", k.configuredText) << info.szDescription;
        world.releaseAll();
        vendortest::clearModelEntries();
    }
}

// A matched list rule is event 4 only where the class has something the
// rule can change; the plain configured values hear of new operations only.
// What a configured class under this entry does when the card-recording
// state it watches turns 1: its events and its operations before and after.
struct WatchedChange {
    std::vector<vendortest::Event> events;
    uint32_t before = 0;
    uint32_t after = 0;
};

WatchedChange afterWatchedChange(
    const HvCapabilityIdentity& row, const TrovCapabilityEntry& entry, const char* refusedProperty = nullptr)
{
    FakeSource world;
    world.modelBit = 64;
    if (refusedProperty != nullptr) {
        // The camera lists values but refuses sets.
        world.facade.properties[refusedProperty].settable = false;
        world.facade.properties[refusedProperty].enumValues = {0, 2};
    }
    auto& watched = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    vendortest::useModelEntries({entry});
    WatchedChange change;
    IHvCapability* c = world.create(row.classId);
    if (c == nullptr || !world.initialize(c)) {
        ADD_FAILURE() << "the class did not start";
    } else {
        change.before = vendortest::operationsOf(c);
        world.sink.events.clear();
        watched.change(1);
        change.after = vendortest::operationsOf(c);
        change.events = world.sink.events;
    }
    world.releaseAll();
    vendortest::clearModelEntries();
    return change;
}

TEST(VendorFrameConfiguration, MatchedListRuleIsEventFourOnlyWhereAClassHasAList)
{
    const struct {
        const HvCapabilityIdentity& row;
        bool listEvent;
    } cases[] = {
        {kHvClassCHvCapSpotWBChangeArea, false},
        {kHvClassCHvCapElectronicQS, false},
        {kHvClassCHvCapFlickerReductionSetting, false},
        {kHvClassCHvCapCompressRAWBitMode, false},
        {kHvClassCHvCapContrastAFArea, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.row.classId);
        const WatchedChange change = afterWatchedChange(k.row,
            vendortest::entryWatching(k.row.capabilityId, 0x16, kHvTROVCapability_MovRecInCardStatus, {}, {{1, true}}));
        const std::vector<vendortest::Event> listEvent{{4, k.row.capabilityId}};
        EXPECT_EQ(change.events, k.listEvent ? listEvent : std::vector<vendortest::Event>{});
    }
}

// A rule that turns the visibility alone is no event 267: the configured
// classes tell of a change of their operations only.
TEST(VendorFrameConfiguration, AVisibilityChangeAloneIsNoEvent267)
{
    const HvCapabilityIdentity* const rows[] = {&kHvClassCHvCapSpotWBChangeArea, &kHvClassCHvCapContrastAF,
        &kHvClassCHvCapContrastAFArea, &kHvClassCHvCapMFDriveStep, &kHvClassCHvCapMFDrive,
        &kHvClassCHvCapAFAreaPoint, &kHvClassCHvCapCompressRAWBitMode, &kHvClassCHvCapDeleteCustomLookProfile};
    for (const HvCapabilityIdentity* row : rows) {
        SCOPED_TRACE(row->classId);
        // Without the set bit, and no rule run at the start, the rule that
        // withholds it turns the visibility alone.
        TrovCapabilityEntry entry
            = vendortest::entryWatching(row->capabilityId, 0x12, kHvTROVCapability_MovRecInCardStatus, {{1, false}});
        entry.updateCapIds.clear();
        const WatchedChange change = afterWatchedChange(*row, entry);
        EXPECT_EQ(change.after, change.before);
        EXPECT_EQ(change.events, std::vector<vendortest::Event>{});
    }
}

// The portrait settings the camera will not let be set keep the set bit clear;
// a rule that then turns their visibility alone tells nothing.
TEST(VendorFrameConfiguration, PortraitSettingsTellNothingOfAVisibilityChangeAlone)
{
    const struct {
        const HvCapabilityIdentity& row;
        const char* property;
    } cases[] = {
        {kHvClassCHvCapSkinSoftening, "DeviceSkinSoftening"},
        {kHvClassCHvCapSkinToneBalance, "DeviceSkinToneBalance"},
        {kHvClassCHvCapMovieSkinToneBalance, "DeviceMovieSkinToneBalance"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.property);
        const WatchedChange change = afterWatchedChange(k.row,
            vendortest::entryWatching(k.row.capabilityId, 0x16, kHvTROVCapability_MovRecInCardStatus, {{1, false}}),
            k.property);
        EXPECT_EQ(change.before & hv::kOpSet, 0u);
        EXPECT_EQ(change.after, change.before);
        EXPECT_EQ(change.events, std::vector<vendortest::Event> {});
    }
}

// Creates one class on a model with every sibling it may bind present,
// and its event procedure missing or refusing its interface (a plain
// sibling offers none); the class is not yet initialised.
IHvCapability* withFailingSink(FakeSource& world, const HvCapabilityIdentity& row, int32_t modelBit, bool missing)
{
    world.modelBit = modelBit;
    for (uint32_t id = 0x8100; id < 0x8600; ++id) {
        if (id != row.capabilityId) {
            world.sibling(id, 0);
        }
    }
    vendortest::useModelEntries({vendortest::modelEntry(row.capabilityId)});
    world.withoutEventSink = missing;
    world.eventSinkStandIn = missing ? nullptr : static_cast<IHvCapability*>(&world.sibling(0x8100));
    return world.create(row.classId);
}

// The classes of subsystem 23 whose event procedure failures carry places
// of their own, on the path named; the others carry the basics' two codes.
TEST(VendorFrame, EventProcedureFailuresCarryEachClassPlace)
{
    const struct {
        const HvCapabilityIdentity& row;
        int32_t modelBit;
        uint32_t missing;
        uint32_t refused;
    } cases[] = {
        {kHvClassCHvCapAFModeAtLiveView, 64, 0x1708ED, 0x1708F2},
        {kHvClassCHvCapMovieAfAreaMode, 64, 0x170DEB, 0x170DF0},
        {kHvClassCHvCapTrackingAFArea, 64, 0x171E66, 0x171E6B},
        {kHvClassCHvCapShakeDamping, 64, 0x1701FA, 0x1701FF},
        {kHvClassCHvCapDecreaseFlicker, 64, 0x17286F, 0x172874},
        {kHvClassCHvCapDecreaseFlicker, 1, 0x17288C, 0x172891},
        {kHvClassCHvCapHighSpeedFlickerReduction, 64, 0x172999, 0x17299E},
        {kHvClassCHvCapHighSpeedFlickerReduction, 1, 0x1729E3, 0x1729E8},
        {kHvClassCHvCapMovieHighSpeedFlickerReduction, 64, 0x172B25, 0x172B2A},
        {kHvClassCHvCapMovieHighSpeedFlickerReduction, 1, 0x172B42, 0x172B47},
        {kHvClassCHvCapSaveCameraSetting, 64, 0x170739, 0x17073E},
        {kHvClassCHvCapMirrorUpStatus, 64, 0x1726A8, 0x1726AD},
        {kHvClassCHvCapMirrorUpReleaseShootingCount, 64, 0x172C41, 0x172C46},
        {kHvClassCHvCapLiveViewZoomArea, 64, 0x17152B, 0x171530},
        {kHvClassCHvCapLiveViewImageStatus, 64, 0x171D34, 0x171D39},
        {kHvClassCHvCapLiveViewWBTuneColorTemp, 64, 0x172518, 0x17251D},
        {kHvClassCHvCapLiveViewWBTuneColorAdjust, 64, 0x172C9E, 0x172CA3},
        {kHvClassCHvCapMovieLogOutput, 64, 0x171212, 0x171217},
        {kHvClassCHvCapMovieLogOutput, 1, 0x110515, 0x11051B},
        {kHvClassCHvCapRecordTimeCodes, 64, 0x1717FD, 0x171802},
        {kHvClassCHvCapGetManualSettingLensData, 1, 0x1721C9, 0x1721CE},
    };
    vendortest::useConfiguredRange(10, 0, 5);
    for (const auto& k : cases) {
        for (const bool missing : {true, false}) {
            SCOPED_TRACE(std::to_string(k.row.classId) + " model " + std::to_string(k.modelBit)
                + (missing ? " missing" : " refused"));
            FakeSource world;
            IHvCapability* c = withFailingSink(world, k.row, k.modelBit, missing);
            ASSERT_NE(c, nullptr);
            EXPECT_FALSE(world.initialize(c));
            const auto [kind, code] = vendortest::errorOf(c);
            EXPECT_EQ(kind, hv::kErrUnexpected);
            EXPECT_EQ(code, missing ? k.missing : k.refused) << std::hex << code;
            world.eventSinkStandIn = nullptr;
            world.releaseAll();
            vendortest::clearModelEntries();
        }
    }
    vendortest::clearConfiguredRange();
}

// Classes whose missing siblings fail the start without a line.
TEST(VendorFrame, SomeClassesNameNoMissingSibling)
{
    for (const HvCapabilityIdentity* row :
         {&kHvClassCHvCapShootingSpeed, &kHvClassCHvCapWBTuneColorAdjust, &kHvClassCHvCapEnableCopyright,
          &kHvClassCHvCapArtistName, &kHvClassCHvCapCopyrightInfo, &kHvClassCHvCapManualSetLensNo,
          &kHvClassCHvCapSilentMode, &kHvClassCHvCapVignetteControl}) {
        SCOPED_TRACE(row->classId);
        FakeSource world;
        IHvCapability* c = world.create(row->classId);
        ASSERT_NE(c, nullptr);
        LogCapture capture;
        EXPECT_FALSE(world.initialize(c));
        EXPECT_FALSE(capture.holds("getting")) << (logged().empty() ? "" : logged().front());
        world.releaseAll();
    }
}

// The movie WB tunes (built-in path) and the live-view apply setting name a
// failed event procedure; the tunes only when it is missing.
TEST(VendorFrame, SomeClassesNameTheirEventProcedure)
{
    const struct {
        const HvCapabilityIdentity& row;
        int32_t modelBit;
        bool missingNamed;
        bool refusedNamed;
    } cases[] = {
        {kHvClassCHvCapMovieWBTuneAuto, 1, true, false},
        {kHvClassCHvCapMovieWBTuneIncandescent, 1, true, false},
        {kHvClassCHvCapMovieWBTuneShade, 64, false, false},
        {kHvClassCHvCapApplyLiveViewSetting, 1, true, true},
    };
    vendortest::useConfiguredRange(10, 0, 5);
    for (const auto& k : cases) {
        for (const bool missing : {true, false}) {
            SCOPED_TRACE(std::to_string(k.row.classId) + (missing ? " missing" : " refused"));
            FakeSource world;
            IHvCapability* c = withFailingSink(world, k.row, k.modelBit, missing);
            ASSERT_NE(c, nullptr);
            LogCapture capture;
            EXPECT_FALSE(world.initialize(c));
            EXPECT_EQ(capture.holds(" Error in getting kHvTROVCapability_EventProc. "),
                      missing ? k.missingNamed : k.refusedNamed)
                << (logged().empty() ? std::string() : logged().front()) << " kind " << vendortest::errorKind(c);
            world.eventSinkStandIn = nullptr;
            world.releaseAll();
            vendortest::clearModelEntries();
        }
    }
    vendortest::clearConfiguredRange();
}

} // namespace
