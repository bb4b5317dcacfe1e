#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "simulator/core/CameraCore.h"
#include "simulator/core/FaultOptions.h"

namespace sim {

struct ResponderOptions {
    std::string address = "127.0.0.1";
    std::uint16_t port = 15740;
    // Serve one initiator, then stop.
    bool singleSession = false;
    FaultOptions faults;
    std::string friendlyName = "camera-sim";
    // How long a silent initiator may keep a half-made handshake or a request open.
    int ioTimeoutMs = 10000;
};

// The camera's PTP-IP side: listens for an initiator's command and event
// connections, runs the Init Command and Init Event handshakes, and carries
// operations, data phases, events and probes between the initiator and the core.
class PtpIpResponder {
public:
    PtpIpResponder(CameraCore& core, ResponderOptions options);
    ~PtpIpResponder();
    PtpIpResponder(const PtpIpResponder&) = delete;
    PtpIpResponder& operator=(const PtpIpResponder&) = delete;

    // Binds and starts serving; false (with the reason in `error`) when the port cannot be had.
    bool start(std::string& error);
    // Stops serving and closes every connection; returns within about a second.
    void stop();
    // True once a single-session responder has served its initiator.
    bool finished() const { return finished_; }
    std::uint16_t port() const { return boundPort_; }

private:
    void serve();

    CameraCore& core_;
    ResponderOptions options_;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    std::uint16_t boundPort_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

} // namespace sim
