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

const HvWBPresetSelectionRow kMovieSelection{kHvClassCHvCapMovieWBPresetNumber, true, kEventOperationOnly};
const HvWBGainRow kRed{kHvClassCHvCapMovieWBGainRed, kHvTROVCapability_MovieWBPresetNumber,
                       kHvTROVCapability_MovieWBGainBlue, &Dc::GetMovieWBGains, true, true};
const HvWBGainRow kBlue{kHvClassCHvCapMovieWBGainBlue, kHvTROVCapability_MovieWBPresetNumber,
                        kHvTROVCapability_MovieWBGainRed, &Dc::GetMovieWBGains, false, false};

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

} // namespace

// ---- the preset selection ----

CHvCapMovieWBPresetNumber::CHvCapMovieWBPresetNumber() : CHvCapWBPresetSelection(kMovieSelection) {}

uint32_t CHvCapWBPresetSelection::indexOf(uint32_t number) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].value == number) {
            return static_cast<uint32_t>(i);
        }
    }
    return static_cast<uint32_t>(m_entries.size());
}

bool CHvCapWBPresetSelection::isTrigger(uint32_t capabilityId) const
{
    return capabilityId == kHvTROVCapability_SpotWBMode ||
           (m_selection.watchesRecording && capabilityId == kHvTROVCapability_MovRecInCardStatus);
}

