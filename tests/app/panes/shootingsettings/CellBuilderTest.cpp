// The cell builder: the frame's steps once (highlight, focus, no camera, the
// unclaimed item, modal focus), then each cell's value, icon and title by rows.
#include "app/panes/shootingsettings/CellBuilder.h"
#include "GridFixture.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include "app/shared/Palette.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>

using namespace solvane::shootingsettings;
using namespace solvane::shootingsettings::test;
using solvane::bridge::DeviceDetails;

namespace {

// The look of the cell of `cell` in the full layout.
CellLook lookOf(Grid& g, CellId cell, bool movie = false, bool view150 = false,
    const std::function<void(GridContext&)>& adjust = {})
{
    // The context is built anew on each call, so a change made to `g` before the call shows in the
    // look. `adjust` runs after the fixture has filled the context and can therefore override any
    // field of it.
    GridContext ctx = g.context(movie, view150);
    // The default argument is an empty std::function, which tests false here; calling it without
    // this check would throw std::bad_function_call.
    if (adjust)
        adjust(ctx);
    // Finds the cell by asking the same layout and codes that buildCell receives, so the tests
    // name a cell and need not know its section and item. The first match in section order is
    // built.
    for (int s = 0; s < sectionCount(ctx.layout); ++s)
        for (int i = 0; i < itemCount(ctx.layout, s); ++i)
            if (cellAt(ctx.codes, s, i) == cell)
                return buildCell(ctx, s, i);
    // ADD_FAILURE marks the test failed but does not stop it. The default look returned next only
    // lets the caller carry on, so the expectations that fail after this message are a consequence
    // of it.
    ADD_FAILURE() << "no cell " << int(cell);
    return {};
}

// Counts line breaks and adds one: a text without a break is one line, and so is an empty text.
int lines(const std::string& s) { return 1 + int(std::count(s.begin(), s.end(), '\n')); }

} // namespace

// Selection is a pair of item and section, and a running shooting outranks it. The four looks take
// the cases in turn: selected, selected while shooting, same item in another section, and selected
// with an icon in place of a text.
TEST(CellBuilder, SelectedCellIsHighlightedUnlessAShootingRuns)
{
    Grid g;
    // Item 2 of section 0 is where the layout places Aperture. If the cells are reordered, this
    // pair has to move with them, or the first look below comes out unselected.
    auto select = [](GridContext& c) { c.selectedItem = 2; c.selectedSection = 0; };
    const CellLook on = lookOf(g, CellId::Aperture, false, false, select);
    EXPECT_TRUE(on.on);
    EXPECT_EQ(on.background, Palette::Primary_100());
    EXPECT_EQ(on.titleColor, Palette::Colorsblack_19());

    // Repeats the same selection and then adds the running shooting, so the lost highlight can
    // come only from `shootingGoing`.
    const CellLook shooting = lookOf(g, CellId::Aperture, false, false, [&](GridContext& c) { select(c); c.shootingGoing = true; });
    EXPECT_FALSE(shooting.on);
    EXPECT_EQ(shooting.background, Palette::buttondisabledBGColor()); // busy: disabled
    EXPECT_EQ(shooting.titleColor, Palette::buttonTextdisabledColor());

    // The same item in another section is not the selected cell.
    const CellLook other = lookOf(g, CellId::AFAreaMode, false, false, select);
    EXPECT_FALSE(other.on);
    EXPECT_EQ(other.background, Palette::buttonNormalColor());

    // An icon cell keeps its title colour and shows its black form.
    const CellLook icon = lookOf(g, CellId::ExposureMode, false, false, [](GridContext& c) { c.selectedItem = 0; });
    // Only the item is set for this look, so it relies on the context's starting section being the
    // one that holds ExposureMode.
    EXPECT_TRUE(icon.on);
    EXPECT_EQ(icon.image, "black_icon_P");
    // Compared with a default-constructed look: for an icon cell, selection swaps the picture and
    // leaves the title colour at its initial value, unlike Aperture above, whose title takes a
    // colour of its own.
    EXPECT_EQ(icon.titleColor, CellLook {}.titleColor);
}

// Taking the focus needs two things together: the cell's item in `focusItem` and
// `shootingButtonsClicked`. The second look drops the click and the third keeps both but opens a
// modal window; each of these alone is enough to withhold the focus.
TEST(CellBuilder, FocusReturnsToTheLastClickedCellAndModalWindowsHideRings)
{
    Grid g;
    // Item 3 is the ISO cell's place in its section, so this number is tied to the layout just as
    // the selection pair in the test above is.
    const CellLook focused = lookOf(g, CellId::ISO, false, false, [](GridContext& c) {
        c.focusItem = 3;
        c.shootingButtonsClicked = true;
    });
    EXPECT_TRUE(focused.takesFocus);
    EXPECT_TRUE(focused.focusRing);
    const CellLook notClicked = lookOf(g, CellId::ISO, false, false, [](GridContext& c) { c.focusItem = 3; });
    EXPECT_FALSE(notClicked.takesFocus);
    // A modal window open: the window takes the focus, the clicked cell does not.
    const CellLook modal = lookOf(g, CellId::ISO, false, false, [](GridContext& c) {
        c.modalWindowOpen = true;
        c.focusItem = 3;
        c.shootingButtonsClicked = true;
    });
    // The values that gave both a ring and the focus in the first look now give neither, so the
    // modal window is checked before them.
    EXPECT_FALSE(modal.focusRing);
    EXPECT_FALSE(modal.takesFocus);
}

