#include "MovieWhiteBalance.h"

#include <algorithm>

#include "HvConfiguredList.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;
using Range = HvWBTuneRow::Range;

constexpr uint32_t kSameAsPhoto = 15;
constexpr uint32_t kFirstPreset = 7;
constexpr uint32_t kLastPreset = 12;
constexpr uint32_t kLastPresetRead = 11; // the facade reads every preset as 7
constexpr uint32_t kAutoTypeNormal = 0;
constexpr uint32_t kAutoTypeDefault = 3;
constexpr uint32_t kFluorescentDefault = 3;
constexpr int32_t kTuneUpper = 1224;
constexpr int32_t kTuneDefault = 612;

// The mode list outside the configuration path, in list order; "Same as
// photo settings" follows when the movie recording allows it.
struct ModeLabel {
    uint32_t value;
    uint32_t resourceId;
};
constexpr ModeLabel kModeLabels[] = {
    {0, 0x3071},  {1, 0x3072},  {2, 0x3073},  {3, 0x3074},  {5, 0x3076},  {6, 0x3077},  {7, 0x3078},
    {8, 0x3079},  {9, 0x307A},  {10, 0x307B}, {11, 0x307C}, {12, 0x3080}, {13, 0x307D}, {14, 0x3082},
};
constexpr ModeLabel kSameAsPhotoLabel{kSameAsPhoto, 0x3081};

// The changes after which a movie white-balance setting looks at its rule again.
constexpr uint32_t kMovieTriggers[] = {
    kHvTROVCapability_ExposureMode, kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,    kHvTROVCapability_SpotWBMode,         kHvTROVCapability_MovieWBMode,
    kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_UserMode3,        kHvTROVCapability_LockExposureEx,
};
constexpr uint32_t kModeTriggers[] = {
    kHvTROVCapability_ExposureMode,   kHvTROVCapability_UserMode1, kHvTROVCapability_UserMode2,
    kHvTROVCapability_SpotWBMode,     kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_UserMode3,
    kHvTROVCapability_LockExposureEx,
};
constexpr uint32_t kAutoTypeTriggers[] = {
    kHvTROVCapability_ExposureMode, kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,    kHvTROVCapability_SpotWBMode,         kHvTROVCapability_MovieWBMode,
    kHvTROVCapability_UserMode3,
};

const HvWBTuneRow kTuneAuto{kHvClassCHvCapMovieWBTuneAuto,
                            &Dc::GetMovieWBTuneAuto,
                            &Dc::SetMovieWBTuneAuto,
                            Range::Configured,
                            " Error in getting config file values for kHvTROVCapability_MovieWBTuneAuto. ",
                            " Error in GetMovieWBTuneAuto(). ",
                            " Error in SetMovieWBTuneAuto(). "};
const HvWBTuneRow kTuneIncandescent{kHvClassCHvCapMovieWBTuneIncandescent,
                                    &Dc::GetMovieWBTuneIncandescent,
                                    &Dc::SetMovieWBTuneIncandescent,
                                    Range::ConfiguredOrEmpty,
                                    nullptr,
                                    " Error in GetMovieWBTuneIncandescent(). ",
                                    " Error in SetMovieWBTuneIncandescent(). "};
const HvWBTuneRow kTuneNatural{kHvClassCHvCapMovieWBTuneNatural,
                               &Dc::GetMovieWBTuneNatural,
                               &Dc::SetMovieWBTuneNatural,
                               Range::Natural,
                               nullptr,
                               " Error in GetMovieWBTuneNatural(). ",
                               " Error in SetMovieWBTuneNatural(). "};
const HvWBTuneRow kTuneFluorescent{kHvClassCHvCapMovieWBTuneFluorescent,
                                   &Dc::GetMovieWBTuneFluorescent,
                                   &Dc::SetMovieWBTuneFluorescent,
                                   Range::Configured,
                                   " Error in getting connfig file values for kHvTROVCapability_MovieWBTuneFluorescent. ",
                                   " Error in GetMovieWBTuneFluorescent(). ",
                                   " Error in SetMovieWBTuneFluorescent(). "};
const HvWBTuneRow kTuneSunny{kHvClassCHvCapMovieWBTuneSunny,
                             &Dc::GetMovieWBTuneSunny,
                             &Dc::SetMovieWBTuneSunny,
                             Range::Configured,
                             " Error in getting connfig file values for kHvTROVCapability_MovieWBTuneSunny. ",
                             " Error in GetMovieWBTuneSunny(). ",
                             " Error in SetMovieWBTuneSunny(). "};
