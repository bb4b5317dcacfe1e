#include "ptp/Guid.h"

#include <algorithm>

namespace solvane::ptp {

std::optional<Guid> Guid::fromBytes(std::span<const std::uint8_t> data) {
  Guid guid;
  if (data.size() != guid.bytes.size()) return std::nullopt;
  std::copy(data.begin(), data.end(), guid.bytes.begin());
  return guid;
}

std::string Guid::toBraceString() const {
  static constexpr int kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "{";
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    const std::uint8_t byte = bytes[kOrder[i]];
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 0x0F]);
  }
  text.push_back('}');
  return text;
}

bool Guid::isNull() const {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace solvane::ptp
