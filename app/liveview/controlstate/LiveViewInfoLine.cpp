/*
 * Rebuilds the information line and the remaining-capacity indicator in one pass. Facts from the
 * controller and the localized prefixes go into one `InfoLineFacts`, which two rules read together
 * with the camera model: `liveViewInfoLine` for the text and `remainingIndicator` for icon, text
 * and font size. Camera and controller may each be missing, and the rules are still asked. The
 * remaining movie time is also written back to the model as text.
 */
#include "app/liveview/controlstate/LiveViewInfoLine.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/LiveViewDetails.h"

#include "app/liveview/controlstate/InfoLineRules.h"

#include "app/liveview/component/LiveViewScreenContext.h"
#include "app/liveview/window/LiveViewWindowController.h"

#include "app/bridge/TrovNotifications.h"
#include "app/shared/lang/HvLocalizedString.h"

namespace solvane::liveview {

LiveViewInfoLine::LiveViewInfoLine(LiveViewScreenBase&, LiveViewScreenContext& context)
    : context_(context)
{
}

void LiveViewInfoLine::updateInfoLabel()
{
    const auto camera = context_.camera();
    camera::LiveViewCamera* controller = context_.controller();
    controlstate::InfoLineFacts f;
    f.hasController = controller != nullptr;
    // Without a controller the movie-mode and flicker fields keep the defaults of `InfoLineFacts`;
    // `hasController` tells the rules which case they have.
    if (controller) {
        f.movieMode = controller->movieMode();
        f.flickerShutter = controller->flickerReductionShuuterCurrentvalue();
    }
    f.aperturePrefix = HvLocalizedString("IDS_SHUTTERPANEVIEWCONTROLLER_F");
    f.isoPrefix = HvLocalizedString("IDS_SHUTTERPANEVIEWCONTROLLER_ISO");
    const LiveViewControls& c = context_.window().controls();
    // The mode label is emptied only when the camera lists exposure modes. A null or empty list
    // leaves its text alone.
    if (camera && camera->exposure().exposureSettingsArray && !camera->exposure().exposureSettingsArray->empty())
        c.exposureModeLabel->setText("");
    c.infoLabel->setText(controlstate::liveViewInfoLine(camera.get(), f));
    c.infoLabel->setTextColor(Qt::white);
    c.videoRemainingTimer->setTextColor(Qt::white);

    // The movie time left comes from the camera's last live-view data, zeros before its first frame.
    std::uint32_t movieRemain = 0;
    // Both the data and its header can be null and are tested in turn, which leaves the remaining
    // time at 0.
    if (const auto last = controller ? controller->hVLiveViewData() : nullptr; last && last->header)
        movieRemain = last->header->movieRemainMSec;
    // A scale above 1 selects the rule's larger layout, the same test the time field's offset
    // uses.
    const auto look = controlstate::remainingIndicator(camera.get(), f, context_.window().scale() > 1, movieRemain);
    if (look.movieRemainText && camera)
        camera->edit().liveView().m_LVMovieRemainTimeMSec = std::make_shared<std::string>(*look.movieRemainText);
    // Refreshes come often while shooting: only a change is drawn again.
    RemainingCountButton& indicator = *c.remaningCountinfoLabel;
    if (indicator.titleFontSize() != look.fontSize
        || indicator.titleFontWeight() != platform::ui::Button::FontWeight::semibold)
        indicator.setTitleFont(look.fontSize, platform::ui::Button::FontWeight::semibold);
    // Icon and title are compared separately. Without an icon the title is emptied too, so no
    // number stands alone. With one, a leading space keeps them apart: "120" becomes " 120".
    if (indicator.iconName() != look.icon)
        indicator.setIconName(look.icon);
    if (std::string title = look.icon.empty() ? std::string() : " " + look.text; indicator.title() != title)
        indicator.setTitle(std::move(title));
    placeInfoLine(c, context_.window().scale());
}

} // namespace solvane::liveview
