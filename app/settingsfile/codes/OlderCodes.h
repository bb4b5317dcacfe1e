#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The older application's value codes as named constants, one type per set
// (eSrcWBMode::kSrcWBMode_Auto), and the same members as one table for the
// importer's look-ups. Every member is a 64-bit constant; a stored 32-bit
// property is widened before it is compared.
namespace solvane::settingsfile::codes {

#define CODE_SET(set, members)                                                                                         \
    struct set {                                                                                                       \
        static constexpr std::size_t memberCount = members;
#define CODE(set, name, value) static constexpr std::int64_t name = value;
#define CODE_SET_END(set)                                                                                              \
    }                                                                                                                  \
    ;
#include "app/settingsfile/codes/OlderCodes.def"

struct CodeMember {
    std::string_view set;
    std::string_view name;
    std::int64_t value;
};

// Every member of every set, in declaration order.
std::span<const CodeMember> allCodes();
// The members of one set; empty for a name that is no set.
std::span<const CodeMember> membersOf(std::string_view set);
// The member of `set` that carries `value`, if any.
std::optional<CodeMember> memberOf(std::string_view set, std::int64_t value);

// The two sets numbered by position: the case at a raw value, none outside.
template <class Set> std::optional<std::int64_t> caseOf(std::int64_t raw)
{
    if (raw < 0 || raw >= static_cast<std::int64_t>(Set::memberCount))
        return std::nullopt;
    return raw;
}

// 'L', 'M' or 'S' for an image-size member whose name carries the letter;
// 0 for a size without a class.
char sizeClassOf(std::string_view memberName);

} // namespace solvane::settingsfile::codes
