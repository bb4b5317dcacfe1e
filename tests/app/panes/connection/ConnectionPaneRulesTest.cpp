// The connection pane's decisions, by tables of cases.
#include "app/panes/connection/ConnectionPaneRules.h"

#include <gtest/gtest.h>

using namespace solvane::connection;

namespace {

TEST(ConnectionPaneRules, SaveDestinationRestoredAfterConnection)
{
    struct Case {
        std::optional<std::int32_t> saved;
        bool movie;
        bool full;
        std::int32_t written;
    };
    const Case cases[] = {
        {std::nullopt, false, true, 0}, // no record: the card
        {std::nullopt, true, true, 0},
        {1, true, true, 2}, // movies also reach the card
        {2, true, true, 2},
        {1, true, false, 0}, // not fully supported: movies to the card only
        {2, true, false, 0},
        {1, false, false, 1}, // stills keep the choice
        {2, false, true, 2},
        // Outside the camera's range the saved value goes as it is; the camera answers what it holds.
        {-1, false, true, -1},
        {3, false, true, 3},
        {7, true, true, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(restoredSaveDestination(c.saved, c.movie, c.full), c.written)
            << "saved " << c.saved.value_or(-99) << " movie " << c.movie << " full " << c.full;
    EXPECT_FALSE(isSaveDestination(-1));
    EXPECT_TRUE(isSaveDestination(2));
}

TEST(ConnectionPaneRules, DestinationTitles)
{
    EXPECT_EQ(destinationTitleKey(0), "IDS_PCSELECTIONVC_CARD");
    EXPECT_EQ(destinationTitleKey(1), "IDS_PCSELECTIONVC_PC");
    EXPECT_EQ(destinationTitleKey(2), "IDS_PCSELECTIONVC_PCCARD");
    EXPECT_TRUE(destinationTitleKey(3).empty());
    EXPECT_TRUE(destinationTitleKey(std::nullopt).empty());
}

TEST(ConnectionPaneRules, ButtonLooksByState)
{
    using B = PaneButton;
    using T = TitleColour;
    struct Case {
        PaneState state;
        B button;
        bool enabled;
        T title;
        std::string_view image;
    };
    const Case cases[] = {
        // No camera: only choosing a camera and a folder work.
        {{false, false, {}}, B::device, true, T::normal, "buttonbtn_bgsetting_btn-normal"},
        {{false, false, {}}, B::browse, true, T::normal, "buttonbtn_bgsetting_btn-normal"},
        {{false, false, {}}, B::disconnect, false, T::disabled, "buttonbtn_bgsetting_btn-disabled"},
        {{false, false, {}}, B::pc, false, T::disabled, "buttonbtn_bgsetting_btn-disabled"},
        {{false, false, {}}, B::change, false, T::disabled, "buttonbtn_bgsetting_btn-disabled"},
        // A camera: all work. Through a refresh only the format button keeps
        // its current image and the destination button its dark title too;
        // the camera button keeps neither (its own action marks it).
        {{true, false, {}}, B::disconnect, true, T::normal, "buttonbtn_bgsetting_btn-normal"},
        {{true, false, B::change}, B::change, true, T::selected, "buttonbtn_bgsetting_btn-current"},
        {{true, false, B::pc}, B::pc, true, T::selected, "buttonbtn_bgsetting_btn-normal"},
        {{true, false, B::device}, B::device, true, T::normal, "buttonbtn_bgsetting_btn-normal"},
        {{true, false, B::pc}, B::change, true, T::normal, "buttonbtn_bgsetting_btn-normal"},
        // Shooting or spot white balance: none works, an open dialog's mark included.
        {{true, true, B::change}, B::change, false, T::disabled, "buttonbtn_bgsetting_btn-disabled"},
        {{true, true, {}}, B::device, false, T::disabled, "buttonbtn_bgsetting_btn-disabled"},
        {{true, true, {}}, B::browse, false, T::disabled, "buttonbtn_bgsetting_btn-disabled"},
    };
    for (const Case& c : cases) {
        const ButtonLook look = lookOf(paneButtonLooks(c.state), c.button);
        SCOPED_TRACE(int(c.button));
        EXPECT_EQ(look.enabled, c.enabled);
        EXPECT_EQ(look.title, c.title);
        EXPECT_EQ(look.image, c.image);
    }
}

TEST(ConnectionPaneRules, SectionHeightsAndButtonWidths)
{
    const SectionHeights full = settingsSectionHeights(true, false);
    EXPECT_TRUE(full.imageSettingShown);
    EXPECT_EQ(full.imageSetting, 130);
    EXPECT_EQ(full.connectionView, 334);
    const SectionHeights full150 = settingsSectionHeights(true, true);
    EXPECT_EQ(full150.imageSetting, 152);
    EXPECT_EQ(full150.connectionView, 391);
    const SectionHeights partial = settingsSectionHeights(false, true);
    EXPECT_FALSE(partial.imageSettingShown);
    EXPECT_EQ(partial.imageSetting, 0);
    EXPECT_EQ(partial.connectionView, 239);

    // A title (with the margins it is drawn within) wider than the button's
    // frame sets its constraint to the title plus 25; otherwise the layout
    // keeps the constraint, and only the destination button goes back to its
    // base when that holds its title.
    struct Width {
        PaneButton button;
        double title, margins, frame;
        bool view150;
        std::optional<double> constraint;
    };
    using B = PaneButton;
    const Width widths[] = {
        {B::disconnect, 60, 0, 100, false, {}},
        {B::disconnect, 100, 0, 100, false, {}}, // as wide is not wider
        {B::disconnect, 101, 0, 100, false, 126},
        {B::disconnect, 88, 12, 100, false, {}},
        {B::disconnect, 89, 12, 100, false, 114},
        {B::disconnect, 60, 0, 126, false, {}}, // a narrower title leaves the constraint
        {B::disconnect, 110, 0, 126, false, {}}, // measured against the frame, not the base
        {B::browse, 160, 0, 150, true, 185},
        {B::browse, 120, 0, 185, true, {}},
        {B::pc, 160, 0, 170, true, 170},
        {B::pc, 60, 0, 150, false, 100}, // a widened destination goes back to its base
        {B::pc, 95, 10, 120, false, {}}, // a base that would cut the title: kept
    };
    for (const Width& w : widths) {
        SCOPED_TRACE(testing::Message() << int(w.button) << " " << w.title << " " << w.frame);
        EXPECT_EQ(buttonWidthFor(w.button, w.title, w.margins, w.frame, w.view150), w.constraint);
    }
    EXPECT_EQ(restingWidth(B::pc, true), 170);
    EXPECT_EQ(restingWidth(B::browse, true), 150);
    EXPECT_EQ(restingWidth(B::disconnect, false), 100);
}

TEST(ConnectionPaneRules, DeviceReportsForgetALostCamera)
{
    EXPECT_TRUE(deviceInfoAction(3, true).forgetConnected);
    EXPECT_TRUE(deviceInfoAction(3, true).refreshList);
    for (std::optional<std::int64_t> e : {std::optional<std::int64_t>(1), std::optional<std::int64_t>(2),
             std::optional<std::int64_t>(0), std::optional<std::int64_t>()}) {
        EXPECT_FALSE(deviceInfoAction(e, true).forgetConnected);
        EXPECT_TRUE(deviceInfoAction(e, true).refreshList);
    }
    EXPECT_FALSE(deviceInfoAction(3, false).forgetConnected);
}

TEST(ConnectionPaneRules, AFailedUnlockIsNoDisconnection)
{
    const DisconnectOutcome failed = disconnectOutcome(true, false);
    EXPECT_FALSE(failed.disconnected);
    EXPECT_FALSE(failed.playSound);
    EXPECT_FALSE(failed.postDisconnected);
    for (const DisconnectOutcome& ok : {disconnectOutcome(true, true), disconnectOutcome(false, false)}) {
        EXPECT_TRUE(ok.disconnected);
        EXPECT_TRUE(ok.playSound);
        EXPECT_TRUE(ok.postDisconnected);
    }
}

TEST(ConnectionPaneRules, DialogTableAndPresses)
{
    ASSERT_NE(dialogRowFor(PaneButton::pc, true), nullptr);
    EXPECT_EQ(dialogRowFor(PaneButton::pc, true)->dialogClass, "PCSelectionVC");
    EXPECT_EQ(dialogRowFor(PaneButton::change, true)->dialogClass, "VideoSettingVC");
    EXPECT_EQ(dialogRowFor(PaneButton::change, false)->dialogClass, "ImageSettingVC");
    EXPECT_EQ(dialogRowFor(PaneButton::browse, false), nullptr);
    EXPECT_EQ(dialogLayout(*dialogRowFor(PaneButton::change, true), true), "VideoSettingVC150");

    EXPECT_EQ(decideDialogPress(true, true, "", "PCSelectionVC"), DialogPress::buttonOff);
    EXPECT_EQ(decideDialogPress(false, false, "", "PCSelectionVC"), DialogPress::buttonOff);
    EXPECT_EQ(decideDialogPress(false, true, "PCSelectionVC", "PCSelectionVC"), DialogPress::close);
    // The other format dialog, or the chooser, is replaced.
    EXPECT_EQ(decideDialogPress(false, true, "ImageSettingVC", "VideoSettingVC"), DialogPress::open);
    EXPECT_EQ(decideDialogPress(false, true, "DeviceSelectionVC", "PCSelectionVC"), DialogPress::open);
}

TEST(ConnectionPaneRules, TheDisconnectClickIsSilentWhileMuted)
{
    const std::string sound = "Solvane_disconnection.mp3";
    EXPECT_EQ(disconnectClickSound(true, sound), "");
    EXPECT_EQ(disconnectClickSound(false, sound), sound);
    EXPECT_EQ(disconnectClickSound(std::nullopt, sound), sound); // no restore record
}

} // namespace