const HvWBTuneRow kTuneShade{kHvClassCHvCapMovieWBTuneShade,
                             &Dc::GetMovieWBTuneShade,
                             &Dc::SetMovieWBTuneShade,
                             Range::Configured,
                             " Error in getting connfig file values for kHvTROVCapability_MovieWBTuneShade. ",
                             " Error in GetMovieWBTuneShade(). ",
                             " Error in SetMovieWBTuneShade(). "};
const HvWBTuneRow kTuneCloudy{kHvClassCHvCapMovieWBTuneCloudy,
                              &Dc::GetMovieWBTuneCloudy,
                              &Dc::SetMovieWBTuneCloudy,
                              Range::Configured,
                              "Error in getting connfig file values for kHvTROVCapability_MovieWBTuneCloudy.",
                              " Error in GetMovieWBTuneCloudy(). ",
                              " Error in SetMovieWBTuneCloudy(). "};

// The preset tunes take what range the configuration has, and log nothing.
#define HV_PRESET_TUNE_ROW(n)                                                                                   \
    const HvWBTuneRow kTunePreset##n{kHvClassCHvCapMovieWBTunePreset##n,                                       \
                                     &Dc::GetMovieWBTunePreset##n,                                             \
                                     &Dc::SetMovieWBTunePreset##n,                                             \
                                     Range::ConfiguredOrEmpty,                                                 \
                                     nullptr,                                                                  \
                                     nullptr,                                                                  \
                                     nullptr};
HV_PRESET_TUNE_ROW(1)
HV_PRESET_TUNE_ROW(2)
HV_PRESET_TUNE_ROW(3)
HV_PRESET_TUNE_ROW(4)
HV_PRESET_TUNE_ROW(5)
HV_PRESET_TUNE_ROW(6)
#undef HV_PRESET_TUNE_ROW

// The five siblings of the tunes and the lamp type, the first three required.
constexpr SiblingSpec kTuneWatch[] = {
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MovieWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MirrorUpStatus},
    {kHvTROVCapability_LockExposureEx},
};

// The still lamp type names each mandatory sibling it misses, in its own
// order; its optional ones follow.
constexpr NamedSibling kLampRequired[] = {
    {kHvTROVCapability_SpotWBMode, " Error in  getting Capability kHvTROVCapability_SpotWBMode"},
    {kHvTROVCapability_MovRecInCardStatus, " Error in  getting Capability kHvTROVCapability_MovRecInCardStatus"},
    {kHvTROVCapability_MovieWBMode, " Error in  getting Capability kHvTROVCapability_MovieWBMode"},
};
constexpr SiblingSpec kLampOptional[] = {
    {kHvTROVCapability_MirrorUpStatus},
    {kHvTROVCapability_LockExposureEx},
};

constexpr SiblingSpec kModeWatch[] = {
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MirrorUpStatus},
    {kHvTROVCapability_LockExposureEx},
};

template <class List>
uint32_t positionOf(const List& list, uint32_t value)
{
    return static_cast<uint32_t>(std::find(list.begin(), list.end(), value) - list.begin());
}

} // namespace

template <class Base>
bool HvMovieWBWatch<Base>::bindWatch(
    IHvCapabilityManager* manager, std::span<const SiblingSpec> specs, std::span<const SiblingSpec> afterSink)
{
    if (!this->m_links.bindSiblings(manager, specs, this, this->m_error)
        || !this->m_links.bindEventSink(manager, this->m_error)
        || !this->m_links.bindSiblings(manager, afterSink, this, this->m_error)) {
        return false;
    }
    m_movieMode.Initialize(this->m_parent, this->m_error, this);
    // On that model the effect mode does not decide the movie white balance.
    IHvUnknown* effect = this->m_links.modelBit() == hvvendor::kModelW71 ? manager->FindCapability(kHvTROVCapability_EffectMode)
                                                          : nullptr;
    void* subject = nullptr;
    if (effect != nullptr && effect->QueryInterface(hv::kIID_IDObserverSubject, &subject) == hv::kHvOk) {
        HvComPtr<IHvIDObserverSubject>::adopt(static_cast<IHvIDObserverSubject*>(subject))->Detach(this);
    }
    return true;
}

