#pragma once

#include <string>
#include <string_view>

namespace solvane::ptp {

// PTP strings carry UTF-16LE; the rest of the system works in UTF-8.
// Malformed input on either side becomes U+FFFD, never an error.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// The longest start of `utf8` that fits `maxBytes` without splitting a
// character (fixed-size text fields of the module's records).
std::string_view cutUtf8(std::string_view utf8, std::size_t maxBytes);

}  // namespace solvane::ptp
