#pragma once

#include "app/panes/settingpane/DialogFrame.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The save-destination dialog: where the camera puts what it captures (the
// card, the computer, or both), its row and its buttons' looks, without
// widgets. Each button's tag is the save-media value it chooses.
namespace solvane::settingpane {

inline constexpr std::int32_t kSaveDestinationUsageEvent = 11707;

// Counted on every choice; re-read after every write; never closed by a
// refresh; its undo observer lives as long as the dialog.
const FrameParameters& saveDestinationDialog();

enum class SaveButton { pc, pcCard, card };
inline constexpr std::array<SaveButton, 3> kSaveButtons {SaveButton::pc, SaveButton::pcCard, SaveButton::card};

std::int64_t saveButtonTag(SaveButton b);
std::string_view saveButtonTitleKey(SaveButton b);

enum class SaveFace { normal, current, disabled };

struct SaveButtonLook {
    bool on = false;
    SaveFace face = SaveFace::normal;
    // None: the enabled state is left as it is.
    std::optional<bool> enabled;
};

// `current`: the camera's value, none without a camera model (then nothing
// is marked and no enabled state changes). A value no button carries marks
// nothing. A disabled button keeps its mark but shows the disabled face.
SaveButtonLook saveButtonLook(SaveButton b, std::optional<std::int32_t> current, bool movieMode, bool fullSupport);

// The width of the buttons' stack: the last button whose title is wider than
// the button sets it to that width plus 45; none: the layout's width stays.
std::optional<double> saveStackWidth(std::span<const double, 3> titleWidths, std::span<const double, 3> buttonWidths);

// Whether a value read back may go into the restore record (a failed read,
// -1, would lose the destination restored at the next connection).
bool keepsInRestoreRecord(std::int32_t readBack);

} // namespace solvane::settingpane
