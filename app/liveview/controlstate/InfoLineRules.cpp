/*
 * Makes the texts of the information line and of the remaining-capacity indicator from the
 * camera's details and a few facts about the controller. Both functions accept null details: the
 * line falls back to placeholders and the indicator to an empty look. Movie mode counts only when
 * a controller is present.
 */
#include "app/liveview/controlstate/InfoLineRules.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/LiveViewDetails.h"

#include "app/panes/shutter/ShutterPaneRules.h"

namespace solvane::liveview::controlstate {

namespace {

panes::InfoContext shutterColumns(const InfoLineFacts& f)
{
    panes::InfoContext ctx;
    // Without a speed of its own the shutter column reads "1/0.0", as with no controller.
    ctx.hasController = f.hasController && f.flickerShutter.has_value();
    ctx.flickerShutter = f.flickerShutter.value_or("1/0.0");
    ctx.pane.movieMode = f.hasController && f.movieMode;
    ctx.aperturePrefix = f.aperturePrefix;
    ctx.isoPrefix = f.isoPrefix;
    return ctx;
}

} // namespace

std::string liveViewInfoLine(const bridge::DeviceDetails* d, const InfoLineFacts& f)
{
    const panes::InfoContext ctx = shutterColumns(f);
    // `exposureValuesLine` takes a reference, so null details must leave here.
    if (!d)
        return std::string(9, ' ') + panes::placeholderValuesLine(ctx) + "    [--]";
    return panes::exposureValuesLine(*d, ctx);
}

RemainingLook remainingIndicator(const bridge::DeviceDetails* d, const InfoLineFacts& f, bool view150,
    std::uint32_t movieRemainMSec)
{
    RemainingLook look;
    look.fontSize = view150 ? 21 : 18;
    if (!d)
        return look;
    const std::string icon = panes::slotIconName(d->image().selectedSlotValue);
    const bool movie = f.hasController && f.movieMode;
    // Slot values 0 and 2 are tested first, so "[-E-]" replaces both the movie time and the stills
    // count.
    if (d->image().selectedSlotValue == 0 || d->image().selectedSlotValue == 2) {
        look.icon = icon;
        look.text = "[-E-]";
    } else if (d->liveView().iSLiveViewStatusON && movie) {
        // The division is done on integers before the cast: 125999 ms gives 125 s.
        look.icon = icon;
        // Whole seconds of the unsigned count: a time above 2^31 ms stays positive.
        look.text = "[" + panes::timeString(static_cast<double>(movieRemainMSec / 1000)) + "]";
        look.movieRemainText = look.text;
    } else if (d->liveView().iSLiveViewStatusON || (f.hasController && !movie)) {
        // Reached by live view outside movie mode, or by a controller outside movie mode even with
        // live view off. Movie mode with live view off matches no branch and leaves the icon
        // empty.
        look.icon = icon;
        look.text = panes::formatNumberTOThousandPoints(d->image().noOfRemainCountInMedia);
    }
    return look;
}

} // namespace solvane::liveview::controlstate