template <class Base>
bool HvMovieWBWatch<Base>::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = this->m_ulOperations;
    if (this->m_links.configured()) {
        if (!this->configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
    } else {
        if (!isOneOf(kMovieTriggers, capabilityId)) {
            return true;
        }
        const HvVendorLinks& links = this->m_links;
        const SetRule rule = setRule();
        const auto lock = links.integer(kHvTROVCapability_LockExposureEx);
        const bool recording = links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) &&
                               links.integerIs(kHvTROVCapability_MovieWBMode, kSameAsPhoto) ==
                                   rule.recordingBlocksSameAsPhoto;
        const bool readOnly = recording || links.integerIs(kHvTROVCapability_SpotWBMode, 1) ||
                              (rule.exposureModeCounts && m_movieMode.IsModeAboveThree()) ||
                              links.integerIs(kHvTROVCapability_MirrorUpStatus, 1) ||
                              (rule.lockCounts && (lock == 2u || lock == 3u));
        this->m_ulOperations = readOnly ? (this->m_ulOperations & ~hv::kOpSet) : (this->m_ulOperations | hv::kOpSet);
    }
    this->reportOperations(operations, this->m_ulVisibility, eventCall != 0,
                           this->m_links.configured() ? kEventOperationOnly : ruleEvent());
    return true;
}

// ---- the tunes ----

CHvCapMovieWBTuneAuto::CHvCapMovieWBTuneAuto() : CHvCapMovieWBTune(kTuneAuto) {}
CHvCapMovieWBTuneIncandescent::CHvCapMovieWBTuneIncandescent() : CHvCapMovieWBTune(kTuneIncandescent) {}
CHvCapMovieWBTuneNatural::CHvCapMovieWBTuneNatural() : CHvCapMovieWBTune(kTuneNatural) {}
CHvCapMovieWBTuneFluorescent::CHvCapMovieWBTuneFluorescent() : CHvCapMovieWBTune(kTuneFluorescent) {}
CHvCapMovieWBTuneSunny::CHvCapMovieWBTuneSunny() : CHvCapMovieWBTune(kTuneSunny) {}
CHvCapMovieWBTuneShade::CHvCapMovieWBTuneShade() : CHvCapMovieWBTune(kTuneShade) {}
CHvCapMovieWBTuneCloudy::CHvCapMovieWBTuneCloudy() : CHvCapMovieWBTune(kTuneCloudy) {}

void CHvCapMovieWBTune::useBuiltInRange()
{
    m_lfLower = 0;
    m_lfUpper = kTuneUpper;
    m_ulSteps = kTuneUpper + 1;
    m_lfDefault = m_lfValue = kTuneDefault;
    m_lCameraValue = kTuneDefault;
}

// The configured range is looked up on every model (a missing one fails),
// but outside the configuration path the built-in range replaces it.
bool CHvCapMovieWBTune::initialize()
{
    auto manager = bindParent();
    if (!manager || !setUpRange()) {
        return false;
    }
    if (m_links.configured()) {
        // Without a configured range the incandescent tune offers the
        // built-in one rather than a range without steps.
        if (m_ulSteps == 0) {
            useBuiltInRange();
        }
        m_lCameraValue = static_cast<int32_t>(m_lfValue);
        return initConfigured(manager.get()) && applyConfiguredRules(true) && notifySelf(false);
    }
    // The tunes name the sibling the camera lacks.
    m_links.nameMissingSiblings();
    if (!bindWatch(manager.get(), kTuneWatch)) {
        return false;
    }
    useBuiltInRange();
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

// ---- the preset tunes ----

CHvCapMovieWBTunePreset1::CHvCapMovieWBTunePreset1() : CHvCapMovieWBTunePreset(kTunePreset1) {}
CHvCapMovieWBTunePreset2::CHvCapMovieWBTunePreset2() : CHvCapMovieWBTunePreset(kTunePreset2) {}
CHvCapMovieWBTunePreset3::CHvCapMovieWBTunePreset3() : CHvCapMovieWBTunePreset(kTunePreset3) {}
CHvCapMovieWBTunePreset4::CHvCapMovieWBTunePreset4() : CHvCapMovieWBTunePreset(kTunePreset4) {}
CHvCapMovieWBTunePreset5::CHvCapMovieWBTunePreset5() : CHvCapMovieWBTunePreset(kTunePreset5) {}
CHvCapMovieWBTunePreset6::CHvCapMovieWBTunePreset6() : CHvCapMovieWBTunePreset(kTunePreset6) {}

bool CHvCapMovieWBTunePreset::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get()) || !setUpRange()) {
        return false;
    }
    if (m_ulSteps == 0) {
        useBuiltInRange();
    }
    m_lCameraValue = static_cast<int32_t>(m_lfValue);
    return ReadValue(nullptr) && applyConfiguredRules(true) && notifySelf(false);
}

bool CHvCapMovieWBTunePreset::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredOperationsUpdate(capabilityId, eventCall);
}

