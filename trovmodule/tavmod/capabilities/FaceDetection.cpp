#include "FaceDetection.h"

#include <algorithm>

#include "HvTROVCapabilities.h"
#include "HvConfiguredList.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kBuiltInValues[] = {0, 1, 2, 3};
constexpr uint32_t kOff = 0;

uint32_t indexIn(const std::vector<uint32_t>& list, uint32_t value)
{
    return static_cast<uint32_t>(std::find(list.begin(), list.end(), value) - list.begin());
}

} // namespace

CHvCapFaceDetection::CHvCapFaceDetection() : CHvConfiguredCapability(kHvClassCHvCapFaceDetection, hv::kOpSet) {}

bool CHvCapFaceDetection::initialize()
{
    if (!bindConfigured()) {
        return false;
    }
    SetupEnumData();
    return applyConfiguredRules(true);
}

bool CHvCapFaceDetection::SetupEnumData()
{
    m_values.clear();
    if (auto configured = hvConfiguredList(m_links.modelBit(), ownId())) {
        m_values = configured->values;
        const uint32_t configuredDefault =
            configured->defaultValue ? indexIn(m_values, *configured->defaultValue) : 0;
        m_ulIndex = configuredDefault < m_values.size() ? configuredDefault : 0;
        // The default is "off"; a list without it keeps its configured default.
        const uint32_t off = indexIn(m_values, kOff);
        m_ulDefaultIndex = off < m_values.size() ? off : m_ulIndex;
    } else {
        m_links.logFailure("SetupEnumData", hvvendor::here(),
            " Error in getting config file values for kHvTROVCapability_FaceDetection. ");
        m_values.assign(std::begin(kBuiltInValues), std::end(kBuiltInValues));
        m_ulIndex = m_ulDefaultIndex = indexIn(m_values, kOff);
    }
    return ReadValue(nullptr);
}

bool CHvCapFaceDetection::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(
            &IHvQK2DeviceControl::GetFaceDetection, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    const uint32_t index = indexIn(m_values, static_cast<uint32_t>(command.lValue));
    m_ulIndex = index < m_values.size() ? index : m_ulDefaultIndex;
    return true;
}

bool CHvCapFaceDetection::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    DevCommand command{};
    command.lValue = static_cast<int32_t>(m_values[m_ulIndex]);
    return m_links.call(
        &IHvQK2DeviceControl::SetFaceDetection, command, m_error, "WriteValue", hvvendor::here(), nullptr);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/FaceDetection.def"
#undef HV_CLASS
#undef HV_CAPABILITY
