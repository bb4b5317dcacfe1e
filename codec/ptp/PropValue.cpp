/*
 * Builds typed property values and answers questions about PTP data type codes. The factories
 * funnel integers through widen, which truncates to the type's width and extends the sign, so
 * equal values compare equal as WideInt. Width and signedness are computed from the code number
 * itself, with array codes first reduced to their element's code.
 */
#include "ptp/PropValue.h"

#include "ptp/PtpCodes.h"
#include "ptp/PtpText.h"

namespace solvane::ptp {
namespace {

constexpr std::uint16_t kArrayFlag = 0x4000;

// Shifts happen only for widths 1 to 4, since shifting a 64-bit value by 64 is undefined. INT8
// with bits 0x80 masks to 0x80, sees its top bit set and becomes 0xFFFFFFFFFFFFFF80 with high all
// ones; UINT8 keeps 0x80 and high 0.
WideInt widen(std::uint16_t dataType, std::uint64_t bits) {
  const std::size_t width = dataTypeWidth(dataType);
  if (width > 0 && width < 8) {
    const std::uint64_t mask = (std::uint64_t{1} << (width * 8)) - 1;
    bits &= mask;
    const bool negative = isSignedDataType(dataType) && (bits >> (width * 8 - 1)) != 0;
    if (negative) bits |= ~mask;
  }
  // Tests bit 63 after the narrow extension, so one test serves signed types of each width,
  // 128-bit ones included.
  const bool negative = isSignedDataType(dataType) && (bits >> 63) != 0;
  return WideInt{bits, negative ? ~std::uint64_t{0} : 0};
}

}  // namespace

bool isScalarDataType(std::uint16_t dataType) {
  return dataType >= dtc::INT8 && dataType <= dtc::UINT128;
}

bool isArrayDataType(std::uint16_t dataType) {
  return dataType >= dtc::AINT8 && dataType <= dtc::AUINT128;
}

bool isSignedDataType(std::uint16_t dataType) {
  const std::uint16_t base = isArrayDataType(dataType) ? dataType - kArrayFlag : dataType;
  // Signed types have the odd codes: 0x0003 is signed, 0x0004 is not, and 0x4003 follows 0x0003.
  return isScalarDataType(base) && (base % 2) == 1;
}

std::size_t dataTypeWidth(std::uint16_t dataType) {
  const std::uint16_t base = isArrayDataType(dataType) ? dataType - kArrayFlag : dataType;
  if (!isScalarDataType(base)) return 0;
  // Codes come in signed/unsigned pairs and the width doubles from pair to pair: 1 and 2 give 1
  // byte, 5 and 6 give 4, 9 and 10 give 16.
  return std::size_t{1} << ((base - 1) / 2);
}

PropValue PropValue::fromInt(std::uint16_t dataType, std::int64_t value) {
  PropValue v;
  v.dataType = dataType;
  v.integer = widen(dataType, static_cast<std::uint64_t>(value));
  return v;
}

PropValue PropValue::fromUnsigned(std::uint16_t dataType, std::uint64_t value) {
  // The cast keeps the 64 bits as they are, and widen decides from dataType how to read them, so a
  // UINT64 above the int64 maximum survives.
  return fromInt(dataType, static_cast<std::int64_t>(value));
}

PropValue PropValue::fromString(std::string_view utf8) {
  PropValue v;
  v.dataType = dtc::STR;
  v.text = utf8ToUtf16(utf8);
  return v;
}

PropValue PropValue::fromArray(std::uint16_t arrayType, const std::vector<std::int64_t>& values) {
  PropValue v;
  v.dataType = arrayType;
  v.elements.reserve(values.size());
  for (const std::int64_t value : values) {
    // The array code can be passed as it stands, because the width and sign lookups strip the
    // array flag.
    v.elements.push_back(widen(arrayType, static_cast<std::uint64_t>(value)));
  }
  return v;
}

std::string PropValue::toUtf8() const { return utf16ToUtf8(text); }

}  // namespace solvane::ptp
