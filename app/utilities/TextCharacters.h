#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Characters as the user sees them (extended grapheme clusters) in UTF-8 text:
// a letter with its marks, a syllable of jamo, emoji joined into one, a flag.
namespace solvane::utilities {

std::size_t userCharacterCount(std::string_view text);
// The first such character, empty for an empty text.
std::string firstUserCharacter(std::string_view text);

} // namespace solvane::utilities
