#include "ShootingMode.h"

#include <algorithm>

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kLiveViewListKey = 0x851E;
constexpr uint32_t kCustomListKey = 0x10001;
constexpr uint32_t kCustomPosition = 240;

struct SiblingByModel {
    SiblingSpec link;
    std::initializer_list<int32_t> models;
};
const SiblingByModel kSiblings[] = {
    {{kHvTROVCapability_SpotWBMode}, {512, 8192}},
    {{kHvTROVCapability_LiveViewStatus}, {1, 2, 4, 8, 16, 32, 128, 256, 512, 1024, 2048, 4096, 8192, 0x4000}},
    {{kHvTROVCapability_LiveViewSelector}, {1, 2, 4, 8, 16, 32, 128, 256, 512, 1024, 2048, 4096, 8192, 0x4000}},
    {{kHvTROVCapability_MovieReleaseButton}, {1, 2, 4, 8, 16, 32, 128, 1024, 0x4000}},
    {{kHvTROVCapability_MovRecInCardStatus}, {1, 2, 4, 8, 16, 32, 128, 256, 1024, 2048, 4096, 0x4000}},
    {{kHvTROVCapability_LockCamera, SiblingKind::Boolean}, {256, 512, 8192}},
    {{kHvTROVCapability_MirrorUpStatus}, {256, 512}},
};

constexpr uint32_t kListTriggers[] = {
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_LiveViewStatus,
    kHvTROVCapability_LockCamera,
};
constexpr uint32_t kReadOnlyTriggers[] = {
    kHvTROVCapability_MovieReleaseButton,
    kHvTROVCapability_MovRecInCardStatus,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_MirrorUpStatus,
};

bool onModel(int32_t modelBit, std::initializer_list<int32_t> models)
{
    return std::find(models.begin(), models.end(), modelBit) != models.end();
}

} // namespace

CHvCapShootingMode::CHvCapShootingMode()
    : CHvVendorCapability(kHvClassCHvCapShootingMode)
{
}

uint32_t CHvCapShootingMode::GetValue()
{
    return m_ulIndex < m_values.size() ? m_values[m_ulIndex] : m_ulValue;
}

bool CHvCapShootingMode::liveViewCase()
{
    const auto selector = siblingInteger(kHvTROVCapability_LiveViewSelector);
    const auto status = siblingInteger(kHvTROVCapability_LiveViewStatus);
    return selector == 1u && status && *status != 0;
}

void CHvCapShootingMode::select(uint32_t value, uint32_t fallback)
{
    m_ulValue = value;
    // Neither listed: the index stays past the list and GetValue answers the
    // fallback, so no sibling acts on a mode the camera does not have.
    m_ulIndex = selectOrFallback(m_values, m_ulValue, fallback);
}

DevCommand CHvCapShootingMode::standardRecord() const
{
    DevCommand command {};
    command.lDefault = static_cast<int32_t>(m_ulConfigDefault);
    command.lMinimum = static_cast<int32_t>(m_ulConfigMin);
    command.lMaximum = static_cast<int32_t>(m_ulConfigMax);
    return command;
}

bool CHvCapShootingMode::appendConfigured(uint32_t key, bool standard)
{
    auto record = QueryModelConfigValues(m_links.modelBit(), key);
    const auto* list
        = record && record->kind == kRangeValueEnum ? static_cast<const RangeValueIntList*>(record->values) : nullptr;
    if (list == nullptr || list->empty()) {
        return false;
    }
    for (int32_t value : *list) {
        m_values.push_back(static_cast<uint32_t>(value));
    }
    const auto* defaults = static_cast<const RangeValueIntList*>(record->defaultValue);
    m_ulConfigDefault = defaults != nullptr && !defaults->empty() ? static_cast<uint32_t>(defaults->front()) : 0;
    if (standard) {
        m_ulConfigMax = *std::max_element(m_values.begin(), m_values.end());
        m_ulConfigMin = *std::min_element(m_values.begin(), m_values.end());
    } else {
        m_bStandardList = false;
    }
    return true;
}

bool CHvCapShootingMode::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (!m_links.configured()) {
        std::vector<SiblingSpec> siblings;
        for (const SiblingByModel& s : kSiblings) {
            if (onModel(m_links.modelBit(), s.models)) {
                siblings.push_back(s.link);
            }
        }
        if (!m_links.bindSiblings(manager.get(), siblings, this, m_error)) {
            return false;
        }
        if (!m_links.bindEventSink(manager.get(), m_error, " Error in  getting kHvTROVCapability_EventProc. ")) {
            return false;
        }
        applyIdentity();
    }
    m_ulValue = 0;
    m_ulDefaultIndex = 0;
    if (!SetupEnumData()) {
        return false;
    }
    if (m_links.configured()) {
        return applyConfiguredRules(true) && notifySelf(false);
    }
    return UpdateObserver(kHvTROVCapability_MovieReleaseButton, false) && notifySelf(false);
}

