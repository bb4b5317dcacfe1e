#include "ptp/ByteReader.h"

#include <algorithm>

#include "ptp/PtpCodes.h"
#include "ptp/PtpText.h"

namespace solvane::ptp {

bool ByteReader::fail(PtpError error) {
  if (error_ == PtpError::None) error_ = error;
  return false;
}

bool ByteReader::require(std::size_t count) {
  if (!ok()) return false;
  if (remaining() < count) return fail(PtpError::Truncated);
  return true;
}

bool ByteReader::readBytes(std::size_t count, std::span<const std::uint8_t>& out) {
  if (!require(count)) return false;
  out = data_.subspan(pos_, count);
  pos_ += count;
  return true;
}

bool ByteReader::skip(std::size_t count) {
  if (!require(count)) return false;
  pos_ += count;
  return true;
}

bool ByteReader::seek(std::size_t offset) {
  if (!ok()) return false;
  if (offset > data_.size()) return fail(PtpError::Truncated);
  pos_ = offset;
  return true;
}

bool ByteReader::readInteger(std::size_t width, bool isSigned, std::int64_t& out) {
  std::uint64_t bits = 0;
  bool done = false;
  switch (width) {
    case 0: done = ok(); break;
    case 1: { std::uint8_t v = 0; done = read(v); bits = v; break; }
    case 2: { std::uint16_t v = 0; done = read(v); bits = v; break; }
    case 4: { std::uint32_t v = 0; done = read(v); bits = v; break; }
    case 8: done = read(bits); break;
    default: return fail(PtpError::BadType);
  }
  if (!done) return false;
  if (isSigned && width > 0 && width < 8) {
    const std::uint64_t sign = std::uint64_t{1} << (8 * width - 1);
    bits = (bits ^ sign) - sign;
  }
  out = static_cast<std::int64_t>(bits);
  return true;
}

bool ByteReader::readStringUnits(std::u16string& out) {
  const std::size_t start = pos_;
  std::uint8_t units = 0;
  if (!read(units)) return false;
  if (!require(std::size_t{units} * 2)) {
    pos_ = start;
    return false;
  }
  std::u16string text(units, u'\0');
  for (char16_t& unit : text) read(unit);
  out = std::move(text);
  return true;
}

bool ByteReader::readString(std::u16string& out) {
  std::u16string units;
  if (!readStringUnits(units)) return false;
  // The count includes the terminator: the text is the units before its place.
  if (!units.empty()) units.pop_back();
  out = std::move(units);
  return true;
}

bool ByteReader::readStringWithTerminator(std::string& utf8) {
  std::u16string units;
  if (!readStringUnits(units)) return false;
  utf8 = utf16ToUtf8(units);
  return true;
}

bool ByteReader::readString(std::string& utf8) {
  std::u16string text;
  if (!readString(text)) return false;
  utf8 = utf16ToUtf8(text);
  return true;
}

namespace {

bool readWide(ByteReader& reader, std::uint16_t dataType, WideInt& out) {
  const std::size_t width = dataTypeWidth(dataType);
  if (width == 16) {
    WideInt value;
    if (!reader.read(value.low) || !reader.read(value.high)) return false;
    out = value;
    return true;
  }
  std::int64_t bits = 0;
  if (width == 0) return reader.fail(PtpError::BadType);
  if (!reader.readInteger(width, false, bits)) return false;
  out = PropValue::fromUnsigned(dataType, static_cast<std::uint64_t>(bits)).integer;
  return true;
}

}  // namespace

bool ByteReader::readValue(std::uint16_t dataType, PropValue& out) {
  if (!ok()) return false;
  PropValue value;
  value.dataType = dataType;
  if (dataType == dtc::STR) {
    if (!readString(value.text)) return false;
  } else if (isScalarDataType(dataType)) {
    if (!readWide(*this, dataType, value.integer)) return false;
  } else if (isArrayDataType(dataType)) {
    const std::size_t start = pos_;
    std::uint32_t count = 0;
    if (!read(count)) return false;
    if (remaining() / dataTypeWidth(dataType) < count) {
      pos_ = start;
      return fail(PtpError::Truncated);
    }
    value.elements.resize(count);
    for (WideInt& element : value.elements) readWide(*this, dataType, element);
  } else {
    return fail(PtpError::BadType);
  }
  out = std::move(value);
  return true;
}

}  // namespace solvane::ptp