// ---- the fluorescent lamp type ----

namespace {
const HvWBTwinRow kStillLampType{kHvClassCHvCapWBFluorescentType, &Dc::GetWBFluorescentType,
                                 &Dc::SetWBFluorescentType, " Error in  GetWBFluorescentType(). ",
                                 " Error in  SetWBFluorescentType(). ", nullptr, true, 0x1417F1};
const HvWBTwinRow kMovieLampType{kHvClassCHvCapMovieWBFluorescentType, &Dc::GetMovieWBFluorescentType,
                                 &Dc::SetMovieWBFluorescentType, " Error in getting GetMovieWBFluorescentType(). ",
                                 " Error in getting SetMovieWBFluorescentType(). ", nullptr, false};
} // namespace

CHvCapWBLampType::CHvCapWBLampType(const HvWBTwinRow& row) : HvMovieWBWatch(row.identity), m_twin(row)
{
    m_links.nameMissingSiblings();
}
CHvCapWBFluorescentType::CHvCapWBFluorescentType() : CHvCapWBLampType(kStillLampType) {}
CHvCapMovieWBFluorescentType::CHvCapMovieWBFluorescentType() : CHvCapWBLampType(kMovieLampType) {}

// The still lamp type follows recording unless the movie takes the photo
// settings, and the exposure mode does not matter to it.
CHvCapWBLampType::SetRule CHvCapWBLampType::setRule() const
{
    return m_twin.still ? SetRule{false, false, true} : SetRule{};
}

bool CHvCapWBLampType::SetupEnumData()
{
    m_values.clear();
    auto configured = hvConfiguredList(m_links.modelBit(), ownId());
    if (!configured) {
        return failWith(kErrConfigRecord, hvvendor::fixedOr(m_twin.configFailureCode, hvvendor::here()),
                   "SetupEnumData", " Error getting values from config file. ")
            == hv::kOpDone;
    }
    m_values = configured->values;
    m_ulConfiguredDefault = configured->defaultValue.value_or(m_ulConfiguredDefault);
    return true;
}

bool CHvCapWBLampType::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (!m_links.configured()) {
        if (m_twin.still && !m_links.bindNamedSiblings(manager.get(), kLampRequired, this, m_error)) {
            return false;
        }
        if (!bindWatch(manager.get(), m_twin.still ? std::span<const SiblingSpec>(kLampOptional) : kTuneWatch)) {
            return false;
        }
    }
    SetupEnumData();
    if (!m_links.configured()) {
        m_ulConfiguredDefault = kFluorescentDefault;
    }
    // The still type's default entry is the value 3 on every model, the
    // configured default only its first value. A still list without 3 has
    // no default entry (the list's length); the movie one takes its first.
    // The selection itself never lies past the list.
    const uint32_t defaultIndex = positionOf(m_values, m_twin.still ? kFluorescentDefault : m_ulConfiguredDefault);
    const bool listed = defaultIndex < m_values.size();
    m_ulDefaultIndex = listed || m_twin.still ? defaultIndex : 0;
    m_ulIndex = listed ? defaultIndex : 0;
    m_ulValue = m_ulConfiguredDefault;
    if (m_links.configured()) {
        return ReadValue(nullptr) && applyConfiguredRules(true);
    }
    if (m_twin.still && !ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

// The camera's value, else the previous one, else the default entry.
void CHvCapWBLampType::selectValue(uint32_t value)
{
    if (const uint32_t index = positionOf(m_values, value); index < m_values.size()) {
        m_ulValue = value;
        m_ulIndex = index;
    } else if (const uint32_t previous = positionOf(m_values, m_ulValue); previous < m_values.size()) {
        m_ulIndex = previous;
    } else if (m_ulDefaultIndex < m_values.size()) {
        m_ulIndex = m_ulDefaultIndex;
        m_ulValue = m_values[m_ulDefaultIndex];
    } else {
        // No default entry: the first one, where there is any.
        m_ulIndex = 0;
        m_ulValue = m_values.empty() ? m_ulValue : m_values.front();
    }
}

bool CHvCapWBLampType::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(m_twin.read, command, m_error, "ReadValue", hvvendor::here(), m_twin.readFailureText)) {
        return false;
    }
    selectValue(static_cast<uint32_t>(command.lValue));
    return true;
}

bool CHvCapWBLampType::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulValue = m_values[m_ulIndex];
    DevCommand command{};
    command.lValue = static_cast<int32_t>(m_ulValue);
    return m_links.call(m_twin.write, command, m_error, "WriteValue", hvvendor::here(), m_twin.writeFailureText);
}

