#include "DeviceInfo.h"

#include <algorithm>
#include <cstdio>

#include "ptp/ByteReader.h"

namespace hvdriver {

namespace {

template <typename T>
bool codes(solvane::ptp::ByteReader& r, std::vector<std::uint32_t>& out)
{
    std::vector<T> values;
    if (!r.readArray(values))
        return false;
    out.assign(values.begin(), values.end());
    return true;
}

bool has(const std::vector<std::uint32_t>& list, std::uint32_t code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

} // namespace

std::shared_ptr<DeviceInfo> DeviceInfo::deviceInfoWithData(const Bytes& data)
{
    auto info = std::make_shared<DeviceInfo>();
    solvane::ptp::ByteReader r(data);
    // An empty code list is simply empty: a camera's answer never ends the program.
    info->complete = r.read(info->standardVersion) && r.read(info->vendorExtensionID) &&
                     r.read(info->vendorExtensionVersion) && r.readString(info->vendorExtensionDesc) &&
                     r.read(info->functionalMode) && codes<std::uint16_t>(r, info->operationsSupported) &&
                     codes<std::uint16_t>(r, info->eventsSupported) &&
                     codes<std::uint16_t>(r, info->devicePropertiesSupported) &&
                     codes<std::uint16_t>(r, info->captureFormats) && codes<std::uint16_t>(r, info->imageFormats) &&
                     r.readString(info->manufacturer) && r.readString(info->model) &&
                     r.readString(info->deviceVersion) && r.readString(info->serialNumber);
    return info;
}

bool DeviceInfo::isGetVendorCodesSupported() const { return has(operationsSupported, 0x9439); }

std::vector<std::uint32_t> readVendorCodes(const Bytes& data)
{
    std::vector<std::uint32_t> list;
    solvane::ptp::ByteReader r(data);
    if (!r.readArray(list))
        list.clear();
    return list;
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
    solvane::ptp::ByteReader r(*data);
    std::uint32_t count = 0;
    r.read(count);
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        HalvoEvent e;
        std::uint16_t n = 0;
        r.read(e.code);
        r.read(n);
        for (std::uint16_t p = 0; p < n && r.ok(); ++p) {
            std::uint32_t v = 0;
            if (r.read(v))
                e.parameters.push_back(v);
        }
        if (r.ok())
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
