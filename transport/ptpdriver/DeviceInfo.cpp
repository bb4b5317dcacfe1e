#include "DeviceInfo.h"

#include <algorithm>
#include <cstdio>

namespace hvdriver {

namespace {

// Little-endian cursor that never reads past the end; a short read fails.
class Cursor {
public:
    explicit Cursor(const Bytes& data) : data_(data) {}

    bool number(int width, std::uint32_t& out)
    {
        if (pos_ + std::size_t(width) > data_.size())
            return false;
        out = 0;
        for (int i = 0; i < width; ++i)
            out |= std::uint32_t(data_[pos_ + std::size_t(i)]) << (8 * i);
        pos_ += std::size_t(width);
        return true;
    }
    template <typename T>
    bool value(T& out, int width)
    {
        std::uint32_t v;
        if (!number(width, v))
            return false;
        out = T(v);
        return true;
    }
    // Count of UTF-16 units with the terminator; the text is the units before it.
    bool string(std::string& out)
    {
        std::uint32_t n;
        if (!number(1, n))
            return false;
        if (n == 0)
            return true;
        std::string text;
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint32_t unit;
            if (!number(2, unit))
                return false;
            if (i + 1 < n)
                text.push_back(unit < 0x80 ? char(unit) : '?');
        }
        out = std::move(text);
        return true;
    }
    bool codes(std::vector<std::uint32_t>& out, int width)
    {
        std::uint32_t n;
        if (!number(4, n) || n > (data_.size() - pos_) / std::size_t(width))
            return false;
        out.resize(n);
        for (auto& c : out)
            number(width, c);
        return true;
    }

private:
    const Bytes& data_;
    std::size_t pos_ = 0;
};

bool has(const std::vector<std::uint32_t>& list, std::uint32_t code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

} // namespace

std::shared_ptr<DeviceInfo> DeviceInfo::deviceInfoWithData(const Bytes& data)
{
    auto info = std::make_shared<DeviceInfo>();
    Cursor c(data);
    // An empty code list is simply empty: a camera's answer never ends the program.
    info->complete = c.value(info->standardVersion, 2) && c.value(info->vendorExtensionID, 4) &&
                     c.value(info->vendorExtensionVersion, 2) && c.string(info->vendorExtensionDesc) &&
                     c.value(info->functionalMode, 2) && c.codes(info->operationsSupported, 2) &&
                     c.codes(info->eventsSupported, 2) && c.codes(info->devicePropertiesSupported, 2) &&
                     c.codes(info->captureFormats, 2) && c.codes(info->imageFormats, 2) &&
                     c.string(info->manufacturer) && c.string(info->model) && c.string(info->deviceVersion) &&
                     c.string(info->serialNumber);
    return info;
}

bool DeviceInfo::isGetVendorCodesSupported() const { return has(operationsSupported, 0x9439); }

std::vector<std::uint32_t> readVendorCodes(const Bytes& data)
{
    std::vector<std::uint32_t> codes;
    Cursor c(data);
    if (!c.codes(codes, 4))
        codes.clear();
    return codes;
}

std::shared_ptr<HalvoCameraDeviceInfo> HalvoCameraDeviceInfo::infoWithDevice(
    std::shared_ptr<bellgate::BGLCameraDevice> device, std::shared_ptr<DeviceInfo> info,
    std::optional<std::vector<std::uint32_t>> codes)
{
    auto result = std::make_shared<HalvoCameraDeviceInfo>();
    result->device = std::move(device);
    result->deviceInfo = std::move(info);
    result->vendorCodes = std::move(codes);
    return result;
}

bool HalvoCameraDeviceInfo::isChangeCameraModeSupported() const
{
    constexpr std::uint32_t kChangeCameraMode = 0x90C2;
    return (deviceInfo && has(deviceInfo->operationsSupported, kChangeCameraMode)) ||
           (vendorCodes && has(*vendorCodes, kChangeCameraMode));
}

std::vector<HalvoEvent> HalvoEvent::eventsWithBytes(const Bytes* data)
{
    std::vector<HalvoEvent> events;
    if (!data)
        return events;
    Cursor c(*data);
    std::uint32_t count = 0;
    if (!c.number(4, count))
        return events;
    for (std::uint32_t i = 0; i < count; ++i) {
        HalvoEvent e;
        std::uint32_t n = 0;
        if (!c.value(e.code, 2) || !c.number(2, n))
            break;
        bool whole = true;
        for (std::uint32_t p = 0; p < n && whole; ++p) {
            std::uint32_t v;
            whole = c.number(4, v);
            if (whole)
                e.parameters.push_back(v);
        }
        if (!whole)
            break;
        events.push_back(std::move(e));
    }
    return events;
}

std::string HalvoEvent::description() const
{
    char text[64];
    std::snprintf(text, sizeof text, "code: 0x%08X, parameters: (", unsigned(code));
    std::string s = text;
    for (auto p : parameters) {
        std::snprintf(text, sizeof text, " 0x%08X", p);
        s += text;
    }
    return s + ")";
}

bool containsEventWithCode(const std::vector<HalvoEvent>& events, std::uint16_t code)
{
    return std::any_of(events.begin(), events.end(), [code](const HalvoEvent& e) { return e.code == code; });
}

} // namespace hvdriver