// The still lamp type answers the camera value, and a reported camera value
// selects its entry without going back to the camera.
uint32_t CHvCapWBLampType::GetValue()
{
    return m_twin.still ? m_ulValue : HvMovieWBWatch::GetValue();
}

bool CHvCapWBLampType::SetValue(uint32_t cameraValue)
{
    if (!m_twin.still) {
        return HvMovieWBWatch::SetValue(cameraValue);
    }
    const uint32_t index = positionOf(m_values, cameraValue);
    if (index >= m_values.size() || index == m_ulIndex) {
        return true;
    }
    m_ulIndex = index;
    m_ulValue = cameraValue;
    return notifySelf(true);
}

// ---- the automatic type ----

CHvCapMovieWBAutoType::CHvCapMovieWBAutoType() : HvMovieWBWatch(kHvClassCHvCapMovieWBAutoType)
{
    m_links.nameMissingSiblings();
}

bool CHvCapMovieWBAutoType::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    m_value = m_defaultValue = kAutoTypeDefault;
    if (m_links.configured()) {
        return applyConfiguredRules(true);
    }
    if (!bindWatch(manager.get(), std::span(kTuneWatch).first(4))) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

bool CHvCapMovieWBAutoType::ReadValue(IHvUnknown**)
{
    return readUnsigned(&Dc::GetMovieWBAutoType, m_value, hvvendor::here(), " Error in  GetMovieWBAutoType(). ");
}

bool CHvCapMovieWBAutoType::WriteValue(IHvUnknown**)
{
    // The normal type is only ever reported, never chosen.
    if (m_value == kAutoTypeNormal) {
        return failWith(hv::kErrRange, hvvendor::here(), "CheckOfValueSetError",
                   "Invalid value : kHvMovieWBAutoType_Normal ")
            == hv::kOpDone;
    }
    return writeUnsigned(&Dc::SetMovieWBAutoType, m_value, hvvendor::here(), " Error in  SetMovieWBAutoType(). ");
}

bool CHvCapMovieWBAutoType::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
    } else if (isOneOf(kAutoTypeTriggers, capabilityId)) {
        const bool readOnly = (m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) &&
                               m_links.integerIs(kHvTROVCapability_MovieWBMode, kSameAsPhoto)) ||
                              m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) || m_movieMode.IsModeAboveThree();
        m_ulOperations = readOnly ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
    } else if (capabilityId == kHvTROVCapability_MirrorUpStatus &&
               (m_links.modelBit() == 512 || m_links.modelBit() == hvvendor::kModelW71)) {
        const bool mirrorUp = m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
        m_ulOperations = mirrorUp ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
    } else {
        return true;
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

// ---- the mode ----

CHvCapMovieWBMode::CHvCapMovieWBMode() : HvMovieWBWatch(kHvClassCHvCapMovieWBMode)
{
    m_links.nameMissingSiblings();
}

uint32_t CHvCapMovieWBMode::indexOf(uint32_t value) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].value == value) {
            return static_cast<uint32_t>(i);
        }
    }
    return static_cast<uint32_t>(m_entries.size());
}

bool CHvCapMovieWBMode::SetupEnumData()
{
    std::vector<uint32_t> before;
    for (const Entry& entry : m_entries) {
        before.push_back(entry.value);
    }
    m_entries.clear();
    const auto recording = siblingInteger(kHvTROVCapability_MovRecInCardStatus);
    // While a movie records, "Same as photo settings" stays offered only
    // when it is the current choice.
    const bool sameAsPhotoOffered = !(recording == 1u && m_ulValue != kSameAsPhoto);
    // Whether the last conditional entry was offered; none: the default stays.
    std::optional<bool> conditionalOffered;
    if (m_links.configured()) {
        auto configured = QueryModelConfigValues(m_links.modelBit(), ownId());
        const auto* items = configured && configured->kind == kRangeValueEnumSpotWB
                                ? static_cast<const RangeValueSpotWBList*>(configured->values)
                                : nullptr;
        if (items == nullptr) {
            return failWith(kErrConfigRecord, hvvendor::here(), "SetupEnumData",
                       " Error in getting config file values for kHvTROVCapability_MovieWBMode. ")
                == hv::kOpDone;
        }
        for (const RangeValueSpotWB& item : *items) {
            if (item.flag != 1) {
                // Left out where the configuration does not observe the recording.
                conditionalOffered = recording && sameAsPhotoOffered;
                if (!*conditionalOffered) {
                    continue;
                }
            }
            m_entries.push_back({static_cast<uint32_t>(item.value), 0, {}});
        }
        GetPackedStringSizeConfigMovie(m_config.entry().resourceStrings, &m_config);
    } else {
        for (const ModeLabel& label : kModeLabels) {
            m_entries.push_back({label.value, label.resourceId, {}});
        }
        if (sameAsPhotoOffered) {
            m_entries.push_back({kSameAsPhotoLabel.value, kSameAsPhotoLabel.resourceId, {}});
        }
        conditionalOffered = sameAsPhotoOffered;
        GetPackedStringSize();
    }
    // The default is "Same as photo settings" when the conditional entry was
    // offered, else "Auto"; a list with neither points at its first entry.
    if (conditionalOffered) {
        uint32_t index = *conditionalOffered ? indexOf(kSameAsPhoto) : m_entries.size();
        if (index >= m_entries.size()) {
            index = indexOf(0);
        }
        m_ulDefaultIndex = index < m_entries.size() ? index : 0;
    }
    if (m_ulDefaultIndex >= m_entries.size()) {
        m_ulDefaultIndex = 0;
    }
    // The selection stays where the last read or write left it: the value
    // kept after a refused write is not the camera's.
    std::vector<uint32_t> after;
    for (const Entry& entry : m_entries) {
        after.push_back(entry.value);
    }
    return before != after;
}

