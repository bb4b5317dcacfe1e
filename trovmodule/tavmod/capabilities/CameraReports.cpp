#include "CameraReports.h"

#include <algorithm>
#include <cstring>

namespace {

const HvCameraReportRow kRemainContinuousShooting {kHvClassCHvCapRemainContinuousShooting,
    &IHvQK2DeviceControl::GetRemainContinuousShooting, " Error in GetRemainCount(). ", true, true, true, true};
const HvCameraReportRow kRemainCountInMedia {kHvClassCHvCapRemainCountInMedia,
    &IHvQK2DeviceControl::GetRemainCountInMedia, " Error in GetRemainCountInMedia(). ", false, false, true};
const HvCameraReportRow kMirrorUpStatus {
    kHvClassCHvCapMirrorUpStatus, &IHvQK2DeviceControl::GetMirrorUpStatus, nullptr, false, true, true};
const HvCameraReportRow kMirrorUpReleaseShootingCount {kHvClassCHvCapMirrorUpReleaseShootingCount,
    &IHvQK2DeviceControl::GetMirrorUpReleaseShootingCount, nullptr, false, true, true};
const HvCameraReportRow kCameraInclination {kHvClassCHvCapCameraInclination, &IHvQK2DeviceControl::GetCameraInclination,
    " Error in GetCameraInclination(). ", false, true, false};
const HvCameraReportRow kRawJpegImageStatus {
    kHvClassCHvCapRawJpegImageStatus, nullptr, " Error in  reading RawJpegImageStatus. ", false, true, true};
// Where the item's file information carries the status word.
constexpr size_t kRawJpegStatusOffset = offsetof(ItemInfoRequest, reserved3) + 4;

struct ModelCode {
    int32_t modelBit;
    uint32_t code;
};
// Capital letters by model; every model the table lacks is 'Y'.
constexpr ModelCode kModelCodes[] = {
    {1, 'H'},
    {2, 'M'},
    {4, 'Q'},
    {8, 'I'},
    {16, 'N'},
    {32, 'R'},
    {128, 'J'},
    {256, 'K'},
    {512, 'O'},
    {1024, 'P'},
    {2048, 'S'},
    {4096, 'U'},
    {8192, 'V'},
    {0x4000, 'W'},
};
constexpr uint32_t kUnnamedModelCode = 'Y';

} // namespace

CHvCapRemainContinuousShooting::CHvCapRemainContinuousShooting()
    : CHvCameraReport(kRemainContinuousShooting)
{
}
CHvCapRemainCountInMedia::CHvCapRemainCountInMedia()
    : CHvCameraReport(kRemainCountInMedia)
{
}
CHvCapMirrorUpStatus::CHvCapMirrorUpStatus()
    : CHvCameraReport(kMirrorUpStatus)
{
}
CHvCapMirrorUpReleaseShootingCount::CHvCapMirrorUpReleaseShootingCount()
    : CHvCameraReport(kMirrorUpReleaseShootingCount)
{
}
CHvCapCameraInclination::CHvCapCameraInclination()
    : CHvCameraReport(kCameraInclination)
{
}

CHvCapRawJpegImageStatus::CHvCapRawJpegImageStatus()
    : CHvCameraReport(kRawJpegImageStatus)
{
}

bool CHvCapRawJpegImageStatus::ReadValue(IHvUnknown**)
{
    ItemInfoRequest request = m_links.itemRequest();
    if (!m_links.callWith(&IHvQK2DeviceControl::GetItemFileInfo, request, m_error, "ReadValue", hvvendor::here(),
            " Error in  reading RawJpegImageStatus. ")) {
        return false;
    }
    std::memcpy(&m_value, reinterpret_cast<const uint8_t*>(&request) + kRawJpegStatusOffset, sizeof m_value);
    return true;
}

bool CHvCameraReport::initialize()
{
    if (m_report.firstRead && !m_report.identityBeforeRead) {
        setIdentity(0, 0, 0, 0);
    }
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_value = m_defaultValue = 0;
    if (!m_report.firstRead) {
        applyIdentity();
        return true;
    }
    if (!ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return notifySelf(false);
}

bool CHvCameraReport::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(m_report.read, command, m_error, "ReadValue", hvvendor::here(), m_report.failureText)) {
        return false;
    }
    auto value = static_cast<uint32_t>(command.lValue);
    if (m_report.cappedByUpperBound) {
        const auto upper = static_cast<uint32_t>(command.lMaximum);
        value = std::min(value, upper);
        m_defaultValue = std::min(static_cast<uint32_t>(command.lDefault), upper);
    }
    m_value = value;
    return true;
}

CHvCapCameraType::CHvCapCameraType()
    : CHvVendorCapability(kHvClassCHvCapCameraType)
{
}

uint32_t CHvCapCameraType::codeOfModel(int32_t modelBit)
{
    for (const ModelCode& m : kModelCodes) {
        if (m.modelBit == modelBit) {
            return m.code;
        }
    }
    return kUnnamedModelCode;
}

bool CHvCapCameraType::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_value = m_defaultValue = codeOfModel(m_links.modelBit());
    applyIdentity();
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/CameraReports.def"
#undef HV_CLASS
#undef HV_CAPABILITY
