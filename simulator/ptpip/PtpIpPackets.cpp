#include "simulator/ptpip/PtpIpPackets.h"

namespace sim::ptpip {

namespace {

std::uint64_t get(std::span<const std::uint8_t> b, std::size_t at, int width)
{
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= std::uint64_t{b[at + i]} << (8 * i);
    return v;
}

class Packet {
public:
    explicit Packet(std::uint32_t type) { put(0, 4), put(type, 4); }
    Packet& put(std::uint64_t v, int width)
    {
        for (int i = 0; i < width; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Packet& append(std::span<const std::uint8_t> b)
    {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return *this;
    }
    std::vector<std::uint8_t> take()
    {
        const std::uint32_t n = static_cast<std::uint32_t>(bytes_.size());
        for (int i = 0; i < 4; ++i)
            bytes_[i] = static_cast<std::uint8_t>(n >> (8 * i));
        return std::move(bytes_);
    }

private:
    std::vector<std::uint8_t> bytes_;
};

// The camera's own identifier in the handshake.
constexpr std::uint8_t kGuid[16] = {0x48, 0x56, 0x53, 0x49, 0x4D, 0x00, 0x20, 0x20,
                                    0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};

} // namespace

std::uint32_t lengthOf(std::span<const std::uint8_t> b) { return static_cast<std::uint32_t>(get(b, 0, 4)); }

std::uint32_t typeOf(std::span<const std::uint8_t> p) { return static_cast<std::uint32_t>(get(p, 4, 4)); }

std::optional<OperationRequest> parseOperationRequest(std::span<const std::uint8_t> p)
{
    if (p.size() < 18)
        return std::nullopt;
    OperationRequest r;
    r.dataPhase = static_cast<std::uint32_t>(get(p, 8, 4));
    r.code = static_cast<std::uint16_t>(get(p, 12, 2));
    r.transactionId = static_cast<std::uint32_t>(get(p, 14, 4));
    for (std::size_t at = 18; at + 4 <= p.size() && r.parameters.size() < 5; at += 4)
        r.parameters.push_back(static_cast<std::uint32_t>(get(p, at, 4)));
    return r;
}

std::uint64_t startDataLength(std::span<const std::uint8_t> p) { return p.size() >= 20 ? get(p, 12, 8) : 0; }

std::span<const std::uint8_t> dataPayload(std::span<const std::uint8_t> p)
{
    return p.size() > 12 ? p.subspan(12) : std::span<const std::uint8_t>{};
}

std::uint32_t initEventConnection(std::span<const std::uint8_t> p)
{
    return p.size() >= 12 ? static_cast<std::uint32_t>(get(p, 8, 4)) : 0;
}

std::vector<std::uint8_t> initCommandAck(std::uint32_t connection, const std::string& name)
{
    Packet p(kInitCommandAck);
    p.put(connection, 4).append(kGuid);
    for (char c : name)
        p.put(static_cast<unsigned char>(c), 2);
    p.put(0, 2).put(0x00010000, 4);
    return p.take();
}

std::vector<std::uint8_t> initEventAck() { return Packet(kInitEventAck).take(); }

std::vector<std::uint8_t> initFail(std::uint32_t reason) { return Packet(kInitFail).put(reason, 4).take(); }

std::vector<std::uint8_t> probeResponse() { return Packet(kProbeResponse).take(); }

std::vector<std::uint8_t> event(std::uint16_t code, std::uint32_t tid, const std::vector<std::uint32_t>& params)
{
    Packet p(kEvent);
    p.put(code, 2).put(tid, 4);
    for (std::uint32_t v : params)
        p.put(v, 4);
    return p.take();
}

std::vector<std::uint8_t> operationResponse(std::uint16_t code, std::uint32_t tid,
                                            const std::vector<std::uint32_t>& params)
{
    Packet p(kOperationResponse);
    p.put(code, 2).put(tid, 4);
    for (std::size_t i = 0; i < params.size() && i < 5; ++i)
        p.put(params[i], 4);
    return p.take();
}

std::vector<std::uint8_t> startData(std::uint32_t tid, std::uint64_t total)
{
    return Packet(kStartData).put(tid, 4).put(total, 8).take();
}

std::vector<std::uint8_t> data(std::uint32_t type, std::uint32_t tid, std::span<const std::uint8_t> payload)
{
    return Packet(type).put(tid, 4).append(payload).take();
}

std::vector<std::uint8_t> malformedResponse(std::uint32_t tid)
{
    std::vector<std::uint8_t> p = operationResponse(0x2001, tid, {});
    p[0] = 4;
    p[1] = p[2] = p[3] = 0;
    return p;
}

} // namespace sim::ptpip
