#pragma once

// A scripted PTP-IP camera for the transport's hostile-peer tests: it makes
// both handshakes like a camera, then hands every Operation Request to the
// test's script, which answers as it likes (or not at all) through the raw
// sockets. Runs on a thread of its own; stop() ends it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <span>
#include <thread>
#include <vector>

#include "ptp/PtpIpFramer.h"
#include "ptp/PtpIpPacket.h"

namespace transporttest {

namespace ptp = solvane::ptp;

struct HostileResponderOptions {
    // The camera starts listening this long after it is made (until then a
    // connection is refused).
    std::chrono::milliseconds listenAfter{0};
    // The GUID its Init Command Ack carries.
    ptp::Guid guid{};
    // After a connection ends, the camera waits for the next one.
    bool again = false;
};

class HostileResponder {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Script = std::function<void(HostileResponder&, const ptp::OperationRequest&)>;

    using Options = HostileResponderOptions;

    explicit HostileResponder(Script script, Options options = {}) : script_(std::move(script)), options_(options)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            (options_.listenAfter.count() > 0 || ::listen(listener_, 4) == 0) &&
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~HostileResponder() { stop(); }

    void stop()
    {
        stopping = true;
        if (thread_.joinable())
            thread_.join();
        for (std::atomic<int>* fd : {&command_, &event_, &listener_})
            if (const int open = fd->exchange(-1); open >= 0)
                ::close(open);
    }

    std::uint16_t port() const { return port_; }

    // Ends the present connections as a camera that restarts does.
    void hangUp()
    {
        for (const int fd : {command_.load(), event_.load()})
            if (fd >= 0)
                ::shutdown(fd, SHUT_RDWR);
    }
    // Ends the command connection alone, as a camera that drops its session does.
    void dropCommand()
    {
        if (const int fd = command_.load(); fd >= 0)
            ::shutdown(fd, SHUT_RDWR);
    }
    // Ends the event connection alone.
    void dropEvent()
    {
        if (const int fd = event_.load(); fd >= 0)
            ::shutdown(fd, SHUT_RDWR);
    }
    // Connections that completed both handshakes.
    std::atomic<int> sessions{0};

    // Whole blocks; false once the peer is gone or the responder stops.
    bool sendCommand(std::span<const std::uint8_t> bytes) { return sendAll(command_, bytes); }
    bool sendEvent(std::span<const std::uint8_t> bytes) { return sendAll(event_, bytes); }
    bool sendCommand(const ptp::PtpIpPacket& packet) { return sendCommand(ptp::encodePtpIpPacket(packet)); }
    bool sendEvent(const ptp::PtpIpPacket& packet) { return sendEvent(ptp::encodePtpIpPacket(packet)); }

    // A data-in phase cut into Data packets of `piece` payload bytes, the last in End Data.
    bool sendDataPhase(std::uint32_t transaction, std::span<const std::uint8_t> data, std::size_t piece)
    {
        if (!sendCommand(ptp::StartData{transaction, data.size()}))
            return false;
        std::size_t at = 0;
        while (data.size() - at > piece) {
            if (!sendCommand(ptp::DataPacket{transaction, Bytes(data.begin() + at, data.begin() + at + piece)}))
                return false;
            at += piece;
        }
        return sendCommand(ptp::EndData{transaction, Bytes(data.begin() + at, data.end())});
    }
    bool respond(std::uint32_t transaction, std::uint16_t code = 0x2001)
    {
        return sendCommand(ptp::OperationResponse{code, transaction, {}});
    }

    std::atomic<bool> stopping{false};
    // Stops reading what the initiator sends.
    std::atomic<bool> deaf{false};

private:
    static constexpr int kTurnMs = 50;

    bool sendAll(int fd, std::span<const std::uint8_t> bytes)
    {
        std::size_t at = 0;
        while (at < bytes.size() && !stopping) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, kTurnMs) <= 0)
                continue;
            const ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;
            if (n <= 0)
                return false;
            at += std::size_t(n);
        }
        return at == bytes.size();
    }

    int acceptOne()
    {
        while (!stopping) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, kTurnMs) <= 0)
                continue;
            // Packets go out as the script writes them, not held for the peer's acknowledgement.
            const int fd = ::accept(listener_, nullptr, nullptr);
            const int on = 1;
            if (fd >= 0)
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            return fd;
        }
        return -1;
    }

    // The next packet of a connection, or false when it ends or we stop.
    bool nextPacket(int fd, ptp::PtpIpFramer& framer, Bytes& packet)
    {
        std::uint8_t buffer[4096];
        while (!stopping) {
            if (framer.next(packet) == ptp::PtpIpFramer::Status::Packet)
                return true;
            if (deaf) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kTurnMs));
                continue;
            }
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, kTurnMs) <= 0)
                continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            framer.append(std::span<const std::uint8_t>(buffer, std::size_t(n)));
        }
        return false;
    }

    void run()
    {
        if (options_.listenAfter.count() > 0) {
            const auto until = std::chrono::steady_clock::now() + options_.listenAfter;
            while (!stopping && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (stopping || ::listen(listener_, 4) != 0)
                return;
        }
        do {
            serveOne();
            if (options_.again)
                for (std::atomic<int>* fd : {&command_, &event_})
                    if (const int open = fd->exchange(-1); open >= 0)
                        ::close(open);
        } while (options_.again && !stopping);
    }

    void serveOne()
    {
        ptp::PtpIpFramer commandFramer, eventFramer;
        Bytes packet;
        if ((command_ = acceptOne()) < 0 || !nextPacket(command_, commandFramer, packet))
            return;
        ptp::InitCommandAck ack;
        ack.connectionNumber = 1;
        ack.guid = options_.guid;
        ack.friendlyName = "hostile";
        if (!sendCommand(ack) || (event_ = acceptOne()) < 0 || !nextPacket(event_, eventFramer, packet) ||
            !sendEvent(ptp::InitEventAck{}))
            return;
        ++sessions;
        while (nextPacket(command_, commandFramer, packet)) {
            const auto decoded = ptp::decodePtpIpPacket(packet);
            if (const auto* request = decoded.ok() ? std::get_if<ptp::OperationRequest>(&decoded.value) : nullptr)
                script_(*this, *request);
        }
    }

    Script script_;
    Options options_;
    std::atomic<int> listener_{-1};
    std::atomic<int> command_{-1};
    std::atomic<int> event_{-1};
    std::uint16_t port_ = 0;
    std::thread thread_;
};

} // namespace transporttest
