/*
 * Holds the connection pane's decisions as functions of their arguments, so the view gathers the
 * facts, asks, and applies the answer. One group covers destinations, button looks, sizes and
 * disconnection; the other finds the dialog row for a button and decides what a press does with
 * it. None of them keeps state between calls.
 */
#include "app/panes/connection/ConnectionPaneRules.h"

namespace solvane::connection {
namespace {

constexpr std::string_view kNormalImage = "buttonbtn_bgsetting_btn-normal";
constexpr std::string_view kDisabledImage = "buttonbtn_bgsetting_btn-disabled";
constexpr double kTitleMargin = 25;

} // namespace

bool isSaveDestination(std::int64_t value)
{
    // The range test relies on the enum's values being contiguous, here 0 to 2; a new destination
    // outside them needs this bound moved.
    return value >= static_cast<std::int64_t>(SaveMediaTag::Card)
        && value <= static_cast<std::int64_t>(SaveMediaTag::PC_Card);
}

// In movie mode a saved 1 becomes 2 on a fully supported camera, and a saved 1 or 2 becomes 0 on
// any other. Outside movie mode the saved number passes unchanged, even one out of range.
std::int32_t restoredSaveDestination(std::optional<std::int32_t> saved, bool movieMode, bool fullySupported)
{
    const std::int32_t value = saved.value_or(static_cast<std::int32_t>(SaveMediaTag::Card));
    const bool toComputer = value == static_cast<std::int32_t>(SaveMediaTag::PC)
        || value == static_cast<std::int32_t>(SaveMediaTag::PC_Card);
    // Movies always reach the card as well; a camera the module does not
    // fully support records movies to its card only.
    if (movieMode && value == static_cast<std::int32_t>(SaveMediaTag::PC) && fullySupported)
        return static_cast<std::int32_t>(SaveMediaTag::PC_Card);
    if (movieMode && toComputer && !fullySupported)
        return static_cast<std::int32_t>(SaveMediaTag::Card);
    // Any other value goes to the camera as it was saved; the camera answers what it holds.
    return value;
}

std::string_view destinationTitleKey(std::optional<std::int32_t> index)
{
    if (!index)
        return {};
    switch (*index) {
    case 0:
        return "IDS_PCSELECTIONVC_CARD";
    case 1:
        return "IDS_PCSELECTIONVC_PC";
    case 2:
        return "IDS_PCSELECTIONVC_PCCARD";
    default:
        return {};
    }
}

std::array<ButtonLook, kPaneButtons> paneButtonLooks(const PaneState& state)
{
    std::array<ButtonLook, kPaneButtons> looks;
    for (std::size_t i = 0; i < kPaneButtons; ++i) {
        const auto b = static_cast<PaneButton>(i);
        ButtonLook& look = looks[i];
        if (!state.connected)
            look.enabled = b == PaneButton::device || b == PaneButton::browse;
        else
            look.enabled = !state.busy;
        // A disabled button does not count as open, so the disabled title and image win over those
        // of an open dialog.
        const bool open = look.enabled && state.open == b;
        const bool darkTitle = open && (b == PaneButton::change || b == PaneButton::pc);
        look.title = !look.enabled ? TitleColour::disabled : darkTitle ? TitleColour::selected : TitleColour::normal;
        look.image = !look.enabled ? kDisabledImage : open && b == PaneButton::change ? kCurrentButtonImage : kNormalImage;
    }
    return looks;
}

ButtonLook lookOf(const std::array<ButtonLook, kPaneButtons>& looks, PaneButton b)
{
    return looks[static_cast<std::size_t>(b)];
}

SectionHeights settingsSectionHeights(bool fullySupported, bool view150)
{
    const double connection = view150 ? 239 : 204;
    const double section = fullySupported ? (view150 ? 152 : 130) : 0;
    // The view's height includes the section: 204 + 130 = 334 at 100 %, 239 + 152 = 391 at 150 %,
    // and 204 or 239 without it.
    return {fullySupported, section, connection + section};
}

double restingWidth(PaneButton b, bool view150)
{
    if (!view150)
        return 100;
    return b == PaneButton::pc ? 170 : 150;
}

std::optional<double> buttonWidthFor(PaneButton b, double titleWidth, double cellMargins, double frameWidth,
    bool view150)
{
    // A title of 90 with margins of 16 draws 106 wide; in a frame of 100 the button becomes 90 +
    // 25 = 115. An empty result means the present width stays.
    const double drawn = titleWidth + cellMargins;
    if (drawn > frameWidth)
        return titleWidth + kTitleMargin;
    const double base = restingWidth(b, view150);
    if (b == PaneButton::pc && base > drawn)
        return base;
    return std::nullopt;
}

DeviceInfoAction deviceInfoAction(std::optional<std::int64_t> event, bool forgettable)
{
    DeviceInfoAction action;
    // An absent event counts as 0, which differs from the camera-lost number, so it forgets
    // nothing.
    action.forgetConnected = forgettable && event.value_or(0) == kDeviceInfoCameraLost;
    return action;
}

std::string disconnectClickSound(std::optional<bool> isMute, const std::string& disconnectionSound)
{
    return isMute.value_or(false) ? std::string() : disconnectionSound;
}

DisconnectOutcome disconnectOutcome(bool lockedToComputer, bool unlocked)
{
    const bool disconnected = !lockedToComputer || unlocked;
    return {disconnected, disconnected, disconnected};
}

} // namespace solvane::connection

namespace solvane::connection {

const PaneDialogRow* dialogRowFor(PaneButton button, bool movieMode)
{
    // Only the format button has its mode compared; for the others the first row with that button
    // is taken.
    for (const auto& row : kPaneDialogs)
        if (row.button == button && (button != PaneButton::change || row.movieMode == movieMode))
            return &row;
    return nullptr;
}

std::string_view dialogClassName(PaneDialog dialog)
{
    // The enum and the table expand from the same list, so a dialog's value is also its row index.
    // Sorting one alone would break this.
    return kPaneDialogs[std::size_t(dialog)].dialogClass;
}

std::string dialogLayout(const PaneDialogRow& row, bool view150)
{
    return std::string(row.dialogClass) + (view150 ? "150" : "");
}

DialogPress decideDialogPress(bool modalWindowOpen, bool connected, std::string_view showingClass,
    std::string_view rowClass)
{
    if (modalWindowOpen || !connected)
        return DialogPress::buttonOff;
    // The empty test keeps a button without a row, whose class is empty too, from being read as a
    // press on the showing dialog.
    if (!showingClass.empty() && showingClass == rowClass)
        return DialogPress::close;
    return DialogPress::open;
}

} // namespace solvane::connection
