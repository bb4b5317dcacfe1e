#include "RLFoundationExtend.h"

#include <algorithm>
#include <cstdint>

namespace RLFoundationExtend {
namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        size_t extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

std::optional<std::string> stringWithRecString(std::string_view text)
{
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    if (!isValidUtf8(text))
        return std::nullopt;
    return std::string(text);
}

bool isStorableText(const std::string& text)
{
    return text.find('\0') == std::string::npos && isValidUtf8(text);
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

}  // namespace RLFoundationExtend
