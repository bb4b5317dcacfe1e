// The AF area: every set moves the camera, a refused move keeps the old
// point, and nothing but a set of a point is served.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../common/LogCapture.h"
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::errorKind;

// The entry has to be installed before a test makes the capability. With its operations of 0x4 a
// set is accepted and a get is refused as not supported.
class ContrastAFArea : public vendortest::WorldTest {
protected:
    void SetUp() override { vendortest::useModelEntries({{kHvTROVCapability_ContrastAFArea, 0x4}}); }
};

// The same point is sent twice and must reach the camera twice: an unchanged point is no reason to
// skip the move.
TEST_F(ContrastAFArea, EverySetMovesAndFailuresKeepThePoint)
{
    auto* area = make(kHvClassCHvCapContrastAFArea);
    tagHvTROVPoint point {-40, 25};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(area->Operation(hv::kCmdSet, hv::kDataPoint, &point, nullptr), hv::kOpDone);
    }
    EXPECT_EQ(std::count(world.facade.calls.begin(), world.facade.calls.end(), "ChangeAFArea"), 2);
    const DevCommand& sent = world.facade.lastCommands["ChangeAFArea"];
    // Cast back to signed, since a coordinate left of zero has to arrive as -40 and not as a large
    // positive number.
    EXPECT_EQ(static_cast<int32_t>(sent.dwParam1), -40);
    EXPECT_EQ(static_cast<int32_t>(sent.dwParam2), 25);

    // The interface obtained here holds a reference that the Release at the end gives back.
    void* face = nullptr;
    ASSERT_EQ(area->QueryInterface(hv::kIID_TransPoint, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransPoint*>(face);
    world.facade.failures["ChangeAFArea"] = hv::kErrUnexpected;
    tagHvTROVPoint other {1, 2};
    EXPECT_EQ(area->Operation(hv::kCmdSet, hv::kDataPoint, &other, nullptr), hv::kOpFailed);
    int32_t x = 0;
    int32_t y = 0;
    // The refused move to (1, 2) must not show here: the point is still (-40, 25) from the last
    // accepted set.
    value->GetValue(&x, &y);
    EXPECT_EQ(x, -40);
    EXPECT_EQ(y, 25);
    world.facade.failures["ChangeAFArea"] = hv::kErrBusy;
    EXPECT_EQ(area->Operation(hv::kCmdSet, hv::kDataPoint, &other, nullptr), hv::kOpDone) << "busy counts as done";
    value->Release();
}

// Two different refusals: a get fails as an unsupported operation although its data type is right,
// and a set fails on its data type. Neither may reach the camera.
TEST_F(ContrastAFArea, OnlyASetOfAPoint)
{
    auto* area = make(kHvClassCHvCapContrastAFArea);
    tagHvTROVPoint point {};
    EXPECT_EQ(area->Operation(hv::kCmdGet, hv::kDataPoint, &point, nullptr), hv::kOpFailed);
    EXPECT_EQ(errorKind(area), hv::kErrNotSupported);
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    EXPECT_EQ(area->Operation(hv::kCmdSet, hv::kDataUInt32Ptr, &point, nullptr), hv::kOpFailed);
    // Logging is detached before the checks, so the captured lines belong to the refused set only.
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(errorKind(area), hv::kErrDataType);
    EXPECT_TRUE(logcapture::lines().empty()) << "a wrong data type is refused without a log line";
    EXPECT_FALSE(world.facade.called("ChangeAFArea"));
}

} // namespace