// A disconnected camera overrides the cell's own text and icon at each position of the layout. The
// loops call buildCell directly because they need positions, not one named cell.
TEST(CellBuilder, WithoutACameraEveryCellShowsTheNoConnectionImage)
{
    Grid g;
    // Set before the context is taken from the fixture, since `ctx` is const and is used unchanged
    // for the whole walk.
    g.connected = false;
    const GridContext ctx = g.context();
    for (int s = 0; s < sectionCount(ctx.layout); ++s)
        for (int i = 0; i < itemCount(ctx.layout, s); ++i) {
            const CellLook l = buildCell(ctx, s, i);
            // The section and item go into the failure message; without them a failure inside the
            // two loops would not tell which cell broke.
            EXPECT_EQ(l.imagePosition, ImagePosition::only) << s << "/" << i;
            EXPECT_EQ(l.image, "noConnection") << s << "/" << i;
            EXPECT_FALSE(l.enabled);
            // The tooltip is still filled in for a disabled cell, so the user can read what the
            // cell is for while no camera is connected.
            EXPECT_FALSE(l.toolTip.empty());
        }
}

TEST(CellBuilder, AnUnclaimedItemShowsOnAndBuildsFromDefaults)
{
    Grid g;
    // Position 0/20 belongs to no cell, so the result carries NoCode. It must still be a usable
    // look, with a title and no image, and not a failure.
    const CellLook l = buildCell(g.context(), 0, 20);
    EXPECT_EQ(l.cell, CellId::NoCode);
    EXPECT_EQ(l.title(), "ON");
    EXPECT_EQ(l.imagePosition, ImagePosition::none);
    // A cell built after another keeps nothing of it: an empty white-balance
    // list after a Sunny cell shows no icon.
    EXPECT_EQ(lookOf(g, CellId::WhiteBalance).image, "daylight");
    // Empties the list and leaves the current index as it was, so the index now points past the
    // end. The builder has to treat that as no value: no icon and no title.
    g.camera.colour().wBSettingsArray = list({});
    const CellLook empty = lookOf(g, CellId::WhiteBalance);
    EXPECT_TRUE(empty.image.empty());
    EXPECT_TRUE(empty.title().empty());
}

// The tooltip's first line is the title and each shortcut adds a line, so the line count tells how
// many shortcuts a cell offers: 4 for a title plus three shortcuts, 2 for a title plus one, 1 for
// none.
TEST(CellBuilder, TooltipsNameTheSettingAndItsShortcuts)
{
    Grid g;
    struct Case {
        // A row pairs a cell and a mode with the number of tooltip lines and the title key
        // expected. ISO appears twice because its title differs between photo and movie while its
        // shortcuts keep the same count.
        CellId cell;
        bool movie;
        int lines;
        const char* first;
    };
    const Case cases[] = {
        {CellId::ExposureMode, false, 2, "IDS_EXPOSUREMODEVC_TITLE"},
        {CellId::ShutterSpeed, false, 4, "IDS_SHUTTERSPEEDVC_TITLE"},
        {CellId::ISO, false, 4, "IDS_ISOVC_STILL_TITLE"},
        {CellId::ISO, true, 4, "IDS_ISOVC_VIDEO_TITLE"},
        {CellId::AELock, false, 4, "IDS_AELONVC_TITLE"},
        {CellId::Metering, false, 1, "IDS_METERINGMODEVC_TITLE"},
        {CellId::WhiteBalance, true, 1, "IDS_WHITEBALANCEVC_TITLE_VIDEO"},
        {CellId::ReleaseMode, false, 2, "IDS_RELEASEMODEVC_TITLE"},
        {CellId::FocusMode, true, 1, "IDS_FOCUSMODEVC_TITLE_MOVIE"},
    };
    for (const Case& c : cases) {
        const std::string tip = lookOf(g, c.cell, c.movie).toolTip;
        EXPECT_EQ(lines(tip), c.lines) << tip;
        // For a one-line tooltip `find` returns npos, and substr(0, npos) is the whole text, so
        // the same comparison serves tips with and without shortcuts.
        EXPECT_EQ(tip.substr(0, tip.find('\n')), c.first);
    }
    // The complete text is checked for two cells, which fixes the order and spacing of the lines:
    // title, the option key, then the [+] and [-] keys. The table above checks just the first line
    // and the count.
    EXPECT_EQ(lookOf(g, CellId::ShutterSpeed).toolTip,
        "IDS_SHUTTERSPEEDVC_TITLE\n option + S\n [+] : S\n [-] : shift + S");
    EXPECT_EQ(lookOf(g, CellId::FlashCompensation).toolTip,
        "IDS_EXPOSUREDIMVC_TITLE\n option + B\n [+] : B\n [-] : shift + B");
}

// Focus mode and shake damping read a missing camera bridge as movie mode;
// the other cells keep their photo titles.
TEST(CellBuilder, WithoutABridgeFocusAndShakeDampingTakeTheirMovieTitles)
{
    Grid g;
    // lookOf is called with `movie` false throughout this test, so a movie title can come only
    // from the absent bridge.
    const auto noBridge = [](GridContext& c) { c.hasController = false; };
    EXPECT_EQ(lookOf(g, CellId::FocusMode, false, false, noBridge).toolTip, "IDS_FOCUSMODEVC_TITLE_MOVIE");
    EXPECT_EQ(lookOf(g, CellId::ShakeDamping, false, false, noBridge).toolTip, "IDS_SHAKE_DAMPINGVC_TITLE_VIDEO");
    // Skin softening is the counterexample: it keeps its photo title without a bridge, so the
    // movie reading must not be moved into a step shared by all cells.
    EXPECT_EQ(lookOf(g, CellId::SkinSoftening, false, false, noBridge).toolTip, "IDS_SKINSOFTEINGVC_TITLE");
    // The same two cells with the bridge in place give the photo titles, which shows that the
    // fixture itself is in photo mode.
    EXPECT_EQ(lookOf(g, CellId::FocusMode).toolTip, "IDS_FOCUSMODEVC_TITLE_STILL");
    EXPECT_EQ(lookOf(g, CellId::ShakeDamping).toolTip, "IDS_SHAKE_DAMPINGVC_TITLE");
}

