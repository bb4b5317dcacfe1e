// Exposure status: sixths of an EV, visibility that follows the camera's
// second property (event 4), and camera reports that re-read (event 6).
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

constexpr uint32_t kStatus = kHvTROVCapability_ExposureStatus;

class ExposureStatus : public vendortest::WorldTest { };

TEST_F(ExposureStatus, SixthsOfAnEvAndVisibilityFromTheCamera)
{
    // The first property holds the exposure in sixths, the second says whether that figure has a
    // meaning. The capability has to follow both.
    auto& code = world.facade.properties["DeviceExposureStatus_D1B1"];
    auto& meaningless = world.facade.properties["DeviceExposureStatus_D1B3"];
    auto* c = make(kHvClassCHvCapExposureStatus);
    ASSERT_NE(c, nullptr);
    // The code is signed and is divided by six: -4 gives about -0.67 EV and 3 gives 0.5 EV.
    for (auto [raw, ev] : {std::pair {-4, -4.0 / 6.0}, std::pair {3, 0.5}}) {
        code.value = raw;
        double value = 99.0;
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataDoublePtr, &value, nullptr), hv::kOpDone);
        EXPECT_DOUBLE_EQ(value, ev) << raw;
    }
    world.sink.events.clear();
    meaningless.value = 1;
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransFloat, &face), hv::kHvOk);
    auto* report = static_cast<IHvTransFloat*>(face);
    // The argument is not the new value. The call makes the capability read both properties again;
    // the code is still 3, so just the visibility changes.
    EXPECT_TRUE(report->SetDeviceValue(0));
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{4, kStatus}})) << "visibility only";
    tagHvTROVCapInfo info {};
    ASSERT_TRUE(c->GetInfo(&info));
    // Bit 0x20 is set in the visibility while the second property reads 1.
    EXPECT_EQ(info.ulVisibility & 0x20, 0x20u);

    world.sink.events.clear();
    code.value = 6;
    EXPECT_TRUE(report->SetDeviceValue(0));
    // Now the code alone has moved, from 3 to 6, so event 6 comes without event 4.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kStatus}}));
    world.facade.failures["GetExposureStatus_D1B1"] = 7;
    EXPECT_FALSE(report->SetDeviceValue(0));
    // A refused read keeps the last good value, 6 sixths or 1.0 EV.
    EXPECT_DOUBLE_EQ(report->GetValue(), 1.0);
    // Gives back the reference that QueryInterface handed out above.
    report->Release();
}

} // namespace
