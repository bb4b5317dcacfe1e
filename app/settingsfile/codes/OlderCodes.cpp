/*
 * Builds one constant table from the .def list and answers look-ups by scanning it. Returned spans
 * point into that static table, so nobody has to free or copy them.
 */
#include "app/settingsfile/codes/OlderCodes.h"

#include <algorithm>

namespace solvane::settingsfile::codes {
namespace {

constexpr CodeMember kCodes[] = {
#define CODE(set, name, value) {#set, #name, value},
#include "app/settingsfile/codes/OlderCodes.def"
};

} // namespace

std::span<const CodeMember> allCodes() { return kCodes; }

std::span<const CodeMember> membersOf(std::string_view set)
{
    // The members of a set must stand together in the .def, since the run ends at the first other
    // set. An unknown name gives two end pointers, an empty span.
    const auto first = std::find_if(std::begin(kCodes), std::end(kCodes), [&](const CodeMember& m) { return m.set == set; });
    const auto last = std::find_if(first, std::end(kCodes), [&](const CodeMember& m) { return m.set != set; });
    return {first, last};
}

std::optional<CodeMember> memberOf(std::string_view set, std::int64_t value)
{
    for (const CodeMember& m : membersOf(set))
        if (m.value == value)
            return m;
    return std::nullopt;
}

char sizeClassOf(std::string_view memberName)
{
    const auto underscore = memberName.find('_');
    if (underscore == std::string_view::npos || underscore + 2 >= memberName.size())
        return 0;
    const char letter = memberName[underscore + 1];
    const char next = memberName[underscore + 2];
    // The digit keeps words apart from classes: after the underscore, "L3" gives 'L' but "Large"
    // gives 0.
    return (letter == 'L' || letter == 'M' || letter == 'S') && next >= '0' && next <= '9' ? letter : 0;
}

} // namespace solvane::settingsfile::codes
