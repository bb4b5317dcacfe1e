#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The live-view header's layouts (LiveViewHeaderFields.def) and the
// big-endian reads and writes of its fields. Bounds are the caller's: a
// field is only placed inside a header of its layout's size.
namespace liveview_header {

enum class Field : std::size_t {
#define LIVE_VIEW_FIELD(name, bytes, at384, at512, at1024) name,
#include "LiveViewHeaderFields.def"
#undef LIVE_VIEW_FIELD
};

// A field's place in one layout.
struct Place {
    std::size_t at;
    std::size_t bytes;
};

// The header sizes the cameras send.
inline constexpr std::array<std::uint32_t, 3> kLayouts {384, 512, 1024};
inline constexpr std::size_t kFaceEntryBytes = 8;
// How many face entries each layout has room for.
constexpr std::size_t faceRoom(std::uint32_t layout)
{
    return layout == 384 ? 35 : layout == 512 ? 42 : layout == 1024 ? 96 : 0;
}

namespace detail {
struct Row {
    std::size_t bytes;
    int at[3];
};
inline constexpr Row kRows[] = {
#define LIVE_VIEW_FIELD(name, bytes, at384, at512, at1024) {bytes, {at384, at512, at1024}},
#include "LiveViewHeaderFields.def"
#undef LIVE_VIEW_FIELD
};
constexpr int layoutIndex(std::uint32_t layout) { return layout == 384 ? 0 : layout == 512 ? 1 : layout == 1024 ? 2 : -1; }
} // namespace detail

// Where `field` lies in the layout of `layout` bytes; absent when the layout
// lacks it or is not one of kLayouts.
constexpr std::optional<Place> place(Field field, std::uint32_t layout)
{
    const int i = detail::layoutIndex(layout);
    if (i < 0)
        return std::nullopt;
    const auto& row = detail::kRows[static_cast<std::size_t>(field)];
    if (row.at[i] < 0)
        return std::nullopt;
    return Place {static_cast<std::size_t>(row.at[i]), row.bytes};
}

constexpr std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
constexpr std::uint32_t be32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Reads one header of a known layout; a field the layout lacks, or one that
// does not fit in `bytes`, reads 0.
class HeaderView {
public:
    HeaderView(std::span<const std::uint8_t> bytes, std::uint32_t layout) : bytes_(bytes), layout_(layout) { }
    bool has(Field f) const { return place(f, layout_).has_value(); }
    std::uint8_t u8(Field f, std::size_t offset = 0) const
    {
        const auto* p = at(f, offset, 1);
        return p ? *p : 0;
    }
    std::int8_t s8(Field f, std::size_t offset = 0) const { return static_cast<std::int8_t>(u8(f, offset)); }
    std::uint16_t u16(Field f, std::size_t offset = 0) const
    {
        const auto* p = at(f, offset, 2);
        return p ? be16(p) : 0;
    }
    std::uint32_t u32(Field f, std::size_t offset = 0) const
    {
        const auto* p = at(f, offset, 4);
        return p ? be32(p) : 0;
    }

private:
    const std::uint8_t* at(Field f, std::size_t offset, std::size_t width) const
    {
        const auto p = place(f, layout_);
        return p && p->at + offset + width <= bytes_.size() ? bytes_.data() + p->at + offset : nullptr;
    }
    std::span<const std::uint8_t> bytes_;
    std::uint32_t layout_;
};

// Writes one header of a known layout; a field the layout lacks is left out.
class HeaderWriter {
public:
    HeaderWriter(std::span<std::uint8_t> bytes, std::uint32_t layout) : bytes_(bytes), layout_(layout) { }
    void u8(Field f, std::uint8_t v, std::size_t offset = 0)
    {
        if (auto* p = at(f, offset, 1))
            p[0] = v;
    }
    void u16(Field f, std::uint16_t v, std::size_t offset = 0)
    {
        if (auto* p = at(f, offset, 2)) {
            p[0] = static_cast<std::uint8_t>(v >> 8);
            p[1] = static_cast<std::uint8_t>(v);
        }
    }
    void u32(Field f, std::uint32_t v, std::size_t offset = 0)
    {
        if (at(f, offset, 4)) {
            u16(f, static_cast<std::uint16_t>(v >> 16), offset);
            u16(f, static_cast<std::uint16_t>(v), offset + 2);
        }
    }

private:
    std::uint8_t* at(Field f, std::size_t offset, std::size_t width)
    {
        const auto p = place(f, layout_);
        return p && p->at + offset + width <= bytes_.size() ? bytes_.data() + p->at + offset : nullptr;
    }
    std::span<std::uint8_t> bytes_;
    std::uint32_t layout_;
};

} // namespace liveview_header
