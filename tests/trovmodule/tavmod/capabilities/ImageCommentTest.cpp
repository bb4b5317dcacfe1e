// Image comment: 36 blank-padded printable characters on the camera, the
// characters beyond them neither checked nor sent, the switch that reads
// any non-zero value as on, and card recording that holds both.
#include <gtest/gtest.h>

#include <string>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorWorldTest.h"

namespace {

// The text is taken by value because the call needs a writable character pointer. The copy lives
// until Operation has returned.
int32_t setText(IHvCapability* c, std::string text)
{
    return c->Operation(hv::kCmdSet, hv::kDataText, text.data(), nullptr);
}

class ImageComment : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    }
    // Rebuilds the text from the command's own length instead of looking for a terminator, so the
    // padding blanks count in the comparison.
    std::string sent()
    {
        const DevCommand& c = world.facade.lastCommands["SetUserComment"];
        return std::string(c.achText, static_cast<size_t>(c.lTextLength));
    }
};

TEST_F(ImageComment, ThirtySixPaddedPrintableCharacters)
{
    auto* comment = make(kHvClassCHvCapUserComment);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(setText(comment, "ab"), hv::kOpDone);
    // Two characters and 34 blanks make the full 36.
    EXPECT_EQ(sent(), "ab" + std::string(34, ' '));

    // 36 letters, a tab and three more letters make 40 characters. The tab sits just past the cut,
    // so it must not cause a refusal although it is unprintable.
    const std::string forty = std::string(36, 'x') + "\tyyy";
    EXPECT_EQ(setText(comment, forty), hv::kOpDone) << "the tab is the 37th character";
    EXPECT_EQ(sent(), std::string(36, 'x'));
    void* face = nullptr;
    ASSERT_EQ(comment->QueryInterface(hv::kIID_TransString, &face), hv::kHvOk);
    char kept[256] = {};
    uint32_t length = sizeof kept;
    EXPECT_TRUE(static_cast<IHvTransString*>(face)->GetText(kept, &length));
    // The capability keeps all 40 characters, while the camera received the first 36.
    EXPECT_EQ(std::string(kept), forty);
    static_cast<IHvTransString*>(face)->Release();

    // Each text breaks the rule within the first 36 characters: a control character, two bytes
    // above the ASCII range, and 0x7F, the character just past the last printable one.
    for (const std::string& refused : {std::string("a\tb"), std::string("caf\xC3\xA9"), std::string("del\x7F")}) {
        // The successful sets above also called SetUserComment, so the record has to be emptied
        // before each refusal for the last check to mean anything.
        world.facade.calls.clear();
        EXPECT_EQ(setText(comment, refused), hv::kOpFailed);
        EXPECT_EQ(vendortest::errorKind(comment), hv::kErrRange);
        EXPECT_FALSE(world.facade.called("SetUserComment"));
    }
}

TEST_F(ImageComment, SwitchAndRecordingHold)
{
    auto* comment = make(kHvClassCHvCapUserComment);
    auto* enable = make(kHvClassCHvCapEnableComment);
    ASSERT_NE(comment, nullptr);
    ASSERT_NE(enable, nullptr);
    // The value is 2 and not 1, so the get must turn it into 1 and not just pass it on. It also
    // lets the final check tell a written 0 from an untouched property.
    world.facade.properties["DeviceEnableComment"].value = 2;
    uint8_t on = 9;
    ASSERT_EQ(enable->Operation(hv::kCmdGet, hv::kDataBoolPtr, &on, nullptr), hv::kOpDone);
    EXPECT_EQ(on, 1);

    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(1);
    EXPECT_EQ(setText(comment, "x"), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(comment), hv::kErrNotSupported);
    // The null argument is the value false, so this asks to switch the comment off. The same call
    // succeeds once recording has ended.
    EXPECT_EQ(enable->Operation(hv::kCmdSet, hv::kDataBoolValue, nullptr, nullptr), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(enable), hv::kErrNotSupported);
    world.sibling(kHvTROVCapability_MovRecInCardStatus).change(0);
    EXPECT_EQ(enable->Operation(hv::kCmdSet, hv::kDataBoolValue, nullptr, nullptr), hv::kOpDone);
    EXPECT_EQ(world.facade.properties["DeviceEnableComment"].value, 0);
}

} // namespace
