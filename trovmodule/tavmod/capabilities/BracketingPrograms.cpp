#include "BracketingPrograms.h"

#include <algorithm>

#include "HvConfiguredList.h"
#include "HvModuleLog.h"
#include "IsoAutoLimits.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kNoValue = 0xFFFFFFFFu;
constexpr uint32_t kAEStepFallback = 3;
// What the bracketing varies: white balance (also taken when not observed).
constexpr int32_t kVaryWhiteBalance = 3;
// The type shown while bracketing is off, where the list has it.
constexpr uint32_t kTypeWhileOff = 8;
constexpr int32_t kModelYrt = 0x4000;

const HvBracketingProgramRow kType{kHvClassCHvCapBracketingType,
                                   &Dc::GetBracketingType_D0C2,
                                   &Dc::SetBracketingType_D0C2,
                                   " Error in getting config file values for kHvTROVCapability_BracketingType. ",
                                   kNoValue,
                                   HvUnlistedStep::CameraDefault,
                                   HvReadDefault::Camera,
                                   HvReadKeeps::FallbackDefault,
                                   true};
const HvBracketingProgramRow kAEStep{kHvClassCHvCapAEBracketingStep,
                                     &Dc::GetAEBracketingStep_D0C1,
                                     &Dc::SetAEBracketingStep_D0C1,
                                     " Error in getting config file values for kHvTROVCapability_AEBracketingStep. ",
                                     kAEStepFallback,
                                     HvUnlistedStep::DefaultEntry,
                                     HvReadDefault::Configured,
                                     HvReadKeeps::EveryValue,
                                     true};
const HvBracketingProgramRow kWBStep{kHvClassCHvCapWBBracketingStep,
                                     &Dc::GetWBBracketingStep_D0C4,
                                     &Dc::SetWBBracketingStep_D0C4,
                                     " Error in getting config file values for kHvTROVCapability_WBBracketingStep. ",
                                     0,
                                     HvUnlistedStep::LastEntry,
                                     HvReadDefault::CameraUpToLast,
                                     HvReadKeeps::Nothing,
                                     true};
const HvBracketingProgramRow kSHBType{kHvClassCHvCapSHBBracketingType,
                                      &Dc::GetSHBBracketingType_D0C6,
                                      &Dc::SetSHBBracketingType_D0C6,
                                      " Error in getting config file values for kHvTROVCapability_SHBBracketingType. ",
                                      kNoValue,
                                      HvUnlistedStep::CameraDefault,
                                      HvReadDefault::Configured,
                                      HvReadKeeps::FallbackDefault,
                                      false};

// The values (or the defaults) of a configuration record of one kind.
template <class List>
const List* recordOfKind(const std::unique_ptr<RangeValueResult>& record, RangeValueKind kind, bool defaults = false)
{
    if (!record || record->kind != kind) {
        return nullptr;
    }
    return static_cast<const List*>(defaults ? record->defaultValue : record->values);
}

template <class List> uint32_t firstValueOr(const List* list, uint32_t fallback)
{
    return list != nullptr && !list->empty() ? static_cast<uint32_t>(list->front().value) : fallback;
}

// The index of a value, else of a fallback value, else the first.
uint32_t indexOrElse(const std::vector<uint32_t>& list, uint32_t value, uint32_t fallback)
{
    const uint32_t index = indexOf(list, value);
    if (index < list.size()) {
        return index;
    }
    const uint32_t other = indexOf(list, fallback);
    return other < list.size() ? other : 0;
}

} // namespace

// ---- what the four share ----

bool CHvBracketingProgram::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    m_ulValue = m_program.initialValue;
    return SetupEnumData() && (m_values.empty() || ReadValue(nullptr)) && applyConfiguredRules(true) &&
           notifySelf(false);
}

// An empty list (nothing configured, or every entry filtered out) has
// nothing to select: the value stays and a get is refused until entries
// come back.
bool CHvBracketingProgram::SetupEnumData()
{
    return buildList() && (m_values.empty() || ReadValue(nullptr));
}

bool CHvBracketingProgram::configFailed(uint32_t place)
{
    return failAtSlot(kErrConfigRecord, kSlotListMissing, place, "SetupEnumData", m_program.configFailure) == hv::kOpDone;
}

bool CHvBracketingProgram::buildList()
{
    const auto configured = hvConfiguredList(m_links.modelBit(), ownId());
    if (!configured) {
        return configFailed(hvvendor::here());
    }
    m_values = configured->values;
    m_ulDefaultIndex = indexOf(m_values, configured->defaultValue.value_or(0));
    return true;
}

bool CHvBracketingProgram::ReadValue(IHvUnknown**)
{
    return readFrom(m_program.read);
}

