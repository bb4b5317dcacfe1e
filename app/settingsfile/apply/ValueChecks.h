#pragma once

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <optional>
#include <string>

// Whether a value from a settings file may be written to the camera: every
// range value against the range as the model holds it now, every unsigned
// value for its sign. A list position goes as it stands: an earlier value of
// the same file may have changed the camera's list since the model read it,
// and the camera module refuses a position past its own list. A value that
// fails is skipped (never written) and its reason logged.
namespace solvane::settingsfile {

struct Verdict {
    bool write = false;
    std::string why; // set when write is false
    static Verdict ok() { return {true, {}}; }
    static Verdict skip(std::string why) { return {false, std::move(why)}; }
};

// A list position: written whenever there is a camera.
Verdict checkIndex(const bridge::DeviceDetails* model);
// A range setting: a step index below the range's steps, or (ranges without
// steps, and values given as values) a value between its bounds.
Verdict checkRange(const bridge::DeviceDetails* model, std::int32_t setting, double value, bool stepIndex);
// An unsigned value: anything but a negative number.
Verdict checkUnsigned(std::int64_t value);

// The position of a title in a list, when it is there.
std::optional<std::int32_t> positionOf(const std::shared_ptr<bridge::TitleList>& list, const std::string& title);

} // namespace solvane::settingsfile
