// Exposure options: the effect and scene modes settable only in their
// exposure mode, the sensitivity interval's built-in and configured steps,
// and extended shutter speeds waiting for a raised mirror.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;
using vendortest::errorKind;

int32_t setValue(IHvCapability* c, uint32_t value)
{
    // The number itself travels in the pointer argument; no address is passed.
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{value}), nullptr);
}

class ExposureOptions : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        // All start at 0, which means no spot white balance, no recording, the mirror down, and an
        // exposure mode that belongs to neither the effect nor the scene mode.
        for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MovRecInCardStatus,
                            kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_ExposureMode}) {
            world.sibling(id, 0);
        }
    }
};

TEST_F(ExposureOptions, EffectAndSceneOnlyInTheirMode)
{
    auto* effect = make(kHvClassCHvCapEffectMode);
    auto* scene = make(kHvClassCHvCapSceneMode);
    uint32_t v = 0;
    ASSERT_EQ(effect->Operation(hv::kCmdGetDefault, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 11u);
    ASSERT_EQ(scene->Operation(hv::kCmdGetDefault, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone);
    EXPECT_EQ(v, 13u);
    // Exposure mode 0 is not the effect mode's own, so the set is refused before a value reaches
    // the camera.
    EXPECT_EQ(setValue(effect, 3), hv::kOpFailed);
    EXPECT_EQ(errorKind(effect), hv::kErrNotSupported);

    world.sink.events.clear();
    world.sibling(kHvTROVCapability_ExposureMode).change(17);
    // Exposure mode 17 makes the effect mode settable. The scene mode stays as it was and so must
    // not raise an event.
    EXPECT_EQ(world.sink.events, (std::vector<Event>{{267, kHvTROVCapability_EffectMode}}));
    ASSERT_EQ(setValue(effect, 3), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceEffectMode"].value, 3);
    EXPECT_EQ(setValue(scene, 2), hv::kOpFailed);
    // Mode 14 is the scene mode's counterpart to 17.
    world.sibling(kHvTROVCapability_ExposureMode).change(14);
    EXPECT_EQ(setValue(scene, 2), hv::kOpDone);
    // Exposure mode 14 still holds here, so this refusal comes from spot white balance alone: the
    // right mode is necessary but not sufficient.
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(setValue(scene, 4), hv::kOpFailed);
}

// The fixed defaults follow the first read; before it only the scene mode
// of a built-in model holds its 13. A start whose read fails shows that.
TEST_F(ExposureOptions, EffectAndSceneTakeTheirDefaultsAfterTheFirstRead)
{
    // Model 64 takes its capabilities from these entries, while model 1 uses the built-in table.
    vendortest::useModelEntries({{kHvTROVCapability_EffectMode, 0x16}, {kHvTROVCapability_SceneMode, 0x16}});
    struct Case {
        const HvCapabilityIdentity& row;
        // Name of the camera read that is made to fail, the key into the facade's failures.
        const char* read;
        int32_t model;
        uint32_t value;
        uint32_t defaultValue;
    };
    const Case cases[] = {
        {kHvClassCHvCapEffectMode, "GetEffectMode", 1, 0, 0},
        {kHvClassCHvCapEffectMode, "GetEffectMode", 64, 0, 0},
        {kHvClassCHvCapSceneMode, "GetSceneMode", 1, 13, 13},
        {kHvClassCHvCapSceneMode, "GetSceneMode", 64, 0, 0},
    };
    for (const Case& c : cases) {
        world.modelBit = c.model;
        world.facade.failures[c.read] = hv::kErrDeviceLost;
        auto* capability = world.create(c.row.classId);
        EXPECT_FALSE(world.initialize(capability)) << c.read << " " << c.model;
        // A capability whose start failed can still be asked for its values, which makes visible
        // what it held before the first read.
        auto* integer = vendortest::integerOf(capability);
        EXPECT_EQ(integer->GetValue(), c.value) << c.read << " " << c.model;
        EXPECT_EQ(integer->GetDefaultValue(), c.defaultValue) << c.read << " " << c.model;
        world.releaseAll();
        // Cleared so that in the next case no read but its own is refused.
        world.facade.failures.clear();
    }
}

TEST_F(ExposureOptions, SensitivityIntervalSteps)
{
    vendortest::loadNameTable();
    auto& camera = world.facade.properties["DeviceSensitivityInterval"];
    // The camera offers five values, yet three steps are expected below: on this path the list is
    // the built-in one, not the camera's.
    camera.enumValues = {0, 1, 2, 3, 4};
    // The camera lists 3 but the capability does not, so the selection falls to the first entry,
    // index 0.
    camera.value = 3;
    auto* c = make(kHvClassCHvCapSensitivityInterval);
    uint32_t index = 9;
    EXPECT_EQ(vendortest::packedTexts(c, &index), (std::vector<std::string>{"1/3", "1/2", "1"}));
    EXPECT_EQ(index, 0u) << "an unlisted value selects thirds";
    ASSERT_EQ(setValue(c, 2), hv::kOpDone);
    EXPECT_EQ(camera.value, 2);
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(1);
    EXPECT_EQ(setValue(c, 1), hv::kOpFailed);
    world.releaseAll();

    // The model layer's list and default on a model the built-in table lacks.
    world.modelBit = 64;
    vendortest::useModelEntries({{kHvTROVCapability_SensitivityInterval, 0x0E}});
    // The configured default 2 stands at position 1 of {1, 2}. The camera's own default, set to 1
    // below, would give position 0, so the expected index 1 shows that the configuration wins.
    vendortest::useConfiguredList(kHvTROVCapability_SensitivityInterval, {1, 2}, 2);
    camera.defaultValue = 1;
    c = make(kHvClassCHvCapSensitivityInterval);
    tagHvTROVEnum record{};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulDefaultIndex, 1u);
}

// A configured default its list lacks: the index names no entry.
TEST_F(ExposureOptions, SensitivityIntervalWithAnUnlistedConfiguredDefault)
{
    vendortest::loadNameTable();
    auto& camera = world.facade.properties["DeviceSensitivityInterval"];
    // Neither the camera's 7 nor the configured default 3 is in {1, 2}. Both indexes then equal
    // the list's length, 2, one past the last entry, so a reader must compare them with the count
    // before using them.
    camera.value = 7;
    world.modelBit = 64;
    vendortest::useModelEntries({{kHvTROVCapability_SensitivityInterval, 0x0E}});
    vendortest::useConfiguredList(kHvTROVCapability_SensitivityInterval, {1, 2}, 3);
    auto* c = make(kHvClassCHvCapSensitivityInterval);
    ASSERT_NE(c, nullptr);
    tagHvTROVEnum record {};
    ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone);
    EXPECT_EQ(record.ulIndex, 2u);
    EXPECT_EQ(record.ulDefaultIndex, 2u);
}

// Without its first read the sensitivity interval does not come up, on
// either path.
TEST_F(ExposureOptions, SensitivityIntervalNeedsItsFirstRead)
{
    // The refusal stays in force for both models, the built-in path with 1 and the configuration
    // path with 64.
    world.facade.failures["GetSensitivityInterval"] = hv::kErrDeviceLost;
    vendortest::useModelEntries({{kHvTROVCapability_SensitivityInterval, 0x0E}});
    for (int32_t model : {1, 64}) {
        world.modelBit = model;
        auto* c = world.create(kHvClassCHvCapSensitivityInterval.classId);
        EXPECT_FALSE(world.initialize(c)) << model;
        world.releaseAll();
    }
}

// On the configuration path the model layer's list is needed: without it
// the start fails with the code the class fixes.
TEST_F(ExposureOptions, SensitivityIntervalWithoutItsConfiguredList)
{
    world.modelBit = 64;
    // The model has its entry but no list is configured, so the start gets as far as looking for
    // the list and fails there.
    vendortest::useModelEntries({{kHvTROVCapability_SensitivityInterval, 0x0E}});
    auto* c = world.create(kHvClassCHvCapSensitivityInterval.classId);
    EXPECT_FALSE(world.initialize(c));
    // Both the kind and the detail code are compared, because callers receive the pair.
    EXPECT_EQ(vendortest::errorOf(c), (std::pair<int32_t, uint32_t> {hv::kErrConfig, 0x1727DE}));
}

TEST_F(ExposureOptions, ExtendedShutterSpeedsWaitForTheMirror)
{
    auto& camera = world.facade.properties["DeviceExtendedShutterSpeedsManual"];
    camera.enumValues = {0, 1};
    camera.value = 1;
    auto* c = make(kHvClassCHvCapExtendedShutterSpeedsManual);
    // With the mirror down the set goes through, so the refusal after the change is due to the
    // mirror.
    ASSERT_EQ(setValue(c, 0), hv::kOpDone);
    world.sibling(kHvTROVCapability_MirrorUpStatus).change(1);
    EXPECT_EQ(setValue(c, 1), hv::kOpFailed);
    world.releaseAll();

    // A camera without a mirror status still has it.
    world.siblings.erase(kHvTROVCapability_MirrorUpStatus);
    c = make(kHvClassCHvCapExtendedShutterSpeedsManual);
    EXPECT_EQ(setValue(c, 1), hv::kOpDone);
}

// The extended shutter speeds trace each value the camera lists, on a
// refresh too, and name a refused read.
TEST_F(ExposureOptions, ExtendedShutterSpeedsTraceTheirList)
{
    // Compared as a literal part of the trace line, so its wording and its surrounding spaces must
    // match the module's text exactly.
    const char* const perValue = " ExtendedShutterSpeedsManual array size is greater then 1. ";
    auto& camera = world.facade.properties["DeviceExtendedShutterSpeedsManual"];
    camera.enumValues = {0, 1, 2};
    logcapture::lines().clear();
    // The capture has to be in place before make, since the first three lines are written while
    // the capability starts.
    hvlog::setOutput(nullptr, &logcapture::write);
    auto* c = make(kHvClassCHvCapExtendedShutterSpeedsManual);
    const auto traced = [perValue] {
        return std::count_if(logcapture::lines().begin(), logcapture::lines().end(), [perValue](const std::string& l) {
            // Searching backwards from position 0 can match just at the start of the line, so this
            // is a prefix test; the rest of the line may vary.
            return l.rfind("1 2 ", 0) == 0 && l.find(perValue) != std::string::npos;
        });
    };
    const auto atStart = traced();
    camera.enumValues = {0, 1};
    // The argument does not matter here; the call makes the capability read its list again, now
    // with two values.
    vendortest::integerOf(c)->SetValue(0);
    const auto afterRefresh = traced();
    world.facade.failures["GetExtendedShutterSpeedsManual"] = hv::kErrUnexpected;
    EXPECT_FALSE(vendortest::integerOf(c)->SetValue(0));
    // The capture is detached before the results are checked, and the checks work on what was
    // collected.
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(atStart, 3);
    // The count runs on from the start: three values then and two on the refresh make five.
    EXPECT_EQ(afterRefresh, 5);
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", " Error in GetExtendedShutterSpeedsManual(). "));
}

} // namespace
