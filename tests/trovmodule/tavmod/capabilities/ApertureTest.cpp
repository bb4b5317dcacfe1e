// The aperture: texts of the camera's f-numbers, settability by the
// exposure mode and the lens, and the one-entry list of a lens whose
// aperture the camera cannot set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../common/LogCapture.h"
#include "Aperture.h"
#include "HvModuleLog.h"
#include "ConfiguredEntry.h"
#include "HvClassRows.h"
#include "HvFactoryTestSeam.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

// Drives the aperture capability against a fake camera and checks its list texts, its set bit and
// the events the client receives. In the fixture, start() fills the camera's aperture property,
// creates and initializes the capability and reports a lens; the tests then change a sibling or a
// camera property and look at what followed. Siblings that a test adds itself are registered
// before start(), so they exist when the capability is initialized. The factory override and the
// log output are set outside the world object, so the tests that use them put them back.
constexpr uint32_t kAperture = kHvTROVCapability_Aperture;

class Aperture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vendortest::loadNameTable(); }
    // The camera's list and value have to be in place before initialize and the lens report,
    // because the expected texts come from them. The exposure mode begins at 2, where the aperture
    // is not settable, so a test that wants it settable moves the mode first.
    void start(int32_t modelBit, uint32_t lensType = 0)
    {
        world.modelBit = modelBit;
        mode = &world.sibling(kHvTROVCapability_ExposureMode, 2);
        lens = &world.sibling(kHvTROVCapability_LensInfo, 0);
        world.facade.properties["DeviceLensInfo_D0E2"].value = static_cast<int32_t>(lensType);
        auto& p = world.facade.properties["DeviceAperture_5007"];
        p.enumValues = {0, 280, 560, 1100, -1};
        p.value = 560;
        aperture = world.create(kHvClassCHvCapAperture.classId);
        ASSERT_TRUE(world.initialize(aperture));
        lens->change(1); // the first lens report builds the list
    }
    std::vector<std::string> texts() { return vendortest::packedTexts(aperture); }
    bool settable()
    {
        // Asks for the info anew on each call, so the answer reflects the last change a sibling
        // reported.
        tagHvTROVCapInfo info {};
        EXPECT_TRUE(aperture->GetInfo(&info));
        return (info.ulOperations & hv::kOpSet) != 0;
    }

    FakeSource world;
    vendortest::FakeSibling* mode = nullptr;
    vendortest::FakeSibling* lens = nullptr;
    IHvCapability* aperture = nullptr;
};

TEST_F(Aperture, ExposureModeDecidesTheSetting)
{
    start(1);
    EXPECT_EQ(texts(), (std::vector<std::string> {"--", "2.8", "5.6", "11", "EE"}));
    EXPECT_FALSE(settable()) << "S";
    mode->change(1);
    EXPECT_TRUE(settable()) << "A";
    EXPECT_EQ(world.sink.events.back(), (Event {4, kAperture}));
    // The set takes a position in the list, not an f-number: index 3 of {0, 280, 560, 1100, -1} is
    // 1100, which is what the camera must then hold.
    EXPECT_EQ(aperture->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(3), nullptr),
        hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceAperture_5007"].value, 1100);
    mode->change(3);
    EXPECT_TRUE(settable()) << "M";
}

TEST_F(Aperture, LockHoldsItInAnyMode)
{
    auto& lock = world.sibling(kHvTROVCapability_ApertureLockSetting, 0);
    start(1);
    // Mode 3 makes the aperture settable first, so the later false can only come from the lock.
    mode->change(3);
    EXPECT_TRUE(settable());
    lock.change(1);
    EXPECT_FALSE(settable());
}

// Bracketing in M holds the aperture for the factors 1 and 2 and for a
// camera without the factor; 0 and others leave it settable.
TEST_F(Aperture, BracketingFactorThatHoldsItInM)
{
    world.sibling(kHvTROVCapability_EnableBracketing, 1);
    world.sibling(kHvTROVCapability_BracketingVary, 0);
    auto& factor = world.sibling(kHvTROVCapability_BracketingFactor, 0);
    start(1);
    mode->change(3);
    for (auto [value, held] : {std::pair {0u, false}, {1u, true}, {2u, true}, {3u, false}}) {
        factor.change(value);
        // Reports mode 3 again although it has not changed, so the set bit is checked after a mode
        // report that already sees the new factor.
        mode->change(3);
        EXPECT_EQ(settable(), !held) << "factor " << value;
    }
    // The second half needs a capability that never found the factor, so the first one is released
    // before the sibling is erased and start() builds another. The other two bracketing siblings
    // stay registered.
    world.releaseAll();
    world.siblings.erase(kHvTROVCapability_BracketingFactor);
    start(1);
    mode->change(3);
    EXPECT_FALSE(settable()) << "no factor";
}

