#include "ManualFocus.h"

#include <cmath>

#include "HvConfiguredList.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// Modes of the AF request.
constexpr uint32_t kAfStart = 0;
constexpr uint32_t kAfQuery = 1;
constexpr uint32_t kAfCancel = 2;
// What a get reports.
constexpr uint32_t kAfReady = 16;
constexpr uint32_t kAfFailed = 17;
constexpr uint32_t kAfBusy = 18;
constexpr int32_t kErrAfFailed = 70;
constexpr int32_t kErrAfBusy = 32;

constexpr double kMaxDriveSteps = 32767;
const std::vector<uint32_t> kBuiltInAreaPoints {5, 6};

} // namespace

int32_t CHvCameraCommandValue::setEveryTime(uint32_t dataType, void* data, IHvUnknown** task, bool tellWatchers)
{
    if ((m_ulOperations & hv::kOpSet) == 0) {
        return failAtSlot(hv::kErrNotSupported, hvvendor::kSlotSetRefused, hvvendor::here(), "Operation", nullptr);
    }
    uint32_t next = 0;
    if (!unsignedArgument(dataType, data, &next)) {
        return failAtSlot(hv::kErrDataType, hvvendor::kSlotSetDataType, hvvendor::here(), "Operation", nullptr);
    }
    if (auto answer = storeAndWrite(m_value, next, task)) {
        return *answer;
    }
    return !tellWatchers || notifySelf(true) ? hv::kOpDone : hv::kOpFailed;
}

// ---- AF drive ----

CHvCapContrastAF::CHvCapContrastAF()
    : CHvCameraCommandValue(kHvClassCHvCapContrastAF, hv::kOpSet)
{
}

bool CHvCapContrastAF::initialize()
{
    if (!bindConfigured()) {
        return false;
    }
    m_value = m_defaultValue = kAfReady;
    return applyConfiguredRules(true);
}

// Every command is the class's own: its refusals carry this unit's places.
int32_t CHvCapContrastAF::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command == hv::kCmdSet) {
        return setEveryTime(dataType, data, task, true);
    }
    if (command == hv::kCmdGetDefault) {
        if ((m_ulOperations & hv::kOpGetDefault) == 0) {
            return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
        }
        if (dataType != hv::kDataUInt32Ptr || data == nullptr) {
            return failWith(hv::kErrDataType, hvvendor::here(), "Operation", nullptr);
        }
        *static_cast<uint32_t*>(data) = m_defaultValue;
        return hv::kOpDone;
    }
    if (command != hv::kCmdGet) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    if (const auto refused = refuseOwnGet(command, dataType, data, hv::kDataUInt32Ptr)) {
        return *refused;
    }
    const uint32_t before = m_value;
    if (!ReadValue(task) && m_error.GetErrorKind() != hv::kErrBusy) {
        return hv::kOpFailed;
    }
    *static_cast<uint32_t*>(data) = m_value;
    return m_value == before || notifySelf(true) ? hv::kOpDone : hv::kOpFailed;
}

// Models with bits 256 and 512 take the request with a first parameter of 1.
bool CHvCapContrastAF::request(uint32_t mode, const char* method, uint32_t place)
{
    DevCommand command {};
    command.dwParam1 = m_links.modelBit() == hvvendor::kModelW71 || m_links.modelBit() == 512 ? 1 : 0;
    command.dwParam2 = mode;
    return m_links.call(&Dc::AutoFocus, command, m_error, method, place, nullptr);
}

// A failed or busy camera is an answer, not an error.
bool CHvCapContrastAF::ReadValue(IHvUnknown**)
{
    if (request(kAfQuery, "ReadValue", hvvendor::here())) {
        m_value = kAfReady;
        return true;
    }
    const int32_t kind = m_error.GetErrorKind();
    if (kind != kErrAfFailed && kind != kErrAfBusy) {
        m_links.logFailure("ReadValue", hvvendor::here(), " Error in  AutoFocus(). ");
        return false;
    }
    m_value = kind == kErrAfFailed ? kAfFailed : kAfBusy;
    m_error.SetError(hv::kErrNone, loc(hvvendor::here()), 0);
    return true;
}