// The text comes from the flicker value when there is one and from the shutter list otherwise. A
// text of up to five characters such as 1/250 stays on one line; a longer one is broken after its
// slash and aligned left, so 1/4000 becomes "1/" over "4000". Without a slash there is nowhere to
// break, and "Shutter" stays whole.
TEST(CellBuilder, ShutterSpeedTexts)
{
    struct Case {
        const char* name;
        std::function<void(Grid&)> change;
        // The value 1/0.0 leaves the listed speed in view, as the first row shows; 1/60.5 replaces
        // it, although the list is untouched in that row.
        const char* flicker;
        const char* shown;
        bool left;
    };
    // A plain number is read as seconds and gets the inch sign, while the words Bulb and Time are
    // shown as they are. A missing list gives "--".
    const Case cases[] = {
        {"a list entry", [](Grid&) {}, "1/0.0", "1/250", false},
        {"seconds get the sign", [](Grid& g) { g.camera.exposure().shutterSettingCurrentIndex = 2; }, "1/0.0", "30\"",
            false},
        {"Bulb",
            [](Grid& g) {
                setShutterTitles(g.camera, {"1/250", "Bulb", "Time"});
                g.camera.exposure().shutterSettingCurrentIndex = 1;
            },
            "1/0.0", "Bulb", false},
        {"Time",
            [](Grid& g) {
                setShutterTitles(g.camera, {"1/250", "Bulb", "Time"});
                g.camera.exposure().shutterSettingCurrentIndex = 2;
            },
            "1/0.0", "Time", false},
        {"Time not found at index 0", [](Grid& g) { g.camera.exposure().shutterSettingCurrentIndex = 0; }, "1/0.0",
            "1/\n4000", true},
        {"the flicker value", [](Grid&) {}, "1/60.5", "1/\n60.5", true},
        {"a long text without a slash",
            [](Grid& g) {
                setShutterTitles(g.camera, {"Shutter"});
                // The list now has a single entry, so the index must move to 0; the fixture's own
                // index shows 1/250, which is not its first entry, and would point past this list.
                g.camera.exposure().shutterSettingCurrentIndex = 0;
            },
            "1/0.0", "Shutter", false},
        {"no shutter values", [](Grid& g) { g.camera.exposure().shutterSettingsArray = nullptr; }, "1/0.0", "--",
            false},
    };
    // Each row gets a new Grid, so a list or index changed by one row cannot reach the next.
    for (const Case& c : cases) {
        Grid g;
        c.change(g);
        // The flicker text is set through `adjust` because it belongs to the context, not to the
        // camera's details that `change` edits.
        const CellLook l = lookOf(g, CellId::ShutterSpeed, false, false,
            [&](GridContext& ctx) { ctx.flickerValue = std::string(c.flicker); });
        EXPECT_EQ(l.title(), c.shown) << c.name;
        EXPECT_EQ(l.leftAligned, c.left) << c.name;
        EXPECT_EQ(l.imagePosition, ImagePosition::none) << c.name;
    }
    // "1/8000" splits to seven characters: 16 points, 21 at 150 %; the inset base is 10.
    Grid g;
    setShutterTitles(g.camera, {"1/8000"});
    g.camera.exposure().shutterSettingCurrentIndex = 0;
    const CellLook l = lookOf(g, CellId::ShutterSpeed);
    EXPECT_EQ(l.title(), "1/\n8000");
    EXPECT_EQ(l.firstSize, 16);
    EXPECT_EQ(l.textPaddingLeft, 10);
    EXPECT_EQ(lookOf(g, CellId::ShutterSpeed, false, true).firstSize, 21);
    // Both the size and the inset grow at 150 %, but not by one common factor: 16 to 21 for the
    // size and 10 to 18 for the inset. Neither can be derived by scaling the other view's number.
    EXPECT_EQ(lookOf(g, CellId::ShutterSpeed, false, true).textPaddingLeft, 18);
}

