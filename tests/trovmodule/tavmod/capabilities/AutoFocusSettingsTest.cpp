// AF-area selector and AF priorities: lists from the model layer, the
// built-in fallbacks, the AF-C priority that needs its configured list,
// starts on its default and writes only the first 24 entries.
#include <gtest/gtest.h>

#include <numeric>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::errorKind;
using vendortest::packedTexts;

// The index travels as the pointer value itself, not as an address: setIndex(c, 23) passes a
// pointer whose numeric value is 23. Widening through uintptr_t keeps the integer-to-pointer cast
// at pointer width.
int32_t setIndex(IHvCapability* c, uint32_t index)
{
    return c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {index}), nullptr);
}

class AutoFocusSettings : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        vendortest::loadNameTable();
        vendortest::useModelEntries({{kHvTROVCapability_AFAreaSelector, 0xE}, {kHvTROVCapability_AFsPriority, 0xE},
            {kHvTROVCapability_AFcPriority, 0xE}});
    }
};

TEST_F(AutoFocusSettings, WithoutAConfiguredListTheBuiltInEntriesOrNothing)
{
    world.facade.properties["DeviceAFAreaSelector"].value = 1;
    world.facade.properties["DeviceAFsPriority"].value = 7;
    const struct {
        const HvCapabilityIdentity& row;
        std::vector<std::string> texts;
        uint32_t index;
    } members[] = {
        {kHvClassCHvCapAFAreaSelector, {"Normal", "Cyclic"}, 1},
        {kHvClassCHvCapAFsPriority, {"AF-S Focus", "AF-S Shutter"}, 0}, // 7 is not listed
    };
    for (const auto& member : members) {
        auto* c = make(member.row);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(errorKind(c), 6) << "the missing list stays recorded";
        // 9 is a position neither list has, so an index that was never written cannot pass for the
        // expected 1 or 0.
        uint32_t index = 9;
        EXPECT_EQ(packedTexts(c, &index), member.texts);
        EXPECT_EQ(index, member.index);
    }
    // This one is expected to refuse its start, so it goes through create and initialize
    // separately and the object stays at hand for reading its error.
    auto* afc = world.create(kHvClassCHvCapAFcPriority.classId);
    EXPECT_FALSE(world.initialize(afc));
    EXPECT_EQ(errorKind(afc), 6);
}

TEST_F(AutoFocusSettings, AfcPriorityStartsOnItsDefaultAndWritesOnlyTheFirst24)
{
    // The values run from 100 to 129, so a position can never be mistaken for a value: the default
    // 105 sits at index 5 and index 23 stands for 123.
    std::vector<int32_t> values(30);
    std::iota(values.begin(), values.end(), 100);
    vendortest::useConfiguredList(kHvTROVCapability_AFcPriority, values, 105);
    auto* afc = make(kHvClassCHvCapAFcPriority);
    ASSERT_NE(afc, nullptr);
    void* face = nullptr;
    ASSERT_EQ(afc->QueryInterface(hv::kIID_TransInteger, &face), hv::kHvOk);
    auto* value = static_cast<IHvTransInteger*>(face);
    EXPECT_EQ(value->GetValue(), 105u);
    EXPECT_FALSE(world.facade.called("GetAFcPriority")) << "no read at the start";

    EXPECT_EQ(setIndex(afc, 23), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceAFcPriority"].value, 123);
    // The accepted write is dropped from the call record here, or the check below that
    // SetAFcPriority was not called could not speak for index 24 alone.
    world.facade.calls.clear();
    // The refusal carries the facade's last error, not one of its own.
    world.facade.error.SetError(41, 0xFF0000 | 1, 0);
    // Index 24 exists in the 30-entry list (value 124) and is refused all the same, so the limit
    // is the write's own and not the list's end. The value then stays at 123 from the write
    // before.
    EXPECT_EQ(setIndex(afc, 24), hv::kOpFailed);
    EXPECT_FALSE(world.facade.called("SetAFcPriority"));
    EXPECT_EQ(errorKind(afc), 41);
    EXPECT_EQ(value->GetValue(), 123u);
    value->Release();
}

} // namespace
