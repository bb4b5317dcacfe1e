#include "ManualLens.h"

#include "HvHoldRules.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// Millimetres, 0 first.
constexpr uint32_t kFocalLengths[] = {0, 6, 8, 13, 15, 16, 18, 20, 24, 25, 28, 35, 43, 45, 50, 55, 58, 70, 80, 85, 86,
    100, 105, 135, 180, 200, 300, 360, 400, 500, 600, 800, 1000, 1200, 1400, 1600, 2000, 2400, 2800, 3200, 4000};
// F-numbers times ten, 0 first.
constexpr uint32_t kMaximumApertures[]
    = {0, 12, 14, 18, 20, 25, 28, 33, 35, 40, 45, 50, 56, 63, 71, 80, 95, 110, 130, 150, 160, 190, 220};

const HvManualLensRow kFmmManual {
    kHvClassCHvCapFmmManual, kFocalLengths, &Dc::GetFmmManual, &Dc::SetFmmManual, nullptr, nullptr, nullptr, nullptr,
    true};
const HvManualLensRow kF0Manual {kHvClassCHvCapF0Manual, kMaximumApertures, &Dc::GetF0Manual, &Dc::SetF0Manual,
    " Error in GetManualSetLensNo(). ", " Error in SetManualSetLensNo(). ", " Error in GetF0Manual(). ",
    " Error in SetF0Manual(). ", false};

} // namespace

CHvCapFmmManual::CHvCapFmmManual()
    : CHvCapManualLens(kFmmManual)
{
}
CHvCapF0Manual::CHvCapF0Manual()
    : CHvCapManualLens(kF0Manual)
{
}

// No read and no notification: the first value is 0.
bool CHvCapManualLens::initialize()
{
    auto manager = bindParent();
    if (!manager
        || !bindSiblingsAndSink(manager.get(),
            {{kHvTROVCapability_ManualSetLensNo, SiblingKind::Integer, false, true},
                {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
                {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true}})) {
        return false;
    }
    applyIdentity();
    m_values.assign(m_lens.values.begin(), m_lens.values.end());
    m_ulValue = 0;
    m_ulIndex = m_ulDefaultIndex = indexOrFallback(m_values, 0, nullptr);
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

bool CHvCapManualLens::ReadValue(IHvUnknown**)
{
    uint32_t lensNumber = 0;
    if (!readUnsigned(&Dc::GetAperture_D093, lensNumber, hvvendor::here(), m_lens.lensReadText)) {
        return false;
    }
    IHvTransInteger* number = m_links.integerSibling(kHvTROVCapability_ManualSetLensNo);
    if (number != nullptr && number->GetValue() != lensNumber && !number->SetValue(lensNumber)) {
        m_error.CopyError(number);
        return false;
    }
    DevCommand command {};
    if (!m_links.call(m_lens.read, command, m_error, "ReadValue", hvvendor::here(), m_lens.readText)) {
        return false;
    }
    uint32_t value = static_cast<uint32_t>(command.lValue);
    if (indexOf(m_values, value) >= m_values.size() && !m_lens.unlistedTakesDefault) {
        return true;
    }
    m_ulIndex = selectOrFallback(m_values, value, static_cast<uint32_t>(command.lDefault));
    m_ulValue = value;
    return true;
}

// The lens number always goes first; its failure stops the write.
bool CHvCapManualLens::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    IHvTransInteger* number = m_links.integerSibling(kHvTROVCapability_ManualSetLensNo);
    if (!writeUnsigned(&Dc::SetAperture_D093, number != nullptr ? number->GetValue() : 0, hvvendor::here(),
            m_lens.lensWriteText)) {
        return false;
    }
    m_ulValue = m_values[m_ulIndex];
    return writeUnsigned(m_lens.write, m_ulValue, hvvendor::here(), m_lens.writeText);
}

bool CHvCapManualLens::SetValue(uint32_t cameraValue)
{
    const uint32_t index = indexOf(m_values, cameraValue);
    if (index >= m_values.size() || index == m_ulIndex) {
        return true;
    }
    m_ulIndex = index;
    m_ulValue = cameraValue;
    return notifySelf(true);
}

bool CHvCapManualLens::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return builtInSetBitRule(capabilityId, eventCall, kRecordingSpotTriggers, [this] { return recordingOrSpot(); });
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ManualLens.def"
#undef HV_CLASS
#undef HV_CAPABILITY