bool CHvBracketingProgram::readFrom(HvVendorLinks::FacadeOp op, std::optional<uint32_t> forced)
{
    DevCommand command{};
    if (!m_links.call(op, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    if (m_values.empty()) {
        return failWith(hv::kErrRange, hvvendor::here(), "ReadValue", nullptr) == hv::kOpDone;
    }
    const auto last = static_cast<uint32_t>(m_values.size() - 1);
    const auto cameraDefault = static_cast<uint32_t>(command.lDefault);
    m_ulCameraDefault = cameraDefault;
    uint32_t index = indexOf(m_values, forced.value_or(static_cast<uint32_t>(command.lValue)));
    const bool listed = index <= last;
    if (!listed) {
        switch (m_program.unlisted) {
        case HvUnlistedStep::DefaultEntry:
            index = std::min(m_ulDefaultIndex, last);
            break;
        case HvUnlistedStep::LastEntry:
            index = last;
            break;
        case HvUnlistedStep::CameraDefault:
            index = indexOf(m_values, cameraDefault);
            break;
        }
    }
    if (m_program.readDefault == HvReadDefault::Camera) {
        m_ulDefaultIndex = indexOf(m_values, cameraDefault);
    } else if (m_program.readDefault == HvReadDefault::CameraUpToLast) {
        m_ulDefaultIndex = std::min(indexOf(m_values, cameraDefault), last);
    }
    m_ulIndex = index;
    if (m_program.keeps == HvReadKeeps::EveryValue) {
        m_ulValue = m_values[index];
    } else if (m_program.keeps == HvReadKeeps::FallbackDefault && !listed) {
        m_ulValue = cameraDefault;
    }
    return true;
}

bool CHvBracketingProgram::WriteValue(IHvUnknown**)
{
    return writeTo(m_program.write);
}

// The value follows only a step the camera took.
bool CHvBracketingProgram::writeTo(HvVendorLinks::FacadeOp op)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    const uint32_t value = m_values[m_ulIndex];
    if (!writeUnsigned(op, value, hvvendor::here())) {
        return false;
    }
    m_ulValue = value;
    return true;
}

bool CHvBracketingProgram::SetValue(uint32_t)
{
    return rereadAndReport(m_ulValue, [this] { return m_values; }, [this] { return SetupEnumData(); });
}

// Its events go out whether or not the caller asks for them.
bool CHvBracketingProgram::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredRebuildAlways(capabilityId, eventCall, [this] { return SetupEnumData(); });
}

// ---- the type ----

CHvCapBracketingType::CHvCapBracketingType() : CHvBracketingProgram(kType) {}

bool CHvCapBracketingType::variesWhiteBalance(bool traced)
{
    int32_t vary = kVaryWhiteBalance;
    const bool observed = m_config.QueryObserverValue(kHvTROVCapability_BracketingVary, &vary);
    if (!observed) {
        vary = kVaryWhiteBalance;
    }
    if (traced) {
        hvlog::write("%d %d %s %s %d BracketingType ulType = %d, bType = %d", hvlog::kLevelError,
            hvlog::kCategoryFailure, m_links.unitName(), "ReadValue", hvvendor::here(), vary, observed ? 1 : 0);
    }
    return vary == kVaryWhiteBalance;
}

// A large AE step (7 to 11) of an AE or flash bracketing rules out the
// entries flagged for it.
bool CHvCapBracketingType::largeStepChosen()
{
    int32_t vary = 0;
    int32_t step = 0;
    return m_config.QueryObserverValue(kHvTROVCapability_BracketingVary, &vary) && vary <= 2 &&
           m_config.QueryObserverValue(kHvTROVCapability_AEBracketingStep, &step) && step >= 7 && step <= 11;
}

// The list goes first: without a record the type offers nothing.
bool CHvCapBracketingType::buildList()
{
    m_values.clear();
    const auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* pairs = recordOfKind<RangeValueSpotWBList>(record, kRangeValueEnumSpotWB);
    if (pairs == nullptr) {
        return configFailed(hvvendor::here());
    }
    for (const RangeValueSpotWB& pair : *pairs) {
        if (m_bLargeStep && pair.flag == 1) {
            continue;
        }
        m_values.push_back(static_cast<uint32_t>(pair.value));
        hvlog::write("%d %d %s %s %d bracketing m_vectorValue.push_back = %d", hvlog::kLevelError,
            hvlog::kCategoryFailure, m_links.unitName(), "SetupEnumData", hvvendor::here(), pair.value);
    }
    const auto* defaults = recordOfKind<RangeValueSpotWBList>(record, kRangeValueEnumSpotWB, true);
    m_ulDefaultIndex = indexOf(m_values, firstValueOr(defaults, 0));
    return true;
}

