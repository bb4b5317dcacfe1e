// A camera that reports a negative count leaves the audio input and zoom
// lists empty; their end line then names the fallback value they hold.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

class EmptyListTrace : public vendortest::WorldTest {};

TEST_F(EmptyListTrace, AnEmptyListLogsTheFallbackValue)
{
    const struct {
        const HvCapabilityIdentity& row;
        const char* property;
        const char* line;
    } cases[] = {
        {kHvClassCHvCapAudioInputSelection, "DeviceAudioInputSelection", "GetAudioInputSelection m_ulValue = 0"},
        {kHvClassCHvCapFineResZoom, "DeviceFineResZoom", "GetFineResZoom m_ulValue = 0"},
    };
    vendortest::useModelEntries(
        {{kHvClassCHvCapAudioInputSelection.capabilityId, 0xE}, {kHvClassCHvCapFineResZoom.capabilityId, 0xE}});
    for (const auto& c : cases) {
        world.facade.properties[c.property].value = 5;
        world.facade.reportedCounts[c.property] = -1;
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        ASSERT_NE(make(c.row), nullptr) << c.property;
        hvlog::setOutput(nullptr, nullptr);
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", c.line)) << c.property;
    }
}

} // namespace

namespace {

// The external recording control holds no value once the camera lists
// none: a refresh that empties its list is a change its watchers hear of.
TEST_F(EmptyListTrace, AnEmptiedRecordingControlListIsAChangeOfValue)
{
    vendortest::useModelEntries({{kHvClassCHvCapExternalRecordingControl.capabilityId, 0xE}});
    auto& camera = world.facade.properties["DeviceExternalRecordingControl"];
    camera.enumValues = {0, 1};
    camera.value = 0;
    IHvCapability* c = make(kHvClassCHvCapExternalRecordingControl);
    ASSERT_NE(c, nullptr);
    vendortest::CountingObserver watcher(c);
    world.facade.reportedCounts["DeviceExternalRecordingControl"] = 0;
    EXPECT_TRUE(vendortest::integerOf(c)->SetValue(0));
    EXPECT_EQ(watcher.calls, 1);
}

} // namespace
