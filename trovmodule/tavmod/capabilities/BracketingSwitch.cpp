#include "BracketingSwitch.h"

#include "HvHoldRules.h"
#include "HvModuleLog.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kFactorLabels = 20051;
constexpr int32_t kModelY40 = 8192;

// What the bracketing varies: flash only, white balance.
constexpr uint32_t kVaryFlashOnly = 2;
constexpr uint32_t kVaryWhiteBalance = 3;

const HvLabelledListAccess kFactorAccess{&Dc::GetBracketingFactor, &Dc::SetBracketingFactor,
                                         " Error in  GetBracketingFactor(). ", " Error in  SetBracketingFactor(). ",
                                         true};

// The switch's rule runs again when one of these changes.
constexpr uint32_t kSwitchTriggers[] = {
    kHvTROVCapability_FlashMode,       kHvTROVCapability_CompressionLevel,
    kHvTROVCapability_ExposureMode,    kHvTROVCapability_BracketingVary,
    kHvTROVCapability_ShootingMode,    kHvTROVCapability_MovRecInCardStatus,
    kHvTROVCapability_UserMode1,       kHvTROVCapability_UserMode2,
    kHvTROVCapability_HDRMode,         kHvTROVCapability_LiveViewPhotoShootingMode,
    kHvTROVCapability_SpotWBMode,      kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
};

bool isLiveViewId(uint32_t capabilityId)
{
    return capabilityId == kHvTROVCapability_LiveViewSelector || capabilityId == kHvTROVCapability_LiveViewStatus;
}

} // namespace

// ---- the switch ----

CHvCapEnableBracketing::CHvCapEnableBracketing() : CHvVendorCapability(kHvClassCHvCapEnableBracketing) {}

bool CHvCapEnableBracketing::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    m_bMovieLiveView = false;
    m_defaultValue = false;
    if (!m_links.configured()) {
        return initBuiltInPath(manager.get());
    }
    if (!initConfigured(manager.get()) || !readCamera()) {
        return false;
    }
    applyConfiguredRules(false);
    return notifySelf(false);
}

bool CHvCapEnableBracketing::initBuiltInPath(IHvCapabilityManager* manager)
{
    const bool withFlashMode = m_links.modelBit() == kModelY40;
    if (!m_links.bindSiblings(manager,
            {{kHvTROVCapability_BracketingVary}, {kHvTROVCapability_CompressionLevel}, {kHvTROVCapability_HDRMode},
                {kHvTROVCapability_LiveViewSelector}, {kHvTROVCapability_SpotWBMode},
                {kHvTROVCapability_LiveViewPhotoShootingMode}, {kHvTROVCapability_MovRecInCardStatus},
                {kHvTROVCapability_MirrorUpStatus}, {kHvTROVCapability_LiveViewStatus},
                {kHvTROVCapability_ShootingMode}},
            this, m_error)
        || (withFlashMode && !m_links.bindSiblings(manager, {{kHvTROVCapability_FlashMode}}, this, m_error))
        || !m_links.bindEventSink(manager, m_error)) {
        return false;
    }
    // The mixin observes the effect mode too; that change decides nothing.
    m_mode.Initialize(m_parent, m_error, this);
    if (!readCamera()) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_LiveViewSelector, false) && notifySelf(false);
}

bool CHvCapEnableBracketing::readCamera()
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetEnableBracketing, command, m_error, "GetEnableBracketing", hvvendor::here(),
            " Error in  GetEnableBracketing(). ")) {
        return false;
    }
    m_bDeviceFlag = command.lValue == 1;
    m_value = m_bDeviceFlag && !(m_value && m_bMovieLiveView);
    return true;
}

bool CHvCapEnableBracketing::rereadAfterChange(bool& shownChanged)
{
    const bool shown = m_value;
    const bool camera = m_bDeviceFlag;
    if (!readCamera()) {
        return false;
    }
    shownChanged = shown != m_value;
    return camera == m_bDeviceFlag || notifySelf(true);
}

// The camera accepted the shown value: it is the camera's too.
bool CHvCapEnableBracketing::WriteValue(IHvUnknown**)
{
    if (!writeUnsigned(
            &Dc::SetEnableBracketing, m_value ? 1 : 0, hvvendor::here(), " Error in  SetEnableBracketing(). ")) {
        return false;
    }
    m_bDeviceFlag = m_value;
    return true;
}

