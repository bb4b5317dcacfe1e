#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "BGLPtpIpService.h"
#include "BGLTypes.h"

namespace platform::usbcamera {
class UsbCamera;
}

namespace bellgate {

// One PTP transaction on a camera's road, whichever it is: the request, its
// data-out phase when given, the data-in phase and the response. Operations
// are written once above it; USB and PTP-IP are its two implementations.
class SLV_BELLGATE_API BGLPtpTransport {
public:
    struct Options {
        std::uint64_t dataInLimit = BGLCommandInputStream::kMaxDataPhase; // more is read and dropped
        std::shared_ptr<BGLDataSink> sink;                                  // the data-in phase goes here instead
        std::optional<double> responseTimeoutSeconds;
    };
    struct Answer {
        std::optional<Bytes> dataIn;   // none without a data phase, or with a sink
        std::optional<Bytes> response; // the response container (USB form)
        BGLErrorOpt error;
    };
    using Completion = std::function<void(Answer&)>;

    virtual ~BGLPtpTransport() = default;
    // command: a USB-form command container. Raises BGLException when the road
    // cannot take the request (the completion then never runs).
    virtual void transact(const Bytes& command, const std::optional<Bytes>& dataOut, const Options& options,
                          Completion completion) = 0;
};

// A USB link failure as the framework reports it.
SLV_BELLGATE_API BGLErrorOpt bglUsbLinkError(std::optional<int> linkError);

class SLV_BELLGATE_API BGLUsbPtpTransport final : public BGLPtpTransport {
public:
    explicit BGLUsbPtpTransport(std::shared_ptr<platform::usbcamera::UsbCamera> camera) : camera_(std::move(camera)) {}
    void transact(const Bytes& command, const std::optional<Bytes>& dataOut, const Options& options,
                  Completion completion) override;

private:
    std::shared_ptr<platform::usbcamera::UsbCamera> camera_;
};

// Numbers each transaction; the service must outlive the transport.
class SLV_BELLGATE_API BGLPtpIpTransport final : public BGLPtpTransport {
public:
    explicit BGLPtpIpTransport(BGLPtpIpService& service) : service_(service) {}
    void transact(const Bytes& command, const std::optional<Bytes>& dataOut, const Options& options,
                  Completion completion) override;

private:
    BGLPtpIpService& service_;
};

} // namespace bellgate
