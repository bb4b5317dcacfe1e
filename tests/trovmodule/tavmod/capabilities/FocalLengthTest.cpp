// Focal length: hundredths of a millimetre cut to whole millimetres, a
// lens without data, no read before a lens or aperture change, and event 6
// only when the client is to hear of it.
#include <gtest/gtest.h>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

constexpr uint32_t kFocal = kHvTROVCapability_FocalLength;

class FocalLength : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        // Both siblings are registered before any test calls make, so the aperture is there for a
        // test to change.
        world.sibling(kHvTROVCapability_Aperture, 0);
        world.sibling(kHvTROVCapability_LensInfo, 0);
        auto& range = world.facade.properties["DeviceLensFocalRange"];
        // 2470 tells cutting from rounding: cut to whole millimetres it reads 24, rounded it would
        // read 25.
        range.value = 2470;
        range.minimum = 2400;
        range.maximum = 7000;
    }
    tagHvTROVRange rangeOf(IHvCapability* c)
    {
        tagHvTROVRange r {};
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function
        // that returns a value.
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &r, nullptr), hv::kOpDone);
        return r;
    }
};

TEST_F(FocalLength, WholeMillimetresAfterALensOrApertureChange)
{
    auto* c = make(kHvClassCHvCapFocalLength);
    ASSERT_NE(c, nullptr);
    void* face = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_TransFloat, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransFloat*>(face);
    EXPECT_DOUBLE_EQ(value->GetValue(), 0.0) << "no read at the start";

    // Drops whatever creation sent, so that the comparison below sees the aperture change alone.
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_Aperture).change(5);
    EXPECT_DOUBLE_EQ(value->GetValue(), 24.0);
    EXPECT_EQ(world.sink.events, (std::vector<Event> {{6, kFocal}}));
    const tagHvTROVRange r = rangeOf(c);
    EXPECT_DOUBLE_EQ(r.lfLower, 24.0);
    EXPECT_DOUBLE_EQ(r.lfUpper, 70.0);
    // Steps count both ends in whole millimetres: 70 - 24 + 1 = 47.
    EXPECT_EQ(r.ulSteps, 47u);
    // The 1 travels in the pointer argument itself; nothing is dereferenced.
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(c), hv::kErrNotSupported);

    // Without the client: no event.
    world.sink.events.clear();
    world.facade.properties["DeviceLensFocalRange"].value = 3500;
    void* observer = nullptr;
    ASSERT_EQ(c->QueryInterface(hv::kIID_IDObserver, &observer), hv::kHvOk);
    // The false withholds the event only: the camera is still read again, and 3500 becomes 35.
    EXPECT_TRUE(static_cast<IHvIDObserver*>(observer)->UpdateObserver(kHvTROVCapability_LensInfo, false));
    static_cast<IHvIDObserver*>(observer)->Release();
    EXPECT_DOUBLE_EQ(value->GetValue(), 35.0);
    EXPECT_TRUE(world.sink.events.empty());
    // Balances the QueryInterface above, after the last use of the face.
    value->Release();
}

TEST_F(FocalLength, LensWithoutDataReadsZero)
{
    world.facade.properties["DeviceLensStatus"].value = 0x30000;
    auto* c = make(kHvClassCHvCapFocalLength);
    ASSERT_NE(c, nullptr);
    const tagHvTROVRange r = rangeOf(c);
    // Zero steps mark a range without data; counting both ends of 0 to 0 would give 1.
    EXPECT_EQ(r.ulSteps, 0u);
    // SetUp's 7000 is still in the facade, so a zero here cannot come from the camera's range.
    EXPECT_DOUBLE_EQ(r.lfUpper, 0.0);
    EXPECT_FALSE(world.facade.called("GetLensFocalRange"));
}

} // namespace
