// The lens type: the camera's bits mapped to the flags other rules test,
// re-read when the lens information changes; a failed read means no flags.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "LensType.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::Event;
using vendortest::FakeSource;

// Tests the mapping from camera bits to flags on its own, then the live capability, which maps the
// camera's value at start and again whenever the lens information sibling changes.
TEST(LensType, CameraBitsMapToFlags)
{
    // Several camera bits may share a flag, as 0x0001, 0x1000 and 0x2000 do; others yield none.
    // Bits combine: 0x4001 keeps 0x4000 and adds 0x1.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0x0001, 0x1},
        {0x1000, 0x1},
        {0x2000, 0x1},
        {0x0002, 0x10},
        {0x0008, 0x1000},
        {0x0040, 0x1000000},
        {0x0C00, 0},
        {0x8000, 0},
        {0x4001, 0x4001},
    };
    for (auto [camera, flags] : cases) {
        EXPECT_EQ(CHvCapLensType::flagsOf(camera), flags) << std::hex << camera;
    }
}

TEST(LensType, ReReadWhenTheLensChanges)
{
    FakeSource world;
    world.sibling(kHvTROVCapability_LensInfo, 0x10000);
    world.facade.properties["DeviceLensInfo_D0E2"].value = 0x0002;
    auto* type = world.create(kHvClassCHvCapLensType.classId);
    ASSERT_TRUE(world.initialize(type));
    void* p = nullptr;
    ASSERT_EQ(type->QueryInterface(hv::kIID_TransInteger, &p), hv::kHvOk);
    auto* value = static_cast<IHvTransInteger*>(p);
    EXPECT_EQ(value->GetValue(), 0x10u);

    // Set before the sibling changes, since that change triggers the read.
    world.facade.properties["DeviceLensInfo_D0E2"].value = 0x0001;
    world.sibling(kHvTROVCapability_LensInfo).change(0x20000);
    EXPECT_EQ(value->GetValue(), 0x1u);
    // The sink is not cleared earlier, so the start must have sent no event.
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kHvTROVCapability_LensType}}));

    world.facade.failures["GetLensInfo_D0E2"] = 9;
    world.sibling(kHvTROVCapability_LensInfo).change(0x30000);
    EXPECT_EQ(value->GetValue(), 0u);
    value->Release();
}

} // namespace