bool CHvCapShootingMode::SetupEnumData()
{
    m_bStandardList = true;
    m_values.clear();
    if (liveViewCase() && appendConfigured(kLiveViewListKey, false)) {
        DevCommand command {};
        // The live-view property failing is not an error: the standard one answers.
        CHvError notAnError;
        if (m_links.call(&IHvQK2DeviceControl::GetShootingMode_D1FF, command, notAnError, "SetupEnumData",
                hvvendor::here(), nullptr)) {
            select(static_cast<uint32_t>(command.lValue), 0);
            return true;
        }
        // The standard property stands in; the live-view values go.
        m_values.clear();
        m_bStandardList = true;
    }
    if (!appendConfigured(ownId(), true)) {
        return failWith(kErrConfigRecord, hvvendor::here(), "SetupEnumData",
                   " Error in  getting config file values for kHvTROVCapability_ShootingMode. ")
            == hv::kOpDone;
    }
    DevCommand command = standardRecord();
    if (!m_links.call(&IHvQK2DeviceControl::GetShootingMode_5013, command, m_error, "SetupEnumData", hvvendor::here(),
            " Error in  getting GetShootingMode(). ")) {
        return false;
    }
    m_bCustomPosition = false;
    const int32_t model = m_links.modelBit();
    if ((model == kModelConfigured || model == 512 || model == 8192) && command.lValue == kCustomPosition) {
        m_bCustomPosition = true;
        if (!m_links.call(&IHvQK2DeviceControl::GetShootingMode_D0F6, command, m_error, "SetupEnumData",
                hvvendor::here(), nullptr)) {
            return false;
        }
        if ((model == 8192 || model == kModelConfigured) && !appendConfigured(kCustomListKey, false)) {
            m_links.logFailure("SetupEnumData", hvvendor::here(),
                " Error in  getting config file values for kHvTROVCapability_CustomShootingMode. ");
        }
    }
    select(static_cast<uint32_t>(command.lValue), 0);
    return true;
}

bool CHvCapShootingMode::ReadValue(IHvUnknown**)
{
    if (liveViewCase()) {
        DevCommand command {};
        // The live-view property failing is not an error: the standard one answers.
        CHvError notAnError;
        if (m_links.call(
                &IHvQK2DeviceControl::GetShootingMode_D1FF, command, notAnError, "ReadValue", hvvendor::here(), nullptr)) {
            select(static_cast<uint32_t>(command.lValue), static_cast<uint32_t>(command.lDefault));
            return true;
        }
    }
    DevCommand command = standardRecord();
    if (!m_links.call(&IHvQK2DeviceControl::GetShootingMode_5013, command, m_error, "ReadValue", hvvendor::here(),
            " Error in  GetShootingMode(). ")) {
        return false;
    }
    m_bCustomPosition = command.lValue == kCustomPosition;
    if (m_bCustomPosition
        && !m_links.call(
            &IHvQK2DeviceControl::GetShootingMode_D0F6, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    select(static_cast<uint32_t>(command.lValue), static_cast<uint32_t>(command.lDefault));
    return true;
}

bool CHvCapShootingMode::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    if (liveViewCase()) {
        DevCommand command {};
        m_ulValue = m_values[m_ulIndex];
        command.lValue = static_cast<int32_t>(m_ulValue);
        // The live-view property failing is not an error: the standard one answers.
        CHvError notAnError;
        if (m_links.call(&IHvQK2DeviceControl::SetShootingMode_D1FF, command, notAnError, "WriteValue", hvvendor::here(),
                nullptr)) {
            select(m_ulValue, 0);
            return true;
        }
    }
    m_ulValue = m_values[m_ulIndex];
    DevCommand command = standardRecord();
    command.lValue = static_cast<int32_t>(GetValue());
    const int32_t model = m_links.modelBit();
    if ((model == 512 || model == 8192) && m_bCustomPosition) {
        return m_links.call(
            &IHvQK2DeviceControl::SetShootingMode_D0F6, command, m_error, "WriteValue", hvvendor::here(), nullptr);
    }
    return m_links.call(&IHvQK2DeviceControl::SetShootingMode_5013, command, m_error, "WriteValue", hvvendor::here(),
        " Error in  SetShootingMode(). ");
}

bool CHvCapShootingMode::SetupReadOnly()
{
    if (m_links.configured()) {
        m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
        return true;
    }
    const auto lock = m_links.boolean(kHvTROVCapability_LockCamera);
    const bool readOnly = liveViewCase() || m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1)
        || (lock == false && !m_bCustomPosition) || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1)
        || m_links.integerIs(kHvTROVCapability_SpotWBMode, 1);
    m_ulOperations = readOnly ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
    hvlog::write("%d %d %s %s %d %s %d %s", hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(),
        "SetupReadOnly", hvvendor::here(), " m_bCustomPosition = ", m_bCustomPosition ? 1 : 0,
        lock == true ? "locked" : "Not locked");
    return true;
}

bool CHvCapShootingMode::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    const bool standard = m_bStandardList;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        if (m_config.listChangeAsked() && !SetupEnumData()) {
            return false;
        }
    } else if (isOneOf(kListTriggers, capabilityId)) {
        SetupEnumData();
        SetupReadOnly();
    } else if (isOneOf(kReadOnlyTriggers, capabilityId)) {
        SetupReadOnly();
    } else {
        return true;
    }
    if (operations == m_ulOperations && standard == m_bStandardList) {
        return true;
    }
    if (!notifySelf(true)) {
        return false;
    }
    if (eventCall != 0) {
        sendEvent(kEventCapChange);
        if (operations != m_ulOperations) {
            sendEvent(kEventOperationOnly);
        }
    }
    return true;
}

bool CHvCapShootingMode::SetValue(uint32_t)
{
    const uint32_t value = GetValue();
    const uint32_t operations = m_ulOperations;
    const std::vector<uint32_t> list = m_values;
    SetupEnumData();
    SetupReadOnly();
    const bool valueChanged = GetValue() != value;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    const bool listChanged = list != m_values;
    if (!valueChanged && !listChanged) {
        if (operations != m_ulOperations) {
            sendEvent(kEventOperationOnly);
        }
    } else if (valueChanged && !listChanged && operations == m_ulOperations) {
        sendEvent(kEventValueOnly);
    } else {
        sendEvent(kEventCapChange);
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ShootingMode.def"
#undef HV_CLASS
#undef HV_CAPABILITY
