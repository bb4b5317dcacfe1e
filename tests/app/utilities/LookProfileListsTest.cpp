/*
 * Checks when the HLG look profiles apply and which dropdown group a look profile falls into. Both
 * functions find the connected camera through AppState and take an optional flag: false for photo,
 * true for movie, empty for no facade. The dropdown result depends on whether HLG applies, so the
 * tests set the tone mode index before asking for it. The dropdown function reads the lists of the
 * camera model passed to it but writes to the connected one.
 */
#include "app/utilities/LookProfileLists.h"
#include "AppServicesDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/MovieDetails.h"

#include <gtest/gtest.h>

using solvane::bridge::DeviceDetails;
using solvane::bridge::TitleList;
using solvane::utilities::setLookProfileDefaultDropdown;
using solvane::utilities::showLookProfHLGToneModeAvalabile;

namespace {

std::shared_ptr<TitleList> list(TitleList titles) { return std::make_shared<TitleList>(std::move(titles)); }

struct LookProfileLists : ::testing::Test {
    // The body runs after the member initialisers, so camera exists here although it is declared
    // last. The HLG list needs an entry, because with an empty one HLG does not apply.
    LookProfileLists()
    {
        app.connectedDeviceDetails = camera;
        camera->colour().lookProfileHlgArray = list({"2SD_Standard", "2FL_Flat"});
    }
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    std::shared_ptr<DeviceDetails> camera = std::make_shared<DeviceDetails>();
};

TEST_F(LookProfileLists, HlgAppliesByToneModeInPhotoAndByFileTypeInMovie)
{
    camera->movie().toneModeCurrentIndex = 1;
    EXPECT_FALSE(showLookProfHLGToneModeAvalabile(app, false));
    // In photo mode, tone mode index 2 means HLG. It stays at 2 through the movie cases, so their
    // false results show that movie mode does not go by it.
    camera->movie().toneModeCurrentIndex = 2;
    EXPECT_TRUE(showLookProfHLGToneModeAvalabile(app, false));
    EXPECT_FALSE(showLookProfHLGToneModeAvalabile(app, std::nullopt)) << "no facade";

    camera->movie().movieFileTypeArray
        = list({"H.264 8-bit (MP4)", "H.265 10-bit (MOV)", "ProRes Raw HQ 12-bit (MOV)"});
    camera->movie().movieH265ToneModeArray = list({"SDR", "HLG", "H-Log"});
    camera->movie().movieProResRawHq12bitToneModeArray = list({"HLG"});
    camera->movie().movieH265ToneModeCurrentIndex = 1;
    struct Case {
        int fileType, h265Tone;
        bool hlg;
    };
    // File type 1 picks the H.265 tone list, where index 1 is HLG, 2 is H-Log and 7 lies past the
    // end. File type 2 picks the ProRes list, so {2, 2} gives true although the H.265 index points
    // at H-Log. H.264 at 0 has no HLG, and 5 lies past the file types.
    for (const Case& c : {Case {1, 1, true}, {1, 2, false}, {1, 7, false}, {0, 1, false}, {2, 2, true}, {5, 1, false}}) {
        camera->movie().movieFileTypeCurrentIndex = c.fileType;
        camera->movie().movieH265ToneModeCurrentIndex = c.h265Tone;
        EXPECT_EQ(showLookProfHLGToneModeAvalabile(app, true), c.hlg) << c.fileType << " " << c.h265Tone;
    }
    camera->movie().movieFileTypeCurrentIndex = 1;
    camera->movie().movieH265ToneModeCurrentIndex = 1;
    // Tone mode and file type would allow HLG here, so it is the empty list that turns it off, for
    // movie and photo alike.
    camera->colour().lookProfileHlgArray = list({});
    EXPECT_FALSE(showLookProfHLGToneModeAvalabile(app, true));
    EXPECT_FALSE(showLookProfHLGToneModeAvalabile(app, false));
    app.connectedDeviceDetails.reset();
    EXPECT_FALSE(showLookProfHLGToneModeAvalabile(app, false));
}

TEST_F(LookProfileLists, DropdownGroupFromTheFirstCharacter)
{
    camera->colour().lookProfileArray = list({"0SD_Standard", "101_Dream", "2FL_Flat", "3X_Custom", "AB_Other", ""});
    // A first character of 0, 1 or 2 gives the group of that number, and 3 joins group 2. Another
    // first letter, an empty title or an index past the six titles gives group 0.
    for (auto [index, group] : {std::pair {0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 0}, {5, 0}, {9, 0}}) {
        // 7 is none of the expected groups, so a missing write would show. In the same way, -1
        // below proves that the previous index is written.
        camera->colour().lookProfileDropDownIndex = 7;
        camera->colour().lookProfileCurrentIndex = index;
        camera->colour().lookProfilePerviousIndex = -1;
        setLookProfileDefaultDropdown(app, false, *camera);
        EXPECT_EQ(camera->colour().lookProfileDropDownIndex, group) << index;
        EXPECT_EQ(camera->colour().lookProfilePerviousIndex, index);
    }
}

TEST_F(LookProfileLists, DropdownKeepsTheUsersChoiceAndFollowsHlg)
{
    camera->colour().lookProfileArray = list({"0SD_Standard", "101_Dream"});
    camera->colour().lookProfileCurrentIndex = 1;
    camera->colour().lookProfilePerviousIndex = 1;
    // 101_Dream on its own would give group 1, so a 2 that survives shows that nothing was
    // recomputed.
    camera->colour().lookProfileDropDownIndex = 2;
    app.isLookProfileChanged = true;
    setLookProfileDefaultDropdown(app, false, *camera);
    EXPECT_EQ(camera->colour().lookProfileDropDownIndex, 2) << "the user's choice stays";

    camera->movie().toneModeCurrentIndex = 2; // HLG applies
    // HLG sets the group to 0 without recording the index: the previous one stays 0 although the
    // current one is 1.
    camera->colour().lookProfilePerviousIndex = 0;
    setLookProfileDefaultDropdown(app, false, *camera);
    EXPECT_EQ(camera->colour().lookProfileDropDownIndex, 0);
    EXPECT_EQ(camera->colour().lookProfilePerviousIndex, 0) << "left as it was";

    camera->colour().lookProfileDropDownIndex = 2;
    setLookProfileDefaultDropdown(app, std::nullopt, *camera);
    EXPECT_EQ(camera->colour().lookProfileDropDownIndex, 2) << "no facade: nothing";

    // The argument's lists decide; writes go to the connected model only.
    camera->movie().toneModeCurrentIndex = 0;
    // The connected camera's own list would give group 1 for its index 1, so the 0 below can come
    // only from the empty list of the argument.
    DeviceDetails other;
    other.colour().lookProfileArray = list({});
    setLookProfileDefaultDropdown(app, false, other);
    EXPECT_EQ(camera->colour().lookProfileDropDownIndex, 0);
    app.connectedDeviceDetails.reset();
    other.colour().lookProfileArray = list({"101_Dream"});
    setLookProfileDefaultDropdown(app, false, other); // nothing connected: nothing written
    EXPECT_EQ(other.colour().lookProfileDropDownIndex, 0);
}

} // namespace