// The shutter cell's two-line layout, row by row of its table: the inset
// (5 with a flicker-reduction value, else 10; 18 or 22 at 150 %), the width
// shares of the decimal flicker values, and the sizes as drawn.
TEST(CellBuilder, ShutterCellPaddingTable)
{
    // `listed` is the one entry of the shutter list and `flicker` the value that may replace it;
    // `shown`, `padding`, `size` and `left` are what the cell must make of the two.
    struct Case {
        const char* listed;
        const char* flicker;
        bool at150;
        const char* shown;
        double padding;
        double size;
        bool left;
    };
    // Cell widths at 100 % and 150 %. The inset of a decimal flicker value is a share of the width
    // and the divisor grows with the text: for 1/50.0 it is 64 / 3.8, about 16.8, for 1/100.0 64 /
    // 5.2, about 12.3, and for 1/1000.0 64 / 7.8, about 8.2. Longer numbers thus start further
    // left.
    constexpr double kCell = 64, kCell150 = 96;
    // The font size at 100 % follows the length of the broken text, its line break included: "1/",
    // break, "8000" is seven characters and keeps 16, while "1/", break, "10000" is eight and
    // drops to 14. At 150 % these rows stay at 21 for both lengths. An unbroken text has no inset
    // and is not left aligned.
    const Case cases[] = {
        {"1/250", "1/0.0", false, "1/250", 0, 16, false},
        {"1/8000", "1/0.0", false, "1/\n8000", 10, 16, true},
        {"1/8000", "1/0.0", true, "1/\n8000", 18, 21, true},
        {"1/10000", "1/0.0", false, "1/\n10000", 10, 14, true},
        {"1/10000", "1/0.0", true, "1/\n10000", 18, 21, true},
        {"x 1/250", "1/0.0", false, "x 1/\n250", 10, 14, true},
        {"x 1/250", "1/0.0", true, "x 1/\n250", 22, 21, true},
        {"1/250", "1/50.0", false, "1/\n50.0", kCell / 3.8, 16, true},
        {"1/250", "1/50.0", true, "1/\n50.0", kCell150 / 3.8, 21, true},
        {"1/250", "1/100.0", false, "1/\n100.0", kCell / 5.2, 14, true},
        {"1/250", "1/100.0", true, "1/\n100.0", kCell150 / 5.2, 21, true},
        {"1/250", "1/1000.0", false, "1/\n1000.0", kCell / 7.8, 14, true},
        {"1/250", "1/1000.0", true, "1/\n1000.0", kCell150 / 7.8, 21, true},
        {"1/250", "1/8000", false, "1/\n8000", 5, 16, true},
        {"1/250", "1/8000", true, "1/\n8000", 18, 21, true},
    };
    for (const Case& c : cases) {
        // The trace names the list entry, the flicker value and the view, since several rows share
        // the same shown text and differ only in these.
        SCOPED_TRACE(::testing::Message() << c.listed << " flicker " << c.flicker << (c.at150 ? " at 150 %" : ""));
        Grid g;
        setShutterTitles(g.camera, {c.listed});
        g.camera.exposure().shutterSettingCurrentIndex = 0;
        const CellLook l = lookOf(g, CellId::ShutterSpeed, false, c.at150,
            [&](GridContext& ctx) { ctx.flickerValue = std::string(c.flicker); });
        EXPECT_EQ(l.title(), c.shown);
        // The expected insets include quotients such as 64 / 3.8, so they are compared as doubles
        // within a few units in the last place and not for exact equality.
        EXPECT_DOUBLE_EQ(l.textPaddingLeft, c.padding);
        EXPECT_EQ(l.firstSize, c.size);
        EXPECT_EQ(l.leftAligned, c.left);
    }
}

