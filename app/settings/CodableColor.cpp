/*
 * Turns a colour into the Base64 text kept in the settings JSON and back. Writing goes from
 * CodableColor::write through archiveColor to base64Encode; reading takes the same steps backwards
 * and stops at the first that fails. unarchiveColor can tell its caller why there is no colour,
 * while CodableColor::read reduces every failure to an empty result.
 */
#include "app/settings/CodableColor.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace solvane::settings {
namespace {

// Listed as single characters so that there is no terminating zero: sizeof is exactly the 8 bytes
// that are written and compared.
constexpr char kMagic[8] = {'S', 'L', 'V', 'C', 'O', 'L', 'O', 'R'};
constexpr std::uint8_t kKindEmpty = 0;
constexpr std::uint8_t kKindColor = 1;
constexpr std::size_t kHeaderSize = sizeof kMagic + 1;
// 8 magic bytes, 1 kind byte and 4 doubles of 8 bytes: 41 in total.
constexpr std::size_t kColorSize = kHeaderSize + 4 * 8;

void putDouble(std::vector<std::uint8_t>& out, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // Shifting the integer from its top byte down gives the same order on any host; 1.0 becomes 3F
    // F0 followed by six zero bytes.
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

double getDouble(const std::uint8_t* in)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | in[i];
    return std::bit_cast<double>(bits);
}

} // namespace

RgbaColor RgbaColor::fromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, double a)
{
    return RgbaColor{r / 255.0, g / 255.0, b / 255.0, a};
}

std::vector<std::uint8_t> archiveColor(const RgbaColor& color)
{
    std::vector<std::uint8_t> out(kMagic, kMagic + sizeof kMagic);
    out.push_back(kKindColor);
    putDouble(out, color.red);
    putDouble(out, color.green);
    putDouble(out, color.blue);
    putDouble(out, color.alpha);
    return out;
}

std::optional<RgbaColor> unarchiveColor(const std::vector<std::uint8_t>& bytes, ColorArchiveError* error)
{
    auto failWith = [&](ColorArchiveError e) -> std::optional<RgbaColor> {
        if (error)
            *error = e;
        return std::nullopt;
    };
    // The length is tested first, so neither memcmp nor the kind byte below reads past a short or
    // empty buffer.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return failWith(ColorArchiveError::NotArchive);
    const std::uint8_t kind = bytes[sizeof kMagic];
    // Only a bare 9-byte header counts as an archive without a colour; kind 0 with further bytes
    // falls through to NotColor.
    if (kind == kKindEmpty && bytes.size() == kHeaderSize)
        return failWith(ColorArchiveError::InvalidColor);
    if (kind != kKindColor || bytes.size() != kColorSize)
        return failWith(ColorArchiveError::NotColor);
    const std::uint8_t* p = bytes.data() + kHeaderSize;
    RgbaColor c{getDouble(p), getDouble(p + 8), getDouble(p + 16), getDouble(p + 24)};
    // isfinite is needed for NaN, which would pass both range tests because its comparisons are
    // false.
    for (double component : {c.red, c.green, c.blue, c.alpha})
        if (!std::isfinite(component) || component < 0 || component > 1)
            return failWith(ColorArchiveError::NotColor);
    if (error)
        *error = ColorArchiveError::None;
    return c;
}

std::optional<CodableColor> CodableColor::read(const Json& value)
{
    if (!value.is_string())
        return std::nullopt;
    auto bytes = base64Decode(value.get_ref<const std::string&>());
    if (!bytes)
        return std::nullopt;
    auto color = unarchiveColor(*bytes);
    if (!color)
        return std::nullopt;
    return CodableColor{*color};
}

Json CodableColor::write() const
{
    return base64Encode(archiveColor(wrappedValue));
}

} // namespace solvane::settings
