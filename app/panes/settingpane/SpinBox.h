#pragma once

#include <cstdint>
#include <string_view>

// The numeric spin box: a value field that takes digits only, a stepper, and
// up and down arrows shown in the stepper's place while the pointer is over
// the box and it can be edited.
namespace solvane::settingpane {

// The field's formatter: at most `maxLength` characters, each "0" to "9".
// The empty text is admitted (the user is clearing the field).
bool digitsOnlyAccepts(std::string_view text, std::size_t maxLength = 2);

// The value of an admitted text; 0 for the empty text.
std::int32_t digitsValue(std::string_view text);

struct SpinRange {
    std::int32_t minimum = 0;
    std::int32_t maximum = 59;
};
// A typed value brought into the range (75 in a 0 to 59 box is 59).
std::int32_t clampToRange(std::int64_t value, SpinRange range);
// One press of an arrow; no wrapping at either end.
std::int32_t spinStep(std::int32_t value, std::int32_t delta, SpinRange range);

bool showsHoverArrows(bool pointerInside, bool editable);

// While an entry is under way the field shows the count again only for a
// text that already names one in reach: an emptied field or a number below
// the minimum stays as typed, since the digits to come may reach the range.
bool showsCountWhileTyping(std::string_view typed, std::int32_t minimum);

// How a new value reached the box: a dialog may treat a typed count, a
// stepper click and an arrow press differently even at the same value.
enum class SpinInput { typed, stepper, arrow };

} // namespace solvane::settingpane
