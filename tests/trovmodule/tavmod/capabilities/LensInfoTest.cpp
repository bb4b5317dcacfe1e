// The lens text: focal lengths, one or two maximum apertures and the type
// marks, a blank without a lens, and the lens status as an integer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTROVRecords.h"
#include "HvTrovConstants.h"
#include "LensInfo.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

// Checks the lens text twice: composed directly from given figures, and fetched through the
// capability, which gathers status, focal range, aperture range and type bits from the camera at
// the time of the get. The fixture fills those four properties together and wraps the text get.
// The remaining tests cover refused operations, failing reads, configured rules and the status
// served as an integer.
TEST(LensInfoText, ComposedFromTheFigures)
{
    struct Case {
        HvLensFigures figures;
        const char* shortText;
        const char* longText;
        const char* expected;
    };
    // Focal lengths are in hundredths and apertures in tenths: 1050 gives 10.5 and 276 goes with
    // the text 27.6. Equal ends, or a zero lower end, collapse to one figure, so 0 and 8500 give
    // 85. A trailing .0 is dropped, so 4.0 prints as F4. Type 0x84 yields both the QS prefix and
    // the E suffix, while 0x4 alone yields just the prefix.
    const Case cases[] = {
        {{5000, 5000, 14, 14, 0x2}, "1.4", "1.4", "50/F1.4G"},
        {{0, 8500, 0, 18, 0x84}, "0", "1.8", "QS 85/F1.8E"},
        {{2400, 7000, 28, 28, 0}, "2.8", "2.8", "24-70/F2.8"},
        {{2400, 7000, 0, 40, 0x1000}, "0", "4.0", "24-70/F4D"},
        {{1800, 5500, 35, 56, 0x4}, "3.5", "5.6", "QS 18-55/F3.5-5.6"},
        {{1800, 5500, 35, 60, 0x2001}, "3.5", "6.0", "18-55/F3.5-6D"},
        {{1050, 100000, 40, 276, 0x1}, "4.0", "27.6", "10.5-1000/F4-27.6D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CHvCapLensInfo::compose(c.figures, c.shortText, c.longText), c.expected) << c.expected;
    }
}

class LensInfo : public vendortest::WorldTest {
protected:
    void SetUp() override { vendortest::loadNameTable(); }
    void lens(int32_t status, int32_t f1, int32_t f2, int32_t a1, int32_t a2, int32_t type)
    {
        world.facade.properties["DeviceLensStatus"].value = status;
        auto& focal = world.facade.properties["DeviceLensFocalRange"];
        focal.minimum = f1;
        focal.maximum = f2;
        auto& aperture = world.facade.properties["DeviceLensApertureRange"];
        aperture.minimum = a1;
        aperture.maximum = a2;
        world.facade.properties["DeviceLensInfo_D0E2"].value = type;
    }
    int32_t get(IHvCapability* c, std::string& text)
    {
        // Zeroed so that an operation which answers done without writing leaves an empty string,
        // which the busy test relies on.
        char buffer[kHvTROVTextBytes] {};
        const int32_t answer = c->Operation(hv::kCmdGet, hv::kDataText, buffer, nullptr);
        text = buffer;
        return answer;
    }
};

TEST_F(LensInfo, BuiltFromTheCameraOnEveryGet)
{
    lens(0x10000, 1800, 5500, 35, 56, 0x4);
    IHvCapability* info = make(kHvClassCHvCapLensInfo);
    ASSERT_NE(info, nullptr);
    std::string text;
    ASSERT_EQ(get(info, text), hv::kOpDone);
    EXPECT_EQ(text, "QS 18-55/F3.5-5.6");

    // The same object is asked again with no sibling change in between, so a text cached at the
    // start would fail here.
    lens(0x20000, 5000, 5000, 14, 14, 0x2);
    ASSERT_EQ(get(info, text), hv::kOpDone);
    EXPECT_EQ(text, "50/F1.4G");

    // These are the figures of the first lens; only the status differs, and it alone turns the
    // text into a single space.
    lens(0x30000, 1800, 5500, 35, 56, 0x4);
    ASSERT_EQ(get(info, text), hv::kOpDone);
    EXPECT_EQ(text, " ");
}

TEST_F(LensInfo, OnlyAGetOfTheTextIsServed)
{
    lens(0x10000, 2400, 7000, 28, 28, 0);
    IHvCapability* info = make(kHvClassCHvCapLensInfo);
    ASSERT_NE(info, nullptr);
    uint32_t value = 0;
    // Get and set fail alike with the data type error, so the type is judged before the command.
    // With the text type below, a set fails as not supported instead.
    for (uint32_t command : {hv::kCmdGet, hv::kCmdSet}) {
        EXPECT_EQ(info->Operation(command, hv::kDataUInt32Ptr, &value, nullptr), hv::kOpFailed);
        EXPECT_EQ(vendortest::errorKind(info), hv::kErrDataType);
    }
    char buffer[kHvTROVTextBytes] {};
    EXPECT_EQ(info->Operation(hv::kCmdSet, hv::kDataText, buffer, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(info), hv::kErrNotSupported);
}

TEST_F(LensInfo, ABusyCameraAnswersDoneWithoutAText)
{
    lens(0x10000, 2400, 7000, 28, 28, 0);
    IHvCapability* info = make(kHvClassCHvCapLensInfo);
    ASSERT_NE(info, nullptr);
    std::string text;
    world.facade.failures["GetLensApertureRange"] = hv::kErrBusy;
    EXPECT_EQ(get(info, text), hv::kOpDone);
    EXPECT_EQ(text, "");
    // Replaces the busy code for the same read: being busy is the failure that still counts as
    // done, while code 21 makes the get fail.
    world.facade.failures["GetLensApertureRange"] = 21;
    EXPECT_EQ(get(info, text), hv::kOpFailed);
}

// On the configuration path the entry's rules switch the operations and the
// client hears of it.
TEST_F(LensInfo, ConfiguredRulesSwitchItsOperations)
{
    auto& recording = world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    world.modelBit = 64;
    TrovCapabilityEntry entry = vendortest::modelEntry(kHvTROVCapability_LensInfo);
    entry.defaultOperation = 0x16;
    // The rule takes the set away when the recording sibling becomes 1. The default 0x16 includes
    // the set bit, which is asserted before the change so that its loss means something.
    entry.observerRules = {{kHvTROVCapability_MovRecInCardStatus, true, false, true, {{1, false}}, {}}};
    vendortest::useModelEntries({entry});
    lens(0x10000, 2400, 7000, 28, 28, 0);
    IHvCapability* info = make(kHvClassCHvCapLensInfo);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(vendortest::operationsOf(info) & hv::kOpSet, 0u);
    world.sink.events.clear();
    recording.change(1);
    EXPECT_EQ(vendortest::operationsOf(info) & hv::kOpSet, 0u);
    EXPECT_EQ(world.sink.events, (std::vector<vendortest::Event> {{267, kHvTROVCapability_LensInfo}}));
}

TEST_F(LensInfo, TheStatusIsAnIntegerThatSiblingsWatch)
{
    lens(0x10000, 2400, 7000, 28, 28, 0);
    IHvCapability* info = make(kHvClassCHvCapLensInfo);
    ASSERT_NE(info, nullptr);
    IHvTransInteger* status = nullptr;
    ASSERT_EQ(info->QueryInterface(hv::kIID_TransInteger, reinterpret_cast<void**>(&status)), hv::kHvOk);
    EXPECT_EQ(status->GetValue(), 0x10000u);
    EXPECT_EQ(status->GetDefaultValue(), 1u);
    world.facade.properties["DeviceLensStatus"].value = 0x30000;
    // The argument is not stored: the call makes the object read the camera again, so the value
    // becomes 0x30000 and not 0.
    EXPECT_TRUE(status->SetValue(0));
    EXPECT_EQ(status->GetValue(), 0x30000u);
    // The query handed out a reference of its own, which is given back here.
    status->Release();
}

} // namespace