bool CHvCapMovieWBMode::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    m_ulValue = kSameAsPhoto;
    if (m_links.configured()) {
        return SetupEnumData() && ReadValue(nullptr) && applyConfiguredRules(true) && notifySelf(false);
    }
    if (!bindWatch(manager.get(), kModeWatch)) {
        return false;
    }
    applyIdentity();
    SetupEnumData();
    return ReadValue(nullptr) && UpdateObserver(kHvTROVCapability_SpotWBMode, false) &&
           UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(false);
}

// A preset number 1 to 6 of the camera as the module's preset value; any
// other number reads as "Auto". The configuration path takes the number
// as it comes.
bool CHvCapMovieWBMode::readPresetNumber(uint32_t* moduleValue)
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetMovieWBPresetNumber, command, m_error, "GetWBPresetNumber", hvvendor::here(),
            " Error in GetMovieWBPresetNumber(). ")) {
        return false;
    }
    const int32_t number = command.lValue;
    if (m_links.configured()) {
        *moduleValue = static_cast<uint32_t>(number);
        return true;
    }
    if (number >= 1 && number <= 6) {
        *moduleValue = kFirstPreset - 1 + static_cast<uint32_t>(number);
        return true;
    }
    hvlog::write("%d %d %s %s %d %s", hvlog::kLevelError, 1, m_links.unitName(), "ConvertWBPresetNumber",
        hvvendor::here(), "Unknown WBPresetNumber. ");
    *moduleValue = 0;
    return true;
}

bool CHvCapMovieWBMode::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(
            &Dc::GetMovieWBMode_D23A, command, m_error, "ReadValue", hvvendor::here(), " Error in GetMovieWBMode(). ")) {
        return false;
    }
    uint32_t value = static_cast<uint32_t>(command.lValue);
    if (value >= kFirstPreset && value <= kLastPresetRead && !readPresetNumber(&value)) {
        return false;
    }
    m_ulValue = value;
    uint32_t index = indexOf(value);
    if (index >= m_entries.size()) {
        m_ulValue = 0;
        index = indexOf(0);
    }
    m_ulIndex = index < m_entries.size() ? index : m_ulDefaultIndex;
    return true;
}

// A preset goes out as two properties: its number first, then the mode.
// The observers hear of it here and again from the value type's set.
bool CHvCapMovieWBMode::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_entries.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulValue = m_entries[m_ulIndex].value;
    DevCommand command{};
    if (m_ulValue >= kFirstPreset && m_ulValue <= kLastPreset) {
        // The configuration path sends the number unconverted.
        command.lValue = static_cast<int32_t>(m_links.configured() ? m_ulValue : m_ulValue - (kFirstPreset - 1));
        if (!m_links.call(&Dc::SetMovieWBPresetNumber, command, m_error, "SetWBPresetNumber", hvvendor::here(),
                "Error in SetMovieWBPresetNumber(). ")) {
            return false;
        }
        command = DevCommand{};
    }
    command.lValue = static_cast<int32_t>(m_ulValue);
    return m_links.call(
               &Dc::SetMovieWBMode_D23A, command, m_error, "WriteValue", hvvendor::here(), "Error in SetMovieWBMode(). ")
        && notifySelf(true);
}

