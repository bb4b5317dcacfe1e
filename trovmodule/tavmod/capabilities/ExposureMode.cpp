#include "ExposureMode.h"

#include <algorithm>

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kModeA = 1;
constexpr uint32_t kModeM = 3;

} // namespace

CHvCapExposureMode::CHvCapExposureMode()
    : CHvVendorCapability(kHvClassCHvCapExposureMode)
{
}

bool CHvCapExposureMode::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    m_values.clear();
    m_ulIndex = m_ulDefaultIndex = 0;
    if (m_links.configured()) {
        if (!applyConfiguredRules(true)) {
            return false;
        }
    } else {
        if (!bindSiblingsAndSink(manager.get(),
                {{kHvTROVCapability_MovRecInCardStatus}, {kHvTROVCapability_SpotWBMode},
                    {kHvTROVCapability_MirrorUpStatus}, {kHvTROVCapability_LockCamera, SiblingKind::Boolean}})) {
            return false;
        }
        applyIdentity();
        UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
    }
    m_bRefresh = true;
    return ReadValue(nullptr) && notifySelf(false);
}

// The modes the configuration lists for the model, in its order; with spot
// white balance on, only those flagged 1.
bool CHvCapExposureMode::SetupEnumData()
{
    m_values.clear();
    auto configured = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* pairs = configured && configured->kind == kRangeValueEnumSpotWB
        ? static_cast<const RangeValueSpotWBList*>(configured->values)
        : nullptr;
    if (pairs == nullptr) {
        return failWith(kErrConfigRecord, hvvendor::here(), "SetupEnumData", " Error getting values from config file. ")
            == hv::kOpDone;
    }
    for (const RangeValueSpotWB& pair : *pairs) {
        if (pair.flag == 1 || !m_bSpotWB) {
            m_values.push_back(static_cast<uint32_t>(pair.value));
        }
    }
    if (!m_values.empty()) {
        m_lLower = static_cast<int32_t>(*std::min_element(m_values.begin(), m_values.end()));
        m_lUpper = static_cast<int32_t>(*std::max_element(m_values.begin(), m_values.end()));
    }
    const auto* defaults = static_cast<const RangeValueSpotWBList*>(configured->defaultValue);
    m_lDefault = defaults != nullptr && !defaults->empty() ? defaults->front().value : 0;
    // An unlisted default points at the first mode, never past the list.
    const uint32_t defaultIndex = indexOf(m_values, static_cast<uint32_t>(m_lDefault));
    m_ulDefaultIndex = defaultIndex < m_values.size() ? defaultIndex : 0;
    m_bRefresh = false;
    return true;
}

DevCommand CHvCapExposureMode::record() const
{
    DevCommand command {};
    command.lDefault = m_lDefault;
    command.lMinimum = m_lLower;
    command.lMaximum = m_lUpper;
    return command;
}

void CHvCapExposureMode::select(uint32_t index)
{
    m_ulIndex = index;
    m_ulValue = index < m_values.size() ? m_values[index] : m_ulValue;
}

bool CHvCapExposureMode::ReadValue(IHvUnknown**)
{
    if (m_bRefresh && !SetupEnumData()) {
        return false;
    }
    DevCommand command = record();
    if (!m_links.call(&IHvQK2DeviceControl::GetExposureMode, command, m_error, "ReadValue", hvvendor::here(),
            " Error in Reading Value. ")) {
        return false;
    }
    // The camera's mode, else the previous one, else the default.
    uint32_t index = indexOf(m_values, static_cast<uint32_t>(command.lValue));
    if (index >= m_values.size()) {
        index = indexOf(m_values, m_ulValue);
    }
    select(index < m_values.size() ? index : m_ulDefaultIndex);
    return true;
}

