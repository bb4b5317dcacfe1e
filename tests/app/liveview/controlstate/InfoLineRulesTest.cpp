// The live-view information line in its columns and the remaining-capacity
// indicator beside it, by tables of camera states.
#include "app/liveview/controlstate/InfoLineRules.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/LiveViewDetails.h"

#include <gtest/gtest.h>

#include <functional>

using namespace solvane::bridge;
using namespace solvane::liveview::controlstate;

namespace {

// M, 1/250, F5.6, ISO 100, live view on, slot 1, 321 stills left.
std::shared_ptr<DeviceDetails> camera()
{
    auto d = std::make_shared<DeviceDetails>();
    // With -1 the exposure list names the mode. The rows below set 22, which shows M whatever the
    // list says, and 13, which falls back to the list.
    d->exposure().userModeValue = -1;
    // The current shutter index is matched with shutterIndexKey, not with the position in the
    // list: index 3 finds the first entry, 1/250, and 12 finds the fourth.
    d->exposure().shutterSettingsArray = std::make_shared<KeyedList>(KeyedList {
        {{"shutterIndexKey", "3"}, {"shuttervalueKey", "1/250"}},
        {{"shutterIndexKey", "5"}, {"shuttervalueKey", "30"}},
        {{"shutterIndexKey", "9"}, {"shuttervalueKey", "0.5"}},
        {{"shutterIndexKey", "12"}, {"shuttervalueKey", "1/1234567890"}},
    });
    d->exposure().shutterSettingCurrentIndex = 3;
    d->exposure().isBulbFound = true;
    // No list entry has the key 40, so the text "Bulb" can come only from this index matching the
    // current one.
    d->exposure().shutterBulbIndex = 40;
    d->exposure().exposureSettingsArray = std::make_shared<TitleList>(TitleList {"P", "A", "M"});
    // Unlike the shutter index this is a position in the list: 2 is "M", the third title.
    d->exposure().exposureSettingCurrentIndex = 2;
    d->exposure().apertureSettingsArray = std::make_shared<TitleList>(TitleList {"5.6"});
    d->exposure().isoSettingsArray = std::make_shared<TitleList>(TitleList {"100", "Auto"});
    // Differs from both titles of the ISO list, so the line reveals which of the two lists was
    // read.
    d->exposure().iSOControlSensitivityCurrentValueArray = std::make_shared<TitleList>(TitleList {"800"});
    d->image().selectedSlotValue = 3;
    d->liveView().iSLiveViewStatusON = true;
    d->image().noOfRemainCountInMedia = 321;
    return d;
}

// A controller in still mode without a flicker-reduction speed of the camera's.
InfoLineFacts stillController() { return {.hasController = true, .flickerShutter = "1/0.0"}; }

} // namespace

TEST(LiveViewInfoLine, ColumnsByCameraState)
{
    struct Case {
        const char* what;
        std::function<void(DeviceDetails&, InfoLineFacts&)> set;
        std::string line;
    };
    // The mode takes 5 characters, the shutter 13 (padded to 9, then a gap of 4), the aperture 9
    // and the ISO 10. A shutter text longer than 9 is not cut: the 12 characters of 1/1234567890
    // keep their gap and push the rest right by 3.
    const Case cases[] = {
        {"idle", [](auto&, auto&) {}, "M    1/250        F5.6     ISO 100   "},
        {"user mode overrides",
            [](auto& d, auto&) {
                d.exposure().userModeValue = 22;
                // Position 0 would read P, so the expected M proves that the user mode wins.
                d.exposure().exposureSettingCurrentIndex = 0;
            },
            "M    1/250        F5.6     ISO 100   "},
        {"unknown user mode keeps the item",
            [](auto& d, auto&) {
                d.exposure().userModeValue = 13;
                d.exposure().exposureSettingCurrentIndex = 0;
            },
            "P    1/250        F5.6     ISO 100   "},
        {"no exposure list", [](auto& d, auto&) { d.exposure().exposureSettingsArray = std::make_shared<TitleList>(); },
            "-    1/250        F5.6     ISO 100   "},
        {"bulb", [](auto& d, auto&) { d.exposure().shutterSettingCurrentIndex = 40; },
            "M    Bulb         F5.6     ISO 100   "},
        {"seconds mark", [](auto& d, auto&) { d.exposure().shutterSettingCurrentIndex = 5; },
            "M    30\"          F5.6     ISO 100   "},
        {"no mark below a second", [](auto& d, auto&) { d.exposure().shutterSettingCurrentIndex = 9; },
            "M    0.5          F5.6     ISO 100   "},
        {"longer than its column", [](auto& d, auto&) { d.exposure().shutterSettingCurrentIndex = 12; },
            "M    1/1234567890    F5.6     ISO 100   "},
        {"flicker speed stands in", [](auto&, auto& f) { f.flickerShutter = "2"; },
            "M    2\"           F5.6     ISO 100   "},
        {"no controller", [](auto&, auto& f) { f = {}; }, "M    1/0.0        F5.6     ISO 100   "},
        {"no shutter list",
            [](auto& d, auto&) {
                d.exposure().shutterSettingsArray = nullptr;
                // With neither a list nor a bulb setting to name the speed, the column holds a
                // dash padded to its usual width.
                d.exposure().isBulbFound = false;
            },
            "M    -            F5.6     ISO 100   "},
        {"movie outside M takes the control list",
            [](auto& d, auto& f) {
                f.movieMode = true;
                // Position 1 is "A". Outside M, movie mode reads 800 from the control list
                // although the ISO list still stands at 100.
                d.exposure().exposureSettingCurrentIndex = 1;
            },
            "A    1/250        F5.6     ISO 800   "},
        {"movie in M keeps the ISO list", [](auto&, auto& f) { f.movieMode = true; },
            "M    1/250        F5.6     ISO 100   "},
        {"ISO auto takes the control list", [](auto& d, auto&) { d.exposure().isoSettingCurrentIndex = 1; },
            "M    1/250        F5.6     ISO 800   "},
        {"empty lists",
            [](auto& d, auto&) {
                // A null list here and an empty one for the ISO must both end in a dash.
                d.exposure().apertureSettingsArray = nullptr;
                d.exposure().isoSettingsArray = std::make_shared<TitleList>();
            },
            "M    1/250        F -      ISO -     "},
    };
    for (const auto& c : cases) {
        auto d = camera();
        // The flicker speed "1/0.0" stands for none and leaves the camera's 1/250 in place,
        // whereas without a controller that text itself is shown.
        InfoLineFacts f = stillController();
        c.set(*d, f);
        EXPECT_EQ(liveViewInfoLine(d.get(), f), c.line) << c.what;
    }
    // Nine spaces, the dashes in their columns, and "[--]" after two gaps.
    EXPECT_EQ(liveViewInfoLine(nullptr, stillController()),
        std::string(9, ' ') + "--       " + "    " + "F -- " + "    " + "ISO: --   " + "    " + "    [--]");
}

