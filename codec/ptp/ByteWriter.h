#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ptp/PropValue.h"

namespace solvane::ptp {

// Little-endian writer that appends to an owned buffer.
class ByteWriter {
 public:
  ByteWriter() = default;

  template <std::integral T>
  ByteWriter& write(T value) {
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    return *this;
  }

  ByteWriter& writeBytes(std::span<const std::uint8_t> bytes);

  // PTP string; texts longer than 254 code units are cut there (a surrogate
  // pair is never split). An empty text is the lone count byte 0.
  ByteWriter& writeString(std::u16string_view text);
  ByteWriter& writeString(std::string_view utf8);

  template <std::integral T>
  ByteWriter& writeArray(std::span<const T> values) {
    write(static_cast<std::uint32_t>(values.size()));
    for (const T value : values) write(value);
    return *this;
  }
  template <std::integral T>
  ByteWriter& writeArray(const std::vector<T>& values) {
    return writeArray(std::span<const T>(values));
  }

  // A value laid out by its own data type; answers false (writing nothing)
  // for a type that has no layout.
  bool writeValue(const PropValue& value);

  // Overwrites a u32 already written (length fields).
  void patchU32(std::size_t offset, std::uint32_t value);

  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  void writeWide(std::uint16_t dataType, const WideInt& value);

  std::vector<std::uint8_t> bytes_;
};

}  // namespace solvane::ptp
