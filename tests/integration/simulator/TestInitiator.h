/*
 * Plays the host side of PTP-IP over two loopback connections and gathers each transaction into
 * one result. Received bytes pass through a framer that cuts them into packets and a decoder that
 * gives them types; outgoing packets are encoded and sent whole. connect() must succeed before
 * transact(), because the event handshake needs the number from the command handshake. Failures
 * come back as false, an empty optional or an unanswered outcome. Nothing is locked, so an object
 * belongs to one thread at a time.
 */
#pragma once

// A small PTP-IP initiator for the simulator's tests: blocking sockets with
// timeouts, packets packed and unpacked by the codec.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ptp/PtpIpFramer.h"
#include "ptp/PtpIpPacket.h"

namespace simtest {

namespace ptp = solvane::ptp;

// Owns one socket and the bytes received on it but not yet handed out. Copying is forbidden, since
// two copies would close the same descriptor. Use a new object for each connection: close() resets
// neither the framer nor closed_.
class TestConnection {
public:
    TestConnection() = default;
    TestConnection(const TestConnection&) = delete;
    TestConnection& operator=(const TestConnection&) = delete;
    ~TestConnection() { close(); }

    bool connect(std::uint16_t port = 15740)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        // Resetting to -1 makes a second close() harmless, so the destructor may follow an
        // explicit close.
        fd_ = -1;
    }
    bool send(const std::vector<std::uint8_t>& bytes)
    {
        // MSG_NOSIGNAL turns a write to a closed peer into a false result; otherwise SIGPIPE would
        // end the whole test program. A partial send also counts as failure.
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    bool send(const ptp::PtpIpPacket& packet) { return send(ptp::encodePtpIpPacket(packet)); }

    // The next raw packet, or none after the timeout, a close or bad framing (see closed()).
    std::optional<std::vector<std::uint8_t>> raw(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            std::vector<std::uint8_t> packet;
            // The framer is asked before the socket, because one recv may have brought several
            // packets. The rest wait here for the next call, which may then return without
            // touching the socket.
            const auto status = framer_.next(packet);
            if (status == ptp::PtpIpFramer::Status::Packet)
                return packet;
            // Bad framing leaves closed_ false, so the caller can tell it from a lost connection.
            if (status == ptp::PtpIpFramer::Status::Failed)
                return std::nullopt;
            // The time left is computed anew in each round, so a packet that trickles in piece by
            // piece cannot stretch the limit.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd pfd{fd_, POLLIN, 0};
            // A timeout or an interrupted poll goes back to the top, where the deadline decides
            // whether to go on.
            if (::poll(&pfd, 1, static_cast<int>(left.count())) <= 0)
                continue;
            std::uint8_t chunk[65536];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            // Zero is the peer's orderly end, a negative value an error such as a reset; both
            // count as closed.
            if (n <= 0) {
                closed_ = true;
                return std::nullopt;
            }
            framer_.append(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(n)));
        }
    }
    std::optional<ptp::PtpIpPacket> packet(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        // The empty result covers a timeout, a close, bad framing and a packet that does not
        // decode.
        const auto bytes = raw(timeout);
        if (!bytes)
            return std::nullopt;
        auto decoded = ptp::decodePtpIpPacket(*bytes);
        if (!decoded.ok())
            return std::nullopt;
        return decoded.value;
    }
    // Tells whether a read has met the end of the connection. It learns nothing between reads, and
    // the object's own close() does not set it.
    bool closed() const { return closed_; }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    bool closed_ = false;
    ptp::PtpIpFramer framer_;
};

// What one transaction brought back. With answered false, code means nothing, but data and
// announced keep whatever arrived before the failure.
struct Outcome {
    bool answered = false;
    std::uint16_t code = 0;
    std::vector<std::uint32_t> parameters;
    bool hasData = false;
    // Total length from Start Data; it can exceed data.size() when a transfer is cut short.
    std::uint64_t announced = 0;
    std::vector<std::uint8_t> data;
    int dataPackets = 0;
};

// Holds the two connections as public members, so that tests can also send odd packets or read
// events past transact().
class TestInitiator {
public:
    // Both connections and both handshakes; false when any step fails.
    bool connect(std::uint32_t* connectionNumber = nullptr)
    {
        if (!command.connect() || !command.send(ptp::InitCommandRequest{{}, "test", ptp::kPtpIpProtocolVersion}))
            return false;
        const auto ack = command.packet();
        if (!ack || !std::holds_alternative<ptp::InitCommandAck>(*ack))
            return false;
        // The number ties the event connection to this command connection, so the acknowledgement
        // must be read before the second connection introduces itself.
        const std::uint32_t number = std::get<ptp::InitCommandAck>(*ack).connectionNumber;
        if (connectionNumber)
            *connectionNumber = number;
        if (!event.connect() || !event.send(ptp::InitEventRequest{number}))
            return false;
        const auto eventAck = event.packet();
        return eventAck && std::holds_alternative<ptp::InitEventAck>(*eventAck);
    }

    Outcome transact(std::uint16_t code, std::vector<std::uint32_t> parameters = {},
                     const std::vector<std::uint8_t>* dataOut = nullptr,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        Outcome o;
        // Counts up before use, so the first transaction has id 1.
        const std::uint32_t tid = ++transactionId_;
        command.send(ptp::OperationRequest{dataOut ? ptp::kDataPhaseOut : ptp::kDataPhaseNoneOrIn, code, tid,
                                           std::move(parameters)});
        if (dataOut) {
            // The data goes out in two packets: Start Data announces the size and End Data carries
            // all of it, with no Data packets between.
            command.send(ptp::StartData{tid, dataOut->size()});
            command.send(ptp::EndData{tid, *dataOut});
        }
        // The limit applies to each packet, not to the whole transaction: at 1500 ms, a camera
        // that sends one packet a second is still read to the end. Packets are taken in order of
        // arrival without comparing ids, so transactions must run one after another.
        while (auto p = command.packet(timeout)) {
            if (auto* start = std::get_if<ptp::StartData>(&*p)) {
                o.hasData = true;
                o.announced = start->totalLength;
            } else if (auto* d = std::get_if<ptp::DataPacket>(&*p)) {
                o.data.insert(o.data.end(), d->payload.begin(), d->payload.end());
                ++o.dataPackets;
            } else if (auto* end = std::get_if<ptp::EndData>(&*p)) {
                // End Data may carry the last piece of payload, so it is appended like a Data
                // packet.
                o.data.insert(o.data.end(), end->payload.begin(), end->payload.end());
                ++o.dataPackets;
            } else if (auto* r = std::get_if<ptp::OperationResponse>(&*p)) {
                o.answered = true;
                o.code = r->code;
                o.parameters = r->parameters;
                return o;
            }
        }
        // Reached when no further packet came; the response never arrived and answered stays
        // false.
        return o;
    }

    TestConnection command;
    TestConnection event;

private:
    std::uint32_t transactionId_ = 0;
};

} // namespace simtest