TEST(LiveViewInfoLine, RemainingIndicator)
{
    struct Case {
        const char* what;
        std::function<void(DeviceDetails&, InfoLineFacts&)> set;
        std::string icon, text;
    };
    const Case cases[] = {
        {"stills left", [](auto&, auto&) {}, "LV_Still_Info_Count_I", "[321]"},
        {"thousands", [](auto& d, auto&) { d.image().noOfRemainCountInMedia = 15999; }, "LV_Still_Info_Count_I",
            "[15.9k]"},
        {"slot 2",
            [](auto& d, auto&) {
                d.image().selectedSlotValue = 4;
                // From 1000 on the count is given in thousands with one decimal, cut rather than
                // rounded: 1000 reads 1.0k, and 15999 above reads 15.9k, not 16.0k.
                d.image().noOfRemainCountInMedia = 1000;
            },
            "LV_Still_Info_Count_2", "[1.0k]"},
        {"no card",
            [](auto& d, auto& f) {
                d.image().selectedSlotValue = 0;
                // Movie mode would show the time left, but the missing card comes first.
                f.movieMode = true;
            },
            "LV_Still_Info_Count_0", "[-E-]"},
        {"card error with live view off",
            [](auto& d, auto&) {
                d.image().selectedSlotValue = 2;
                // The error also outranks live view being off, which in movie mode would otherwise
                // blank the indicator.
                d.liveView().iSLiveViewStatusON = false;
            },
            "LV_Still_Info_Count_0", "[-E-]"},
        {"movie time left", [](auto&, auto& f) { f.movieMode = true; }, "LV_Still_Info_Count_I", "[01h02m05s]"},
        {"live view off, still", [](auto& d, auto&) { d.liveView().iSLiveViewStatusON = false; },
            "LV_Still_Info_Count_I", "[321]"},
        {"live view off, movie",
            [](auto& d, auto& f) {
                d.liveView().iSLiveViewStatusON = false;
                // Still mode keeps its count with live view off; movie mode shows neither icon nor
                // text.
                f.movieMode = true;
            },
            "", ""},
        {"live view off, no controller",
            [](auto& d, auto& f) {
                d.liveView().iSLiveViewStatusON = false;
                f = {};
            },
            "", ""},
    };
    for (const auto& c : cases) {
        auto d = camera();
        InfoLineFacts f = stillController();
        c.set(*d, f);
        // The last argument is the movie time in milliseconds: 3725000 is 3725 s, or 1 h, 2 min
        // and 5 s. Rows in still mode must ignore it.
        const auto look = remainingIndicator(d.get(), f, false, 3725000u);
        EXPECT_EQ(look.icon, c.icon) << c.what;
        EXPECT_EQ(look.text, c.text) << c.what;
        EXPECT_EQ(look.fontSize, 18) << c.what;
        // The separate movie text is present exactly when the indicator shows the time, so the
        // card error leaves it unset even in movie mode.
        EXPECT_EQ(look.movieRemainText.has_value(), c.text == "[01h02m05s]") << c.what;
    }
    // Without a camera there is no icon, yet the font size still follows the third argument: 21
    // for true, 18 for false.
    EXPECT_TRUE(remainingIndicator(nullptr, stillController(), true, 0u).icon.empty());
    EXPECT_EQ(remainingIndicator(nullptr, stillController(), true, 0u).fontSize, 21);
}

TEST(LiveViewInfoLine, MovieTimeLeftFromTheLastLiveViewData)
{
    auto d = camera();
    InfoLineFacts f = stillController();
    f.movieMode = true;
    // Above 2^31 ms the count stays positive rather than wrapping to a negative time.
    auto look = remainingIndicator(d.get(), f, false, 4000000000u);
    // 4000000000 ms are 4000000 s: 1111 full hours leave 400 s, which is 6 min 40 s. Hours are not
    // wrapped into days and may outgrow two digits.
    EXPECT_EQ(look.text, "[1111h06m40s]");
    EXPECT_EQ(look.movieRemainText, "[1111h06m40s]");
    // No frame yet: zeros, written for the shutter pane too.
    d->liveView().m_LVMovieRemainTimeMSec = std::make_shared<std::string>("[00h10m00s]");
    // The ten minutes stored in the camera model must not stand in for the missing count.
    look = remainingIndicator(d.get(), f, false, 0);
    EXPECT_EQ(look.text, "[00h00m00s]");
    EXPECT_EQ(look.movieRemainText, "[00h00m00s]");
}