bool CHvCapContrastAF::WriteValue(IHvUnknown**)
{
    hvlog::write("%d %d %s %s %d CHvCapContrastAF::WriteValue m_ulValue = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "WriteValue", hvvendor::here(), static_cast<int>(m_value));
    if (m_value > 1) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    if (!request(m_value == 0 ? kAfStart : kAfCancel, "WriteValue", hvvendor::here())) {
        m_links.logFailure("WriteValue", hvvendor::here(), " Error in  AutoFocus(). ");
        return false;
    }
    return true;
}

// ---- manual-focus step count ----

CHvCapMFDriveStep::CHvCapMFDriveStep()
    : CHvConfiguredCapability(kHvClassCHvCapMFDriveStep, hv::kOpSet)
{
}

// Without a range record: 1 to 32767, continuous, 1.
bool CHvCapMFDriveStep::initialize()
{
    if (!bindConfigured()) {
        return false;
    }
    auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* range
        = record && record->kind == kRangeValueRange ? static_cast<const RangeValueRange*>(record->values) : nullptr;
    if (range != nullptr) {
        const auto* defaults = static_cast<const RangeValueRange*>(record->defaultValue);
        m_lfUpper = range->highest;
        m_lfLower = range->lowest;
        m_ulSteps = static_cast<uint32_t>(range->third);
        m_lfValue = m_lfDefault = defaults != nullptr ? defaults->third : m_lfLower;
    } else {
        failWith(kErrConfigRecord, hvvendor::here(), "Initialize",
            "Error in Reading config file values. kHvTROVCapability_MFDriveStep");
        m_lfUpper = kMaxDriveSteps;
        m_lfLower = 1;
        m_ulSteps = 0;
        m_lfValue = m_lfDefault = 1;
    }
    return applyConfiguredRules(true) && notifySelf(false);
}

// ---- manual-focus move ----

CHvCapMFDrive::CHvCapMFDrive()
    : CHvCameraCommandValue(kHvClassCHvCapMFDrive, hv::kOpSet)
{
}

bool CHvCapMFDrive::initialize()
{
    auto manager = bindConfigured();
    if (!manager) {
        return false;
    }
    // The step count of each move is the step capability's present value.
    void* face = nullptr;
    IHvUnknown* steps = manager->FindCapability(kHvTROVCapability_MFDriveStep);
    if (steps != nullptr && steps->QueryInterface(hv::kIID_TransFloat, &face) == hv::kHvOk) {
        m_stepCount = HvComPtr<IHvTransFloat>::adopt(static_cast<IHvTransFloat*>(face));
    }
    m_value = m_defaultValue = 0;
    return applyConfiguredRules(true);
}

void CHvCapMFDrive::Uninitialize()
{
    m_stepCount.reset();
    CHvCameraCommandValue::Uninitialize();
}

int32_t CHvCapMFDrive::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command != hv::kCmdSet) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    return setEveryTime(dataType, data, task, false);
}

bool CHvCapMFDrive::WriteValue(IHvUnknown**)
{
    DevCommand command {};
    command.dwParam1 = m_value;
    if (m_stepCount) {
        command.dwParam2 = static_cast<uint32_t>(static_cast<int32_t>(std::trunc(m_stepCount.get()->GetValue())));
    }
    return m_links.call(&Dc::MFDrive, command, m_error, "WriteValue", hvvendor::here(), " Error in  MFDrive(). ");
}

// ---- AF-area point ----

CHvCapAFAreaPoint::CHvCapAFAreaPoint()
    : CHvConfiguredCapability(kHvClassCHvCapAFAreaPoint, hv::kOpSet)
{
}

bool CHvCapAFAreaPoint::initialize()
{
    if (!bindConfigured()) {
        return false;
    }
    if (auto configured = hvConfiguredList(m_links.modelBit(), ownId())) {
        m_values = configured->values;
        // An unlisted default has no entry (the list's length); the
        // selection stays inside the list until the first read places it.
        m_ulDefaultIndex = indexOf(m_values, configured->defaultValue.value_or(0));
        m_ulIndex = m_ulDefaultIndex < m_values.size() ? m_ulDefaultIndex : 0;
    } else {
        failWith(kErrConfigRecord, hvvendor::here(), "Initialize",
            " Error in getting config file values for kHvTROVCapability_AFAreaPoint. ");
        m_values = kBuiltInAreaPoints;
        m_ulIndex = m_ulDefaultIndex = 0;
    }
    ReadValue(nullptr);
    return applyConfiguredRules(true) && notifySelf(false);
}

// A code the list lacks selects the first entry.
bool CHvCapAFAreaPoint::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(
            &Dc::GetAFAreaPoint, command, m_error, "ReadValue", hvvendor::here(), " Error in  GetAFAreaPoint(). ")) {
        return false;
    }
    hvlog::write("%d %d %s %s %d AFAreaPoint vDevCommand.lValue = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "ReadValue", hvvendor::here(), command.lValue);
    const uint32_t index = indexOf(m_values, static_cast<uint32_t>(command.lValue));
    hvlog::write("%d %d %s %s %d AFAreaPoint m_ulCurrentIndex = %d, m_vectorValue.size() = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "ReadValue", hvvendor::here(), static_cast<int>(index),
        static_cast<int>(m_values.size()));
    m_ulIndex = index < m_values.size() ? index : 0;
    return true;
}

bool CHvCapAFAreaPoint::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    return writeUnsigned(&Dc::SetAFAreaPoint, m_values[m_ulIndex], hvvendor::here(), " Error in  SetAFAreaPoint(). ");
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ManualFocus.def"
#undef HV_CLASS
#undef HV_CAPABILITY
