#include "MovieWBPresets.h"

#include "HvComPtr.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

struct PresetLabel {
    uint32_t number;
    uint32_t resourceId;
};
constexpr PresetLabel kPresetLabels[] = {{1, 0x4719}, {2, 0x471A}, {3, 0x471B},
                                         {4, 0x471C}, {5, 0x471D}, {6, 0x4720}};

constexpr double kGainUnit = 2048.0;
constexpr int32_t kGainRawUpper = 16380;
constexpr int32_t kGainRawOne = 2048;

const HvMovieWBGainRow kRed{kHvClassCHvCapMovieWBGainRed, kHvTROVCapability_MovieWBGainBlue, true};
const HvMovieWBGainRow kBlue{kHvClassCHvCapMovieWBGainBlue, kHvTROVCapability_MovieWBGainRed, false};

#define HV_PRESET_PROTECT_ROW(n)                                                                        \
    const HvPresetProtectRow kProtect##n{kHvClassCHvCapMovieWBPresetProtect##n, &Dc::GetMovieWBPresetProtect##n, \
                                         &Dc::SetMovieWBPresetProtect##n};
HV_PRESET_PROTECT_ROW(1)
HV_PRESET_PROTECT_ROW(2)
HV_PRESET_PROTECT_ROW(3)
HV_PRESET_PROTECT_ROW(4)
HV_PRESET_PROTECT_ROW(5)
HV_PRESET_PROTECT_ROW(6)
#undef HV_PRESET_PROTECT_ROW

constexpr uint32_t kProtectTriggers[] = {
    kHvTROVCapability_ExposureMode, kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,    kHvTROVCapability_SpotWBMode,         kHvTROVCapability_UserMode3,
};

} // namespace

// ---- the preset selection ----

CHvCapMovieWBPresetNumber::CHvCapMovieWBPresetNumber() : CHvIdleSetting(kHvClassCHvCapMovieWBPresetNumber) {}

uint32_t CHvCapMovieWBPresetNumber::indexOf(uint32_t number) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].value == number) {
            return static_cast<uint32_t>(i);
        }
    }
    return static_cast<uint32_t>(m_entries.size());
}

bool CHvCapMovieWBPresetNumber::initialize()
{
    auto manager = bindParent(__LINE__);
    if (!manager || !bindIdleWatch(manager.get(), true, __LINE__)) {
        return false;
    }
    m_entries.clear();
    for (const PresetLabel& label : kPresetLabels) {
        m_entries.push_back({label.number, label.resourceId, {}});
    }
    GetPackedStringSize();
    m_ulNumber = 1;
    m_ulIndex = m_ulDefaultIndex = indexOf(1);
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_SpotWBMode, false) && notifySelf(false);
}

bool CHvCapMovieWBPresetNumber::ReadValue(IHvUnknown**)
{
    m_ulIndex = indexOf(m_ulNumber);
    if (m_ulIndex >= m_entries.size()) {
        m_ulNumber = 1;
        m_ulIndex = indexOf(1);
    }
    m_ulDefaultIndex = indexOf(1);
    return true;
}

