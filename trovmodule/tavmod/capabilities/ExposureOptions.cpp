#include "ExposureOptions.h"

#include "CameraListedValue.h"
#include "HvConfiguredList.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvMovieOutputRow kExtendedShutter{kHvClassCHvCapExtendedShutterSpeedsManual,
                                        &Dc::GetExtendedShutterSpeedsManual,
                                        &Dc::SetExtendedShutterSpeedsManual,
                                        0,
                                        false,
                                        true,
                                        false,
                                        true,
                                        " Error in GetExtendedShutterSpeedsManual(). ",
                                        nullptr,
                                        " ExtendedShutterSpeedsManual array size is greater then 1. "};

const HvModeChoiceRow kEffect{kHvClassCHvCapEffectMode, &Dc::GetEffectMode, &Dc::SetEffectMode, 17, 11, false};
const HvModeChoiceRow kScene{kHvClassCHvCapSceneMode, &Dc::GetSceneMode, &Dc::SetSceneMode, 14, 13, true};

constexpr uint32_t kModeTriggers[] = {kHvTROVCapability_ExposureMode, kHvTROVCapability_MovRecInCardStatus,
                                      kHvTROVCapability_SpotWBMode};
constexpr SiblingSpec kModeWatch[] = {
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
    {kHvTROVCapability_ExposureMode, SiblingKind::Integer, true, true},
};

constexpr uint32_t kIntervalTriggers[] = {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                                          kHvTROVCapability_MirrorUpStatus};
constexpr SiblingSpec kIntervalWatch[] = {
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MirrorUpStatus},
};
// Thirds, halves and whole steps, with their texts' resources.
const CHvCapEnumPackedString::Entry kBuiltInIntervals[] = {{0, 0x47E3, {}}, {1, 0x47E2, {}}, {2, 0x47E1, {}}};

bool busy(const HvVendorLinks& links)
{
    return links.integerIs(kHvTROVCapability_SpotWBMode, 1) || links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1);
}

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ExposureOptions.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapExtendedShutterSpeedsManual::CHvCapExtendedShutterSpeedsManual() : CHvCapMovieOutputSetting(kExtendedShutter) {}

// ---- the effect and scene modes ----

CHvCapEffectMode::CHvCapEffectMode() : CHvCapModeChoice(kEffect) {}
CHvCapSceneMode::CHvCapSceneMode() : CHvCapModeChoice(kScene) {}

CHvCapModeChoice::CHvCapModeChoice(const HvModeChoiceRow& row)
    : CHvHeldSetting(row.identity, kModeTriggers), m_choice(row)
{
}

// The fixed default is taken after the first read; only the scene mode of a
// built-in model also holds it as its value before that read.
bool CHvCapModeChoice::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    const bool configured = m_links.configured();
    if (!configured) {
        if (!bindHeldWatch(manager.get(), kModeWatch)) {
            return false;
        }
        applyIdentity();
        if (m_choice.presetBeforeRead) {
            m_value = m_defaultValue = m_choice.defaultValue;
        }
    }
    if (!ReadValue(nullptr)) {
        return false;
    }
    m_defaultValue = m_choice.defaultValue;
    if (configured) {
        return applyConfiguredRules(true) && notifySelf(false);
    }
    return UpdateObserver(kHvTROVCapability_ExposureMode, false) && notifySelf(false);
}

bool CHvCapModeChoice::ReadValue(IHvUnknown**)
{
    return readUnsigned(m_choice.read, m_value, hvvendor::here());
}

bool CHvCapModeChoice::WriteValue(IHvUnknown**)
{
    return writeUnsigned(m_choice.write, m_value, hvvendor::here());
}

bool CHvCapModeChoice::isHeld()
{
    return !m_links.integerIs(kHvTROVCapability_ExposureMode, m_choice.exposureMode) || busy(m_links);
}

// ---- the sensitivity interval ----

CHvCapSensitivityInterval::CHvCapSensitivityInterval()
    : CHvHeldSetting(kHvClassCHvCapSensitivityInterval, kIntervalTriggers)
{
    m_links.nameMissingSiblings();
}

bool CHvCapSensitivityInterval::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    // Without its first read the interval is not usable.
    if (m_links.configured()) {
        return setupEntries() && applyConfiguredRules(true) && notifySelf(false);
    }
    if (!bindHeldWatch(manager.get(), kIntervalWatch) || !setupEntries()) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(false);
}

// Only the camera's value and default count; the entries are the built-in
// steps, or the model layer's list on a model the built-in table lacks.
bool CHvCapSensitivityInterval::setupEntries()
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetSensitivityInterval, command, m_error, "SetupEnumData", hvvendor::here(),
            " Error in GetSensitivityInterval(). ")) {
        return false;
    }
    auto defaultValue = static_cast<uint32_t>(command.lDefault);
    uint32_t fallback = 0;
    m_entries.clear();
    if (m_links.configured()) {
        const auto configured = hvConfiguredList(m_links.modelBit(), ownId());
        if (!configured || !configured->defaultValue) {
            // The class's own code for it.
            return failWith(hv::kErrConfig, 0x1727DE, "SetupEnumData",
                       " Error in getting config file values for kHvTROVCapability_SensitivityInterval. ")
                == hv::kOpDone;
        }
        defaultValue = fallback = *configured->defaultValue;
        for (uint32_t value : configured->values) {
            m_entries.push_back({value, 0, {}});
        }
        GetPackedStringSizeConfig(m_config.entry().resourceStrings, &m_config);
    } else {
        m_entries.assign(std::begin(kBuiltInIntervals), std::end(kBuiltInIntervals));
        GetPackedStringSize();
    }
    const std::vector<uint32_t> values = entryValues(m_entries);
    const uint32_t current = static_cast<uint32_t>(command.lValue);
    m_ulIndex = positionOr(values, current, fallback);
    m_ulDefaultIndex = positionOr(values, defaultValue, fallback);
    return true;
}

bool CHvCapSensitivityInterval::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_entries.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    return writeUnsigned(&Dc::SetSensitivityInterval, m_entries[m_ulIndex].value, hvvendor::here());
}

// A changed list is reported as such, even when the value changed too.
bool CHvCapSensitivityInterval::SetValue(uint32_t)
{
    const uint32_t before = GetValue();
    const std::vector<uint32_t> values = entryValues(m_entries);
    if (!setupEntries()) {
        return false;
    }
    const bool valueChanged = before != GetValue();
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    reportListChange(values != entryValues(m_entries), valueChanged);
    return true;
}

bool CHvCapSensitivityInterval::isHeld()
{
    return busy(m_links) || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
}