bool CHvCapEnableBracketing::SetValue(uint32_t)
{
    if (!m_links.configured()) {
        m_bMovieLiveView = m_links.integerIs(kHvTROVCapability_LiveViewSelector, 1);
    } else if (int32_t selector = 0; m_config.QueryObserverValue(kHvTROVCapability_LiveViewSelector, &selector)) {
        m_bMovieLiveView = selector == 1;
    }
    bool shownChanged = false;
    if (!rereadAfterChange(shownChanged)) {
        return false;
    }
    if (shownChanged) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

void CHvCapEnableBracketing::updateBracketingOperations()
{
    m_ulVisibility &= ~kVisibilityWithdrawn;
    m_ulOperations |= hv::kOpSet;
    const std::optional<uint32_t> vary = m_links.integer(kHvTROVCapability_BracketingVary);
    const std::optional<uint32_t> shootingMode = m_links.integer(kHvTROVCapability_ShootingMode);
    const std::optional<uint32_t> hdr = m_links.integer(kHvTROVCapability_HDRMode);
    const bool held = (hdr && *hdr != 0) || m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) ||
                      m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) || m_mode.IsModeAboveThree() ||
                      (m_links.integerIs(kHvTROVCapability_LiveViewPhotoShootingMode, 1) && vary == kVaryFlashOnly) ||
                      m_bMovieLiveView || (shootingMode && *shootingMode >= 241 && *shootingMode <= 244) ||
                      (m_links.integerIs(kHvTROVCapability_FlashMode, 262) && vary == kVaryFlashOnly) ||
                      m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
    if (held) {
        m_ulOperations &= ~hv::kOpSet;
        return;
    }
    // A white-balance bracketing does not apply to RAW pictures.
    const std::optional<uint32_t> quality = m_links.integer(kHvTROVCapability_CompressionLevel);
    if (vary == kVaryWhiteBalance && quality && *quality >= 7 && *quality <= 13) {
        m_ulOperations &= ~hv::kOpSet;
        m_ulVisibility |= kVisibilityWithdrawn;
    }
}

bool CHvCapEnableBracketing::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return m_links.configured() ? configuredSwitchUpdate(capabilityId, eventCall)
                                : builtInUpdate(capabilityId, eventCall);
}

bool CHvCapEnableBracketing::builtInUpdate(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    const bool movieLiveView = m_bMovieLiveView;
    if (isLiveViewId(capabilityId)) {
        const std::optional<uint32_t> status = m_links.integer(kHvTROVCapability_LiveViewStatus);
        m_bMovieLiveView = m_links.integerIs(kHvTROVCapability_LiveViewSelector, 1) && (!status || *status != 0);
        updateBracketingOperations();
    } else if (isOneOf(kSwitchTriggers, capabilityId)) {
        updateBracketingOperations();
    }
    if (operations == m_ulOperations && movieLiveView == m_bMovieLiveView) {
        return true;
    }
    bool shownChanged = false;
    if (!rereadAfterChange(shownChanged)) {
        return false;
    }
    if (eventCall != 0) {
        sendEvent(shownChanged ? kEventCapChange : kEventOperationOnly);
    }
    return true;
}

bool CHvCapEnableBracketing::configuredSwitchUpdate(uint32_t capabilityId, int32_t eventCall)
{
    if (m_config.entry().capId != ownId()) {
        return false;
    }
    const bool movieLiveView = m_bMovieLiveView;
    int32_t selector = 0;
    if (isLiveViewId(capabilityId) && m_config.QueryObserverValue(kHvTROVCapability_LiveViewSelector, &selector)) {
        int32_t status = 0;
        const bool statusObserved = m_config.QueryObserverValue(kHvTROVCapability_LiveViewStatus, &status);
        m_bMovieLiveView = selector == 1 && (!statusObserved || status != 0);
    }
    const uint32_t operations = m_ulOperations;
    configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet);
    if (operations != m_ulOperations && eventCall != 0) {
        sendEvent(kEventOperationOnly);
    }
    if (movieLiveView == m_bMovieLiveView) {
        return true;
    }
    bool shownChanged = false;
    if (!rereadAfterChange(shownChanged)) {
        return false;
    }
    if (shownChanged && eventCall != 0) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