// Each row edits the camera's details and compares the title alone; icons have their own test
// below. An empty edit checks the value the fixture starts with.
TEST(CellBuilder, ValueTextsByCell)
{
    struct Case {
        const char* name;
        CellId cell;
        // The view is photo or movie per row because the same stored values can read differently:
        // ISO in photo mode looks at the auto control, and in movie mode at the exposure mode.
        bool movie;
        std::function<void(DeviceDetails&)> change;
        const char* shown;
    };
    const Case cases[] = {
        {"aperture", CellId::Aperture, false, [](DeviceDetails&) {}, "F5.6"},
        {"aperture without values", CellId::Aperture, false,
            [](DeviceDetails& d) { d.exposure().apertureSettingsArray = list({}); }, "F--"},
        {"ISO photo, auto on in P", CellId::ISO, false, [](DeviceDetails& d) { d.exposure().iSOAutoValue = 1; },
            "IDS_SHOOTINGSETTINGSPANEVC_ISO \nAUTO"},
        {"ISO photo, auto off", CellId::ISO, false, [](DeviceDetails&) {}, "IDS_SHOOTINGSETTINGSPANEVC_ISO \n400"},
        {"ISO photo, Auto exposure", CellId::ISO, false,
            [](DeviceDetails& d) {
                // The auto control is on, yet the cell shows 400. AUTO appears in photo mode only
                // when the control is on and the exposure mode is not Auto, so this row differs
                // from the one in P by the mode alone.
                d.exposure().iSOAutoValue = 1;
                d.exposure().exposureSettingsArray = list({"Auto"});
                d.exposure().exposureSettingCurrentIndex = 0;
            },
            "IDS_SHOOTINGSETTINGSPANEVC_ISO \n400"},
        {"ISO movie in A", CellId::ISO, true, [](DeviceDetails& d) { d.exposure().exposureSettingCurrentIndex = 2; },
            "IDS_SHOOTINGSETTINGSPANEVC_ISO \nAUTO"},
        {"ISO movie in M", CellId::ISO, true, [](DeviceDetails& d) { d.exposure().exposureSettingCurrentIndex = 3; },
            "IDS_SHOOTINGSETTINGSPANEVC_ISO \n400"},
        {"ISO movie in U1 holding M", CellId::ISO, true,
            [](DeviceDetails& d) {
                d.exposure().exposureSettingsArray = list({"U1"});
                d.exposure().exposureSettingCurrentIndex = 0;
                // A user mode such as U1 does not say by its name which exposure mode applies;
                // this value does. The result matches the M row and not the A row, which would
                // show AUTO.
                d.exposure().userModeValue = 22;
            },
            "IDS_SHOOTINGSETTINGSPANEVC_ISO \n400"},
        {"exposure compensation", CellId::ExposureCompensation, false, [](DeviceDetails&) {}, "+0.3"},
        {"flash compensation", CellId::FlashCompensation, false, [](DeviceDetails&) {}, "-0.7"},
        {"compensation zero", CellId::ExposureCompensation, false,
            [](DeviceDetails& d) { d.exposure().exposureComp.currValue = 0; }, "0.0"},
        {"AE lock on", CellId::AELock, false, [](DeviceDetails& d) { d.exposure().aE_LValue = 1; },
            "IDS_SHOOTINGSETTINGSPANEVC_AEL \nON"},
        {"AE lock unreadable", CellId::AELock, false, [](DeviceDetails& d) { d.exposure().aE_LValue = -1; },
            "IDS_SHOOTINGSETTINGSPANEVC_AEL \nOFF"},
        {"white balance auto", CellId::WhiteBalance, false,
            [](DeviceDetails& d) { d.colour().wBSettingCurrentIndex = 0; }, "IDS_SHOOTINGSETTINGSPANEVC_WB \nAUTO"},
        {"white balance colour temperature", CellId::WhiteBalance, false,
            [](DeviceDetails& d) {
                d.colour().wBSettingsArray = list({"Auto", "Color Temperature"});
                d.colour().wBSettingCurrentIndex = 1;
                // With the colour temperature chosen the title stays a single line and gains no
                // number. The next row leaves this record out and expects the same title, so the
                // text must not depend on the record having been read.
                d.colour().wBColorTemp = {5600, 2500, 10000, 76, 31, 25};
            },
            "IDS_SHOOTINGSETTINGSPANEVC_WB"},
        {"white balance colour temperature unread", CellId::WhiteBalance, false,
            [](DeviceDetails& d) {
                d.colour().wBSettingsArray = list({"Color Temperature"});
                d.colour().wBSettingCurrentIndex = 0;
            },
            "IDS_SHOOTINGSETTINGSPANEVC_WB"},
        {"white balance following auto", CellId::WhiteBalance, true,
            [](DeviceDetails& d) {
                d.colour().wBSettingsArray = list({"Same as photo settings"});
                d.colour().wBSettingCurrentIndex = 0;
                // The movie entry says that it follows the photo setting, so the text is taken
                // from this second list. Without that step the cell could not show AUTO here.
                d.movie().sameAsPhoto_wBSettingsArray = list({"Auto"});
            },
            "IDS_SHOOTINGSETTINGSPANEVC_WB \nAUTO"},
        {"look profile", CellId::LookProfile, false, [](DeviceDetails&) {}, "SD"},
        {"look profile auto", CellId::LookProfile, false,
            [](DeviceDetails& d) { d.colour().lookProfileArray = list({"0A_Auto"}); }, "AUTO"},
        {"look profile following a creative one", CellId::LookProfile, true,
            [](DeviceDetails& d) {
                d.colour().lookProfileArray = list({"000_Same as photo"});
                // The followed entry is cut like a direct one: the leading 1 goes and the next two
                // characters stay, so 104_Sunday shows as 04.
                d.movie().sameAsPhoto_lookProfileArray = list({"104_Sunday"});
            },
            "04"},
        {"look profile custom", CellId::LookProfile, false,
            [](DeviceDetails& d) { d.colour().lookProfileArray = list({"3C-3_Mine"}); }, "C-3"},
        {"look profile short string", CellId::LookProfile, false,
            [](DeviceDetails& d) { d.colour().lookProfileArray = list({"0"}); }, ""},
        {"Shadow Boost", CellId::ShadowBoost, false, [](DeviceDetails&) {}, "H"},
        {"Shadow Boost in upper case", CellId::ShadowBoost, false,
            [](DeviceDetails& d) {
                d.colour().shadow_BoostArray = list({"OFF"});
                // The names are matched with their case: this upper-case entry is not recognised
                // and gives an empty title, not an OFF.
                d.colour().shadow_BoostCurrentIndex = 0;
            },
            ""},
        {"Shadow Boost following", CellId::ShadowBoost, true,
            [](DeviceDetails& d) {
                d.colour().shadow_BoostArray = list({"SPT_Same as photo"});
                d.colour().shadow_BoostCurrentIndex = 0;
                d.movie().shadow_SameAsPhoto_BoostArray = list({"N_Normal"});
            },
            "N"},
        {"Shadow Boost following itself", CellId::ShadowBoost, true,
            [](DeviceDetails& d) {
                d.colour().shadow_BoostArray = list({"SPT_Same as photo"});
                d.colour().shadow_BoostCurrentIndex = 0;
                // The followed list points back at the photo setting. Following is a single step,
                // so the cell shows the entry's own code SPT and does not go round in a loop.
                d.movie().shadow_SameAsPhoto_BoostArray = list({"SPT_Same as photo"});
            },
            "SPT"},
        {"bracketing off", CellId::Bracketing, false, [](DeviceDetails& d) { d.bracketing().enableBracketing = 0; },
            "BKT \nOFF"},
        {"bracketing AE", CellId::Bracketing, false, [](DeviceDetails&) {}, "BKT \nAE"},
        {"bracketing flash only", CellId::Bracketing, false,
            [](DeviceDetails& d) { d.bracketing().bracketingVaryCurrentIndex = 1; }, "BKT"},
        {"bracketing unknown kind", CellId::Bracketing, false,
            [](DeviceDetails& d) { d.bracketing().bracketingVaryArray = list({"Focus"}); }, "BKT \nSHB"},
        {"skin softening", CellId::SkinSoftening, false, [](DeviceDetails&) {}, "OFF"},
        {"skin softening unknown", CellId::SkinSoftening, false,
            [](DeviceDetails& d) { d.colour().skinSofteningArray = list({"X"}); }, "  "},
        {"skin tone balance", CellId::SkinToneBalance, false, [](DeviceDetails&) {}, "Mode1"},
        {"release high: a count of shots", CellId::ReleaseMode, false,
            [](DeviceDetails& d) { d.release().releaseModeSettingCurrentIndex = 2; }, "5s"},
        {"release low: a count of shots", CellId::ReleaseMode, false,
            [](DeviceDetails& d) { d.release().releaseModeSettingCurrentIndex = 1; }, "5s"},
        {"self-timer: seconds", CellId::ReleaseMode, false,
            [](DeviceDetails& d) { d.release().releaseModeSettingCurrentIndex = 3; }, "10s"},
        {"release single", CellId::ReleaseMode, false, [](DeviceDetails&) {}, ""},
        {"focus mode", CellId::FocusMode, false, [](DeviceDetails&) {}, "AF-S"},
        {"focus mode past its list", CellId::FocusMode, false,
            [](DeviceDetails& d) { d.focus().focusModeCurrentIndex = 9; }, "--"},
        {"AF area 21 points", CellId::AFAreaMode, false, [](DeviceDetails&) {}, "21"},
        {"silent shooting", CellId::SilentMode, false, [](DeviceDetails& d) { d.exposure().photoShootingMode = 1; },
            "ON"},
        {"shake damping", CellId::ShakeDamping, false, [](DeviceDetails&) {}, "ON"},
        {"shake damping empty", CellId::ShakeDamping, false,
            [](DeviceDetails& d) { d.focus().shakeDampingArray = list({}); }, "  "},
        {"shake damping following", CellId::ShakeDamping, true,
            [](DeviceDetails& d) {
                d.focus().shakeDampingArray = list({"Same as still image (SPT)"});
                d.focus().shakeDampingCurrentIndex = 0;
                d.movie().sameAsPhoto_shakeDampingArray = list({"ON_Normal"});
            },
            "ON"},
        {"electronic QS 2", CellId::ElectronicQS, true, [](DeviceDetails& d) { d.focus().electronicQS = 2; }, "OFF"},
        {"microphone manual", CellId::RecordingSettings, true,
            [](DeviceDetails& d) {
                d.movie().movieRecMicrophone_Sensitivity = 5;
                // The level is shown as a rounded whole number: 12.6 gives 13, where cutting off
                // the decimals would give 12. It is shown for sensitivity 5; the next row, with
                // sensitivity 2, gives "--".
                d.movie().movieRecMicrophoneValue.currValue = 12.6;
            },
            "13"},
        {"microphone 2", CellId::RecordingSettings, true,
            [](DeviceDetails& d) { d.movie().movieRecMicrophone_Sensitivity = 2; }, "--"},
        {"pixel shift on", CellId::PixelShift, false,
            [](DeviceDetails& d) { d.pixelShift().pixelShiftShootingModeCurrentIndex = 1; }, "Pixel\nshift\nON"},
        {"pixel shift at -1", CellId::PixelShift, false,
            [](DeviceDetails& d) { d.pixelShift().pixelShiftShootingModeCurrentIndex = -1; }, "Pixel\nshift\nOFF"},
        {"focus shift", CellId::FocusShift, false, [](DeviceDetails&) {}, "Focus\nshift"},
        {"interval", CellId::IntervalTimer, false, [](DeviceDetails&) {}, "IDS_SHOOTINGSETTINGSPANEVC_INTERVAL"},
    };
    for (const Case& c : cases) {
        Grid g;
        // The edit has to come before lookOf, which takes the context from the grid when it is
        // called.
        c.change(g.camera);
        EXPECT_EQ(lookOf(g, c.cell, c.movie).title(), c.shown) << c.name;
    }
}