bool CHvCapMovieWBPresetNumber::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_entries.size()) {
        return failWith(hv::kErrRange, __LINE__, "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulNumber = m_entries[m_ulIndex].value;
    return true;
}

// ---- the gains ----

CHvCapMovieWBGainRed::CHvCapMovieWBGainRed() : CHvCapMovieWBGain(kRed) {}
CHvCapMovieWBGainBlue::CHvCapMovieWBGainBlue() : CHvCapMovieWBGain(kBlue) {}

int32_t CHvCapMovieWBGain::half(int32_t combined) const
{
    const auto bits = static_cast<uint32_t>(combined);
    return m_gain.upperHalf ? static_cast<int16_t>(bits >> 16) : static_cast<int32_t>(bits & 0xFFFFu);
}

bool CHvCapMovieWBGain::initialize()
{
    auto manager = bindParent(__LINE__);
    if (!manager ||
        !m_links.bindSiblings(manager.get(),
                              {{kHvTROVCapability_MovieWBPresetNumber, SiblingKind::Integer, true, true}}, this,
                              m_error, __LINE__)) {
        return false;
    }
    // The other gain is a range: it is watched, not read.
    IHvUnknown* other = manager->FindCapability(m_gain.otherGainId);
    if (other == nullptr) {
        return failWith(hv::kErrUnexpected, __LINE__, "Initialize", nullptr) == hv::kOpDone;
    }
    void* subject = nullptr;
    if (other->QueryInterface(hv::kIID_IDObserverSubject, &subject) == hv::kHvOk) {
        HvComPtr<IHvIDObserverSubject>::adopt(static_cast<IHvIDObserverSubject*>(subject))->Attach(this);
    }
    if (!m_links.bindEventSink(manager.get(), m_error, __LINE__)) {
        return false;
    }
    applyIdentity();
    m_lfLower = 0;
    m_lfUpper = kGainRawUpper / kGainUnit;
    m_ulSteps = kGainRawUpper + 1;
    m_lfDefault = m_lfValue = 1.0;
    m_lRaw = kGainRawOne;
    return true;
}

bool CHvCapMovieWBGain::ReadValue(IHvUnknown**)
{
    IHvQK2DeviceControl* facade = m_links.facade();
    if (facade == nullptr) {
        return failWith(hv::kErrUnexpected, __LINE__, "ReadValue", nullptr) == hv::kOpDone;
    }
    const uint32_t preset = m_links.integer(kHvTROVCapability_MovieWBPresetNumber).value_or(1);
    DevCommand command{};
    command.lSourceID = static_cast<int32_t>(m_links.sourceId());
    command.ulItemID = m_links.nextItemId();
    if (!facade->GetMovieWBGains(&command, preset)) {
        m_error.CopyError(facade);
        return false;
    }
    m_lRaw = half(command.lValue);
    m_lfValue = m_lRaw / kGainUnit;
    m_lfDefault = half(command.lDefault) / kGainUnit;
    m_lfLower = half(command.lMinimum) / kGainUnit;
    m_lfUpper = half(command.lMaximum) / kGainUnit;
    m_ulSteps = m_lfUpper > m_lfLower ? static_cast<uint32_t>((m_lfUpper - m_lfLower) * kGainUnit) + 1 : 1;
    return true;
}

bool CHvCapMovieWBGain::SetDeviceValue(uint32_t cameraValue)
{
    m_lRaw = half(static_cast<int32_t>(cameraValue));
    m_lfValue = m_lRaw / kGainUnit;
    return notifySelf(true);
}

// A new preset or a new other gain: read again, tell only a change. Each
// gain watches the other, so the second pass finds nothing new and stops.
bool CHvCapMovieWBGain::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (capabilityId != kHvTROVCapability_MovieWBPresetNumber && capabilityId != m_gain.otherGainId) {
        return true;
    }
    const int32_t before = m_lRaw;
    ReadValue(nullptr);
    if (m_lRaw == before) {
        return true;
    }
    if (!notifySelf(eventCall != 0)) {
        return false;
    }
    if (eventCall != 0) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

// ---- the protections ----

CHvCapMovieWBPresetProtect1::CHvCapMovieWBPresetProtect1() : CHvCapMovieWBPresetProtectBase(kProtect1) {}
CHvCapMovieWBPresetProtect2::CHvCapMovieWBPresetProtect2() : CHvCapMovieWBPresetProtectBase(kProtect2) {}
CHvCapMovieWBPresetProtect3::CHvCapMovieWBPresetProtect3() : CHvCapMovieWBPresetProtectBase(kProtect3) {}
CHvCapMovieWBPresetProtect4::CHvCapMovieWBPresetProtect4() : CHvCapMovieWBPresetProtectBase(kProtect4) {}
CHvCapMovieWBPresetProtect5::CHvCapMovieWBPresetProtect5() : CHvCapMovieWBPresetProtectBase(kProtect5) {}
CHvCapMovieWBPresetProtect6::CHvCapMovieWBPresetProtect6() : CHvCapMovieWBPresetProtectBase(kProtect6) {}

// A protection whose first read fails is not usable.
bool CHvCapMovieWBPresetProtectBase::initialize()
{
    auto manager = bindParent(__LINE__);
    if (!manager ||
        !m_links.bindSiblings(manager.get(),
                              {{kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
                               {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true}},
                              this, m_error, __LINE__) ||
        !m_links.bindEventSink(manager.get(), m_error, __LINE__)) {
        return false;
    }
    m_exposure.Initialize(m_parent, m_error, this);
    applyIdentity();
    m_value = m_defaultValue = 0;
    UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
    return ReadValue(nullptr) && notifySelf(false);
}

bool CHvCapMovieWBPresetProtectBase::ReadValue(IHvUnknown**)
{
    return readUnsigned(m_protect.read, m_value, __LINE__);
}

bool CHvCapMovieWBPresetProtectBase::WriteValue(IHvUnknown**)
{
    return writeUnsigned(m_protect.write, m_value, __LINE__);
}

bool CHvCapMovieWBPresetProtectBase::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!isOneOf(kProtectTriggers, capabilityId)) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    const bool readOnly = m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) ||
                          m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) || m_exposure.GetExposureMode();
    m_ulOperations = readOnly ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

// ---- the reset ----

CHvCapMovieResetWBMode::CHvCapMovieResetWBMode() : CHvVendorCapability(kHvClassCHvCapMovieResetWBMode) {}

bool CHvCapMovieResetWBMode::initialize()
{
    auto manager = bindParent(__LINE__);
    if (!manager ||
        !m_links.bindSiblings(manager.get(),
                              {{kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
                               {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
                               {kHvTROVCapability_MirrorUpStatus, SiblingKind::Integer, true, true}},
                              this, m_error, __LINE__) ||
        !m_links.bindEventSink(manager.get(), m_error, __LINE__)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

int32_t CHvCapMovieResetWBMode::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return failWith(hv::kErrNotSupported, __LINE__, "Operation", "Command/Operation not supported. ");
    }
    DevCommand request{};
    request.lValue = 1;
    return m_links.call(&Dc::SetMovieResetWBMode, request, m_error, "Operation", __LINE__,
                        " Error in SetMovieResetWBMode(). ")
               ? hv::kOpDone
               : hv::kOpFailed;
}

// Withdrawn while a movie records or a spot measurement runs; only a change
// of the start bit is reported.
bool CHvCapMovieResetWBMode::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (capabilityId != kHvTROVCapability_SpotWBMode && capabilityId != kHvTROVCapability_MovRecInCardStatus) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    allowOperation(hv::kOpStart, !m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) &&
                                     !m_links.integerIs(kHvTROVCapability_SpotWBMode, 1));
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/MovieWBPresets.def"
#undef HV_CLASS
#undef HV_CAPABILITY
