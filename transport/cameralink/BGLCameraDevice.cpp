#include "BGLCameraDevice.h"
#include "ptp/ByteWriter.h"
#include "ptp/PtpCodes.h"
#include "ptp/PtpContainer.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <thread>

#include "platform/runloop/RunLoop.h"
#include "platform/usbcamera/UsbCamera.h"

namespace bellgate {

namespace {

namespace op = solvane::ptp::op;

bool contains(const std::vector<std::uint16_t>& list, std::uint16_t code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

struct CapabilityName {
    const char* usb;
    const char* const* own;
};
const CapabilityName kCapabilityNames[] = {
    {"ICCameraDeviceCanTakePicture", &BGLCameraDeviceCanTakePicture},
    {"ICCameraDeviceCanTakePictureUsingShutterReleaseOnCamera",
     &BGLCameraDeviceCanTakePictureUsingShutterReleaseOnCamera},
    {"ICCameraDeviceCanDeleteOneFile", &BGLCameraDeviceCanDeleteOneFile},
    {"ICCameraDeviceCanDeleteAllFiles", &BGLCameraDeviceCanDeleteAllFiles},
    {"ICCameraDeviceCanSyncClock", &BGLCameraDeviceCanSyncClock},
    {"ICCameraDeviceCanReceiveFile", &BGLCameraDeviceCanReceiveFile},
    {"ICCameraDeviceCanAcceptPTPCommands", &BGLCameraDeviceCanAcceptPTPCommands},
};

} // namespace

BGLErrorOpt BGLCameraDevice::usbLinkError(std::optional<platform::usbcamera::LinkError> e)
{
    return bglUsbLinkError(e ? std::optional<int>(int(*e)) : std::nullopt);
}

std::unique_ptr<BGLPtpTransport> BGLCameraDevice::makeTransport()
{
    if (auto camera = usbDevice())
        return std::make_unique<BGLUsbPtpTransport>(std::move(camera));
    if (ptpIpService_)
        return std::make_unique<BGLPtpIpTransport>(*ptpIpService_);
    return nullptr;
}

BGLUsbContent& BGLCameraDevice::usbContent()
{
    if (!usbContent_) {
        usbContent_ = std::make_shared<BGLUsbContent>(usbDevice());
        usbContent_->setDelegate(this);
    }
    return *usbContent_;
}

BGLCameraDevice::~BGLCameraDevice()
{
    if (usbContent_) {
        usbContent_->setDelegate(nullptr);
        usbContent_->stop();
    }
}

void BGLCameraDevice::openUsbSession()
{
    auto camera = usbDevice();
    std::weak_ptr<bool> alive = alive_;
    // Readiness follows from the catalog's completion (cameraCatalogComplete).
    usbContent().stop();
    camera->setEventHandler([this, alive](const std::vector<std::uint8_t>& event) {
        if (alive.lock() && delegate_)
            delegate_->cameraDeviceDidReceivePTPEvent(*this, event);
        if (alive.lock())
            usbContent().cameraEvent(event);
    });
    if (needCameraItem_)
        contents_.clear();
    camera->openSession([this, alive, camera](std::optional<platform::usbcamera::LinkError> e) {
        if (!alive.lock())
            return;
        const BGLErrorOpt error = usbLinkError(e);
        if (!error)
            hasOpenSession_ = true;
        if (delegate_)
            delegate_->deviceDidOpenSession(*this, error);
        if (error || !alive.lock())
            return;
        if (needCameraItem_)
            usbContent().read();
        else
            cameraCatalogComplete(*camera, std::nullopt);
    });
}

void BGLCameraDevice::requestOpenSession(bool needCameraItem)
{
    needCameraItem_ = needCameraItem;
    if (usbDevice()) {
        // The close waits for the camera to settle before it opens again.
        if (hasOpenSession_)
            requestCloseSession();
        openUsbSession();
        capabilities_ = usbCapabilities();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    requestOpenSessionWith([this, alive] {
        if (!alive.lock() || !hasOpenSession_)
            return;
        capabilities_ = getPtpIpCapabilities();
        keepUserData();
        if (!needCameraItem_) {
            if (delegate_)
                delegate_->deviceDidBecomeReadyWithCompleteContentCatalog(*this);
            if (delegate_ && alive.lock())
                delegate_->deviceDidBecomeReady(*this);
            return;
        }
        contents_.clear();
        makeItemCompletion_ = false;
        generateCameraObjects([this, alive](std::optional<BGLItems> items, int, BGLErrorOpt error) {
            if (!alive.lock())
                return;
            makeItemCompletion_ = true; // the build is over, whatever it found
            if (items && !items->empty()) {
                didBecomeReadyWithCompleteContentCatalog(*items);
                if (delegate_ && alive.lock())
                    delegate_->deviceDidBecomeReady(*this);
            } else if (!error) {
                if (delegate_)
                    delegate_->deviceDidBecomeReadyWithCompleteContentCatalog(*this);
                if (delegate_ && alive.lock())
                    delegate_->deviceDidBecomeReady(*this);
            } else if (delegate_) {
                delegate_->cameraDeviceDidBecomeReadyWithError(*this, error);
            }
            if (alive.lock())
                fetchDeferredObjects();
        });
    });
}

void BGLCameraDevice::requestCloseSession()
{
    if (!hasOpenSession_)
        return;
    if (auto camera = usbDevice()) {
        std::weak_ptr<bool> alive = alive_;
        usbContent().stop();
        camera->closeSession([this, alive](std::optional<platform::usbcamera::LinkError> e) {
            if (!alive.lock())
                return;
            hasOpenSession_ = false;
            if (delegate_)
                delegate_->deviceDidCloseSession(*this, usbLinkError(e));
        });
        // A bus camera needs this long after a close before it takes the next
        // session; the caller's thread waits it out here, whoever opens next.
        std::this_thread::sleep_for(bglSettings().usbCloseSettle);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    requestCloseSessionWith([this, alive] {
        if (alive.lock())
            contents_.clear();
    });
}

void BGLCameraDevice::requestSendPTPCommand(const Bytes& command, const std::optional<Bytes>& outData,
                                            CommandCompletion completion)
{
    doRequestSendPTPCommand(command, outData, std::move(completion), std::nullopt, false);
}

void BGLCameraDevice::requestSendPTPCommand(const Bytes& command, const std::optional<Bytes>& outData,
                                            double timeoutSeconds, CommandCompletion completion)
{
    doRequestSendPTPCommand(command, outData, std::move(completion), timeoutSeconds, false);
}

void BGLCameraDevice::requestSendPTPCommandWithLimit(const Bytes& command, const std::optional<Bytes>& outData,
                                                     std::uint64_t dataInLimit, CommandCompletion completion,
                                                     std::shared_ptr<BGLDataSink> sink)
{
    doRequestSendPTPCommand(command, outData, std::move(completion), std::nullopt, false, dataInLimit,
                            std::move(sink));
}

void BGLCameraDevice::requestSendPTPCommandEx(const Bytes& command, const std::optional<Bytes>& outData,
                                              CommandCompletion completion, bool waitUntilDone)
{
    doRequestSendPTPCommand(command, outData, std::move(completion), std::nullopt, waitUntilDone);
}

void BGLCameraDevice::doRequestSendPTPCommand(const Bytes& command, const std::optional<Bytes>& outData,
                                              CommandCompletion completion, std::optional<double> timeout,
                                              bool wait, std::uint64_t dataInLimit,
                                              std::shared_ptr<BGLDataSink> sink)
{
    // Only the transport knows the road; a network camera's operations are also
    // counted, as its object events wait for them (and its callers may wait here).
    const bool network = !usbDevice();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::unique_lock lock(lock_, std::defer_lock);
    if (network)
        lock.lock();
    try {
        const std::unique_ptr<BGLPtpTransport> transport = makeTransport();
        if (!transport)
            throw BGLException("PtpIpException", "No PTP-IP service.");
        if (network) {
            keepConnectionStatus_ = 0;
            ++operationsInFlight_;
            connectionLost_ = false;
        }
        std::weak_ptr<bool> alive = alive_;
        transport->transact(command, outData, {dataInLimit, std::move(sink), timeout},
                            [this, alive, network, command, completion, done](BGLPtpTransport::Answer& answer) {
                                if (completion)
                                    completion(command, answer.dataIn, answer.response, answer.error);
                                *done = true;
                                if (network && alive.lock())
                                    operationDone();
                            });
    } catch (const BGLException&) {
        removeDevice();
        return;
    }
    if (!network || !wait)
        return;
    // The lock stays held while the answer is awaited on this thread's loop;
    // the service's response timer ends the wait by losing the connection.
    std::weak_ptr<bool> alive = alive_;
    while (!*done && alive.lock() && !connectionLost_)
        platform::RunLoop::current().runOnce(std::chrono::milliseconds(100), false);
}

void BGLCameraDevice::didLostConnectedDevice(BGLPtpIpService& service)
{
    connectionLost_ = true;
    BGLDevice::didLostConnectedDevice(service);
}

Bytes BGLCameraDevice::clockText(std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &local);
    return solvane::ptp::ByteWriter().writeString(std::string_view(text, 15)).take();
}

void BGLCameraDevice::requestSyncClock()
{
    namespace ptp = solvane::ptp;
    const Bytes command =
        ptp::encodeContainer(ptp::makeCommand(op::STC_SetDevicePropValue, 0, {ptp::prop::DPC_DateTime})).value;
    std::weak_ptr<bool> alive = alive_;
    doRequestSendPTPCommand(command, clockText(std::time(nullptr)),
                            [this, alive](const Bytes&, const std::optional<Bytes>&, const std::optional<Bytes>&,
                                          const BGLErrorOpt& error) {
                                if (alive.lock() && delegate_)
                                    delegate_->cameraDeviceDidCompleteSyncClock(*this, error);
                            },
                            std::nullopt, false);
}

bool BGLCameraDevice::isSupportedPtpOpCode(std::uint16_t code) const
{
    return ptpDeviceInfo_ && contains(ptpDeviceInfo_->listOpcode, code);
}

bool BGLCameraDevice::isSupportedPtpDevPropCode(std::uint16_t code) const
{
    return ptpDeviceInfo_ && contains(ptpDeviceInfo_->listDevProp, code);
}

bool BGLCameraDevice::isHalvoManufacturer() const
{
    return ptpDeviceInfo_ && ptpDeviceInfo_->Manufacturer.find("Halvo") != std::string::npos;
}

std::vector<std::string> BGLCameraDevice::getPtpIpCapabilities() const
{
    std::vector<std::string> caps;
    if (isSupportedPtpOpCode(op::STC_InitiateCapture) && isSupportedPtpOpCode(op::VUC_InitCaptureMedia))
        caps.emplace_back(BGLCameraDeviceCanTakePicture);
    if (isSupportedPtpOpCode(op::STC_DeleteObject)) {
        caps.emplace_back(BGLCameraDeviceCanDeleteOneFile);
        caps.emplace_back(BGLCameraDeviceCanDeleteAllFiles);
    }
    if (isSupportedPtpOpCode(op::STC_SetDevicePropValue) &&
        isSupportedPtpDevPropCode(std::uint16_t(solvane::ptp::prop::DPC_DateTime)))
        caps.emplace_back(BGLCameraDeviceCanSyncClock);
    caps.emplace_back(BGLCameraDeviceCanAcceptPTPCommands);
    return caps;
}

std::string BGLCameraDevice::ToBGLCapability(const std::string& usbCapability)
{
    for (const CapabilityName& name : kCapabilityNames)
        if (usbCapability == name.usb)
            return *name.own;
    return {};
}

std::vector<std::string> BGLCameraDevice::ToBGLCapabilities(const std::vector<std::string>& usbCapabilities)
{
    std::vector<std::string> caps;
    for (const std::string& text : usbCapabilities)
        if (std::string own = ToBGLCapability(text); !own.empty())
            caps.push_back(std::move(own));
    return caps;
}

std::vector<std::string> BGLCameraDevice::usbCapabilities() const
{
    const auto camera = usbDevice();
    return camera ? ToBGLCapabilities(camera->capabilities()) : std::vector<std::string>{};
}

void BGLCameraDevice::keepUserData()
{
    const auto data = userData();
    if (!data || data->empty())
        setUserData(std::make_shared<BGLDictionary>());
}

void BGLCameraDevice::didReceivePTPEvent(const Bytes& packet)
{
    if (delegate_)
        delegate_->cameraDeviceDidReceivePTPEvent(*this, packet);
}

void BGLCameraDevice::didReceiveOtherEvent(std::uint32_t code)
{
    if (delegate_)
        delegate_->didReceiveOtherEvent(code);
}

} // namespace bellgate
