#pragma once

#include "app/panes/settingpane/DialogFrame.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The movie settings dialog without widgets: its four rows (file type, frame
// size and rate, image area, tone mode), the tone-mode setting the current
// file type selects, and the rules that enable or dim each row.
namespace solvane::settingpane {

enum class MovieRow { fileType, frameSize, imagingRange, toneMode };
inline constexpr MovieRow kMovieRows[] = {MovieRow::fileType, MovieRow::frameSize, MovieRow::imagingRange,
    MovieRow::toneMode};

// The dialog's frame row (the file type's write): it closes only outside
// movie mode, whatever the camera lets it set.
const FrameParameters& videoSettingDialog();

// The pop-up tag of a row (100 to 103) and the key of its title.
std::int64_t movieRowTag(MovieRow row);
std::string_view movieRowTitleKey(MovieRow row);

// The write of a row of the first three; the file type's re-reads the frame
// sizes and rates too.
const FrameParameters& movieRowWrite(MovieRow row);
// The tone-mode write the file type selects ("H.265 10-bit (MOV)" and the
// three RAW and ProRes types); null for any other file type.
const FrameParameters* toneModeWriteFor(std::string_view fileType);

// The current file type's label; none when the list is empty or the index
// lies outside it.
std::optional<std::string> currentFileType(const bridge::DeviceDetails& m);

// The write a pop-up choice makes: by the pop-up's tag, the tone mode by the
// current file type of a camera whose tone-mode list for it holds a value.
// None: the choice writes nothing (another tag, no camera or a file type
// without tone modes for the tone mode). The chosen index goes as it stands:
// the camera answers for one past a list that shrank, and without a camera
// the write is refused after its undo entry.
const FrameParameters* movieChoiceWrite(const bridge::DeviceDetails* m, std::int64_t tag);

// Whether a row can be used now: its capability settable (`canSet` of the
// setting number) and, for the tone mode, a file type with a tone-mode list
// that is not empty.
bool movieRowSettable(const bridge::DeviceDetails& m, MovieRow row, const std::function<bool(std::int32_t)>& canSet);

struct MovieRowLook {
    bool popUpEnabled = false;
    double backgroundAlpha = 0.4;
    double popUpAlpha = 0; // a pop-up that cannot be used disappears
};
MovieRowLook movieRowLook(bool settable);

} // namespace solvane::settingpane
