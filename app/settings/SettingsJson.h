#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The JSON form every settings record shares: members in the order the
// writer hands them over, pretty-printed with two spaces a level and " : "
// between key and value, "/" escaped, non-ASCII kept as UTF-8, no BOM.
namespace solvane::settings {

using Json = nlohmann::ordered_json;

// The document text; nothing when a number is not finite.
std::optional<std::string> writeJsonText(const Json& document);

// A map's document text when it is all ASCII; "{}" when it is not, or when
// it cannot be written.
std::string jsonString(const Json& map);

// The parsed document; nothing for bytes that are not JSON.
std::optional<Json> parseJsonText(std::string_view text);

// Dates are seconds since 2001-01-01 00:00:00 UTC.
inline constexpr double kReferenceDateOffset = 978307200.0; // Unix time of that moment
double referenceSecondsNow();

std::string base64Encode(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

// Reads the members of one JSON object into record fields, keeping the first
// failure: a member of the wrong type, or a required member missing or null.
// Missing and null optional members leave the field absent.
class ObjectReader {
public:
    explicit ObjectReader(const Json& value);

    bool ok() const { return ok_; }
    void fail() { ok_ = false; }

    // The member when present and not null, else nothing.
    const Json* member(const char* key) const;

    void optionalInt(const char* key, std::optional<std::int64_t>& field);
    void optionalInt32(const char* key, std::optional<std::int32_t>& field);
    void optionalNumber(const char* key, std::optional<double>& field);
    void optionalText(const char* key, std::optional<std::string>& field);
    void requiredBool(const char* key, bool& field);
    void requiredInt(const char* key, std::int64_t& field);
    void requiredNumber(const char* key, double& field);
    void requiredTexts(const char* key, std::vector<std::string>& field);

    // A nested record read by `read(const Json&) -> std::optional<T>`.
    template <typename T, typename Read>
    void optionalRecord(const char* key, std::optional<T>& field, Read read)
    {
        if (!ok_)
            return;
        const Json* v = member(key);
        if (!v)
            return;
        field = read(*v);
        if (!field)
            ok_ = false;
    }
    template <typename T, typename Read>
    void requiredRecord(const char* key, T& field, Read read)
    {
        if (!ok_)
            return;
        const Json* v = member(key);
        std::optional<T> r = v ? read(*v) : std::nullopt;
        if (r)
            field = std::move(*r);
        else
            ok_ = false;
    }

private:
    const Json* object_ = nullptr;
    bool ok_ = true;
};

// A whole number of the signed 64-bit range, as the decoder takes integers.
std::optional<std::int64_t> jsonInteger(const Json& value);

// Writers of optional fields: absent fields write no member.
template <typename T>
void putOptional(Json& object, const char* key, const std::optional<T>& field)
{
    if (field)
        object[key] = *field;
}

// A nested record, written by its own `write()`, only when present.
template <typename T>
void putRecord(Json& object, const char* key, const std::optional<T>& record)
{
    if (record)
        object[key] = record->write();
}

} // namespace solvane::settings
