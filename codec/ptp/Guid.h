#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace solvane::ptp {

// The 16-byte identifier PTP-IP peers exchange in the Init Command packets.
struct Guid {
  std::array<std::uint8_t, 16> bytes{};

  // Exactly 16 bytes (the contents of a GUID file, a stored value); any
  // other size is refused.
  static std::optional<Guid> fromBytes(std::span<const std::uint8_t> data);

  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with the first three groups
  // byte-swapped (bytes 3,2,1,0, 5,4, 7,6, then 8..15 in order).
  std::string toBraceString() const;

  bool isNull() const;
  friend bool operator==(const Guid&, const Guid&) = default;
};

}  // namespace solvane::ptp
