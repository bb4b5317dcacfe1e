#include "ptp/ByteWriter.h"

#include <algorithm>

#include "ptp/PtpCodes.h"
#include "ptp/PtpText.h"

namespace solvane::ptp {
namespace {
constexpr std::size_t kMaxStringUnits = 254;  // the count byte also counts the terminator
}

ByteWriter& ByteWriter::writeBytes(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

ByteWriter& ByteWriter::writeString(std::u16string_view text) {
  if (text.empty()) return write(std::uint8_t{0});
  std::size_t units = std::min(text.size(), kMaxStringUnits);
  const char16_t last = text[units - 1];
  if (units < text.size() && last >= 0xD800 && last <= 0xDBFF) --units;
  write(static_cast<std::uint8_t>(units + 1));
  for (std::size_t i = 0; i < units; ++i) write(static_cast<std::uint16_t>(text[i]));
  return write(std::uint16_t{0});
}

ByteWriter& ByteWriter::writeString(std::string_view utf8) { return writeString(utf8ToUtf16(utf8)); }

void ByteWriter::writeWide(std::uint16_t dataType, const WideInt& value) {
  switch (dataTypeWidth(dataType)) {
    case 1: write(static_cast<std::uint8_t>(value.low)); break;
    case 2: write(static_cast<std::uint16_t>(value.low)); break;
    case 4: write(static_cast<std::uint32_t>(value.low)); break;
    case 8: write(value.low); break;
    case 16: write(value.low).write(value.high); break;
    default: break;
  }
}

bool ByteWriter::writeValue(const PropValue& value) {
  if (value.dataType == dtc::STR) {
    writeString(std::u16string_view(value.text));
  } else if (isScalarDataType(value.dataType)) {
    writeWide(value.dataType, value.integer);
  } else if (isArrayDataType(value.dataType)) {
    write(static_cast<std::uint32_t>(value.elements.size()));
    for (const WideInt& element : value.elements) writeWide(value.dataType, element);
  } else {
    return false;
  }
  return true;
}

void ByteWriter::patchU32(std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4 && offset + i < bytes_.size(); ++i) {
    bytes_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

}  // namespace solvane::ptp