// Four names are checked per icon. `originalImage` is the plain form and `currentImage` the black
// one, whatever the cell's state; `image` is the one drawn. In these rows it equals the plain name
// when unselected, the black name when selected, and a separate "disable_" name when the cell is
// disabled, even if it is also selected.
TEST(CellBuilder, IconsFollowTheValueSizeAndEnabledState)
{
    struct Case {
        const char* name;
        CellId cell;
        bool view150;
        // Says whether the loop below should make this row's cell the selected one; the table
        // itself holds no positions.
        bool selected;
        std::function<void(Grid&)> change;
        const char *image, *original, *current, *hover;
    };
    const Case cases[] = {
        {"white balance sunny, 150 %, selected", CellId::WhiteBalance, true, true, [](Grid&) {}, "black_daylight_150",
            "daylight_150", "black_daylight_150", "hover_daylight_150"},
        {"white balance colour temperature, its icon", CellId::WhiteBalance, false, false,
            [](Grid& g) {
                g.camera.colour().wBSettingsArray = list({"Auto", "Color Temperature"});
                g.camera.colour().wBSettingCurrentIndex = 1;
                // Here the colour temperature does make a difference to the cell: its title has no
                // value line, and this icon is what identifies the mode.
                g.camera.colour().wBColorTemp = {5600, 2500, 10000, 76, 31, 25};
            },
            "color_temperature_setting", "color_temperature_setting", "black_color_temperature_setting",
            "hover_color_temperature_setting"},
        {"white balance following sunny", CellId::WhiteBalance, false, false,
            [](Grid& g) {
                g.camera.colour().wBSettingsArray = list({"Same as photo settings"});
                g.camera.colour().wBSettingCurrentIndex = 0;
                // The loop passes `movie` as false, so it is the "Same as photo settings" entry,
                // not the view's mode, that sends the lookup to this list.
                g.camera.movie().sameAsPhoto_wBSettingsArray = list({"Sunny"});
            },
            "daylight", "daylight", "black_daylight", "hover_daylight"},
        {"disabled release low", CellId::ReleaseMode, false, false,
            [](Grid& g) {
                g.camera.release().releaseModeSettingCurrentIndex = 1;
                // Refusing the setting disables the cell. Only the drawn name changes to the
                // disabled form; the plain, black and hover names stay those of the enabled cell.
                g.refused.insert(solvane::bridge::setting::ShootingMode);
            },
            "disable_continuous_low", "continuous_low", "black_continuous_low", "hover_continuous_low"},
        {"self-timer after its flag", CellId::ReleaseMode, true, false,
            [](Grid& g) {
                g.camera.release().releaseModeSettingCurrentIndex = 3;
                // The self-timer icon needs this flag as well as the list entry. The end of this
                // test shows the entry without the flag, which gives no icon.
                g.camera.release().isSelfTimeOnOff = 1;
            },
            "self-timer_150", "self-timer_150", "black_self-timer_150", "hover_self-timer_150"},
        {"look profile creative", CellId::LookProfile, true, false,
            [](Grid& g) { g.camera.colour().lookProfileCurrentIndex = 1; }, "look_Profile_Creative_150",
            "look_Profile_Creative_150", "black_look_Profile_Creative_150", "hover_look_Profile_Creative_150"},
        {"AF area group, 150 % selected", CellId::AFAreaMode, true, true,
            [](Grid& g) { g.camera.focus().focusAreaModeArray = list({"Group_C2"}); }, "black_af_AreaMode_ Group_150",
            "af_AreaMode_ Group_150", "black_af_AreaMode_ Group_150", "hover_af_AreaMode_ Group_150"},
        {"bracketing AE and flash, disabled", CellId::Bracketing, true, true,
            [](Grid& g) {
                g.camera.bracketing().bracketingVaryArray = list({"AE & Flash"});
                // No setting is refused in this row; the disabled form follows from the camera's
                // own values, with Auto as the one exposure mode. The row is also marked selected,
                // so it shows that disabled wins over the black icon.
                g.camera.exposure().exposureSettingsArray = list({"Auto"});
            },
            "disable_AE_Flash_150", "AE_Flash_150", "black_AE_Flash_150", "hover_AE_Flash_150"},
        // A table's default keeps its 100 % hover and disabled names at 150 %.
        {"metering of an unknown mode", CellId::Metering, true, false,
            [](Grid& g) { g.camera.exposure().meteringModeArray = list({"Other"}); }, "spot_MeteringMode_150",
            "spot_MeteringMode_150", "black_spot_MeteringMode_150", "hover_spot_MeteringMode"},
        {"metering matrix at 150 %", CellId::Metering, true, false,
            [](Grid& g) { g.camera.exposure().meteringModeArray = list({"Matrix"}); }, "matrix_MeteringMode_150",
            "matrix_MeteringMode_150", "black_matrix_MeteringMode_150", "hover_matrix_MeteringMode_150"},
        {"metering spot in lower case", CellId::Metering, true, false,
            [](Grid& g) { g.camera.exposure().meteringModeArray = list({"spot"}); }, "spot_MeteringMode_150",
            "spot_MeteringMode_150", "black_spot_MeteringMode_150", "hover_spot_MeteringMode"},
        {"exposure with an empty list at 150 %", CellId::ExposureMode, true, false,
            [](Grid& g) { g.camera.exposure().exposureSettingsArray = list({}); }, "Icon_S_150", "Icon_S_150",
            "black_icon_S_150", "hover_icon_S"},
        {"exposure portrait at 150 %, disabled", CellId::ExposureMode, true, false,
            [](Grid& g) {
                g.camera.exposure().exposureSettingsArray = list({"Portrait"});
                g.camera.exposure().exposureSettingCurrentIndex = 0;
                // Refusing the setting brings the table default's disabled name into view: it is
                // drawn without the _150 suffix although the plain name of the same row has it.
                g.refused.insert(solvane::bridge::setting::ExposureMode);
            },
            "disable_icon_S", "Icon_S_150", "black_icon_S_150", "hover_icon_S"},
        {"exposure S at 150 %", CellId::ExposureMode, true, false,
            [](Grid& g) {
                // A listed S and the default share the same plain and black icons. They differ in
                // the hover name, which carries _150 here and does not for the empty list above,
                // so the two cases cannot be merged.
                g.camera.exposure().exposureSettingsArray = list({"S"});
                g.camera.exposure().exposureSettingCurrentIndex = 0;
            },
            "Icon_S_150", "Icon_S_150", "black_icon_S_150", "hover_icon_S_150"},
        {"AF area with an empty list at 150 %", CellId::AFAreaMode, true, false,
            [](Grid& g) { g.camera.focus().focusAreaModeArray = list({}); }, "af_AreaMode_Single", "af_AreaMode_Single",
            "black_af_AreaMode_Single", "hover_af_AreaMode_Single"},
        {"AF area of an unknown mode at 150 %", CellId::AFAreaMode, true, false,
            [](Grid& g) { g.camera.focus().focusAreaModeArray = list({"single"}); }, "af_AreaMode_Single_150",
            "af_AreaMode_Single_150", "black_af_AreaMode_Single_150", "hover_af_AreaMode_Single_150"},
        {"exposure scene at 150 %", CellId::ExposureMode, true, false,
            [](Grid& g) {
                g.camera.exposure().exposureSettingsArray = list({"SCN"});
                // For the scene icon only the hover name carries the size suffix, and its black
                // form has "black" at the end. The names cannot be put together from a common
                // prefix and suffix, so each is spelled out.
                g.camera.exposure().exposureSettingCurrentIndex = 0;
            },
            "icon_SCENE", "icon_SCENE", "icon_SCENE_black", "hover_icon_SCENE_150"},
    };
    for (const Case& c : cases) {
        Grid g;
        c.change(g);
        const CellLook l = lookOf(g, c.cell, false, c.view150, [&](GridContext& ctx) {
            if (c.selected) {
                // Starts from item 0 if the cell is the very first one and otherwise from -2,
                // which no position can equal, so nothing is selected until the scan below finds
                // the cell.
                ctx.selectedItem = cellAt(ctx.codes, 0, 0) == c.cell ? 0 : -2;
                // The scan covers a fixed 3 sections of 14 items. If a cell were laid out beyond
                // that, it would stay unselected and its row would fail on the black icon it
                // expects.
                for (int s = 0; s < 3; ++s)
                    for (int i = 0; i < 14; ++i)
                        if (cellAt(ctx.codes, s, i) == c.cell) {
                            ctx.selectedItem = i;
                            // The section is stored together with the item; the item alone would
                            // leave the highlight on whatever section the context started with.
                            ctx.selectedSection = s;
                        }
            }
        });
        EXPECT_EQ(l.image, c.image) << c.name;
        EXPECT_EQ(l.originalImage, c.original) << c.name;
        EXPECT_EQ(l.currentImage, c.current) << c.name;
        EXPECT_EQ(l.hoverImage, c.hover) << c.name;
    }
    // A release mode outside the table, and the self-timer before its flag, show no icon.
    Grid g;
    // Two entries without an icon for different reasons: Mirror is not in the icon table, and Self
    // is known but its flag is not set. The index moves from the first to the second between the
    // two checks.
    g.camera.release().releaseModeSettingsArray = list({"Mirror", "Self"});
    EXPECT_EQ(lookOf(g, CellId::ReleaseMode).imagePosition, ImagePosition::none);
    g.camera.release().releaseModeSettingCurrentIndex = 1;
    EXPECT_TRUE(lookOf(g, CellId::ReleaseMode).image.empty());
}

