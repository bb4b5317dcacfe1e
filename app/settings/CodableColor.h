#pragma once

#include "app/settings/SettingsJson.h"

#include <cstdint>
#include <optional>
#include <vector>

// The live-view grid colour as stored under "gridColor": a Base64 string of a
// colour archive of ours (the format is written down in docs/settings-files.md).
//
// Archive: the eight bytes "SLVCOLOR", one kind byte, then for kind 1 the
// red, green, blue and alpha components as IEEE-754 doubles, big-endian, in
// 0..1 of sRGB. Kind 0 is an archive without an object; any other kind, or
// any other length, is not an archive of a colour.
namespace solvane::settings {

struct RgbaColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    static RgbaColor fromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, double a = 1.0);
    bool operator==(const RgbaColor&) const = default;
};

enum class ColorArchiveError { None, NotArchive, NotColor, InvalidColor };

std::vector<std::uint8_t> archiveColor(const RgbaColor& color);
// The colour, or the reason there is none ("Invalid color" for an archive without object).
std::optional<RgbaColor> unarchiveColor(const std::vector<std::uint8_t>& bytes, ColorArchiveError* error = nullptr);

struct CodableColor {
    RgbaColor wrappedValue;

    static std::optional<CodableColor> read(const Json& value);
    Json write() const;
    bool operator==(const CodableColor&) const = default;
};

} // namespace solvane::settings
