/*
 * Builds byte vectors for the codec tests from integer literals, keeping the low eight bits of
 * each, and joins several vectors into one.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace solvane::ptp::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytes(std::initializer_list<int> values) {
  Bytes out;
  for (const int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace solvane::ptp::test