// The white-balance title moves by the mode shown and the display size; a
// movie value that follows the photo one takes the photo mode's padding.
TEST(CellBuilder, WhiteBalancePaddingByModeAndSize)
{
    struct Case {
        const char* mode;
        // A non-null value does two things below: it fills the followed list and it switches the
        // view to movie mode.
        const char* photo; // the photo mode followed, or null
        double at100, at150;
    };
    // The two sizes are independent numbers, not one scaled from the other: Cloudy goes from -7.5
    // to -6.3, while a preset stays at -11. The last row follows an entry that itself follows,
    // which has no mode to borrow from and gets a pair of its own, -7.5 and -5.
    const Case cases[] = {
        {"Incandescent", nullptr, -5, -3},
        {"Fluorescent", nullptr, -6, -4.3},
        {"Sunny", nullptr, -5, -3},
        {"Flash", nullptr, -5.5, -3.5},
        {"Shade", nullptr, -5, -3},
        {"Cloudy", nullptr, -7.5, -6.3},
        {"Color Temperature", nullptr, -7, -6},
        {"Natural", nullptr, -5, -3},
        {"Preset 2", nullptr, -11, -11},
        {"Underwater", nullptr, -11, -11},
        {"Same as photo settings", "Cloudy", -7.5, -6.3},
        {"Same as photo settings", "Preset 1", -11, -11},
        {"Same as photo settings", "Same as photo settings", -7.5, -5},
    };
    for (const Case& c : cases)
        for (bool big : {false, true}) {
            Grid g;
            g.camera.colour().wBSettingsArray = list({c.mode});
            g.camera.colour().wBSettingCurrentIndex = 0;
            if (c.photo)
                g.camera.movie().sameAsPhoto_wBSettingsArray = list({c.photo});
            const CellLook l = lookOf(g, CellId::WhiteBalance, c.photo != nullptr, big);
            // A small tolerance is used because values such as -4.3 and -6.3 have no exact binary
            // form and may differ in the last digits after arithmetic.
            EXPECT_NEAR(l.textPaddingTop, big ? c.at150 : c.at100, 1e-6)
                << c.mode << (c.photo ? std::string(" following ") + c.photo : "") << (big ? " at 150 %" : "");
            // The icon must stay in place: the adjustment for each mode goes into the title's
            // padding only.
            EXPECT_EQ(l.imagePaddingTop, 0) << c.mode;
        }
}

