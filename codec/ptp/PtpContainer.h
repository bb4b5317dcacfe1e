#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "ptp/PtpError.h"

namespace solvane::ptp {

// The PTP-over-USB container: u32 length (whole container), u16 type,
// u16 code, u32 transaction id, then parameters (u32 each) or data.
enum class ContainerType : std::uint16_t { Command = 1, Data = 2, Response = 3, Event = 4 };

inline constexpr std::size_t kContainerHeaderSize = 12;
inline constexpr std::size_t kMaxCommandParameters = 5;

struct PtpContainer {
  ContainerType type = ContainerType::Command;
  std::uint16_t code = 0;
  std::uint32_t transactionId = 0;
  std::vector<std::uint32_t> parameters;  // command, response, event
  std::vector<std::uint8_t> payload;      // data
};

struct ContainerHeader {
  std::uint32_t length = 0;
  ContainerType type = ContainerType::Command;
  std::uint16_t code = 0;
  std::uint32_t transactionId = 0;
};

// What a decoder accepts: an expected type (none = any of the four) and a
// maximum for both the input size and the length field.
struct ContainerLimits {
  std::uint16_t type = 0;
  std::size_t maxLength = std::numeric_limits<std::size_t>::max();
};

// The driver's response and event parse: 12..32 bytes of type 3 (up to five
// parameters), 12..24 bytes of type 4 (up to three).
inline constexpr ContainerLimits kResponseContainerLimits{3, 32};
inline constexpr ContainerLimits kEventContainerLimits{4, 24};

// Reads the 12-byte header only (a data container whose payload is still
// arriving); the length field must be at least 12, the type 1..4.
PtpResult<ContainerHeader> decodeContainerHeader(std::span<const std::uint8_t> bytes);

// Reads a whole container. The length field must lie within the input;
// bytes after it are ignored. Parameters are the complete 4-byte groups
// after the header, as many as the length holds; a trailing partial group
// is dropped.
PtpResult<PtpContainer> decodeContainer(std::span<const std::uint8_t> bytes,
                                        const ContainerLimits& limits = {});

// Builds a container. A command with more than five parameters is refused
// (TooManyParameters); other types carry what they are given.
PtpResult<std::vector<std::uint8_t>> encodeContainer(const PtpContainer& container);

// A container whose body (a caller's parameter bytes, or a data payload) is
// passed through unchanged; the length field says the whole container.
std::vector<std::uint8_t> encodeContainerWithBody(ContainerType type, std::uint16_t code,
                                                  std::uint32_t transactionId,
                                                  std::span<const std::uint8_t> body);

// The 12-byte header alone (a container whose body follows separately).
std::vector<std::uint8_t> encodeContainerHeader(const ContainerHeader& header);

// Shorthands for the common cases.
PtpContainer makeCommand(std::uint16_t code, std::uint32_t transactionId,
                         std::vector<std::uint32_t> parameters = {});
PtpContainer makeResponse(std::uint16_t code, std::uint32_t transactionId,
                          std::vector<std::uint32_t> parameters = {});

}  // namespace solvane::ptp
