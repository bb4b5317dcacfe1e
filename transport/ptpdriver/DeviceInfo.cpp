#include "DeviceInfo.h"

#include <algorithm>
#include <cstdio>

#include "ptp/DeviceInfo.h"
#include "ptp/PtpCodes.h"
#include "ptp/PtpLists.h"
#include "platform/notify/NotificationCenter.h"

namespace hvdriver {

namespace {

bool has(const std::vector<std::uint32_t>& list, std::uint32_t code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

} // namespace

std::shared_ptr<DeviceInfo> DeviceInfo::deviceInfoWithData(const Bytes& data)
{
    std::size_t fieldsRead = 0;
    auto decoded = solvane::ptp::decodeDeviceInfo(data, &fieldsRead);
    solvane::ptp::DeviceInfo& d = decoded.value;
    auto info = std::make_shared<DeviceInfo>();
    info->standardVersion = d.standardVersion;
    info->vendorExtensionID = d.vendorExtensionID;
    info->vendorExtensionVersion = d.vendorExtensionVersion;
    info->vendorExtensionDesc = std::move(d.vendorExtensionDesc);
    info->functionalMode = d.functionalMode;
    const auto widen = [](const std::vector<std::uint16_t>& codes) {
        return std::vector<std::uint32_t>(codes.begin(), codes.end());
    };
    info->operationsSupported = widen(d.operationsSupported);
    info->eventsSupported = widen(d.eventsSupported);
    info->devicePropertiesSupported = widen(d.devicePropertiesSupported);
    info->captureFormats = widen(d.captureFormats);
    info->imageFormats = widen(d.imageFormats);
    info->manufacturer = std::move(d.manufacturer);
    info->model = std::move(d.model);
    info->deviceVersion = std::move(d.deviceVersion);
    info->serialNumber = std::move(d.serialNumber);
    info->complete = decoded.ok();
    // Each empty code list read raises the alarm once; a list behind the cut
    // of a short dataset was never read and raises none. The lists are the
    // dataset's fields 6 to 10.
    constexpr std::size_t kFirstList = 5;
    std::size_t field = kFirstList;
    for (const auto* codes : {&info->operationsSupported, &info->eventsSupported, &info->devicePropertiesSupported,
                              &info->captureFormats, &info->imageFormats})
        if (field++ < fieldsRead && codes->empty())
            platform::NotificationCenter::defaultCenter().post(kPtpCrash);
    return info;
}

bool DeviceInfo::isGetVendorCodesSupported() const { return has(operationsSupported, solvane::ptp::op::VUC_GetVendorCodes); }

std::vector<std::uint32_t> readVendorCodes(const Bytes& data)
{
    auto list = solvane::ptp::decodeUint32List(data);
    return list ? std::move(list.value) : std::vector<std::uint32_t>{};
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
    constexpr std::uint32_t kChangeCameraMode = solvane::ptp::op::VUC_ChangeCameraMode;
    return (deviceInfo && has(deviceInfo->operationsSupported, kChangeCameraMode)) ||
           (vendorCodes && has(*vendorCodes, kChangeCameraMode));
}

std::vector<HalvoEvent> HalvoEvent::eventsWithBytes(const Bytes* data)
{
    std::vector<HalvoEvent> events;
    if (!data)
        return events;
    // Events read before a cut are kept.
    for (auto& e : solvane::ptp::decodeVendorEventList(*data, solvane::ptp::EventCountWidth::U32).value)
        events.push_back(HalvoEvent{e.code, std::move(e.parameters)});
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