bool CHvCapMovieWBMode::operationRule()
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (siblingInteger(kHvTROVCapability_MovRecInCardStatus) == 1u && m_ulValue == kSameAsPhoto) {
            m_ulOperations &= ~hv::kOpSet;
        } else if (!m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
            m_ulOperations |= hv::kOpSet;
        }
        return true;
    }
    const auto lock = m_links.integer(kHvTROVCapability_LockExposureEx);
    const bool readOnly = m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) || m_movieMode.IsModeAboveThree() ||
                          lock == 2u || lock == 3u ||
                          (m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) && m_ulValue == kSameAsPhoto);
    m_ulOperations = readOnly ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
    return operations != m_ulOperations;
}

// Its events do not depend on the caller's flag: the list and the set bit
// follow the camera, and the client hears of every change.
bool CHvCapMovieWBMode::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (m_links.configured()) {
        if (m_config.entry().capId != ownId()) {
            return false;
        }
        if (!m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
            m_ulOperations |= hv::kOpSet;
        }
        operationRule();
        if (m_config.enumerationMatched() && m_config.enumerationRefresh() && SetupEnumData()) {
            sendEvent(kEventCapChange);
            return true;
        }
    } else if (isOneOf(kModeTriggers, capabilityId)) {
        operationRule();
    } else if (capabilityId == kHvTROVCapability_MovRecInCardStatus) {
        const bool listChanged = SetupEnumData();
        operationRule();
        if (listChanged) {
            sendEvent(kEventCapChange);
            return true;
        }
    }
    if (operations != m_ulOperations) {
        sendEvent(kEventOperationOnly);
    }
    return true;
}

bool CHvCapMovieWBMode::SetValue(uint32_t)
{
    const uint32_t before = m_ulValue;
    if (!ReadValue(nullptr)) {
        return false;
    }
    const bool valueChanged = before != m_ulValue;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    hvlog::write("%d %d %s %s %d %s m_ulValue = %d, ulValue = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "SetValue", hvvendor::here(), "SetMovieWBMode(). ", m_ulValue, before);
    const bool listChanged = SetupEnumData();
    const bool operationsChanged = operationRule();
    if (listChanged || operationsChanged) {
        if (listChanged || valueChanged) {
            sendEvent(kEventCapChange);
            sendEvent(kEventValueOnly);
        } else {
            sendEvent(kEventOperationOnly);
        }
    } else if (valueChanged) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

// ---- the colour temperature ----

namespace {

constexpr int32_t kColorAdjustUpper = 48;
constexpr int32_t kColorAdjustDefault = 24;

constexpr SiblingSpec kColorTempWatch[] = {
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MovieWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MirrorUpStatus},
    {kHvTROVCapability_LockExposureEx},
};

// Reads, writes and reported values as the tunes; the range is its own.
const HvWBTuneRow kColorTemp{kHvClassCHvCapMovieWBTuneColorTempEx,
                             &Dc::GetMovieWBTuneColorTempEx,
                             &Dc::SetMovieWBTuneColorTempEx,
                             Range::ConfiguredOrEmpty,
                             nullptr,
                             nullptr,
                             nullptr};

} // namespace

CHvCapMovieWBTuneColorTempEx::CHvCapMovieWBTuneColorTempEx() : HvKelvinSteps(kColorTemp) {}

bool CHvCapMovieWBTuneColorTempEx::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        return initializeConfiguredKelvin(
            " Error in getting config file values for kHvTROVCapability_MovieWBTuneColorTempEx. ");
    }
    // The exposure lock counts on one model only.
    const std::span<const SiblingSpec> watch(kColorTempWatch, m_links.modelBit() == 512 ? 5 : 4);
    if (!bindWatch(manager.get(), watch)) {
        return false;
    }
    useBuiltInKelvinRange();
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_SpotWBMode, false) && notifySelf(false);
}

// ---- the colour adjustment ----

namespace {
// The still adjustment starts with the spot state and does not watch the
// exposure lock; the movie one binds its optional siblings after its sink.
constexpr SiblingSpec kStillColorAdjustWatch[] = {
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MovieWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MirrorUpStatus},
};
const std::span<const SiblingSpec> kMovieColorAdjustWatch = std::span(kTuneWatch).first(3);
const std::span<const SiblingSpec> kMovieColorAdjustAfterSink = std::span(kTuneWatch).subspan(3);

const HvWBTwinRow kStillColorAdjust{kHvClassCHvCapWBTuneColorAdjust, &Dc::GetWBTuneColorAdjust,
                                    &Dc::SetWBTuneColorAdjust, nullptr, nullptr,
                                    " Error in getting config file values for kHvTROVCapability_WBTuneColorAdjust. ",
                                    true, 0x1418AD};
