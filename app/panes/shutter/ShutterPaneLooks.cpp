/*
 * Turns the camera record and the pane's context into plain values for the strip's buttons:
 * images, colours, alpha, widths and visibility. It keeps no state between calls, so the functions
 * need no call order. A null record means no camera and is handled before its areas are read.
 * Whether a shooting runs or the shutter stands at bulb is asked of ShutterPaneRules, which keeps
 * these looks in step with the control and shortcut decisions there.
 */
#include "app/panes/shutter/ShutterPaneLooks.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include "app/shared/Palette.h"

namespace solvane::panes {

int stopTitleSize(bool view150) { return view150 ? 21 : kTopTitleSize; }

Color clearColor() { return Color::components(0, 0, 0, 0); }

// Disabled outranks displayed for the drawing, yet on still follows liveViewDisplayed, so a
// disabled button keeps its state under the disabled image.
LiveViewButtonLook liveViewButtonLook(bool liveViewDisplayed, bool enabled)
{
    LiveViewButtonLook out;
    out.on = liveViewDisplayed;
    if (!enabled) {
        out.image = "buttonbtn_bgsetting_btn-disabled";
        out.titleColor = Palette::buttonTextdisabledColor();
    } else if (liveViewDisplayed) {
        out.image = "buttonbtn_bgsetting_btn-current";
        out.titleColor = Palette::Colorsblack_19();
    } else {
        out.image = "buttonbtn_bgsetting_btn-normal";
        out.titleColor = Palette::buttonTextNormalColor();
    }
    return out;
}

bool selectionLocked(const DeviceDetails& d, const PaneContext& ctx)
{
    // A raised mirror does not count as a running shooting here, so by itself it leaves the
    // selection open.
    return shootingGoingOutsideMirrorUp(&d) || d.release().isPCModeLockCamera == 0 || ctx.liveViewSpotWBGoing
        || !ctx.liveViewSelectorAvailable;
}

SelectionLooks selectionLooks(const DeviceDetails* d, const PaneContext& ctx)
{
    SelectionLooks out;
    // selectionLocked needs a record, so this case is answered first; neither button is on, even
    // in movie mode.
    if (!d) {
        out.noCamera = true;
        out.photo = {false, kLockedAlpha, false, "photoSelection_Normal", Palette::buttonTextdisabledColor(),
            clearColor()};
        out.movie = {false, kLockedAlpha, false, "movieSelection_Normal", Palette::buttonTextdisabledColor(),
            clearColor()};
        return out;
    }
    const bool locked = selectionLocked(*d, ctx);
    // Both buttons get the locked alpha first, and the selected one is raised again below. Locked
    // in movie mode, photo ends at 0.4 and movie at 1.0.
    for (auto* b : {&out.photo, &out.movie}) {
        b->enabled = !locked;
        b->alpha = locked ? kLockedAlpha : 1.0;
    }
    SelectionButtonLook& selected = ctx.movieMode ? out.movie : out.photo;
    SelectionButtonLook& other = ctx.movieMode ? out.photo : out.movie;
    const std::string selectedStem = ctx.movieMode ? "movieSelection_" : "photoSelection_";
    const std::string otherStem = ctx.movieMode ? "photoSelection_" : "movieSelection_";
    selected.on = true;
    if (selected.enabled) {
        selected.underline = Palette::Primary_100();
        selected.titleColor = Palette::Primary_100();
        selected.image = selectedStem + "Selcted";
    } else {
        // The chosen mode stays readable while switching is locked.
        selected.underline = Palette::Primary_100_Tint();
        selected.titleColor = Palette::Primary_100_Tint();
        selected.image = selectedStem + "Selcted_Disable";
        selected.alpha = 1.0;
    }
    other.on = false;
    other.underline = clearColor();
    // The other button keeps its normal title colour and image when locked; only its alpha and
    // enabled flag show the lock.
    other.titleColor = Palette::buttonTextNormalColor();
    other.image = otherStem + "Normal";
    return out;
}

TopButtonsLayout topButtonsLayout(const DeviceDetails* d, const PaneContext& ctx)
{
    const double liveViewWidth = ctx.view150 ? 96 : 64;
    const double shutterWidth = ctx.view150 ? 82 : 60;
    TopButtonsLayout out;
    // Release and movie share one place: one gets the width, the other 0. Without a camera movie
    // mode is ignored and release takes it.
    const bool movie = d && ctx.movieMode;
    out.movieWidth = movie ? shutterWidth : 0;
    out.releaseWidth = movie ? 0 : shutterWidth;
    out.movieShown = movie;
    out.releaseShown = !movie;
    out.liveViewShown = ctx.fullLayout;
    out.liveViewWidth = ctx.fullLayout ? liveViewWidth : 0;
    out.liveViewLeftLeading = ctx.fullLayout ? 12 : 0;
    out.liveViewLeadingSpace = ctx.fullLayout ? 5 : 0;
    out.liveViewEnabled = d && !anyShootingGoing(d);
    if (!d) {
        // Without a camera the button shows (disabled) even in the compact layout, at its width there.
        out.liveViewShown = true;
        out.liveViewLeftLeading = 12;
        out.liveViewLeadingSpace = 5;
    }
    return out;
}

// Recording decides the images in movie mode, while photo mode only ever sets the idle ones.
MovieButtonLook movieButtonLook(const DeviceDetails* d, bool movieMode)
{
    MovieButtonLook out;
    if (!d)
        return out;
    out.apply = true;
    const MovieButtonImages idle {"Icon_Video_Rec_Shoot", "Icon_Video_Rec_hover", "Icon_Video_Rec_pressed"};
    if (movieMode) {
        if (d->movie().isMovieRecordingStart == 1)
            out.images = MovieButtonImages {"movieshutter", "movieshutter_hover", "movieshutter_pressed"};
        else
            out.images = idle;
    } else if (d->movie().isMovieRecordingStart == 0) {
        // In photo mode a running recording reaches no branch, so images stays absent and the
        // button keeps what it shows.
        out.images = idle;
    }
    return out;
}

AutofocusImages autofocusImages(const DeviceDetails* d, bool on)
{
    if (on)
        return {d ? "AF-ON_Normal" : "AF-ON_Disable", "AF-ON_Hover", "AF-ON_Pressed"};
    if (!d)
        return {"icon-shoot_area-AF-ON_Disable", "icon-shoot_area-AF-ON_hover", {}};
    // Hover repeats the disabled image, so pointing at the button at bulb or with lensType 0
    // changes nothing.
    if (shutterAtBulb(*d) || d->focus().lensType == 0)
        return {"icon-shoot_area-AF-ON_Disable", "icon-shoot_area-AF-ON_Disable", {}};
    return {"icon-shoot_area-AF-ON_normal", "icon-shoot_area-AF-ON_hover", "icon-shoot_area-AF-ON_pressed"};
}

} // namespace solvane::panes
