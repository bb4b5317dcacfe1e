#pragma once
// The image-quality dialog's decisions without widgets: its frame row and
// the row of each setting it writes, the six pop-up sections, the three
// image-size rows, the JPEG-only transfer check box and the dialog's width.
#include "app/panes/settingpane/DialogFrame.h"
#include "app/panes/settingpane/PopUpRow.h"

#include "app/model/DeviceDetailsTypes.h"
#include "app/shared/ValueTitles.h"
#include "app/utilities/AppState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace imagequality {

using solvane::bridge::DeviceDetails;

// The dialog's own row: it closes in movie mode only (the rows of its
// settings are dimmed one by one instead).
const solvane::settingpane::FrameParameters& imageSettingDialog();
// The write of each setting of the dialog; null for another setting.
const solvane::settingpane::FrameParameters* writeRow(std::int32_t setting);

// One pop-up section: its tag, the setting it writes and where its list is.
struct PopUpSection {
    std::int32_t tag = 0;
    std::int32_t setting = 0;
    std::string_view titleKey;
    solvane::bridge::TitleListMember list = nullptr;
    solvane::bridge::IntMember index = nullptr;
    std::string (*title)(std::string_view, const HalvoUIManagerTitles::Localizer&) = nullptr;
};
// In the order of the window: image quality, RAW compression, bit depth,
// slot-2 recording method, image area, colour space.
std::span<const PopUpSection> popUpSections();
inline constexpr std::int32_t kBitDepthTag = 105;

// What a section shows, its titles through the dialog's language lookup. The
// bit depth lists 12 and 14 bit only while the camera offers a RAW
// compression; a label none keeps its text.
solvane::settingpane::PopUpRowContent sectionContent(
    const PopUpSection& s, const DeviceDetails& d, const HalvoUIManagerTitles::Localizer& localized);

// An image-size row, buttons in the order large, medium, small.
struct SizeRow {
    std::array<std::int32_t, 3> tags {0, 1, 2};
    std::array<bool, 3> enabled {false, false, false};
    // None: the states stay as they are (the camera offers no list).
    std::optional<std::array<bool, 3>> on;
};
SizeRow sizeRow(const solvane::bridge::TitleList* list, std::int32_t current, bool allowed);
// The slot-2 row: a list of two or fewer is medium and small, large disabled.
SizeRow slot2Row(const solvane::bridge::TitleList* list, std::int32_t current, bool allowed);

// The JPEG-only transfer of a RAW+JPEG shot: usable only for a RAW+JPEG
// quality saved to the computer and the card, while the camera takes it.
struct TransferLook {
    bool enabled = false;
    bool on = false;
};
TransferLook transferLook(const solvane::utilities::AppState& app, bool allowed);
// The row of the camera's status (true: only the JPEG image is sent).
const solvane::settingpane::FrameParameters& transferRow();

// The width of the dialog from the natural widths of the RAW-compression
// and bit-depth texts, and the width each of those fields takes.
struct DialogWidths {
    double dialog = 0;
    double rawField = 0;
    double bitField = 0;
};
DialogWidths dialogWidths(double rawText, double bitText, bool view150);

} // namespace imagequality