TEST_F(Aperture, LensWithoutSettableApertureShowsOnlyTheCurrentValue)
{
    start(1, 0x1000);
    // Mode 1 would allow the setting with an ordinary lens, so the refusal here comes from the
    // lens type. The list shrinks from five entries to the camera's current 560.
    mode->change(1);
    EXPECT_FALSE(settable());
    EXPECT_EQ(texts(), (std::vector<std::string> {"5.6"}));
}

TEST_F(Aperture, W80DoesNotTestTheLensType)
{
    // The same lens type as in the test before, but another model bit: the set bit and all five
    // entries remain.
    start(512, 0x1000);
    mode->change(1);
    EXPECT_TRUE(settable());
    EXPECT_EQ(texts().size(), 5u);
}

TEST_F(Aperture, SequenceWarningOnlyWhenTheWarningReadAnswersFalse)
{
    auto& flexible = world.sibling(kHvTROVCapability_FlexibleProgram, 0);
    start(1);
    mode->change(1);
    // The word alone must not matter. It stays 0x1000 through both halves, and only the result of
    // the warning read changes between them.
    world.facade.warning = 0x1000;
    flexible.change(1);
    EXPECT_TRUE(settable()) << "a warning word without a warning";
    const int32_t kindBefore = vendortest::errorKind(aperture);
    world.facade.warningFails = true;
    // A different value from the 1 before, so that the sibling reports a change and the aperture
    // looks at the warning again.
    flexible.change(2);
    EXPECT_FALSE(settable());
    EXPECT_EQ(world.sink.events.back(), (Event {4, kAperture}));
    EXPECT_EQ(vendortest::errorKind(aperture), kindBefore) << "the warning only sets a flag";
}

// A name table that has no text at all.
class EmptyNameTable : public vendortest::Uncounted<IHvResourceManager> {
public:
    // Answers for the resource manager interface only; the static table below is handed out
    // through this call.
    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        if (iid != hv::kIID_ResourceManager) {
            return hv::kHvNoInterface;
        }
        *out = static_cast<IHvResourceManager*>(this);
        return hv::kHvOk;
    }
    // Reports failure and leaves the caller's buffer untouched, so no name has a text.
    bool LoadResourceString(uint32_t, char*, uint32_t) override { return false; }
    void LoadResourceTable(int16_t) override {}
};

