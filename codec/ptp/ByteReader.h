#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "ptp/PropValue.h"
#include "ptp/PtpError.h"

namespace solvane::ptp {

// Little-endian reader over a borrowed byte span. Every read checks the
// remaining length; the first failure is kept (later reads fail too and
// leave their outputs untouched), so a decoder may read a run of fields
// and test `ok()` once.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  template <std::integral T>
  bool read(T& out) {
    if (!require(sizeof(T))) return false;
    std::make_unsigned_t<T> value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      value |= static_cast<std::make_unsigned_t<T>>(
          static_cast<std::make_unsigned_t<T>>(data_[pos_ + i]) << (8 * i));
    }
    out = static_cast<T>(value);
    pos_ += sizeof(T);
    return true;
  }

  bool readBytes(std::size_t count, std::span<const std::uint8_t>& out);
  bool skip(std::size_t count);
  // Moves to an offset from the start (datasets whose fields a reader visits
  // twice); an offset past the end fails with Truncated.
  bool seek(std::size_t offset);

  // An integer whose width the layout gives rather than a data type: 1, 2, 4
  // or 8 bytes, sign-extended when `isSigned`; width 0 reads nothing and
  // gives 0. Another width fails with BadType.
  bool readInteger(std::size_t width, bool isSigned, std::int64_t& out);

  // PTP string: count byte n (code units incl. terminator, 0 = empty), then
  // n UTF-16LE units. The text ends at the first NUL among them.
  bool readString(std::u16string& out);
  bool readString(std::string& utf8);
  // The same string with every unit the count names, terminator included
  // (for readers whose users keep the camera's text as sent).
  bool readStringWithTerminator(std::string& utf8);

  // PTP array: u32 count, then that many elements. The count is checked
  // against the remaining bytes before anything is allocated.
  template <std::integral T>
  bool readArray(std::vector<T>& out) {
    std::uint32_t count = 0;
    const std::size_t start = pos_;
    if (!read(count)) return false;
    if (remaining() / sizeof(T) < count) {
      pos_ = start;
      return fail(PtpError::Truncated);
    }
    std::vector<T> values(count);
    for (T& value : values) read(value);
    out = std::move(values);
    return true;
  }

  // A value of a PTP data type (scalar, array or STR); an unknown type fails
  // with BadType.
  bool readValue(std::uint16_t dataType, PropValue& out);

  bool ok() const { return error_ == PtpError::None; }
  PtpError error() const { return error_; }
  std::size_t offset() const { return pos_; }
  std::size_t remaining() const { return data_.size() - pos_; }
  std::size_t size() const { return data_.size(); }

  // Marks the reader failed (for checks a decoder makes on what it read).
  bool fail(PtpError error);

 private:
  bool require(std::size_t count);
  // The count byte and every unit it names.
  bool readStringUnits(std::u16string& out);

  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  PtpError error_ = PtpError::None;
};

}  // namespace solvane::ptp
