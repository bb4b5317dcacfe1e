#include "platform/plist/PlistValue.h"

#include <algorithm>

namespace platform::plist {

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
