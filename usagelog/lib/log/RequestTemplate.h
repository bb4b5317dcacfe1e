#pragma once

// The filling of the upload request's value slots ('%') and the escaping of
// slot values (docs/usage-log-protocol.md); the template itself is one of the
// library's stored strings (UlixString::RequestTemplate).
#include <string>
#include <string_view>
#include <vector>

namespace usagelog {

// How a slot's value is written.
enum class SlotForm { Escaped, AsIs };

struct SlotValue {
    std::string text;
    SlotForm form = SlotForm::AsIs;
};

// Piece 0, value 0, piece 1, value 1, ...; text after the last '%' is
// dropped, and slots without a value stay empty. A value is written up to
// its first NUL.
std::string fillTemplate(std::string_view templ, const std::vector<SlotValue>& values);

// The decimal digits of `value` (at most 11) into `destination` with a NUL;
// a value of 12 or more digits leaves the destination unchanged.
void ltoa_s(long value, char* destination);

} // namespace usagelog
