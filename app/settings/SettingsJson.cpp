/*
 * Renders JSON documents in one fixed layout, parses them, and converts dates, Base64 text and
 * integers for the settings records. Writing recurses through appendValue, which appends to one
 * shared string and hands a failure straight up, so one non-finite number discards the whole text.
 * For reading, ObjectReader wraps a single object; its typed reads look members up through
 * member() and clear ok_ on a mismatch. Once that flag is cleared the later reads do nothing, so a
 * caller can make all its calls and test ok() once at the end.
 */
#include "app/settings/SettingsJson.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

namespace solvane::settings {
namespace {

void appendString(std::string& out, const std::string& text)
{
    out += '"';
    // Unsigned matters: with a signed char, UTF-8 bytes from 0x80 up would be negative, fall below
    // 0x20 and be escaped instead of copied.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '/': out += "\\/"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

bool appendNumber(std::string& out, const Json& value)
{
    // Large enough for each branch: a 64-bit integer needs at most 20 characters and a
    // shortest-form double at most 24.
    char buf[64];
    std::to_chars_result r{};
    // The library's is_number_integer() is also true for unsigned values, so they are excluded
    // here and keep their full range in the next branch.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        r = std::to_chars(buf, buf + sizeof buf, value.get<std::int64_t>());
    } else if (value.is_number_unsigned()) {
        r = std::to_chars(buf, buf + sizeof buf, value.get<std::uint64_t>());
    } else {
        const double d = value.get<double>();
        // NaN and infinity have no JSON form.
        if (!std::isfinite(d))
            return false;
        // Whole values are written without a fraction, as the original encoder does.
        if (d == std::trunc(d) && std::fabs(d) < 1e15)
            r = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(d));
        else
            r = std::to_chars(buf, buf + sizeof buf, d);
    }
    out.append(buf, r.ptr);
    return true;
}

// Depth counts the enclosing containers: at depth 0 members are indented by two spaces and the
// closing bracket by none, at depth 1 by four and two. The caller has already written the indent
// before the value itself. On false, out is left holding partial text.
bool appendValue(std::string& out, const Json& value, int depth)
{
    const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
    const std::string closing(static_cast<std::size_t>(depth) * 2, ' ');
    switch (value.type()) {
    case Json::value_t::object: {
        if (value.empty()) {
            out += "{}";
            return true;
        }
        out += "{\n";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            // The separator goes before each member but the first, so no comma trails the last
            // one.
            if (!first)
                out += ",\n";
            first = false;
            out += indent;
            appendString(out, it.key());
            out += " : ";
            if (!appendValue(out, it.value(), depth + 1))
                return false;
        }
        out += '\n' + closing + '}';
        return true;
    }
    case Json::value_t::array: {
        if (value.empty()) {
            out += "[]";
            return true;
        }
        out += "[\n";
        bool first = true;
        for (const Json& element : value) {
            if (!first)
                out += ",\n";
            first = false;
            out += indent;
            if (!appendValue(out, element, depth + 1))
                return false;
        }
        out += '\n' + closing + ']';
        return true;
    }
    case Json::value_t::string:
        appendString(out, value.get_ref<const std::string&>());
        return true;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return true;
    case Json::value_t::null:
        out += "null";
        return true;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return appendNumber(out, value);
    // Binary and discarded values have no JSON text.
    default:
        return false;
    }
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of indexing kBase64; any other character, '=' and white space included, gives -1.
int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::optional<std::string> writeJsonText(const Json& document)
{
    std::string out;
    if (!appendValue(out, document, 0))
        return std::nullopt;
    return out;
}

std::string jsonString(const Json& map)
{
    const auto text = writeJsonText(map);
    if (!text)
        return "{}";
    // appendString copies bytes from 0x80 up unescaped, so checking the finished text finds
    // non-ASCII in keys and values alike.
    for (const char c : *text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return "{}";
    return *text;
}

std::optional<Json> parseJsonText(std::string_view text)
{
    // The last argument turns exceptions off: malformed or empty input comes back as a discarded
    // value instead of a throw.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

double referenceSecondsNow()
{
    using namespace std::chrono;
    // The system clock counts from the Unix epoch, so a Unix time of 978307260 gives 60, and
    // moments before 2001 come out negative.
    const double unix = duration<double>(system_clock::now().time_since_epoch()).count();
    return unix - kReferenceDateOffset;
}

// Each three bytes form 24 bits, cut into four 6-bit indexes, so "Man" becomes "TWFu".
std::string base64Encode(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Adding to i, rather than subtracting from the unsigned size, keeps the test right for empty
    // and very short input.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += kBase64[(n >> 6) & 63];
        out += kBase64[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One left-over byte gives two characters and "==", as "M" gives "TQ=="; two give three
        // characters and "=", as "Ma" gives "TWE=".
        std::uint32_t n = bytes[i] << 16;
        if (rest == 2)
            n |= bytes[i + 1] << 8;
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += rest == 2 ? kBase64[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Takes only whole groups of four without line breaks. Empty text is valid and gives an empty
// vector, not a failure.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // Padding only at the very end, and at most two.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                // Zero only fills the position so that the group can be assembled; the byte it
                // would yield is left out below.
                v[k] = 0;
                ++pad;
                continue;
            }
            // A data character after padding, as in "TQ=A", is refused.
            if (pad > 0)
                return std::nullopt;
            v[k] = base64Value(c);
            if (v[k] < 0)
                return std::nullopt;
        }
        const std::uint32_t n = (static_cast<std::uint32_t>(v[0]) << 18) | (static_cast<std::uint32_t>(v[1]) << 12)
            | (static_cast<std::uint32_t>(v[2]) << 6) | static_cast<std::uint32_t>(v[3]);
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        // "TWE=" has one pad and yields two bytes; "TQ==" has two and yields one.
        if (pad < 2)
            out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1)
            out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

std::optional<std::int64_t> jsonInteger(const Json& value)
{
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    // The parser stores non-negative integers as unsigned, so ordinary values such as 2 arrive
    // here; those above the signed maximum are refused.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_float()) {
        // A whole number written with a fraction ("3.0") is still an integer.
        const double d = value.get<double>();
        // The bounds are -2^63 and 2^63 as doubles. The upper one is excluded because it is one
        // more than the largest signed value, and casting it would be undefined. 3.5 fails the
        // whole-number test.
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)
            return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

// Keeps a pointer to the value, not a copy, so the value must outlive the reader. Anything but an
// object fails from the start.
ObjectReader::ObjectReader(const Json& value)
{
    if (value.is_object())
        object_ = &value;
    else
        ok_ = false;
}

const Json* ObjectReader::member(const char* key) const
{
    if (!object_)
        return nullptr;
    // An explicit null is treated like a missing key, which is how optional and required reads
    // come to handle both alike.
    auto it = object_->find(key);
    if (it == object_->end() || it->is_null())
        return nullptr;
    return &*it;
}

void ObjectReader::optionalInt(const char* key, std::optional<std::int64_t>& field)
{
    if (!ok_)
        return;
    if (const Json* v = member(key)) {
        // A value that is no integer leaves the field empty and marks the failure in the same
        // step.
        field = jsonInteger(*v);
        ok_ = field.has_value();
    }
}

void ObjectReader::optionalInt32(const char* key, std::optional<std::int32_t>& field)
{
    // Reads at full width first, so that a number such as 3000000000 is refused rather than
    // truncated.
    std::optional<std::int64_t> wide;
    optionalInt(key, wide);
    if (!wide)
        return;
    if (*wide < std::numeric_limits<std::int32_t>::min() || *wide > std::numeric_limits<std::int32_t>::max())
        ok_ = false;
    else
        field = static_cast<std::int32_t>(*wide);
}

void ObjectReader::optionalNumber(const char* key, std::optional<double>& field)
{
    if (!ok_)
        return;
    if (const Json* v = member(key)) {
        if (v->is_number())
            field = v->get<double>();
        else
            ok_ = false;
    }
}

void ObjectReader::optionalText(const char* key, std::optional<std::string>& field)
{
    if (!ok_)
        return;
    if (const Json* v = member(key)) {
        if (v->is_string())
            field = v->get<std::string>();
        else
            ok_ = false;
    }
}

void ObjectReader::requiredBool(const char* key, bool& field)
{
    if (!ok_)
        return;
    const Json* v = member(key);
    // Only true and false count; 0 and 1 are refused.
    if (v && v->is_boolean())
        field = v->get<bool>();
    else
        ok_ = false;
}

void ObjectReader::requiredInt(const char* key, std::int64_t& field)
{
    std::optional<std::int64_t> value;
    optionalInt(key, value);
    // A wrong type has already cleared ok_ here, so an empty value past this point means the
    // member is missing or null. The field changes only on success.
    if (!ok_)
        return;
    if (value)
        field = *value;
    else
        ok_ = false;
}

// Integers are accepted too, so 80 reads as 80.0.
void ObjectReader::requiredNumber(const char* key, double& field)
{
    std::optional<double> value;
    optionalNumber(key, value);
    if (!ok_)
        return;
    if (value)
        field = *value;
    else
        ok_ = false;
}

void ObjectReader::requiredTexts(const char* key, std::vector<std::string>& field)
{
    if (!ok_)
        return;
    const Json* v = member(key);
    if (!v || !v->is_array()) {
        ok_ = false;
        return;
    }
    // Collected in a local first, so a non-string element leaves the field as it was. An empty
    // array is accepted.
    std::vector<std::string> texts;
    for (const Json& element : *v) {
        if (!element.is_string()) {
            ok_ = false;
            return;
        }
        texts.push_back(element.get<std::string>());
    }
    field = std::move(texts);
}

} // namespace solvane::settings
