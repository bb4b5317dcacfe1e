// The live-view selector names a sibling in its log only when the camera
// lacks it, not when the sibling refuses its value face.
#include <gtest/gtest.h>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "VendorWorldTest.h"

namespace {

bool namedLockCamera()
{
    return logcapture::loggedAt("1 2 ", " Error in  getting kHvTROVCapability_LockCamera. ");
}

TEST(SelectorSiblings, OnlyAMissingSiblingIsNamed)
{
    for (const bool present : {false, true}) {
        vendortest::FakeSource source;
        if (present) {
            source.sibling(kHvTROVCapability_LockCamera, 1).refusesValueFaces = true;
        }
        source.sibling(kHvTROVCapability_SpotWBMode, 0);
        source.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        EXPECT_FALSE(source.initialize(source.create(kHvClassCHvCapLiveViewSelector.classId)));
        hvlog::setOutput(nullptr, nullptr);
        EXPECT_EQ(namedLockCamera(), !present) << present;
        source.releaseAll();
    }
}

} // namespace
