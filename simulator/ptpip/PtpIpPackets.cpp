/*
 * Translates between the simulator's plain packet functions and the PTP-IP codec. A reader takes
 * the length and type from the header first, then calls the parser for that type; the builders
 * fill a codec struct and return its encoded bytes. Nothing is kept between calls, and
 * dataPayload() is the one function that returns a view into the caller's buffer.
 */
#include "simulator/ptpip/PtpIpPackets.h"

#include "ptp/PtpIpPacket.h"

namespace sim::ptpip {

namespace {

namespace ptp = solvane::ptp;

// The camera's own identifier in the handshake.
constexpr ptp::Guid kGuid{{0x48, 0x56, 0x53, 0x49, 0x4D, 0x00, 0x20, 0x20, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};

// Gives a value only when the packet decodes and is of kind T. Callers get the same nullopt for
// broken bytes and for a sound packet of another kind.
template <class T>
std::optional<T> decodeAs(std::span<const std::uint8_t> packet)
{
    ptp::PtpResult<ptp::PtpIpPacket> decoded = ptp::decodePtpIpPacket(packet);
    if (!decoded.ok() || !std::holds_alternative<T>(decoded.value))
        return std::nullopt;
    return std::get<T>(std::move(decoded.value));
}

} // namespace

std::uint32_t lengthOf(std::span<const std::uint8_t> b) { return ptp::decodePtpIpHeader(b)->length; }

std::uint32_t typeOf(std::span<const std::uint8_t> p) { return ptp::decodePtpIpHeader(p)->type; }

std::optional<OperationRequest> parseOperationRequest(std::span<const std::uint8_t> p)
{
    const std::optional<ptp::OperationRequest> request = decodeAs<ptp::OperationRequest>(p);
    if (!request)
        return std::nullopt;
    OperationRequest r{request->dataPhaseInfo, request->code, request->transactionId, request->parameters};
    // A PTP operation has at most five parameters; extra ones are dropped and the request is still
    // accepted, so seven become the first five.
    if (r.parameters.size() > 5)
        r.parameters.resize(5);
    return r;
}

std::uint64_t startDataLength(std::span<const std::uint8_t> p)
{
    const std::optional<ptp::StartData> start = decodeAs<ptp::StartData>(p);
    // A result of 0 means either an announced length of zero or a packet that is not Start Data.
    return start ? start->totalLength : 0;
}

std::span<const std::uint8_t> dataPayload(std::span<const std::uint8_t> p)
{
    // The payload follows 12 bytes of length, type and transaction id, so a 20-byte packet yields
    // 8 bytes and one of 12 or fewer an empty span. The packet type is not checked here, and the
    // span is valid only while the packet's buffer lives.
    return p.size() > 12 ? p.subspan(12) : std::span<const std::uint8_t>{};
}

std::uint32_t initEventConnection(std::span<const std::uint8_t> p)
{
    const std::optional<ptp::InitEventRequest> request = decodeAs<ptp::InitEventRequest>(p);
    return request ? request->connectionNumber : 0;
}

std::vector<std::uint8_t> initCommandAck(std::uint32_t connection, const std::string& name)
{
    return ptp::encodePtpIpPacket(ptp::InitCommandAck{connection, kGuid, name, ptp::kPtpIpProtocolVersion});
}

std::vector<std::uint8_t> initEventAck() { return ptp::encodePtpIpPacket(ptp::InitEventAck{}); }

std::vector<std::uint8_t> initFail(std::uint32_t reason) { return ptp::encodePtpIpPacket(ptp::InitFail{reason}); }

std::vector<std::uint8_t> probeResponse() { return ptp::encodePtpIpPacket(ptp::ProbeResponse{}); }

std::vector<std::uint8_t> event(std::uint16_t code, std::uint32_t tid, const std::vector<std::uint32_t>& params)
{
    return ptp::encodePtpIpPacket(ptp::EventPacket{code, tid, params});
}

std::vector<std::uint8_t> operationResponse(std::uint16_t code, std::uint32_t tid,
                                            const std::vector<std::uint32_t>& params)
{
    // Responses keep the same limit of five; the min stops the end iterator from passing the end
    // of a shorter list.
    std::vector<std::uint32_t> limited(params.begin(), params.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(params.size(), 5)));
    return ptp::encodePtpIpPacket(ptp::OperationResponse{code, tid, std::move(limited)});
}

std::vector<std::uint8_t> startData(std::uint32_t tid, std::uint64_t total)
{
    return ptp::encodePtpIpPacket(ptp::StartData{tid, total});
}

std::vector<std::uint8_t> data(std::uint32_t type, std::uint32_t tid, std::span<const std::uint8_t> payload)
{
    // The payload is copied once here and then moved into the packet. A type other than kEndData
    // produces a Data packet.
    std::vector<std::uint8_t> bytes(payload.begin(), payload.end());
    if (type == kEndData)
        return ptp::encodePtpIpPacket(ptp::EndData{tid, std::move(bytes)});
    return ptp::encodePtpIpPacket(ptp::DataPacket{tid, std::move(bytes)});
}

std::vector<std::uint8_t> malformedResponse(std::uint32_t tid)
{
    // Starts from a well-formed OK response and overwrites only its little-endian length field,
    // bytes 0 to 3. The length and type alone take 8 bytes, so a length of 4 is impossible, while
    // the vector itself keeps its full size.
    std::vector<std::uint8_t> p = operationResponse(0x2001, tid, {});
    p[0] = 4;
    p[1] = p[2] = p[3] = 0;
    return p;
}

} // namespace sim::ptpip
