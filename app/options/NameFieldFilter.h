#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The options window's prefix, suffix and start-number fields as plain
// rules. A prefix or suffix becomes part of a file name: it is cleaned while
// typed, and at OK rid of what a file name cannot hold.
namespace solvane::options {

inline constexpr std::size_t kPrefixSuffixMaxLength = 110;
inline constexpr std::size_t kStartNumberMaxLength = 8;

// The text without the characters a file name cannot hold (path separators,
// the full stop, so ".." cannot form, quotes, wildcards, control characters
// and bytes that are not UTF-8), cut to 110 characters.
// `visited`, when given, grows by the characters the limit's count has gone through.
std::string filterNamePart(std::string_view text, std::size_t* visited = nullptr);
// The same without the limit: what OK leaves of a loaded or typed name.
std::string withoutForbidden(std::string_view text);

// With the naming rule that adds nothing and both parts empty, the prefix is "Img".
void applyEmptyNameRule(bool ruleAddsNothing, std::string& prefix, const std::string& suffix);

struct StartNumber {
    std::string text;
    int digits = 0;
};
// Digits only. More than eight are cut to the digit count (the first
// `digits`), and the count stays; otherwise a number of 2 to 8 digits longer
// than the count raises the count to its length.
StartNumber filterStartNumber(std::string_view text, int digits);
// A smaller digit count keeps the start number's last `digits` characters.
std::string shortenStartNumber(const std::string& text, int digits);

} // namespace solvane::options
