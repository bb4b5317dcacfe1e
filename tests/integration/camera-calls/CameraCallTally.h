#pragma once

// Stands between the module and the simulated camera on loopback: every
// PTP-IP connection the host opens on `port` is passed on, byte for byte, to
// the camera on `cameraPort`, and each operation request the host sends is
// noted (its code and first parameter) before it goes on.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cameracalls {

struct CameraCall {
    std::uint16_t code = 0;
    std::uint32_t first = 0; // the first parameter, 0 when there is none
};

class CameraCallTally {
public:
    // False, with the reason, when the port cannot be had.
    bool start(std::uint16_t port, std::uint16_t cameraPort, std::string& error);
    // Ends every passage; also when the tally goes.
    void stop();
    ~CameraCallTally();

    // The number of requests noted so far, to take the ones after it later.
    std::size_t mark() const;
    std::vector<CameraCall> since(std::size_t mark) const;

private:
    struct Link;
    void serve();
    void note(Link& link);

    std::uint16_t cameraPort_ = 0;
    int listenFd_ = -1;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<CameraCall> calls_;
};

} // namespace cameracalls
