/*
 * Compares the looks that the shutter pane's buttons should take with tables of expected image
 * names, colours, sizes and flags. A test builds a camera model, changes a few of its fields,
 * passes it with the pane's context to a look function and compares the returned value. A null
 * camera pointer stands for no camera and has expectations of its own. The rows of a table don't
 * influence one another, since the tables that need a camera build a new one for each row.
 */
#include "app/panes/shutter/ShutterPaneLooks.h"
#include "IdleCamera.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/shared/Palette.h"

#include <gtest/gtest.h>

using namespace solvane::panes;

namespace {

// An idle camera the computer controls.
std::shared_ptr<DeviceDetails> lockedToComputer()
{
    // The selection buttons are unlocked only while isPCModeLockCamera is 1, as the two "not in
    // computer mode" rows below show by setting it to 0. Tests start from 1 so that a lock they
    // see comes from what the row changed.
    auto d = idleCamera("Cam L");
    d->release().isPCModeLockCamera = 1;
    return d;
}

} // namespace

TEST(ShutterPaneLooks, LiveViewButtonByDisplayedAndEnabled)
{
    struct Row {
        bool displayed, enabled, on;
        const char* image;
        Color title;
    };
    // The on flag follows displayed alone, so a shown live view that gets disabled stays on. The
    // image and title follow enabled first: both disabled rows share one image and colour,
    // whatever is displayed.
    const Row rows[] = {
        {true, true, true, "buttonbtn_bgsetting_btn-current", Palette::Colorsblack_19()},
        {true, false, true, "buttonbtn_bgsetting_btn-disabled", Palette::buttonTextdisabledColor()},
        {false, true, false, "buttonbtn_bgsetting_btn-normal", Palette::buttonTextNormalColor()},
        {false, false, false, "buttonbtn_bgsetting_btn-disabled", Palette::buttonTextdisabledColor()},
    };
    for (const Row& r : rows) {
        const auto look = liveViewButtonLook(r.displayed, r.enabled);
        EXPECT_EQ(look, (LiveViewButtonLook {r.on, r.image, r.title})) << r.displayed << r.enabled;
    }
}

TEST(ShutterPaneLooks, NoCameraGreysBothSelections)
{
    // Neither button counts as chosen here, whatever the mode, and both keep the Normal image. The
    // 0.4 and the disabled title colour carry the greying, not a separate image.
    const auto s = selectionLooks(nullptr, {});
    EXPECT_TRUE(s.noCamera);
    EXPECT_EQ(s.photo, (SelectionButtonLook {false, 0.4, false, "photoSelection_Normal",
                           Palette::buttonTextdisabledColor(), clearColor()}));
    EXPECT_EQ(s.movie, (SelectionButtonLook {false, 0.4, false, "movieSelection_Normal",
                           Palette::buttonTextdisabledColor(), clearColor()}));
}

