#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "ptp/Guid.h"
#include "ptp/PtpError.h"

namespace solvane::ptp {

// PTP-IP packets: u32 length (whole packet, header included), u32 type,
// then the fields of the type. All integers little-endian.
enum class PtpIpPacketType : std::uint32_t {
  InitCommandRequest = 1,
  InitCommandAck = 2,
  InitEventRequest = 3,
  InitEventAck = 4,
  InitFail = 5,
  OperationRequest = 6,
  OperationResponse = 7,
  Event = 8,
  StartData = 9,
  Data = 10,
  Cancel = 11,
  EndData = 12,
  ProbeRequest = 13,
  ProbeResponse = 14,
};

inline constexpr std::size_t kPtpIpHeaderSize = 8;
inline constexpr std::uint16_t kPtpIpPort = 15740;
inline constexpr std::uint32_t kPtpIpProtocolVersion = 0x00010000;  // minor 0, major 1
// A Data packet carries at most 64 MiB of payload.
inline constexpr std::uint32_t kMaxPtpIpDataPacketLength = 0x400000C;
// Data-phase info of an Operation Request.
inline constexpr std::uint32_t kDataPhaseNoneOrIn = 1;
inline constexpr std::uint32_t kDataPhaseOut = 2;

struct InitCommandRequest {
  Guid guid;
  std::string friendlyName;  // UTF-8 here, UTF-16LE with a NUL on the wire
  std::uint32_t protocolVersion = kPtpIpProtocolVersion;
  friend bool operator==(const InitCommandRequest&, const InitCommandRequest&) = default;
};

// Only the connection number is required when reading; an initiator does
// not need the responder's GUID, name and version, so a short Ack still reads.
struct InitCommandAck {
  std::uint32_t connectionNumber = 0;
  Guid guid;
  std::string friendlyName;
  std::uint32_t protocolVersion = kPtpIpProtocolVersion;
  friend bool operator==(const InitCommandAck&, const InitCommandAck&) = default;
};

struct InitEventRequest {
  std::uint32_t connectionNumber = 0;
  friend bool operator==(const InitEventRequest&, const InitEventRequest&) = default;
};

struct InitEventAck {
  friend bool operator==(const InitEventAck&, const InitEventAck&) = default;
};

struct InitFail {
  std::uint32_t reason = 0;  // read when present
  friend bool operator==(const InitFail&, const InitFail&) = default;
};

struct OperationRequest {
  std::uint32_t dataPhaseInfo = kDataPhaseNoneOrIn;
  std::uint16_t code = 0;
  std::uint32_t transactionId = 0;
  std::vector<std::uint32_t> parameters;
  friend bool operator==(const OperationRequest&, const OperationRequest&) = default;
};

struct OperationResponse {
  std::uint16_t code = 0;
  std::uint32_t transactionId = 0;
  std::vector<std::uint32_t> parameters;  // any number; a partial last group is dropped
  friend bool operator==(const OperationResponse&, const OperationResponse&) = default;
};

struct EventPacket {
  std::uint16_t code = 0;
  std::uint32_t transactionId = 0;
  std::vector<std::uint32_t> parameters;
  friend bool operator==(const EventPacket&, const EventPacket&) = default;
};

struct StartData {
  std::uint32_t transactionId = 0;
  std::uint64_t totalLength = 0;
  friend bool operator==(const StartData&, const StartData&) = default;
};

struct DataPacket {
  std::uint32_t transactionId = 0;
  std::vector<std::uint8_t> payload;
  friend bool operator==(const DataPacket&, const DataPacket&) = default;
};

struct EndData {
  std::uint32_t transactionId = 0;
  std::vector<std::uint8_t> payload;
  friend bool operator==(const EndData&, const EndData&) = default;
};

struct Cancel {
  std::uint32_t transactionId = 0;
  friend bool operator==(const Cancel&, const Cancel&) = default;
};

struct ProbeRequest {
  friend bool operator==(const ProbeRequest&, const ProbeRequest&) = default;
};

struct ProbeResponse {
  friend bool operator==(const ProbeResponse&, const ProbeResponse&) = default;
};

using PtpIpPacket = std::variant<InitCommandRequest, InitCommandAck, InitEventRequest, InitEventAck,
                                 InitFail, OperationRequest, OperationResponse, EventPacket,
                                 StartData, DataPacket, EndData, Cancel, ProbeRequest,
                                 ProbeResponse>;

PtpIpPacketType packetType(const PtpIpPacket& packet);

// Reads one packet. The length field must be at least 8 and within the
// input (bytes after it are ignored); each type needs its fixed fields.
// An unknown type is BadType.
PtpResult<PtpIpPacket> decodePtpIpPacket(std::span<const std::uint8_t> bytes);

// Reads only the 8-byte header: {length, type}. Length under 8 is BadLength.
struct PtpIpHeader {
  std::uint32_t length = 0;
  std::uint32_t type = 0;
};
PtpResult<PtpIpHeader> decodePtpIpHeader(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> encodePtpIpPacket(const PtpIpPacket& packet);

// The header of a Data (or, with `last`, End Data) packet whose payload of
// `payloadSize` bytes follows it on the wire: a large payload is then sent
// from where it lies instead of being copied behind the header.
std::vector<std::uint8_t> encodePtpIpDataHeader(bool last, std::uint32_t transactionId, std::size_t payloadSize);

// An Operation Request whose parameter bytes are passed through unchanged
// (a command container's bytes after its header).
std::vector<std::uint8_t> encodeOperationRequest(std::uint32_t dataPhaseInfo, std::uint16_t code,
                                                 std::uint32_t transactionId,
                                                 std::span<const std::uint8_t> parameterBytes);

}  // namespace solvane::ptp