// Special texts that cannot be had still leave a list with its size and
// selection; only the get array, which needs them, fails.
TEST_F(Aperture, UnloadableSpecialTextsFailOnlyTheGetArray)
{
    // A failed ASSERT returns from the test at once; the destructor still removes the override
    // then, so later tests get the ordinary factory.
    struct Restore {
        ~Restore() { hvSetFactoryOverrideForTesting(nullptr); }
    } restore;
    // Returning false leaves the class to the ordinary factory, so the aperture itself is still
    // created as usual. The lambda captures nothing, which is why the table is a static inside it.
    hvSetFactoryOverrideForTesting([](int32_t classId, uint32_t iid, void** out, int32_t* result) {
        static EmptyNameTable table;
        if (classId != 0x8003) {
            return false;
        }
        *result = table.QueryInterface(iid, out);
        return true;
    });
    start(1);
    // The camera moves from 560 to 280 without telling anyone; the lens report that follows
    // rebuilds the list and has to pick the new value up, which gives index 1.
    world.facade.properties["DeviceAperture_5007"].value = 280;
    lens->change(0);
    tagHvTROVEnum record {};
    ASSERT_EQ(aperture->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    // "--", "2.8", "5.6", "11", "EE": the two specials count as empty texts.
    EXPECT_EQ(record.ulCount, 1u + 4u + 4u + 3u + 1u);
    EXPECT_EQ(record.ulIndex, 1u) << "the camera's new value is selected";
    // The block has exactly the announced 13 bytes, so the failure of the get array is not due to
    // a short buffer.
    std::vector<char> block(record.ulCount);
    record.pData = block.data();
    EXPECT_EQ(aperture->Operation(hv::kCmdGetArray, hv::kDataEnum, &record, nullptr), hv::kOpFailed);
}

// A watcher that refuses a new camera value fails the rebuild that found it.
TEST_F(Aperture, ARefusedNotificationFailsTheRebuild)
{
    // Each of the two calls below is preceded by a new camera value (560 to 280, then 280 to
    // 1100). Without a difference there would be nothing to notify and so nothing for the watcher
    // to refuse.
    start(1);
    mode->change(1);
    vendortest::RefusingObserver refusing(aperture);
    void* face = nullptr;
    ASSERT_EQ(aperture->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* integer = static_cast<IHvTransInteger*>(face);
    auto& camera = world.facade.properties["DeviceAperture_5007"];
    camera.value = 280;
    EXPECT_FALSE(integer->SetValue(0)) << "the camera reported a change";
    camera.value = 1100;
    // The second way into the rebuild: a report from an observed sibling must hand the refusal
    // back just as the value interface does.
    EXPECT_FALSE(vendortest::observerOf(aperture)->UpdateObserver(kHvTROVCapability_ExposureMode, 1));
    // Gives back the reference that QueryInterface added.
    integer->Release();
}

// On a configured camera a list rule that matched is a change of the list
// whatever the camera answers; a change the rules do not watch is none.
TEST(ApertureAlone, ConfiguredListRuleIsReportedAsAChange)
{
    FakeSource world;
    world.modelBit = 64;
    auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    auto& spot = world.sibling(kHvTROVCapability_SpotWBMode, 0);
    TrovCapabilityEntry entry
        = vendortest::entryWatching(kAperture, 0xE, kHvTROVCapability_MovRecInCardStatus, {}, {{1, true}});
    // A rule that applies but lists no values: the sibling is watched, yet no value of it asks for
    // a new list.
    TrovObserverRule plain;
    plain.observedCapId = kHvTROVCapability_SpotWBMode;
    plain.applicable = true;
    entry.observerRules.push_back(plain);
    vendortest::useModelEntries({entry});
    auto& p = world.facade.properties["DeviceAperture_5007"];
    p.enumValues = {280, 560};
    p.value = 560;
    auto* aperture = world.create(kHvClassCHvCapAperture.classId);
    ASSERT_TRUE(world.initialize(aperture));
    // Drops what initialization sent, so the comparison below sees the recording change alone. The
    // camera's list and value stay the same throughout, so the one event comes from the matched
    // rule.
    world.sink.events.clear();
    recording.change(1);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kAperture}}));
    world.sink.events.clear();
    spot.change(1);
    EXPECT_TRUE(world.sink.events.empty());
}

TEST(ApertureAlone, TextsOfValues)
{
    // Values are hundredths of the f-number, and trailing zeros go together with a bare point: 560
    // is 5.60 and becomes "5.6", 1100 is 11.00 and becomes "11".
    EXPECT_EQ(CHvCapAperture::textOfValue(560), "5.6");
    EXPECT_EQ(CHvCapAperture::textOfValue(1100), "11");
    EXPECT_EQ(CHvCapAperture::textOfValue(180), "1.8");
}

} // namespace

namespace {

// The apertures read the lens status without a line of its own; the
// shutter speed traces what it read.
TEST(ApertureAlone, LensReadsTraceOnlyForTheShutterSpeed)
{
    for (const auto* row : {&kHvClassCHvCapAperture, &kHvClassCHvCapMovieAperture, &kHvClassCHvCapShutterSpeed}) {
        vendortest::FakeSource world;
        auto& lens = world.sibling(kHvTROVCapability_LensInfo, 0);
        world.sibling(kHvTROVCapability_ExposureMode, 3);
        // Gives the shutter speed a list to work with; the three classes share the same setup, so
        // it is filled for the apertures too.
        world.facade.properties["DeviceShutterSpeed_D100"].enumValues = {250};
        IHvCapability* c = world.create(row->classId);
        ASSERT_TRUE(world.initialize(c)) << row->classId;
        // Capture covers only the lens change: lines from initialization are dropped first, and
        // the output is taken away again before the checks.
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        lens.change(1);
        hvlog::setOutput(nullptr, nullptr);
        // One comparison serves both directions: the line must be there for the shutter speed and
        // must be absent for the two apertures.
        EXPECT_EQ(logcapture::loggedAt("1 2 ", "Lens status vDevCommand.lValue = "), row == &kHvClassCHvCapShutterSpeed)
            << row->classId;
        world.releaseAll();
    }
}

} // namespace