TEST(ShutterPaneLooks, SelectionByModeAndLock)
{
    // The setter is a plain function pointer, so a row's lambda can capture nothing and gets the
    // camera and the context as arguments.
    struct Row {
        const char* name;
        bool movieMode;
        void (*set)(DeviceDetails&, PaneContext&);
        bool locked;
    };
    constexpr bool kLocked = true;
    const Row rows[] = {
        {"photo, free", false, [](DeviceDetails&, PaneContext&) {}, false},
        {"movie, free", true, [](DeviceDetails&, PaneContext&) {}, false},
        {"photo, not in computer mode", false,
            [](DeviceDetails& d, PaneContext&) { d.release().isPCModeLockCamera = 0; }, kLocked},
        {"movie, not in computer mode", true,
            [](DeviceDetails& d, PaneContext&) { d.release().isPCModeLockCamera = 0; }, kLocked},
        {"photo, shooting", false, [](DeviceDetails& d, PaneContext&) { d.release().isContinousShootingStart = 1; },
            kLocked},
        {"movie, recording", true, [](DeviceDetails& d, PaneContext&) { d.movie().isMovieRecordingStart = 1; }, kLocked},
        {"photo, shooting outside computer mode", false,
            [](DeviceDetails& d, PaneContext&) {
                // Two reasons to lock at once must look the same as one: the expected look depends
                // on the single locked flag, not on the reason.
                d.release().isPCModeLockCamera = 0;
                d.release().isSingleShootStart = 1;
            },
            kLocked},
        {"photo, mirror held up", false,
            [](DeviceDetails& d, PaneContext&) {
                // A running single release doesn't lock the buttons while isMirrorUp is set, so
                // this row expects the same look as an idle camera.
                d.release().isMirrorUp = 1;
                d.release().isSingleShootStart = 1;
            },
            false},
        {"photo, spot white balance", false, [](DeviceDetails&, PaneContext& c) { c.liveViewSpotWBGoing = true; },
            kLocked},
        {"movie, selector unavailable", true,
            [](DeviceDetails&, PaneContext& c) { c.liveViewSelectorAvailable = false; }, kLocked},
    };
    for (const Row& r : rows) {
        auto d = lockedToComputer();
        PaneContext ctx;
        ctx.movieMode = r.movieMode;
        r.set(*d, ctx);
        const auto s = selectionLooks(d.get(), ctx);
        const bool locked = r.locked;
        EXPECT_FALSE(s.noCamera) << r.name;
        const SelectionButtonLook& chosen = r.movieMode ? s.movie : s.photo;
        const SelectionButtonLook& other = r.movieMode ? s.photo : s.movie;
        const std::string stem = r.movieMode ? "movieSelection_" : "photoSelection_";
        const std::string otherStem = r.movieMode ? "photoSelection_" : "movieSelection_";
        const Color tone = locked ? Palette::Primary_100_Tint() : Palette::Primary_100();
        // When locked, the chosen button keeps 1.0 and shows the lock by its image and tint, while
        // the other one drops to 0.4 and keeps its Normal image. For "photo, shooting" that is
        // photoSelection_Selcted_Disable at 1.0 beside movieSelection_Normal at 0.4.
        EXPECT_EQ(chosen, (SelectionButtonLook {!locked, 1.0, true, stem + (locked ? "Selcted_Disable" : "Selcted"),
                              tone, tone}))
            << r.name;
        EXPECT_EQ(other, (SelectionButtonLook {!locked, locked ? 0.4 : 1.0, false, otherStem + "Normal",
                             Palette::buttonTextNormalColor(), clearColor()}))
            << r.name;
    }
}

TEST(ShutterPaneLooks, ButtonLayoutTable)
{
    enum class Cam { none, photo, movie };
    struct Row {
        Cam cam;
        bool full;
        bool view150;
        TopButtonsLayout want;
    };
    // The first width is 96 with both full and view150, 64 with full alone and 0 without full. The
    // button width is 82 with view150, else 60, and goes to the movie or the release slot by mode.
    // Without a camera the 12 and 5 stay even when full is off, as the second "none" row shows.
    const Row rows[] = {
        {Cam::movie, true, true, {96, 82, 0, true, true, false, 12, 5, true}},
        {Cam::movie, true, false, {64, 60, 0, true, true, false, 12, 5, true}},
        {Cam::movie, false, true, {0, 82, 0, false, true, false, 0, 0, true}},
        {Cam::photo, true, false, {64, 0, 60, true, false, true, 12, 5, true}},
        {Cam::photo, false, false, {0, 0, 60, false, false, true, 0, 0, true}},
        {Cam::photo, false, true, {0, 0, 82, false, false, true, 0, 0, true}},
        {Cam::none, true, true, {96, 0, 82, true, false, true, 12, 5, false}},
        {Cam::none, false, false, {0, 0, 60, true, false, true, 12, 5, false}},
        // Movie mode without a camera still shows the release button.
        {Cam::none, true, false, {64, 0, 60, true, false, true, 12, 5, false}},
    };
    for (const Row& r : rows) {
        auto d = r.cam == Cam::none ? nullptr : lockedToComputer();
        PaneContext ctx;
        // Cam::none also sets movie mode, so those rows prove that a missing camera outweighs the
        // mode.
        ctx.movieMode = r.cam != Cam::photo;
        ctx.fullLayout = r.full;
        ctx.view150 = r.view150;
        EXPECT_EQ(topButtonsLayout(d.get(), ctx), r.want) << int(r.cam) << r.full << r.view150;
    }
}

