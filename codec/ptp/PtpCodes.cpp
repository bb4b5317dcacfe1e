/*
 * Expands one list of codes, PtpCodes.def, into a constant table per kind of code and searches
 * those tables by code or by name. Each table defines the list's macro for its own kind before
 * including it, so the names match the constants that the header makes from the same rows. The
 * lookups share no mutable state.
 */
#include "ptp/PtpCodes.h"

#include <span>

namespace solvane::ptp {
namespace {

// The code is 32 bits wide because property codes are looked up as 32-bit values; the 16-bit kinds
// widen without loss.
struct NamedCode {
  std::uint32_t code;
  std::string_view name;
};

// Stringizes the constant's identifier, so renaming a row also changes the text that operationCode
// matches. The macro must stay defined until the last table, as rows expand during the includes.
#define PTP_ROW(name, code) NamedCode{code, #name},

constexpr NamedCode kOperations[] = {
#define PTP_OPERATION PTP_ROW
#include "ptp/PtpCodes.def"
};
constexpr NamedCode kResponses[] = {
#define PTP_RESPONSE PTP_ROW
#include "ptp/PtpCodes.def"
};
// Rows marked as unnamed expand to nothing here, so they add no entry to the event table.
constexpr NamedCode kEvents[] = {
#define PTP_EVENT PTP_ROW
#define PTP_EVENT_UNNAMED(name, code)
#include "ptp/PtpCodes.def"
};
constexpr NamedCode kProperties[] = {
#define PTP_PROPERTY PTP_ROW
#include "ptp/PtpCodes.def"
};
constexpr NamedCode kFormats[] = {
#define PTP_FORMAT PTP_ROW
#include "ptp/PtpCodes.def"
};
constexpr NamedCode kDataTypes[] = {
#define PTP_DATATYPE PTP_ROW
#include "ptp/PtpCodes.def"
};

#undef PTP_ROW

// A linear search in which the first row wins when codes repeat. The returned view points at a
// string literal and so never dangles.
std::optional<std::string_view> findName(std::span<const NamedCode> table, std::uint32_t code) {
  for (const NamedCode& row : table) {
    if (row.code == code) return row.name;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> operationName(std::uint16_t code) { return findName(kOperations, code); }
std::optional<std::string_view> responseName(std::uint16_t code) { return findName(kResponses, code); }
std::optional<std::string_view> eventName(std::uint16_t code) { return findName(kEvents, code); }
std::optional<std::string_view> propertyName(std::uint32_t code) { return findName(kProperties, code); }
std::optional<std::string_view> objectFormatName(std::uint16_t code) { return findName(kFormats, code); }
std::optional<std::string_view> dataTypeName(std::uint16_t code) { return findName(kDataTypes, code); }

std::optional<std::uint16_t> operationCode(std::string_view name) {
  for (const NamedCode& row : kOperations) {
    if (row.name == name) return static_cast<std::uint16_t>(row.code);
  }
  return std::nullopt;
}

}  // namespace solvane::ptp
