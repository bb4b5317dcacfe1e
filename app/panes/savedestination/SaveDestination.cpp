/*
 * Holds the save-destination dialog's static row and the pure rules for its three buttons. The
 * tags in kSaveControls tie things together: a button's tag is compared with the camera's value to
 * mark it, and the same tag leads the dialog to the value it writes.
 */
#include "app/panes/savedestination/SaveDestination.h"
#include "app/panes/settingpane/ModelReads.h"

#include "app/shared/Constants.h"
#include "app/utilities/NamingTypes.h"

namespace solvane::settingpane {

namespace {

constexpr std::array kSaveMediaReads {modelRead(bridge::setting::SaveMedia)};
// The order has to match SaveButton, since saveButtonTag uses the enum value as an index here.
constexpr std::array kSaveControls {
    ValueControl {1, static_cast<std::int64_t>(utilities::SaveMediaTag::PC)},
    ValueControl {2, static_cast<std::int64_t>(utilities::SaveMediaTag::PC_Card)},
    ValueControl {0, static_cast<std::int64_t>(utilities::SaveMediaTag::Card)},
};
constexpr double kOverflowMargin = 25 + 20;

// Starts from the common setting row and overrides what differs for this dialog.
FrameParameters saveDestinationRow()
{
    FrameParameters p = settingRow("PCSelectionVC", kSaveMediaReads, "IDS_PCSELECTIONVC_TITLE");
    p.controls = kSaveControls;
    p.reRead = camera::ReReadWhen::always;
    p.undoNotification = Constants::undoPCNotif;
    p.undoObserverAt = ObserverPlace::viewDidLoad;
    p.usage = UsageEvent {kSaveDestinationUsageEvent, std::nullopt};
    p.closesWhenNotSettable = false;
    p.removesObserversOnDisappear = false;
    p.observesUpdate = false;
    return p;
}

const FrameParameters kSaveDestination = saveDestinationRow();

} // namespace

const FrameParameters& saveDestinationDialog()
{
    return kSaveDestination;
}

std::int64_t saveButtonTag(SaveButton b)
{
    return kSaveControls[static_cast<std::size_t>(b)].tag;
}

std::string_view saveButtonTitleKey(SaveButton b)
{
    switch (b) {
    case SaveButton::pc:
        return "IDS_PCSELECTIONVC_PC";
    case SaveButton::pcCard:
        return "IDS_PCSELECTIONVC_PCCARD";
    case SaveButton::card:
        return "IDS_PCSELECTIONVC_CARD";
    }
    return {};
}

// In movie mode without full support and with the computer as current value, the pc button is on
// but shows the disabled face, pcCard is disabled too, and card keeps its enabled state.
SaveButtonLook saveButtonLook(SaveButton b, std::optional<std::int32_t> current, bool movieMode, bool fullSupport)
{
    SaveButtonLook look;
    if (!current)
        return look;
    if (*current == saveButtonTag(b)) {
        look.on = true;
        look.face = SaveFace::current;
    }
    // Movies never go to the computer alone; both places only with full support.
    const bool disabled = (b == SaveButton::pc && movieMode) || (b == SaveButton::pcCard && movieMode && !fullSupport);
    // The card button gets no enabled value, so the caller leaves that button as it is.
    if (b != SaveButton::card)
        look.enabled = !disabled;
    if (disabled)
        look.face = SaveFace::disabled;
    return look;
}

// With buttons of 200 and titles of 180, 230 and 210, the second gives 275 and the third replaces
// it with 255. A title exactly as wide as its button changes nothing.
std::optional<double> saveStackWidth(std::span<const double, 3> titleWidths, std::span<const double, 3> buttonWidths)
{
    std::optional<double> width;
    for (std::size_t i = 0; i < titleWidths.size(); ++i)
        if (titleWidths[i] > buttonWidths[i])
            width = titleWidths[i] + kOverflowMargin;
    return width;
}

// A number that saveMediaFromRaw cannot turn into a save medium is refused.
bool keepsInRestoreRecord(std::int32_t readBack)
{
    return utilities::saveMediaFromRaw(readBack).has_value();
}

} // namespace solvane::settingpane