// The unary plus turns each lambda into a function pointer. The braced list needs that, because
// three lambdas have three different types and no common element type could be deduced.
TEST(ShutterPaneLooks, LiveViewButtonDisabledWhileShooting)
{
    // The mirror held up counts here (the application's check, not the pane's).
    for (auto set : {+[](DeviceDetails& d) { d.interval().isIntervalShootingStart = 1; },
             +[](DeviceDetails& d) { d.release().mirrorUpStatus = 1; },
             +[](DeviceDetails& d) { d.specialShooting().specialShootingModeCurrentIndex = 1; }}) {
        auto d = lockedToComputer();
        set(*d);
        EXPECT_FALSE(topButtonsLayout(d.get(), {}).liveViewEnabled);
    }
}

TEST(ShutterPaneLooks, MovieButtonImagesByModeAndRecording)
{
    const MovieButtonImages idle {"Icon_Video_Rec_Shoot", "Icon_Video_Rec_hover", "Icon_Video_Rec_pressed"};
    const MovieButtonImages recording {"movieshutter", "movieshutter_hover", "movieshutter_pressed"};
    struct Row {
        bool movieMode;
        int recording;
        std::optional<MovieButtonImages> want;
    };
    // In movie mode only the value 1 counts as recording, so 2 gives the idle images. Outside
    // movie mode 0 gives the idle images and other values give none, yet apply stays true; a false
    // apply is kept for the missing camera.
    const Row rows[] = {
        {true, 1, recording}, {true, 0, idle}, {true, 2, idle}, {false, 0, idle}, {false, 1, std::nullopt},
        {false, -1, std::nullopt}};
    for (const Row& r : rows) {
        auto d = lockedToComputer();
        d->movie().isMovieRecordingStart = r.recording;
        const auto look = movieButtonLook(d.get(), r.movieMode);
        EXPECT_TRUE(look.apply);
        EXPECT_EQ(look.images, r.want) << r.movieMode << r.recording;
    }
    EXPECT_FALSE(movieButtonLook(nullptr, true).apply);
}

TEST(ShutterPaneLooks, AutofocusImagesByState)
{
    // The second argument picks between two families of image names. In the first one a missing
    // camera gives AF-ON_Disable.
    auto d = lockedToComputer();
    EXPECT_EQ(autofocusImages(d.get(), true), (AutofocusImages {"AF-ON_Normal", "AF-ON_Hover", "AF-ON_Pressed"}));
    EXPECT_EQ(autofocusImages(nullptr, true).normal, "AF-ON_Disable");
    EXPECT_EQ(autofocusImages(d.get(), false), (AutofocusImages {"icon-shoot_area-AF-ON_normal",
                                                   "icon-shoot_area-AF-ON_hover", "icon-shoot_area-AF-ON_pressed"}));
    // Without a camera the hover image stays the ordinary one and the pressed name is empty.
    EXPECT_EQ(autofocusImages(nullptr, false),
        (AutofocusImages {"icon-shoot_area-AF-ON_Disable", "icon-shoot_area-AF-ON_hover", {}}));
    // A lensType of 0 goes further than a missing camera: the hover image turns into the disabled
    // one as well.
    d->focus().lensType = 0;
    EXPECT_EQ(autofocusImages(d.get(), false),
        (AutofocusImages {"icon-shoot_area-AF-ON_Disable", "icon-shoot_area-AF-ON_Disable", {}}));
}