// The first character of an entry selects the family and is not shown; the text is the two
// characters after it, so 101_Dream gives Creative and 01. A code beginning with "C-" keeps three,
// so 3C-3_Mine gives Creative and C-3.
TEST(CellBuilder, LookProfileFamiliesAndCodes)
{
    struct Case {
        const char* entry;
        bool hlg;
        const char* text;
        const char* family;
    };
    // The leading 2 appears twice: 2C-3 is Default while HLG does not apply, and 2SD_Standard is
    // HLG once it does. The family therefore depends on `hlg` as well as on the character.
    const Case cases[] = {
        {"0SD_Standard", false, "SD", "Default"}, {"101_Dream", false, "01", "Creative"},
        {"2C-3", false, "C-3", "Default"}, {"3C-3_Mine", false, "C-3", "Creative"},
        {"7UnKnow", false, "Un", "Default"}, {"2SD_Standard", true, "SD", "HLG"},
    };
    for (const Case& c : cases) {
        Grid g;
        g.camera.colour().lookProfileArray = list({c.entry});
        // The entry is put in both lists, so whichever list `hlgApplies` selects, the row's own
        // entry is the one read.
        g.camera.colour().lookProfileHlgArray = list({c.entry});
        GridContext ctx = g.context();
        ctx.hlgApplies = c.hlg;
        const LookProfileShown shown = lookProfileShown(ctx);
        EXPECT_EQ(shown.text, c.text) << c.entry;
        EXPECT_EQ(shown.family, c.family) << c.entry;
    }
    Grid empty;
    empty.camera.colour().lookProfileArray = list({});
    // With no entry to cut a code from, the text falls back to HLG, even though this context was
    // not told that HLG applies.
    EXPECT_EQ(lookProfileShown(empty.context()).text, "HLG");
}

// Under a comma-decimal locale the cells keep their points and a fraction of
// seconds keeps its sign.
TEST(CellBuilder, NumbersIgnoreACommaDecimalLocale)
{
    // Kept as a std::string because the pointer setlocale returns may refer to storage that the
    // next setlocale call overwrites.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale returns null and leaves the locale as it was, so stopping at this
    // assertion leaves nothing to restore.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not generated";
    Grid g;
    // The texts are produced while the comma locale is active and stored; comparing them can wait
    // until the locale is back.
    const std::string compensation = lookOf(g, CellId::ExposureCompensation).title();
    // The entry 2.5 has to be recognised as a number to get its sign. A parser that obeys the
    // locale would stop at the point, take only the 2, and treat the entry as ordinary text.
    setShutterTitles(g.camera, {"1/250", "2.5"});
    g.camera.exposure().shutterSettingCurrentIndex = 1;
    const std::string shutter = lookOf(g, CellId::ShutterSpeed).title();
    // The locale belongs to the whole process, so it is put back before the expectations and no
    // later test runs under the comma setting.
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(compensation, "+0.3");
    EXPECT_EQ(shutter, "2.5\"");
}
