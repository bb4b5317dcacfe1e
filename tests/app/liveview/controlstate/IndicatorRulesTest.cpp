// The status indicators by a table of header values.
#include "app/liveview/controlstate/IndicatorRules.h"

#include <gtest/gtest.h>

using namespace solvane::liveview::controlstate;

namespace {

struct Case {
    int status;
    bool shown;
    std::string_view image;
};

TEST(IndicatorRules, HdmiAndTemperature)
{
    const Case hdmi[] = {{1, true, "LV_Still_Info_Stby"}, {2, true, "LV_Still_Info_Rec"},
        {0, false, "LV_Still_Info_Stby"}, {3, false, "LV_Still_Info_Stby"}, {-1, false, "LV_Still_Info_Stby"}};
    for (const Case& c : hdmi) {
        const IndicatorLook l = hdmiRecLook(false, c.status);
        EXPECT_EQ(l.shown, c.shown) << c.status;
        EXPECT_EQ(l.image, c.image) << c.status;
    }
    const Case temperature[] = {{1, true, "LV_Still_Info_Low"}, {2, true, "LV_Still_Info_Middle"},
        {3, true, "LV_Still_Info_High"}, {4, true, "LV_Still_Info_High"}, {0, false, "LV_Still_Info_Low"},
        {5, false, "LV_Still_Info_Low"}, {-1, false, "LV_Still_Info_Low"}};
    for (const Case& c : temperature) {
        const IndicatorLook l = temperatureLook(false, c.status);
        EXPECT_EQ(l.shown, c.shown) << c.status;
        EXPECT_EQ(l.image, c.image) << c.status;
    }
    // With the battery symbol hidden both hide and keep their images.
    EXPECT_FALSE(hdmiRecLook(true, 2).shown);
    EXPECT_TRUE(hdmiRecLook(true, 2).image.empty());
    EXPECT_TRUE(temperatureLook(true, 3).image.empty());
}

TEST(IndicatorRules, LiveViewWhiteBalanceAndViewMode)
{
    // A camera with a view mode in still mode: shown whatever the status, by its index.
    EXPECT_EQ(liveViewWBLook(false, true, 0, true, 0).image, "LV_Still_Info_ViewMode_Shooting");
    EXPECT_TRUE(liveViewWBLook(false, true, 0, true, 0).shown);
    EXPECT_EQ(liveViewWBLook(false, true, 0, true, 2).image, "LV_Still_Info_ViewMode_Viewing");
    // Without one (or in movie mode) the white-balance icon shows only while on.
    EXPECT_FALSE(liveViewWBLook(false, false, 0, true, 0).shown);
    EXPECT_TRUE(liveViewWBLook(false, false, 1, true, 0).shown);
    EXPECT_EQ(liveViewWBLook(false, false, 1, true, 0).image, "LV_Still_Info_LVWB");
    // The battery hidden hides it, but its image is still set; no camera model leaves the image.
    EXPECT_FALSE(liveViewWBLook(true, true, 1, true, 0).shown);
    EXPECT_EQ(liveViewWBLook(true, false, 1, true, 0).image, "LV_Still_Info_LVWB");
    EXPECT_TRUE(liveViewWBLook(false, false, 1, false, 0).shown);
    EXPECT_TRUE(liveViewWBLook(false, false, 1, false, 0).image.empty());
}

} // namespace
