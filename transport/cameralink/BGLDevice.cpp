/*
 * Takes one camera from connection through its session to its loss and reports the steps to a
 * delegate. For a network camera, ptpIpConnection connects the service, checks and decodes the
 * DeviceInfo it returns, and asks again after a pause if the data does not pass.
 * requestOpenSessionWith opens a session, first closing one that is already open. Service answers
 * that touch the device hold alive_ weakly and stop once the device is gone. Name, guid, user data
 * and USB camera are shared under fieldsMutex_.
 */
#include "BGLDevice.h"

#include "platform/runloop/RunLoop.h"
#include "ptp/DeviceInfo.h"
#include "ptp/PtpCodes.h"
#include "platform/usbcamera/UsbCamera.h"

namespace bellgate {

namespace {

[[noreturn]] void throwDeviceInfoParserException()
{
    throw BGLException("DeviceInfoException.", "Failed to parse device info binary.",
                       {{"description", "Failed to parse device info binary."}});
}

} // namespace

BGLDevice::BGLDevice() = default;

// The service must not be null. It keeps a plain pointer to this device, which the destructor
// takes back.
BGLDevice::BGLDevice(std::unique_ptr<BGLPtpIpService> service) : ptpIpService_(std::move(service))
{
    ptpIpService_->setDelegate(this);
}

BGLDevice::~BGLDevice()
{
    *alive_ = false;
    // The service is destroyed with the members, after this body, so it has to drop its pointer to
    // the device first.
    if (ptpIpService_)
        ptpIpService_->setDelegate(nullptr);
}

// Returns a copy, because a reference would be read after the lock is released.
std::string BGLDevice::name() const
{
    std::lock_guard lock(fieldsMutex_);
    return name_;
}
void BGLDevice::setName(std::string v)
{
    std::lock_guard lock(fieldsMutex_);
    name_ = std::move(v);
}
std::string BGLDevice::guid() const
{
    std::lock_guard lock(fieldsMutex_);
    return guid_;
}
void BGLDevice::setGuid(std::string v)
{
    std::lock_guard lock(fieldsMutex_);
    guid_ = std::move(v);
}
// The mutex guards the pointer, not the dictionary: whoever changes the entries from several
// threads needs a lock of their own.
std::shared_ptr<BGLDictionary> BGLDevice::userData() const
{
    std::lock_guard lock(fieldsMutex_);
    return userData_;
}
void BGLDevice::setUserData(std::shared_ptr<BGLDictionary> data)
{
    std::lock_guard lock(fieldsMutex_);
    userData_ = std::move(data);
}
// The returned pointer keeps the camera alive for the caller even if setUsbDevice replaces it
// meanwhile.
std::shared_ptr<platform::usbcamera::UsbCamera> BGLDevice::usbDevice() const
{
    std::lock_guard lock(fieldsMutex_);
    return usbDevice_;
}
void BGLDevice::setUsbDevice(std::shared_ptr<platform::usbcamera::UsbCamera> camera)
{
    std::lock_guard lock(fieldsMutex_);
    usbDevice_ = std::move(camera);
}

// Bytes 65 to 96 and bytes 97 to 128 must each hold something other than zero. The last index read
// is 128, hence the minimum of 129 bytes.
bool BGLDevice::checkDeviceData(const Bytes& data)
{
    if (data.size() < 129)
        return false;
    const auto allZero = [&data](std::size_t from) {
        return std::all_of(data.begin() + std::ptrdiff_t(from), data.begin() + std::ptrdiff_t(from + 32),
                           [](std::uint8_t b) { return b == 0; });
    };
    return !allZero(65) && !allZero(97);
}

BGLPtpDeviceInfo BGLDevice::constructPtpDeviceInfo(const Bytes& data)
{
    // Strings keep their terminator as the last character, and their full
    // count of up to 255 units.
    auto decoded = solvane::ptp::decodeDeviceInfoKeepingTerminators(data);
    // Empty data is refused separately from a failed decode. Both end in the same exception, which
    // acceptDeviceInfo turns into an error.
    if (data.empty() || !decoded.ok())
        throwDeviceInfoParserException();
    solvane::ptp::DeviceInfo& d = decoded.value;
    BGLPtpDeviceInfo info;
    info.StdVersion = d.standardVersion;
    info.VenderExtID = d.vendorExtensionID;
    info.VenderExtVersion = d.vendorExtensionVersion;
    info.VenderExtDesc = std::move(d.vendorExtensionDesc);
    info.FunctionalMode = d.functionalMode;
    info.listOpcode = std::move(d.operationsSupported);
    info.listEvent = std::move(d.eventsSupported);
    info.listDevProp = std::move(d.devicePropertiesSupported);
    info.listCapFormats = std::move(d.captureFormats);
    info.listImgFormats = std::move(d.imageFormats);
    info.Manufacturer = std::move(d.manufacturer);
    info.Model = std::move(d.model);
    info.DeviceVersion = std::move(d.deviceVersion);
    info.SerialNumber = std::move(d.serialNumber);
    return info;
}

// Fails in two ways that ptpIpConnection tells apart. Missing data or a failed check returns false
// with error unset, which leads to a retry; a dataset that cannot be parsed also sets error, which
// ends the attempt. The info held before is kept in both cases.
bool BGLDevice::acceptDeviceInfo(const std::optional<Bytes>& data, BGLErrorOpt& error)
{
    if (!data || !checkDeviceData(*data))
        return false;
    try {
        ptpDeviceInfo_ = constructPtpDeviceInfo(*data);
    } catch (const BGLException& e) {
        error = errorFrom(e, -1);
        return false;
    }
    // A name set earlier wins over the camera's model.
    if (name().empty())
        setName(ptpDeviceInfo_->Model);
    return true;
}

void BGLDevice::ptpIpConnection(ErrorCompletion completion)
{
    if (!ptpIpService_) {
        completion(BGLError{});
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // Has to come before connecting, so that the service has the guid when it connects.
    ptpIpService_->setPairedGuid(guid());
    try {
        ptpIpService_->connectPtpIp([this, alive, completion](std::optional<Bytes> data, BGLErrorOpt error) {
            if (!alive.lock())
                return;
            // A failed connection is final; only DeviceInfo that arrived but did not pass is asked
            // for again.
            if (error || !data) {
                completion(error ? error : BGLError{});
                return;
            }
            BGLErrorOpt parseError;
            if (acceptDeviceInfo(data, parseError)) {
                steadySince_ = std::chrono::steady_clock::now();
                completion(std::nullopt);
                return;
            }
            if (parseError) {
                completion(parseError);
                return;
            }
            // Attempts 0, 1 and 2 each send one request, so the camera is asked up to three more
            // times. After the last, 2 + 1 < 3 is false and completion gets a plain error.
            retryGetDeviceInfo(0, 3, completion);
        });
    } catch (const BGLException& e) {
        completion(errorFrom(e, -1));
    }
}

void BGLDevice::retryGetDeviceInfo(int attempts, int limit, ErrorCompletion completion)
{
    std::weak_ptr<bool> alive = alive_;
    // The pause runs on the loop, so the thread keeps serving its other work.
    platform::RunLoop::current().postAfter(bglSettings().deviceInfoRetryPause, [this, alive, attempts, limit,
                                                                                  completion] {
        // Device and service are checked again because either may have gone during the pause.
        // completion is then not called.
        if (!alive.lock() || !ptpIpService_)
            return;
        ptpIpService_->getDeviceInfo([this, alive, attempts, limit, completion](std::optional<Bytes> data,
                                                                                BGLErrorOpt error) {
            if (!alive.lock())
                return;
            // Unlike on the first answer, a parse error is not passed on here; it counts as one
            // more failed attempt.
            BGLErrorOpt parseError;
            if (!error && acceptDeviceInfo(data, parseError)) {
                steadySince_ = std::chrono::steady_clock::now();
                completion(std::nullopt);
                return;
            }
            if (attempts + 1 < limit)
                retryGetDeviceInfo(attempts + 1, limit, completion);
            else
                completion(BGLError{});
        });
    });
}

void BGLDevice::ptpIpConnectionCheck(ErrorCompletion completion)
{
    if (!ptpIpService_) {
        completion(BGLError{});
        return;
    }
    try {
        // completion is handed over unwrapped, as the answer changes nothing in the device.
        ptpIpService_->connectPtpIpCheck(completion);
    } catch (const BGLException& e) {
        completion(errorFrom(e, -1));
    }
}

void BGLDevice::closePtpIpStreams()
{
    if (ptpIpService_)
        ptpIpService_->closeStreams();
}

void BGLDevice::requestOpenSessionWith(std::function<void()> completion)
{
    // The new session is requested from the completion of the close, so the two requests cannot
    // overlap. A close answered with an error still leads on to the opening.
    if (hasOpenSession_) {
        std::weak_ptr<bool> alive = alive_;
        requestCloseSessionWith([this, alive, completion] {
            if (alive.lock())
                doRequestOpenSession(completion);
        });
        return;
    }
    doRequestOpenSession(std::move(completion));
}

void BGLDevice::doRequestOpenSession(std::function<void()> completion)
{
    std::weak_ptr<bool> alive = alive_;
    try {
        // Thrown into the catch below, so a missing service is reported the same way as a service
        // that throws.
        if (!ptpIpService_)
            throw BGLException("PtpIpException", "No PTP-IP service.");
        ptpIpService_->openSession([this, alive, completion](std::optional<Bytes> response, std::optional<Bytes>,
                                                             BGLErrorOpt error) {
            if (!alive.lock())
                return;
            // A camera that refuses the session (busy, say) has none open.
            const std::uint16_t code = BGLPtpIpService::getOperationResponseCode(response);
            // A transport error is kept as it is; only an answer that arrived without one is
            // judged by its response code.
            if (!error && !solvane::ptp::rc::opensSession(code)) {
                error = BGLError{};
                error->userInfo["description"] = "The camera refused the session.";
                error->responseCode = code;
            }
            hasOpenSession_ = !error;
            if (hasOpenSession_)
                steadySince_ = std::chrono::steady_clock::now();
            if (delegate_)
                delegate_->deviceDidOpenSession(*this, error);
            // The delegate may have released the device, so alive is checked again. completion
            // runs after a refusal too, so it has to look at hasOpenSession() to learn the result.
            if (completion && alive.lock())
                completion();
        });
    } catch (const BGLException& e) {
        // A throw goes further than a refusal: the device is also reported as removed, and
        // completion is not run.
        const BGLError error = errorFrom(e, -1);
        if (delegate_)
            delegate_->deviceDidOpenSession(*this, error);
        removeDevice();
        hasOpenSession_ = false;
    }
}

void BGLDevice::requestCloseSessionWith(std::function<void()> completion)
{
    std::weak_ptr<bool> alive = alive_;
    try {
        if (!ptpIpService_)
            throw BGLException("PtpIpException", "No PTP-IP service.");
        ptpIpService_->closeSession([this, alive, completion](std::optional<Bytes>, std::optional<Bytes>,
                                                              BGLErrorOpt error) {
            if (!alive.lock())
                return;
            // The session counts as closed whatever the camera answered; the error is only passed
            // on.
            hasOpenSession_ = false;
            if (delegate_)
                delegate_->deviceDidCloseSession(*this, error);
            if (completion && alive.lock())
                completion();
        });
    } catch (const BGLException& e) {
        // completion is not run on this path, so an opening that waits for the close does not
        // follow.
        hasOpenSession_ = false;
        if (delegate_)
            delegate_->deviceDidCloseSession(*this, errorFrom(e, -1));
    }
}

// Only tells the delegate; session state and service are left to the callers.
void BGLDevice::removeDevice()
{
    if (delegate_)
        delegate_->didRemoveDevice(*this);
}

void BGLDevice::didLostConnectedDevice(BGLPtpIpService&)
{
    // The delegate may give up the last reference in didRemoveDevice. keep holds the device until
    // connectionDelegate_ has been read and called.
    auto keep = shared_from_this();
    hasOpenSession_ = false;
    removeDevice();
    if (connectionDelegate_)
        connectionDelegate_->didLostConnection(*this);
}

// The delegate is told last, after the session flag is cleared, so it already sees the session as
// closed. The connection delegate is not told of a USB removal.
void BGLDevice::usbDeviceRemoved()
{
    hasOpenSession_ = false;
    removeDevice();
}

} // namespace bellgate
