// Copyright settings: texts padded to their camera length, characters
// refused before the camera is asked, the idle rule and the switch.
#include <gtest/gtest.h>

#include <string>

#include "HvClassRows.h"
#include "HvTROVCapabilities.h"
#include "HvTROVRecords.h"
#include "HvTrovConstants.h"
#include "VendorProbes.h"
#include "VendorWorldTest.h"

namespace {

using vendortest::Event;

class Copyright : public vendortest::WorldTest {
protected:
    void SetUp() override
    {
        world.sibling(kHvTROVCapability_SpotWBMode, 0);
        world.sibling(kHvTROVCapability_MovRecInCardStatus, 0);
    }
    int32_t setText(IHvCapability* c, const std::string& text)
    {
        char buffer[kHvTROVTextBytes] {};
        text.copy(buffer, sizeof buffer - 1);
        return c->Operation(hv::kCmdSet, hv::kDataText, buffer, nullptr);
    }
    std::string sent(const char* op)
    {
        const DevCommand& c = world.facade.lastCommands[op];
        return std::string(c.achText, static_cast<size_t>(c.lTextLength));
    }
};

TEST_F(Copyright, TextsArePaddedCutAndChecked)
{
    auto* artist = make(kHvClassCHvCapArtistName);
    auto* copyright = make(kHvClassCHvCapCopyrightInfo);
    ASSERT_NE(artist, nullptr);
    ASSERT_NE(copyright, nullptr);

    ASSERT_EQ(setText(artist, "Ann"), hv::kOpDone);
    EXPECT_EQ(sent("SetArtistName"), "Ann" + std::string(33, ' '));
    EXPECT_EQ(world.facade.lastCommands["SetArtistName"].lValue, 36);
    ASSERT_EQ(setText(copyright, ""), hv::kOpDone);
    EXPECT_EQ(sent("SetCopyrightInfo"), std::string(54, ' '));

    // Only the camera's length counts: a bad character past it is cut off.
    const std::string long40 = std::string(36, 'x') + "\x7F" + "yyy";
    ASSERT_EQ(setText(artist, long40), hv::kOpDone);
    EXPECT_EQ(sent("SetArtistName"), std::string(36, 'x'));
    world.facade.calls.clear();
    EXPECT_EQ(setText(artist, "A\tB"), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(artist), hv::kErrRange);
    EXPECT_FALSE(world.facade.called("SetArtistName"));
    // The two texts share the check, not its code: each refuses at its own.
    EXPECT_EQ(setText(copyright, "A\x01"), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(copyright), hv::kErrRange);
    const uint32_t artistCode = vendortest::errorOf(artist).second;
    const uint32_t copyrightCode = vendortest::errorOf(copyright).second;
    EXPECT_EQ(artistCode >> 16, 20u);
    EXPECT_EQ(copyrightCode >> 16, 20u);
    EXPECT_NE(artistCode, copyrightCode);
    char text[kHvTROVTextBytes] {};
    ASSERT_EQ(artist->Operation(hv::kCmdGet, hv::kDataText, text, nullptr), hv::kOpDone);
}

// A text read back is as long as the camera reports it, past its own
// length, without the blanks at its end.
TEST_F(Copyright, TextsReadBackWhole)
{
    auto* artist = make(kHvClassCHvCapArtistName);
    ASSERT_NE(artist, nullptr);
    for (size_t length : {0u, 36u, 67u, 68u, 200u, 255u}) {
        const std::string camera(length, 'a');
        world.facade.texts["DeviceArtistName"] = camera + "   ";
        char text[kHvTROVTextBytes] {};
        ASSERT_EQ(artist->Operation(hv::kCmdGet, hv::kDataText, text, nullptr), hv::kOpDone) << length;
        EXPECT_EQ(std::string(text), camera) << length;
    }
}

TEST_F(Copyright, SettableOnlyWhileIdle)
{
    auto* enable = make(kHvClassCHvCapEnableCopyright);
    auto* artist = make(kHvClassCHvCapArtistName);
    ASSERT_NE(enable, nullptr);
    ASSERT_NE(artist, nullptr);
    world.sink.events.clear();
    world.sibling(kHvTROVCapability_SpotWBMode).change(1);
    EXPECT_EQ(vendortest::operationsOf(enable) & hv::kOpSet, 0u);
    EXPECT_EQ(setText(artist, "Ann"), hv::kOpFailed);
    EXPECT_EQ(vendortest::errorKind(artist), hv::kErrNotSupported);
    world.sibling(kHvTROVCapability_SpotWBMode).change(0);
    EXPECT_EQ(vendortest::operationsOf(enable), 0x16u);
    EXPECT_EQ(world.sink.events.size(), 4u) << "withdrawn and offered again, each of the two";

    // Any non-zero camera value switches copyright on.
    world.facade.properties["DeviceEnableCopyright"].value = 7;
    uint8_t on = 0;
    ASSERT_EQ(enable->Operation(hv::kCmdGet, hv::kDataBoolPtr, &on, nullptr), hv::kOpDone);
    EXPECT_EQ(on, 1);
}

} // namespace