// While bracketing is off the camera's "off" type shows, where listed.
bool CHvCapBracketingType::ReadValue(IHvUnknown**)
{
    const auto op = variesWhiteBalance(true) ? &Dc::GetBracketingType_D0C5 : &Dc::GetBracketingType_D0C2;
    bool enabled = true;
    const bool showOff = m_config.QueryObserverFlagSecond(kHvTROVCapability_EnableBracketing, &enabled) && !enabled &&
                         indexOf(m_values, kTypeWhileOff) < m_values.size();
    if (!readFrom(op, showOff ? std::optional<uint32_t>(kTypeWhileOff) : std::nullopt)) {
        return false;
    }
    if (showOff) {
        hvlog::write("%d %d %s %s %d BracketingType currentindex changed m_ulCurrentIndex = %d, "
                     "m_vectorValuesize = %d, lDefault = %d",
            hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "ReadValue", hvvendor::here(),
            static_cast<int>(m_ulIndex), static_cast<int>(m_values.size()), static_cast<int>(m_ulCameraDefault));
    }
    return true;
}

bool CHvCapBracketingType::WriteValue(IHvUnknown**)
{
    // The same choice as the read's, without its trace.
    return writeTo(variesWhiteBalance(false) ? &Dc::SetBracketingType_D0C5 : &Dc::SetBracketingType_D0C2);
}

bool CHvCapBracketingType::SetValue(uint32_t cameraValue)
{
    return selectListedValue(m_values, m_ulValue, cameraValue);
}

int32_t CHvCapBracketingType::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command == hv::kCmdSet) {
        logSetRequest(dataType, data);
    }
    return CHvBracketingProgram::Operation(command, dataType, data, task);
}

// Only logs: the base type decides on the set.
void CHvCapBracketingType::logSetRequest(uint32_t dataType, void* data)
{
    auto log = [this](const char* text, int value) {
        hvlog::write(text, hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "Operation",
            hvvendor::here(), value);
    };
    if ((m_ulOperations & hv::kOpSet) == 0) {
        log("%d %d %s %s %d BracketingType set not allowed", 0);
    }
    uint32_t index = 0;
    if (dataType == hv::kDataUInt32Value) {
        index = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data));
    } else if (dataType == hv::kDataEnum && data != nullptr) {
        index = static_cast<const tagHvTROVEnum*>(data)->ulIndex;
    } else {
        log("%d %d %s %s %d Invalid data type in set BracketingType", 0);
    }
    if (index >= m_values.size()) {
        log("%d %d %s %s %d index > size in set BracketingType", 0);
    }
    log("%d %d %s %s %d CurrentIndex = %d  set BracketingType", static_cast<int>(index));
    if (index == m_ulIndex) {
        log("%d %d %s %s %d CurrentIndex == new index in set BracketingType", 0);
    }
}

// A new large-step state or a configured list change rebuilds the list.
bool CHvCapBracketingType::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    const bool largeStep = m_bLargeStep;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    m_bLargeStep = largeStepChosen();
    const bool rebuild =
        largeStep != m_bLargeStep || (m_config.enumerationMatched() && m_config.enumerationRefresh());
    if (rebuild && SetupEnumData()) {
        sendEvent(kEventCapChange);
    } else if (operations != m_ulOperations) {
        sendEvent(kEventOperationOnly);
    }
    return true;
}

// ---- the AE step ----

CHvCapAEBracketingStep::CHvCapAEBracketingStep() : CHvBracketingProgram(kAEStep) {}

// Only the steps the EV interval admits (every step on Y rt); a default
// or a value the list lost gives way to step 3.
bool CHvCapAEBracketingStep::buildList()
{
    const auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* steps = recordOfKind<RangeValueEvList>(record, kRangeValueEnumEV);
    if (steps == nullptr) {
        return configFailed(hvvendor::here());
    }
    m_values.clear();
    int32_t interval = 1;
    if (!m_config.QueryObserverValue(kHvTROVCapability_EVInterval, &interval)) {
        interval = 1;
    }
    for (const RangeValueEV& step : *steps) {
        if (m_links.modelBit() == kModelYrt ||
            CHvCapISOAutoHiLimit::offeredAt(step.ev, static_cast<uint32_t>(interval))) {
            m_values.push_back(static_cast<uint32_t>(step.value));
        }
    }
    const auto* defaults = recordOfKind<RangeValueEvList>(record, kRangeValueEnumEV, true);
    m_ulDefaultIndex = indexOrElse(m_values, firstValueOr(defaults, kAEStepFallback), kAEStepFallback);
    return true;
}

// ---- the white-balance step and the Shadow Boost type ----

CHvCapWBBracketingStep::CHvCapWBBracketingStep() : CHvBracketingProgram(kWBStep) {}
CHvCapSHBBracketingType::CHvCapSHBBracketingType() : CHvBracketingProgram(kSHBType) {}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/BracketingPrograms.def"
#undef HV_CLASS
#undef HV_CAPABILITY
