// The live-view selector and the RAW/JPEG transfer status name a required
// sibling in their log only when the camera lacks it, not when the sibling
// refuses its value face.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "VendorWorldTest.h"

namespace {

TEST(SelectorSiblings, OnlyAMissingSiblingIsNamed)
{
    struct Case {
        const HvCapabilityIdentity& row;
        uint32_t first; // the sibling that is missing or refuses
        uint32_t second;
        uint32_t third;
        const char* text;
    };
    const Case cases[] = {
        {kHvClassCHvCapLiveViewSelector, kHvTROVCapability_LockCamera, kHvTROVCapability_SpotWBMode,
            kHvTROVCapability_MovRecInCardStatus, " Error in  getting kHvTROVCapability_LockCamera. "},
        {kHvClassCHvCapRawJpegTransferStatus, kHvTROVCapability_SaveMedia, kHvTROVCapability_CompressionLevel,
            kHvTROVCapability_MirrorUpStatus, " Error in getting kHvTROVCapability_SaveMedia(). "},
    };
    for (const Case& c : cases) {
        for (const bool present : {false, true}) {
            vendortest::FakeSource source;
            if (present) {
                source.sibling(c.first, 1).refusesValueFaces = true;
            }
            source.sibling(c.second, 0);
            source.sibling(c.third, 0);
            logcapture::lines().clear();
            hvlog::setOutput(nullptr, &logcapture::write);
            EXPECT_FALSE(source.initialize(source.create(c.row.classId)));
            hvlog::setOutput(nullptr, nullptr);
            EXPECT_EQ(logcapture::loggedAt("1 2 ", c.text), !present) << c.row.classId << " " << present;
            source.releaseAll();
        }
    }
}

} // namespace
