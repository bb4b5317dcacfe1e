#include "platform/plist/PlistValue.h"

#include <algorithm>

namespace platform::plist {

bool isUtf8Text(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        char32_t cp = 0;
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
        if (i + extra >= text.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not text.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

Dictionary::Dictionary() = default;
Dictionary::Dictionary(const Dictionary&) = default;
Dictionary::Dictionary(Dictionary&&) noexcept = default;
Dictionary& Dictionary::operator=(const Dictionary&) = default;
Dictionary& Dictionary::operator=(Dictionary&&) noexcept = default;
Dictionary::~Dictionary() = default;

size_t Dictionary::size() const { return entries_.size(); }
bool Dictionary::empty() const { return entries_.empty(); }

Value* Dictionary::find(std::string_view key)
{
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [key](const Entry& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
}

const Value* Dictionary::find(std::string_view key) const
{
    return const_cast<Dictionary*>(this)->find(key);
}

Value& Dictionary::set(std::string_view key, Value value)
{
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    entries_.emplace_back(std::string(key), std::move(value));
    return entries_.back().second;
}

bool Dictionary::erase(std::string_view key)
{
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [key](const Entry& e) { return e.first == key; });
    if (it == entries_.end())
        return false;
    entries_.erase(it);
    return true;
}

void Dictionary::clear() { entries_.clear(); }

const std::vector<Dictionary::Entry>& Dictionary::entries() const { return entries_; }
std::vector<Dictionary::Entry>& Dictionary::entries() { return entries_; }

bool Dictionary::operator==(const Dictionary& other) const { return entries_ == other.entries_; }

Value::Value() : v_(plist::Dictionary{}) {}
Value::Value(bool b) : v_(b) {}
Value::Value(int64_t i) : v_(Integer{static_cast<uint64_t>(i)}) {}
Value::Value(uint64_t u) : v_(Integer{u}) {}
Value::Value(double d) : v_(d) {}
Value::Value(std::string s) : v_(std::move(s)) {}
Value::Value(const char* s) : v_(std::string(s)) {}
Value::Value(plist::Date d) : v_(d) {}
Value::Value(plist::Data d) : v_(std::move(d)) {}
Value::Value(plist::Array a) : v_(std::move(a)) {}
Value::Value(plist::Dictionary d) : v_(std::move(d)) {}
Value::Value(plist::Uid u) : v_(u) {}

Value::Kind Value::kind() const { return static_cast<Kind>(v_.index()); }

bool Value::boolean() const { return std::get<bool>(v_); }
uint64_t Value::integerBits() const { return std::get<Integer>(v_).bits; }
double Value::real() const { return std::get<double>(v_); }
const std::string& Value::string() const { return std::get<std::string>(v_); }
const plist::Date& Value::date() const { return std::get<plist::Date>(v_); }
const plist::Data& Value::data() const { return std::get<plist::Data>(v_); }
const plist::Array& Value::array() const { return std::get<plist::Array>(v_); }
plist::Array& Value::array() { return std::get<plist::Array>(v_); }
const plist::Dictionary& Value::dictionary() const { return std::get<plist::Dictionary>(v_); }
plist::Dictionary& Value::dictionary() { return std::get<plist::Dictionary>(v_); }
const plist::Uid& Value::uid() const { return std::get<plist::Uid>(v_); }

bool Value::operator==(const Value& other) const { return v_ == other.v_; }

}  // namespace platform::plist
