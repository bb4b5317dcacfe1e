#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The PTP-IP packets the camera side reads and writes (all little-endian,
// each starting with its u32 length and u32 type).
namespace sim::ptpip {

inline constexpr std::uint32_t kInitCommandRequest = 1, kInitCommandAck = 2, kInitEventRequest = 3,
                               kInitEventAck = 4, kInitFail = 5, kOperationRequest = 6, kOperationResponse = 7,
                               kEvent = 8, kStartData = 9, kData = 10, kCancel = 11, kEndData = 12,
                               kProbeRequest = 13, kProbeResponse = 14;
inline constexpr std::uint32_t kDataOut = 2;
inline constexpr std::uint32_t kFailRejected = 1, kFailBusy = 2;

struct OperationRequest {
    std::uint32_t dataPhase = 0;
    std::uint16_t code = 0;
    std::uint32_t transactionId = 0;
    std::vector<std::uint32_t> parameters;
};

std::uint32_t lengthOf(std::span<const std::uint8_t> bytes); // needs 4 bytes
std::uint32_t typeOf(std::span<const std::uint8_t> packet);  // needs 8 bytes
std::optional<OperationRequest> parseOperationRequest(std::span<const std::uint8_t> packet);
std::uint64_t startDataLength(std::span<const std::uint8_t> packet);
std::span<const std::uint8_t> dataPayload(std::span<const std::uint8_t> packet);
std::uint32_t initEventConnection(std::span<const std::uint8_t> packet);

std::vector<std::uint8_t> initCommandAck(std::uint32_t connection, const std::string& name);
std::vector<std::uint8_t> initEventAck();
std::vector<std::uint8_t> initFail(std::uint32_t reason);
std::vector<std::uint8_t> probeResponse();
std::vector<std::uint8_t> event(std::uint16_t code, std::uint32_t transactionId, const std::vector<std::uint32_t>& parameters);
std::vector<std::uint8_t> operationResponse(std::uint16_t code, std::uint32_t transactionId,
                                            const std::vector<std::uint32_t>& parameters);
std::vector<std::uint8_t> startData(std::uint32_t transactionId, std::uint64_t total);
// A Data (type 10) or End Data (type 12) packet.
std::vector<std::uint8_t> data(std::uint32_t type, std::uint32_t transactionId, std::span<const std::uint8_t> payload);
// An Operation Response whose length field (4) cannot frame a packet: the malformed-packet fault.
std::vector<std::uint8_t> malformedResponse(std::uint32_t transactionId);

} // namespace sim::ptpip