const HvWBTwinRow kMovieColorAdjust{
    kHvClassCHvCapMovieWBTuneColorAdjust, &Dc::GetMovieWBTuneColorAdjust, &Dc::SetMovieWBTuneColorAdjust,
    nullptr, nullptr, " Error in getting config file values for kHvTROVCapability_MovieWBTuneColorAdjust. ", false};
} // namespace

CHvCapWBColorAdjust::CHvCapWBColorAdjust(const HvWBTwinRow& row) : HvMovieWBWatch(row.identity), m_twin(row) {}
CHvCapWBTuneColorAdjust::CHvCapWBTuneColorAdjust() : CHvCapWBColorAdjust(kStillColorAdjust) {}
CHvCapMovieWBTuneColorAdjust::CHvCapMovieWBTuneColorAdjust() : CHvCapWBColorAdjust(kMovieColorAdjust) {}

// The still colour adjustment follows recording unless the movie takes the
// photo settings; the exposure lock does not matter to it.
CHvCapWBColorAdjust::SetRule CHvCapWBColorAdjust::setRule() const
{
    return m_twin.still ? SetRule{false, true, false} : SetRule{};
}

// The configured range by the divisor rule. The division keeps its sign, so
// that a negative bound or default still gives a range the camera can take
// back (d × module value + remainder is the camera value either way).
bool CHvCapWBColorAdjust::applyConfiguredRange()
{
    const RangeValueRange* defaults = nullptr;
    auto result = QueryModelConfigValues(m_links.modelBit(), ownId());
    const RangeValueRange* range = configuredRangeOf(result, &defaults);
    if (range == nullptr || range->highest < range->lowest) {
        return false;
    }
    m_lDivisor = range->third >= 2 ? range->third : 1;
    m_lfUpper = range->highest / m_lDivisor;
    m_lfLower = range->lowest / m_lDivisor;
    m_lfDefault = m_lfValue = toModule(defaults != nullptr ? defaults->third : 0);
    m_ulSteps = static_cast<uint32_t>(m_lfUpper - m_lfLower + 1);
    m_lCameraValue = static_cast<int32_t>(m_lfValue);
    return true;
}

int32_t CHvCapWBColorAdjust::toModule(int32_t cameraValue)
{
    m_lRemainder = cameraValue % m_lDivisor;
    return cameraValue / m_lDivisor;
}

bool CHvCapWBColorAdjust::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        if (!applyConfiguredRange()) {
            return failWith(kErrConfigRecord, hvvendor::fixedOr(m_twin.configFailureCode, hvvendor::here()),
                       "Initialize", m_twin.configFailureText)
                == hv::kOpDone;
        }
        return ReadValue(nullptr) && applyConfiguredRules(true) && notifySelf(false);
    }
    const bool bound = m_twin.still ? bindWatch(manager.get(), kStillColorAdjustWatch)
                                    : bindWatch(manager.get(), kMovieColorAdjustWatch, kMovieColorAdjustAfterSink);
    if (!bound) {
        return false;
    }
    m_lfLower = 0;
    m_lfUpper = kColorAdjustUpper;
    m_ulSteps = kColorAdjustUpper + 1;
    m_lfDefault = m_lfValue = kColorAdjustDefault;
    m_lCameraValue = kColorAdjustDefault;
    m_lDivisor = 1;
    applyConfiguredRange();
    applyIdentity();
    return ReadValue(nullptr) && UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(false);
}

bool CHvCapWBColorAdjust::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(m_twin.read, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    // The value's remainder is the one kept: it is converted last.
    m_lfDefault = toModule(command.lDefault);
    m_lCameraValue = toModule(command.lValue);
    m_lfValue = m_lCameraValue;
    return true;
}

bool CHvCapWBColorAdjust::WriteValue(IHvUnknown**)
{
    m_lCameraValue = static_cast<int32_t>(m_lfValue);
    DevCommand command{};
    command.lValue = m_lDivisor * m_lCameraValue + m_lRemainder;
    return m_links.call(m_twin.write, command, m_error, "WriteValue", hvvendor::here(), nullptr);
}

bool CHvCapWBColorAdjust::SetDeviceValue(uint32_t cameraValue)
{
    return takeWholeValue(m_lCameraValue, toModule(static_cast<int32_t>(cameraValue)));
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/MovieWhiteBalance.def"
#undef HV_CLASS
#undef HV_CAPABILITY
