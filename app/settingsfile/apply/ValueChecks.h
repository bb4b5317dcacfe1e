#pragma once

#include "app/model/DeviceDetailsTypes.h"

#include <cstdint>
#include <optional>
#include <string>

// Whether a value from a settings file may be written to the camera: every
// index against the camera's current list of allowed values, every range
// value against the range, as the model holds them now. A value that fails
// is skipped (never written) and its reason logged.
namespace solvane::settingsfile {

struct Verdict {
    bool write = false;
    std::string why; // set when write is false
    static Verdict ok() { return {true, {}}; }
    static Verdict skip(std::string why) { return {false, std::move(why)}; }
};

// The number of values in the camera's list for an enumeration setting (the
// camera's own list: entries the display lists leave out are counted), or
// none when the model holds no list for it.
std::optional<std::size_t> allowedCount(const bridge::DeviceDetails& model, std::int32_t setting);

Verdict checkIndex(const bridge::DeviceDetails* model, std::int32_t setting, std::int64_t index);
// A range setting: a step index below the range's steps, or (ranges without
// steps, and values given as values) a value between its bounds.
Verdict checkRange(const bridge::DeviceDetails* model, std::int32_t setting, double value, bool stepIndex);
// An unsigned value: anything but a negative number.
Verdict checkUnsigned(std::int64_t value);

// The position of a title in a list, when it is there.
std::optional<std::int32_t> positionOf(const std::shared_ptr<bridge::TitleList>& list, const std::string& title);

} // namespace solvane::settingsfile
