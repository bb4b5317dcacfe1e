#pragma once

#include <functional>
#include <mutex>

#include "BGLDevice.h"

namespace bellgate {

// The camera object: sessions, single PTP operations with their data phases,
// the clock and the event relay, over USB when it holds a bus camera and over
// PTP-IP otherwise.
class SLV_BELLGATE_API BGLCameraDevice : public BGLDevice {
public:
    // (command container as sent, data-in or none, response container or none, error or none)
    using CommandCompletion = std::function<void(const Bytes&, const std::optional<Bytes>&,
                                                 const std::optional<Bytes>&, const BGLErrorOpt&)>;

    using BGLDevice::BGLDevice;

    void requestOpenSession(bool needCameraItem = false);
    void requestCloseSession();
    void requestSendPTPCommand(const Bytes& command, const std::optional<Bytes>& outData,
                               CommandCompletion completion);
    void requestSendPTPCommand(const Bytes& command, const std::optional<Bytes>& outData, double timeoutSeconds,
                               CommandCompletion completion);
    // With waitUntilDone, returns only once the answer has been delivered (PTP-IP),
    // or the connection was lost, or the response wait has run out.
    void requestSendPTPCommandEx(const Bytes& command, const std::optional<Bytes>& outData,
                                 CommandCompletion completion, bool waitUntilDone);
    void requestSyncClock();

    bool isSupportedPtpOpCode(std::uint16_t code) const;
    bool isSupportedPtpDevPropCode(std::uint16_t code) const;
    bool isHalvoManufacturer() const;
    std::vector<std::string> getPtpIpCapabilities() const;
    bool needCameraItem() const { return needCameraItem_; }
    std::int64_t keepConnectionStatus() const { return keepConnectionStatus_; }

    void didReceivePTPEvent(const Bytes& packet) override;
    void didReceiveOtherEvent(std::uint32_t code) override;
    void didLostConnectedDevice(BGLPtpIpService& service) override;

    static Bytes clockText(std::time_t now);

private:
    void doRequestSendPTPCommand(const Bytes& command, const std::optional<Bytes>& outData,
                                 CommandCompletion completion, std::optional<double> timeout, bool wait);
    void openUsbSession();

    std::recursive_mutex lock_;
    bool needCameraItem_ = false;
    std::int64_t keepConnectionStatus_ = 0;
    bool connectionLost_ = false;
};

} // namespace bellgate
