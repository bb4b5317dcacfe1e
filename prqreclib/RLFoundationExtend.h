#pragma once

// The rules by which stored property-list values become record fields.
#include "platform/plist/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace RLFoundationExtend {

using platform::plist::Dictionary;
using platform::plist::Value;

// The text of a name or field up to its first NUL, or nothing when those bytes
// are not valid UTF-8 (such a name addresses no entry).
std::optional<std::string> stringWithRecString(std::string_view text);

// Whether a record text can be stored as it is: valid UTF-8 without NUL.
bool isStorableText(const std::string& text);

// A string value of at least one character.
bool hasCharacters(const Value* value);

// The key's text when it holds a non-empty string; the empty text otherwise.
std::string RecStringForKey(const Dictionary& dictionary, std::string_view key);

// The key's truth when it holds a number (booleans included); false otherwise.
bool BOOLForKey(const Dictionary& dictionary, std::string_view key);

// The key's value when it is a dictionary; null when absent or of another type.
Dictionary* dictionaryForKey(Dictionary& dictionary, std::string_view key);
const Dictionary* dictionaryForKey(const Dictionary& dictionary, std::string_view key);

// The key's dictionary, first replacing a missing or non-dictionary value by
// an empty one.
Dictionary& mutableDictionaryForKey(Dictionary& dictionary, std::string_view key);

// Part of the library's interface without a caller in the system.

// A deep copy of the list; nothing when there is no list. Values here carry no
// mutability of their own, so the option changes nothing, and no error text is
// ever set.
std::optional<Value> propertyListFromPropertyList(const Value* list, int mutabilityOption,
                                                  std::string* errorDescription);
std::optional<Value> propertyListFromPropertyList(const Value* list);

// Equality of two UTF-8 texts as the same text: canonically equivalent
// forms (a letter and a combining mark, or the precomposed letter) are
// equal, with letters case-folded or compared exactly.
bool isEqualToStringCaseInsensitive(std::string_view text, std::string_view other);
bool isEqualToStringCaseSensitive(std::string_view text, std::string_view other);

// Assigns the text's UTF-8 form to `out`.
void getRecString(std::string_view text, std::string& out);

}  // namespace RLFoundationExtend
