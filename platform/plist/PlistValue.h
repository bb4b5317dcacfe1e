#pragma once

#include "platform/plist/PlistExport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform::plist {

class Value;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// A string from a property list is text only when it passes.
SLV_PLIST_API bool isUtf8Text(std::string_view text);

// A property-list date: seconds and microseconds since 2001-01-01 00:00 GMT.
struct Date {
    int32_t seconds = 0;
    int32_t microseconds = 0;
    bool operator==(const Date&) const = default;
};

// A keyed-archive identifier (binary property lists only).
struct Uid {
    uint64_t value = 0;
    bool operator==(const Uid&) const = default;
};

using Data = std::vector<uint8_t>;
using Array = std::vector<Value>;

// A dictionary that keeps its keys in the order they were read or added:
// callers list entries in the file's own order and new keys go last.
class SLV_PLIST_API Dictionary {
public:
    using Entry = std::pair<std::string, Value>;

    Dictionary();
    Dictionary(const Dictionary&);
    Dictionary(Dictionary&&) noexcept;
    Dictionary& operator=(const Dictionary&);
    Dictionary& operator=(Dictionary&&) noexcept;
    ~Dictionary();

    size_t size() const;
    bool empty() const;
    Value* find(std::string_view key);
    const Value* find(std::string_view key) const;
    // Replaces the value of an existing key in place, else appends the key.
    Value& set(std::string_view key, Value value);
    bool erase(std::string_view key);
    void clear();

    const std::vector<Entry>& entries() const;
    std::vector<Entry>& entries();

    bool operator==(const Dictionary& other) const;

private:
    std::vector<Entry> entries_;
};

class SLV_PLIST_API Value {
public:
    enum class Kind { Boolean, Integer, Real, String, Date, Data, Array, Dictionary, Uid };

    Value();  // an empty dictionary
    Value(bool b);
    Value(int64_t i);
    Value(uint64_t u);
    Value(double d);
    Value(std::string s);
    Value(const char* s);
    Value(plist::Date d);
    Value(plist::Data d);
    Value(plist::Array a);
    Value(plist::Dictionary d);
    Value(plist::Uid u);

    Kind kind() const;
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isReal() const { return kind() == Kind::Real; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isDictionary() const { return kind() == Kind::Dictionary; }

    // Each accessor requires the matching kind.
    bool boolean() const;
    // The integer's 64 bits; signed and unsigned forms share them, as in the file formats.
    uint64_t integerBits() const;
    double real() const;
    const std::string& string() const;
    const plist::Date& date() const;
    const plist::Data& data() const;
    const plist::Array& array() const;
    plist::Array& array();
    const plist::Dictionary& dictionary() const;
    plist::Dictionary& dictionary();
    const plist::Uid& uid() const;

    bool operator==(const Value& other) const;

private:
    struct Integer {
        uint64_t bits = 0;
        bool operator==(const Integer&) const = default;
    };
    std::variant<bool, Integer, double, std::string, plist::Date, plist::Data, plist::Array,
                 plist::Dictionary, plist::Uid>
        v_;
};

}  // namespace platform::plist
