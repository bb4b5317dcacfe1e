// The skin tone balance scale: positions, texts and the data set a step
// writes, against the camera's table written out here.
#include "app/panes/specialshooting/SkinTone.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::settingpane;

namespace {

TEST(SkinToneScale, StoredValuesPositionsAndTexts)
{
    struct Row {
        std::int32_t stored;
        std::optional<std::int32_t> position;
        const char* hue;
        const char* brightness;
    } rows[] = {
        {-6, 0, "M3.0", "-3.0"},
        {-5, 1, "M2.5", "-2.5"},
        {-1, 5, "M0.5", "-0.5"},
        {0, 6, "Y0.0", "0.0"},
        {3, 9, "Y1.5", "1.5"},
        {6, 12, "Y3.0", "3.0"},
        // Off the scale: shown as stored, no position.
        {8, std::nullopt, "Y4.0", "4.0"},
        {-8, std::nullopt, "M4.0", "-4.0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        EXPECT_EQ(skinTonePosition(r.stored), r.position);
        EXPECT_EQ(hueText(r.stored), r.hue);
        EXPECT_EQ(brightnessText(r.stored), r.brightness);
    }
}

TEST(SkinToneScale, AStepChangesOneFieldAndStaysOnTheScale)
{
    const bridge::HVSkinToneBalanceDataSet set {7, 2, -3, 4, 1};
    const auto hue = withHue(set, 0);
    ASSERT_TRUE(hue);
    EXPECT_EQ(*hue, (bridge::HVSkinToneBalanceDataSet {7, 2, -3, -6, 1}));
    const auto bright = withBrightness(set, 12);
    ASSERT_TRUE(bright);
    EXPECT_EQ(*bright, (bridge::HVSkinToneBalanceDataSet {7, 2, 6, 4, 1}));
    // A target beyond an end writes nothing; it is not brought to the end.
    EXPECT_FALSE(withHue(set, 13));
    EXPECT_FALSE(withBrightness(set, -1));
}

TEST(SkinToneModes, TitlesByLabel)
{
    const auto text = [](std::string_view k) { return std::string(k); };
    EXPECT_EQ(skinToneModeTitle("Mode2", text), "   IDS_SKINTONEVC_MODE2");
    EXPECT_EQ(skinToneModeTitle("Off", text), "   IDS_SKINTONEVC_OFF");
    EXPECT_EQ(skinToneModeTitle("off", text), "");
    EXPECT_EQ(skinToneModeTitle("Unknown", text), "");
}

} // namespace