// ---- the factor ----

CHvCapBracketingFactor::CHvCapBracketingFactor() : CHvLabelledList(kHvClassCHvCapBracketingFactor, kFactorAccess) {}

bool CHvCapBracketingFactor::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    if (!m_links.configured()) {
        return initBuiltInPath(manager.get());
    }
    if (!initConfigured(manager.get())) {
        return false;
    }
    const auto configured = takeConfiguredList(
        "Initialize", " Error in getting config file values for kHvTROVCapability_BracketingFactor. ");
    if (!configured) {
        return false;
    }
    // An unlisted default has no entry: the list's length.
    m_ulDefaultIndex = indexOf(configured->values, configured->defaultValue.value_or(0));
    return ReadValue(nullptr) && applyConfiguredRules(true) && notifySelf(false);
}

bool CHvCapBracketingFactor::initBuiltInPath(IHvCapabilityManager* manager)
{
    if (!bindSiblingsAndSink(manager,
            {{kHvTROVCapability_SpotWBMode}, {kHvTROVCapability_MovRecInCardStatus},
                {kHvTROVCapability_MirrorUpStatus}})) {
        return false;
    }
    m_mode.Initialize(m_parent, m_error, this);
    // "TTL + ISO control" only on Y 40.
    const uint32_t count = m_links.modelBit() == kModelY40 ? 5 : 4;
    m_entries.clear();
    for (uint32_t value = 0; value < count; ++value) {
        m_entries.push_back({value, kFactorLabels + value, {}});
    }
    GetPackedStringSize();
    m_ulDefaultIndex = 0;
    m_ulIndex = 0;
    m_ulValue = 0;
    // Y 5, W 71 and Y rt take their first value at the first get.
    constexpr uint32_t kFirstGetModels[] = {128, 256, 0x4000};
    if (!isOneOf(kFirstGetModels, static_cast<uint32_t>(m_links.modelBit())) && !ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(false);
}

// The value is not read again: only the set bit changes.
bool CHvCapBracketingFactor::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return setBitRule(capabilityId, eventCall, kBusyOrModeTriggers,
                      [this] { return recordingSpotOrMirror() || m_mode.IsModeAboveThree(); });
}

// ---- the shot count ----

CHvCapBracketingCount::CHvCapBracketingCount() : CHvVendorCapability(kHvClassCHvCapBracketingCount) {}

bool CHvCapBracketingCount::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    withholdSet();
    m_value = m_defaultValue = 1;
    return ReadValue(nullptr) && applyConfiguredRules(true) && notifySelf(false);
}

// No shots while bracketing is off or while it varies the white balance
// (the camera counts those otherwise).
bool CHvCapBracketingCount::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetBracketingCount, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    bool enabled = true;
    int32_t vary = 0;
    if (m_config.QueryObserverFlagSecond(kHvTROVCapability_EnableBracketing, &enabled) && !enabled) {
        m_value = 0;
    } else if (m_config.QueryObserverValue(kHvTROVCapability_BracketingVary, &vary) &&
               vary == static_cast<int32_t>(kVaryWhiteBalance)) {
        m_value = 0;
    } else {
        m_value = static_cast<uint32_t>(command.lValue);
    }
    m_defaultValue = static_cast<uint32_t>(command.lDefault);
    hvlog::write("%d %d %s %s %d Bracketingcount = %d", hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(),
        "ReadValue", hvvendor::here(), static_cast<int>(m_value));
    return true;
}

bool CHvCapBracketingCount::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    withholdSet();
    const uint32_t count = m_value;
    bool enabled = false;
    int32_t vary = 0;
    const bool enabledObserved = m_config.QueryObserverFlagSecond(kHvTROVCapability_EnableBracketing, &enabled);
    if (!enabledObserved || !m_config.QueryObserverValue(kHvTROVCapability_BracketingVary, &vary)) {
        m_value = 0;
    } else if (enabled && (vary == 0 || vary == 1 || vary == 2 || vary == 4)) {
        if (!ReadValue(nullptr)) {
            return false;
        }
    }
    return count == m_value || reportValueChange(eventCall);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/BracketingSwitch.def"
#undef HV_CLASS
#undef HV_CAPABILITY
