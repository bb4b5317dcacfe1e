#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Named PTP codes (operation, response, event, device property, object
// format, data type), one table each in PtpCodes.def, with name lookup for logs.
namespace solvane::ptp {

namespace op {
#define PTP_OPERATION(name, code) inline constexpr std::uint16_t name = code;
#include "ptp/PtpCodes.def"
}  // namespace op

namespace rc {
#define PTP_RESPONSE(name, code) inline constexpr std::uint16_t name = code;
#include "ptp/PtpCodes.def"

// Whether an OpenSession answer leaves a session open: a session that was
// already open counts as open.
inline constexpr bool opensSession(std::uint16_t code) {
  return code == PTPResponseCodeOK || code == PTPResponseCodeSessionAlreadyOpen;
}
}  // namespace rc

namespace ev {
#define PTP_EVENT(name, code) inline constexpr std::uint16_t name = code;
#include "ptp/PtpCodes.def"
}  // namespace ev

namespace prop {
#define PTP_PROPERTY(name, code) inline constexpr std::uint32_t name = code;
#include "ptp/PtpCodes.def"
}  // namespace prop

namespace ofc {
#define PTP_FORMAT(name, code) inline constexpr std::uint16_t name = code;
#include "ptp/PtpCodes.def"
}  // namespace ofc

namespace dtc {
#define PTP_DATATYPE(name, code) inline constexpr std::uint16_t name = code;
#include "ptp/PtpCodes.def"
}  // namespace dtc

// Each answers the first name of the code's table, or nothing when the table
// has no row for it (so responseName covers exactly 0x2000..0x2020).
std::optional<std::string_view> operationName(std::uint16_t code);
std::optional<std::string_view> responseName(std::uint16_t code);
std::optional<std::string_view> eventName(std::uint16_t code);
std::optional<std::string_view> propertyName(std::uint32_t code);
std::optional<std::string_view> objectFormatName(std::uint16_t code);
std::optional<std::string_view> dataTypeName(std::uint16_t code);

// Reverse lookup by exact name within the operation table (the model
// configuration names operations).
std::optional<std::uint16_t> operationCode(std::string_view name);

}  // namespace solvane::ptp
