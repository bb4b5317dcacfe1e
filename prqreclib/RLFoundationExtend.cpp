/*
 * Applies lenient rules to stored values: a missing key or a value of the wrong type reads as an
 * empty text, false or null rather than as an error. Names and texts on their way into the store
 * meet a stricter rule, valid UTF-8, where a NUL cuts a name short but bars a value text. Among
 * the lookups, only mutableDictionaryForKey changes the dictionary it is given.
 */
#include "RLFoundationExtend.h"

#include "platform/plist/PlistValue.h"
#include "platform/text/UnicodeText.h"

#include <algorithm>

namespace RLFoundationExtend {

std::optional<std::string> stringWithRecString(std::string_view text)
{
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    // Only the part before the NUL is tested, so "ab" followed by a NUL and invalid bytes still
    // gives "ab".
    if (!platform::plist::isUtf8Text(text))
        return std::nullopt;
    return std::string(text);
}

bool isStorableText(const std::string& text)
{
    return text.find('\0') == std::string::npos && platform::plist::isUtf8Text(text);
}

bool hasCharacters(const Value* value)
{
    return value && value->isString() && !value->string().empty();
}

std::string RecStringForKey(const Dictionary& dictionary, std::string_view key)
{
    const Value* value = dictionary.find(key);
    if (!hasCharacters(value))
        return {};
    const std::string& text = value->string();
    // A text that starts with NUL passes the check above and still comes out empty.
    return text.substr(0, text.find('\0'));
}

bool BOOLForKey(const Dictionary& dictionary, std::string_view key)
{
    const Value* value = dictionary.find(key);
    if (!value)
        return false;
    switch (value->kind()) {
    case Value::Kind::Boolean:
        return value->boolean();
    case Value::Kind::Integer:
        return value->integerBits() != 0;
    case Value::Kind::Real:
        return value->real() != 0.0;
    // Strings are not read as numbers, so a stored text "1" or "YES" is false.
    default:
        return false;
    }
}

Dictionary* dictionaryForKey(Dictionary& dictionary, std::string_view key)
{
    Value* value = dictionary.find(key);
    return value && value->isDictionary() ? &value->dictionary() : nullptr;
}

const Dictionary* dictionaryForKey(const Dictionary& dictionary, std::string_view key)
{
    return dictionaryForKey(const_cast<Dictionary&>(dictionary), key);
}

Dictionary& mutableDictionaryForKey(Dictionary& dictionary, std::string_view key)
{
    if (Dictionary* existing = dictionaryForKey(dictionary, key))
        return *existing;
    // A non-dictionary value under the key is lost here. The returned reference lies inside the
    // given dictionary, so edits through it go straight into the tree that is saved.
    return dictionary.set(key, Value(Dictionary{})).dictionary();
}

std::optional<Value> propertyListFromPropertyList(const Value* list, int, std::string*)
{
    if (!list)
        return std::nullopt;
    return *list;
}

std::optional<Value> propertyListFromPropertyList(const Value* list)
{
    return propertyListFromPropertyList(list, 2, nullptr);
}

bool isEqualToStringCaseInsensitive(std::string_view text, std::string_view other)
{
    return platform::text::sameText(text, other, true);
}

bool isEqualToStringCaseSensitive(std::string_view text, std::string_view other)
{
    return platform::text::sameText(text, other, false);
}

void getRecString(std::string_view text, std::string& out)
{
    out.assign(text);
}

}  // namespace RLFoundationExtend
