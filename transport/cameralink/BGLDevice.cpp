#include "BGLDevice.h"

#include "platform/runloop/RunLoop.h"
#include "platform/usbcamera/UsbCamera.h"

namespace bellgate {

namespace {

[[noreturn]] void throwDeviceInfoParserException()
{
    throw BGLException("DeviceInfoException.", "Failed to parse device info binary.",
                       {{"description", "Failed to parse device info binary."}});
}

// Reads the dataset little-endian and never past its end.
class DeviceInfoReader {
public:
    explicit DeviceInfoReader(const Bytes& data) : data_(data) {}

    std::uint32_t number(int width)
    {
        if (pos_ + std::size_t(width) > data_.size())
            throwDeviceInfoParserException();
        std::uint32_t v = 0;
        for (int i = 0; i < width; ++i)
            v |= std::uint32_t(data_[pos_ + std::size_t(i)]) << (8 * i);
        pos_ += std::size_t(width);
        return v;
    }

    std::vector<std::uint16_t> array()
    {
        const std::uint32_t count = number(4);
        if (count > (data_.size() - pos_) / 2)
            throwDeviceInfoParserException();
        std::vector<std::uint16_t> values(count);
        for (auto& v : values)
            v = std::uint16_t(number(2));
        return values;
    }

    // The camera's count includes the terminator, which stays in the text.
    std::string string()
    {
        const unsigned units = number(1) % 128;
        std::u16string text;
        for (unsigned i = 0; i < units; ++i)
            text.push_back(char16_t(number(2)));
        return utf8(text);
    }

private:
    static std::string utf8(const std::u16string& text)
    {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            std::uint32_t c = text[i];
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
                c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
            if (c < 0x80) {
                out.push_back(char(c));
            } else if (c < 0x800) {
                out.push_back(char(0xC0 | (c >> 6)));
                out.push_back(char(0x80 | (c & 0x3F)));
            } else if (c < 0x10000) {
                out.push_back(char(0xE0 | (c >> 12)));
                out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(char(0x80 | (c & 0x3F)));
            } else {
                out.push_back(char(0xF0 | (c >> 18)));
                out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
                out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(char(0x80 | (c & 0x3F)));
            }
        }
        return out;
    }

    const Bytes& data_;
    std::size_t pos_ = 0;
};

} // namespace

BGLDevice::BGLDevice() = default;

BGLDevice::BGLDevice(std::unique_ptr<BGLPtpIpService> service) : ptpIpService_(std::move(service))
{
    ptpIpService_->setDelegate(this);
}

BGLDevice::~BGLDevice()
{
    *alive_ = false;
    if (ptpIpService_)
        ptpIpService_->setDelegate(nullptr);
}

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
    if (data.empty())
        throwDeviceInfoParserException();
    DeviceInfoReader r(data);
    BGLPtpDeviceInfo info;
    info.StdVersion = std::uint16_t(r.number(2));
    info.VenderExtID = r.number(4);
    info.VenderExtVersion = std::uint16_t(r.number(2));
    info.VenderExtDesc = r.string();
    info.FunctionalMode = std::uint16_t(r.number(2));
    info.listOpcode = r.array();
    info.listEvent = r.array();
    info.listDevProp = r.array();
    info.listCapFormats = r.array();
    info.listImgFormats = r.array();
    info.Manufacturer = r.string();
    info.Model = r.string();
    info.DeviceVersion = r.string();
    info.SerialNumber = r.string();
    return info;
}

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
    try {
        ptpIpService_->connectPtpIp([this, alive, completion](std::optional<Bytes> data, BGLErrorOpt error) {
            if (!alive.lock())
                return;
            if (error || !data) {
                completion(error ? error : BGLError{});
                return;
            }
            BGLErrorOpt parseError;
            if (acceptDeviceInfo(data, parseError)) {
                completion(std::nullopt);
                return;
            }
            if (parseError) {
                completion(parseError);
                return;
            }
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
        if (!alive.lock() || !ptpIpService_)
            return;
        ptpIpService_->getDeviceInfo([this, alive, attempts, limit, completion](std::optional<Bytes> data,
                                                                                BGLErrorOpt error) {
            if (!alive.lock())
                return;
            BGLErrorOpt parseError;
            if (!error && acceptDeviceInfo(data, parseError)) {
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
        if (!ptpIpService_)
            throw BGLException("PtpIpException", "No PTP-IP service.");
        ptpIpService_->openSession([this, alive, completion](std::optional<Bytes>, std::optional<Bytes>,
                                                             BGLErrorOpt error) {
            if (!alive.lock())
                return;
            hasOpenSession_ = !error;
            if (delegate_)
                delegate_->deviceDidOpenSession(*this, error);
            if (completion && alive.lock())
                completion();
        });
    } catch (const BGLException& e) {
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
            hasOpenSession_ = false;
            if (delegate_)
                delegate_->deviceDidCloseSession(*this, error);
            if (completion && alive.lock())
                completion();
        });
    } catch (const BGLException& e) {
        hasOpenSession_ = false;
        if (delegate_)
            delegate_->deviceDidCloseSession(*this, errorFrom(e, -1));
    }
}

void BGLDevice::removeDevice()
{
    if (delegate_)
        delegate_->didRemoveDevice(*this);
}

void BGLDevice::didLostConnectedDevice(BGLPtpIpService&)
{
    auto keep = shared_from_this();
    hasOpenSession_ = false;
    removeDevice();
    if (connectionDelegate_)
        connectionDelegate_->didLostConnection(*this);
}

void BGLDevice::usbDeviceRemoved()
{
    hasOpenSession_ = false;
    removeDevice();
}

} // namespace bellgate
