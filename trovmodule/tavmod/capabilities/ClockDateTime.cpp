#include "ClockDateTime.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

// The value before the first successful read.
constexpr tagHvTROVDateTime kInitialClock{2018, 0, 1, 0, 0, 0, {}};

} // namespace

int32_t HvObservedDateTime::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_IDObserver) {
        return hvAnswer(static_cast<IHvIDObserver*>(this), static_cast<IHvCapability*>(this), out);
    }
    return CHvCapDateTimeBasic::QueryInterface(iid, out);
}

CHvCapClockDateTime::CHvCapClockDateTime() : CHvVendorCapability(kHvClassCHvCapClockDateTime) {}

// Built-in path only: the clock reads the same on every model.
bool CHvCapClockDateTime::initialize()
{
    // The clock alone reports a missing object control as kind 7.
    auto manager = bindParent(hv::kErrOutOfMemory);
    if (!manager) {
        return false;
    }
    if (!bindSiblingsAndSink(
            manager.get(), {{kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true}})) {
        return false;
    }
    applyIdentity();
    m_dateTime = kInitialClock;
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

bool CHvCapClockDateTime::ReadValue(IHvUnknown**)
{
    IHvQK2DeviceControl* facade = m_links.facade();
    if (facade == nullptr) {
        return failWith(hv::kErrUnexpected, hvvendor::here(), "ReadValue", nullptr) == hv::kOpDone;
    }
    HvDeviceDateTime camera{};
    if (!facade->GetDateTime(static_cast<int32_t>(m_links.sourceId()), &camera)) {
        m_links.logFailure("ReadValue", hvvendor::here(), " Error in Reading Value. ");
        m_error.CopyError(facade);
        return false;
    }
    // The camera counts months from 1; a month 0 from the camera stays 0
    // rather than wrapping round.
    m_dateTime = tagHvTROVDateTime{};
    m_dateTime.wYear = camera.year;
    m_dateTime.wMonth = static_cast<uint16_t>(camera.month > 0 ? camera.month - 1 : 0);
    m_dateTime.wDay = camera.day;
    m_dateTime.wHour = camera.hour;
    m_dateTime.wMinute = camera.minute;
    m_dateTime.wSecond = camera.second;
    return true;
}

bool CHvCapClockDateTime::WriteValue(IHvUnknown**)
{
    IHvQK2DeviceControl* facade = m_links.facade();
    if (facade == nullptr) {
        return failWith(hv::kErrUnexpected, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    const HvDeviceDateTime camera{m_dateTime.wYear, static_cast<uint16_t>(m_dateTime.wMonth + 1), m_dateTime.wDay,
                                  m_dateTime.wHour, m_dateTime.wMinute, m_dateTime.wSecond};
    if (!facade->SetDateTime(static_cast<int32_t>(m_links.sourceId()), &camera)) {
        m_links.logFailure("WriteValue", hvvendor::here(), " Error in SetClockDateTime(). ");
        m_error.CopyError(facade);
        return false;
    }
    return true;
}

bool CHvCapClockDateTime::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (capabilityId != kHvTROVCapability_MovRecInCardStatus) {
        return true;
    }
    recordingRule(eventCall);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ClockDateTime.def"
#undef HV_CLASS
#undef HV_CAPABILITY
