#include "RLFoundationExtend.h"

#include "platform/plist/PlistValue.h"

#include <algorithm>
#include <locale>
#include <vector>

namespace RLFoundationExtend {

std::optional<std::string> stringWithRecString(std::string_view text)
{
    text = text.substr(0, std::min(text.size(), text.find('\0')));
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
    return dictionary.set(key, Value(Dictionary{})).dictionary();
}

namespace {

// The code points of valid UTF-8 text; nothing for other bytes.
std::optional<std::vector<char32_t>> codePoints(std::string_view text)
{
    if (!platform::plist::isUtf8Text(text))
        return std::nullopt;
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

// Lower case by the UTF-8 character tables; ASCII only where the system has none.
const std::ctype<wchar_t>& characterTable()
{
    static const std::locale table = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return std::use_facet<std::ctype<wchar_t>>(table);
}

bool sameText(std::string_view text, std::string_view other, bool ignoreCase)
{
    const auto a = codePoints(text);
    const auto b = codePoints(other);
    if (!a || !b || a->size() != b->size())
        return false;
    const auto& table = characterTable();
    return std::equal(a->begin(), a->end(), b->begin(), [&](char32_t x, char32_t y) {
        if (!ignoreCase)
            return x == y;
        return table.tolower(static_cast<wchar_t>(x)) == table.tolower(static_cast<wchar_t>(y));
    });
}

}  // namespace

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
    return sameText(text, other, true);
}

bool isEqualToStringCaseSensitive(std::string_view text, std::string_view other)
{
    return sameText(text, other, false);
}

void getRecString(std::string_view text, std::string& out)
{
    out.assign(text);
}

}  // namespace RLFoundationExtend