bool CHvCapWBPresetSelection::initialize()
{
    auto manager = bindParent();
    const bool bound = manager
        && (m_selection.watchesRecording ? bindIdleWatch(manager.get(), true)
                                         : bindSiblingsAndSink(manager.get(),
                                             {{kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true, ""}}));
    if (!bound) {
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

bool CHvCapWBPresetSelection::ReadValue(IHvUnknown**)
{
    m_ulIndex = indexOf(m_ulNumber);
    if (m_ulIndex >= m_entries.size()) {
        m_ulNumber = 1;
        m_ulIndex = indexOf(1);
    }
    m_ulDefaultIndex = indexOf(1);
    return true;
}

bool CHvCapWBPresetSelection::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_entries.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulNumber = m_entries[m_ulIndex].value;
    return true;
}

// ---- the gains ----

CHvCapMovieWBGainRed::CHvCapMovieWBGainRed() : CHvCapWBGain(kRed) {}
CHvCapMovieWBGainBlue::CHvCapMovieWBGainBlue() : CHvCapWBGain(kBlue) {}

int32_t CHvCapWBGain::half(int32_t combined, bool asSigned) const
{
    const auto bits = static_cast<uint32_t>(combined);
    if (!m_gain.upperHalf) {
        return static_cast<int32_t>(bits & 0xFFFFu);
    }
    return asSigned ? static_cast<int16_t>(bits >> 16) : static_cast<int32_t>(bits >> 16);
}

bool CHvCapWBGain::initialize()
{
    auto manager = bindParent();
    if (!manager
        || !m_links.bindSiblings(
            manager.get(), {{m_gain.presetNumberId, SiblingKind::Integer, true, true, ""}}, this, m_error)) {
        return false;
    }
    // The other gain is a range: it is watched, not read.
    IHvUnknown* other = manager->FindCapability(m_gain.otherGainId);
    if (other == nullptr) {
        return failAtSlot(hv::kErrUnexpected, hvvendor::kSlotWatchedMissing, hvvendor::here(), "Initialize", nullptr)
            == hv::kOpDone;
    }
    void* subject = nullptr;
    if (other->QueryInterface(hv::kIID_IDObserverSubject, &subject) == hv::kHvOk) {
        HvComPtr<IHvIDObserverSubject>::adopt(static_cast<IHvIDObserverSubject*>(subject))->Attach(this);
    }
    if (!m_links.bindEventSink(manager.get(), m_error)) {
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

bool CHvCapWBGain::ReadValue(IHvUnknown**)
{
    IHvQK2DeviceControl* facade = m_links.facade();
    if (facade == nullptr) {
        return failAtSlot(hv::kErrUnexpected, hvvendor::kSlotReadWithoutFacade, hvvendor::here(), "ReadValue", nullptr)
            == hv::kOpDone;
    }
    const uint32_t preset = m_links.integer(m_gain.presetNumberId).value_or(1);
    DevCommand command{};
    command.lSourceID = static_cast<int32_t>(m_links.sourceId());
    command.ulItemID = m_links.nextItemId();
    if (!(facade->*m_gain.read)(&command, preset)) {
        m_error.CopyError(facade);
        return false;
    }
    const bool asSigned = m_gain.readSigned;
    m_lRaw = half(command.lValue, asSigned);
    m_lfValue = m_lRaw / kGainUnit;
    m_lfDefault = half(command.lDefault, asSigned) / kGainUnit;
    m_lfLower = half(command.lMinimum, asSigned) / kGainUnit;
    m_lfUpper = half(command.lMaximum, asSigned) / kGainUnit;
    m_ulSteps = m_lfUpper > m_lfLower ? static_cast<uint32_t>((m_lfUpper - m_lfLower) * kGainUnit) + 1 : 1;
    return true;
}

bool CHvCapWBGain::SetDeviceValue(uint32_t cameraValue)
{
    m_lRaw = half(static_cast<int32_t>(cameraValue), true);
    m_lfValue = m_lRaw / kGainUnit;
    return notifySelf(true);
}

// A new preset or a new other gain: read again, tell only a change. Each
// gain watches the other, so the second pass finds nothing new and stops.
bool CHvCapWBGain::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (capabilityId != m_gain.presetNumberId && capabilityId != m_gain.otherGainId) {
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
    auto manager = bindParent();
    const SiblingSpec recording{kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true};
    const SiblingSpec spot{kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true};
    // A camera without the recording or spot state fails without a line.
    if (!manager
        || !m_links.bindSiblings(manager.get(),
            {m_protect.spotFirst ? spot : recording, m_protect.spotFirst ? recording : spot}, this, m_error, false)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    bindExposureWatch();
    applyIdentity();
    m_value = m_defaultValue = 0;
    UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
    return ReadValue(nullptr) && notifySelf(false);
}

bool CHvCapMovieWBPresetProtectBase::ReadValue(IHvUnknown**)
{
    return readUnsigned(m_protect.read, m_value, hvvendor::here());
}

bool CHvCapMovieWBPresetProtectBase::WriteValue(IHvUnknown**)
{
    return writeUnsigned(m_protect.write, m_value, hvvendor::here());
}

// ---- the resets ----

namespace {

constexpr SiblingSpec kResetWBWatch[] = {
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MirrorUpStatus, SiblingKind::Integer, true, true},
};
constexpr SiblingSpec kResetMenuBankWatch[] = {
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
};
const HvMovieResetRow kResetWB{kHvClassCHvCapMovieResetWBMode,
                               &Dc::SetMovieResetWBMode,
                               kResetWBWatch,
                               true,
                               "Command/Operation not supported. ",
                               " Error in SetMovieResetWBMode(). ",
                               2};
const HvMovieResetRow kResetMenuBank{kHvClassCHvCapMovieResetMenuBank, &Dc::SetMovieResetMenuBank,
                                     kResetMenuBankWatch, false, nullptr, nullptr};

} // namespace

CHvCapMovieResetWBMode::CHvCapMovieResetWBMode() : CHvCapMovieReset(kResetWB) {}
CHvCapMovieResetMenuBank::CHvCapMovieResetMenuBank() : CHvCapMovieReset(kResetMenuBank) {}

bool CHvCapMovieReset::initialize()
{
    auto manager = bindParent();
    if (m_reset.namedSiblings != 0) {
        m_links.nameMissingSiblings();
    }
    const auto named = m_reset.siblings.first(m_reset.namedSiblings);
    const auto unnamed = m_reset.siblings.subspan(m_reset.namedSiblings);
    if (!manager || !m_links.bindSiblings(manager.get(), named, this, m_error)
        || !m_links.bindSiblings(manager.get(), unnamed, this, m_error, false)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

int32_t CHvCapMovieReset::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return failAtSlot(hv::kErrNotSupported, kSlotStartRefused, hvvendor::here(), "Operation", m_reset.refusedText);
    }
    return writeUnsigned(m_reset.write, 1, hvvendor::here(), m_reset.failureText) ? hv::kOpDone : hv::kOpFailed;
}

// Only a change of the start bit is reported.
bool CHvCapMovieReset::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (capabilityId != kHvTROVCapability_MovRecInCardStatus &&
        (!m_reset.waitsForSpot || capabilityId != kHvTROVCapability_SpotWBMode)) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    allowOperation(hv::kOpStart, !m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) &&
                                     !(m_reset.waitsForSpot && m_links.integerIs(kHvTROVCapability_SpotWBMode, 1)));
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/MovieWBPresets.def"
#undef HV_CLASS
#undef HV_CAPABILITY
