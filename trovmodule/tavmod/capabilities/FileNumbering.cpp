#include "FileNumbering.h"

#include "CameraListedValue.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;
using Entry = CHvCapEnumPackedString::Entry;

// Normal and sequential assignment; 2 on the same property is the reset.
const Entry kNumberingModes[] = {{0, 17401, {}}, {1, 17402, {}}};
constexpr uint32_t kSequential = 1;

// A value the list lacks takes the camera's default.
const HvLabelledListAccess kNumberingAccess {&Dc::GetNumberingMode, &Dc::SetNumberingMode, nullptr, nullptr, true};

const HvCameraResetRow kResetCustomSetting {kHvClassCHvCapResetCustomSetting, &Dc::SetResetCustomSetting, 1,
    " Error in SetResetCustomSettings(). ", false};
const HvCameraResetRow kResetFileNumber {kHvClassCHvCapResetFileNumber, &Dc::SetNumberingMode, 2, nullptr, true};

constexpr uint32_t kNumberingTriggers[] = {
    kHvTROVCapability_MovRecInCardStatus,
    kHvTROVCapability_HDRMode,
    kHvTROVCapability_SpotWBMode,
};

// Spot white balance, card recording and, where watched, HDR mode; all
// required, each watched where it has an observer list.
constexpr SiblingSpec kIdleSiblings[] = {
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true, nullptr, true},
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true, nullptr, true},
    {kHvTROVCapability_HDRMode, SiblingKind::Integer, true, true, nullptr, true},
};

bool held(const HvVendorLinks& links, bool watchesHdr)
{
    return links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) || links.integerIs(kHvTROVCapability_SpotWBMode, 1)
        || (watchesHdr && links.integer(kHvTROVCapability_HDRMode).value_or(0) != 0);
}

bool bindIdleSiblings(
    HvVendorLinks& links, IHvCapabilityManager* manager, bool watchesHdr, IHvIDObserver* self, CHvError& error)
{
    const std::span<const SiblingSpec> specs(kIdleSiblings, watchesHdr ? 3 : 2);
    return links.bindSiblings(manager, specs, self, error) && links.bindEventSink(manager, error);
}

} // namespace

CHvCapNumberingMode::CHvCapNumberingMode()
    : CHvLabelledList(kHvClassCHvCapNumberingMode, kNumberingAccess)
{
}

// No first read: the list starts on sequential assignment.
bool CHvCapNumberingMode::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindIdleSiblings(m_links, manager.get(), true, this, m_error)) {
        return false;
    }
    m_entries.assign(std::begin(kNumberingModes), std::end(kNumberingModes));
    GetPackedStringSize();
    m_ulValue = kSequential;
    m_ulIndex = m_ulDefaultIndex = indexOf(entryValues(m_entries), kSequential);
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

bool CHvCapNumberingMode::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return builtInSetBitRule(capabilityId, eventCall, kNumberingTriggers, [this] { return held(m_links, true); });
}

CHvCapResetCustomSetting::CHvCapResetCustomSetting()
    : CHvCapCameraReset(kResetCustomSetting)
{
}
CHvCapResetFileNumber::CHvCapResetFileNumber()
    : CHvCapCameraReset(kResetFileNumber)
{
}

bool CHvCapCameraReset::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindIdleSiblings(m_links, manager.get(), m_reset.watchesHdr, this, m_error)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

bool CHvCapCameraReset::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!isOneOf(kNumberingTriggers, capabilityId)
        || (capabilityId == kHvTROVCapability_HDRMode && !m_reset.watchesHdr)) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    allowOperation(hv::kOpStart, !held(m_links, m_reset.watchesHdr));
    // Only a change of the operations counts.
    if (eventCall != 0 && operations != m_ulOperations) {
        sendEvent(kEventOperationOnly);
    }
    return true;
}

// The data is not used; nothing of the module changes.
int32_t CHvCapCameraReset::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return failAtSlot(hv::kErrNotSupported, kSlotStartRefused, hvvendor::here(), "Operation", nullptr);
    }
    DevCommand request {};
    request.lValue = m_reset.value;
    return m_links.call(m_reset.write, request, m_error, "Operation", hvvendor::here(), m_reset.failureText)
        ? hv::kOpDone
        : hv::kOpFailed;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/FileNumbering.def"
#undef HV_CLASS
#undef HV_CAPABILITY