bool CHvCapExposureMode::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulValue = m_values[m_ulIndex];
    DevCommand command = record();
    command.lValue = static_cast<int32_t>(m_ulValue);
    if (m_links.call(
            &IHvQK2DeviceControl::SetExposureMode, command, m_error, "WriteValue", hvvendor::here(), nullptr)) {
        return true;
    }
    hvlog::write("%d %d %s %s %d Error in writing Exposure Mode m_ulValue = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "WriteValue", hvvendor::here(), m_ulValue);
    return false;
}

int32_t CHvCapExposureMode::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command != hv::kCmdSet) {
        return CHvCapEnumUnsignedLong::Operation(command, dataType, data, task);
    }
    if ((m_ulOperations & hv::kOpSet) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", " Set Operation not supported. ");
    }
    uint32_t index = 0;
    if (!indexArgument(dataType, data, &index)) {
        return failWith(hv::kErrDataType, hvvendor::here(), "Operation", " Error : UnexpectedDataType. ");
    }
    if (index >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "Operation", nullptr);
    }
    const uint32_t before = m_ulIndex;
    // A priority to A again goes through M, so that the camera takes the change.
    if (m_ulValue == kModeA && m_values[index] == kModeA) {
        const uint32_t manual = indexOf(m_values, kModeM);
        if (manual < m_values.size()) {
            if (storeAndWrite(m_ulIndex, manual, task)) {
                if (m_error.GetErrorKind() != hv::kErrBusy) {
                    // The camera stays in A: so does the value.
                    m_ulValue = kModeA;
                    return hv::kOpFailed;
                }
                // Kind 112 counts as done: M stays selected, so A is written next.
                m_ulIndex = manual;
            }
        }
    }
    if (index == m_ulIndex) {
        return hv::kOpDone;
    }
    const uint32_t previousValue = m_ulValue;
    if (storeAndWrite(m_ulIndex, index, task)) {
        if (m_error.GetErrorKind() != hv::kErrBusy) {
            m_ulValue = previousValue;
            return hv::kOpFailed;
        }
        // Kind 112 counts as written: the new mode stays selected.
        select(index);
    }
    return index == before || notifySelf(true) ? hv::kOpDone : hv::kOpFailed;
}

bool CHvCapExposureMode::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        if (m_config.enumerationMatched()) {
            m_bRefresh = m_config.enumerationRefresh();
        }
    } else if (capabilityId == kHvTROVCapability_LockCamera || capabilityId == kHvTROVCapability_MovRecInCardStatus
        || capabilityId == kHvTROVCapability_MirrorUpStatus) {
        bool settable = !m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
        if (m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1)) {
            settable = false;
        } else if (m_links.boolean(kHvTROVCapability_LockCamera) == false && m_links.modelBit() != 512
            && m_links.modelBit() != 8192) {
            settable = false;
        }
        m_ulOperations = settable ? (m_ulOperations | hv::kOpSet) : (m_ulOperations & ~hv::kOpSet);
    } else if (capabilityId == kHvTROVCapability_SpotWBMode) {
        const bool spot = m_links.integerIs(kHvTROVCapability_SpotWBMode, 1);
        m_bRefresh = m_bRefresh || spot != m_bSpotWB;
        m_bSpotWB = spot;
    }
    if (m_bRefresh) {
        const uint32_t value = m_ulValue;
        if (!ReadValue(nullptr)) {
            return false;
        }
        if (m_ulValue != value && !notifySelf(true)) {
            return false;
        }
        if (eventCall != 0) {
            sendEvent(kEventCapChange);
        }
        return true;
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

bool CHvCapExposureMode::SetValue(uint32_t cameraValue)
{
    const std::vector<uint32_t> before = m_values;
    if (!UpdateObserver(kHvTROVCapability_SpotWBMode, true)) {
        return false;
    }
    if (before != m_values) {
        return true;
    }
    const uint32_t index = indexOf(m_values, cameraValue);
    if (index >= m_values.size() || index == m_ulIndex) {
        return true;
    }
    select(index);
    if (!notifySelf(true)) {
        return false;
    }
    sendEvent(kEventValueOnly);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ExposureMode.def"
#undef HV_CLASS
#undef HV_CAPABILITY
