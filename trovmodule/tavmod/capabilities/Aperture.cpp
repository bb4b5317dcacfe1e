/*
 * Keeps the list of selectable apertures, the current value and the right to set it in step with
 * the camera. A change arrives through updateObserver or SetValue; both snapshot the old state,
 * let SetupEnumData read the camera again, and send events for what differs. The right to set
 * comes from configured rules where m_links is configured, otherwise from SetupReadOnly. The
 * HvApertureRow given at construction supplies the camera calls, texts and switches, so one class
 * can serve more than one aperture.
 */
#include "Aperture.h"

#include <algorithm>
#include <cstdio>

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

// These two values are markers, not f-numbers times 100, so they get resource texts; formatted as
// a number, 0xFFFFFFFF would read 4.29497e+07.
constexpr uint32_t kNoAperture = 0;
constexpr uint32_t kAutoAperture = 0xFFFFFFFF;
constexpr uint32_t kNoApertureResource = 21901;
constexpr uint32_t kAutoApertureResource = 21902;
constexpr uint32_t kLensTypeFixedAperture = 0x1000;
constexpr uint32_t kCapabilityLensType = 0x825C;
constexpr uint32_t kModeA = 1;
constexpr uint32_t kModeM = 3;
constexpr int32_t kModelW80 = 512;

// A change of any of these refreshes the effective mode as well as the list.
constexpr uint32_t kModeIds[] = {
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_UserMode3,
};
// The siblings that SetupReadOnly consults. A condition added there needs its id here too, or a
// change of that sibling would not rebuild the list on the built-in path.
constexpr uint32_t kRuleIds[] = {
    kHvTROVCapability_BracketingVary,
    kHvTROVCapability_BracketingFactor,
    kHvTROVCapability_EnableBracketing,
    kHvTROVCapability_ApertureLockSetting,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_RetractableLensWarningStatus,
    kHvTROVCapability_MirrorUpStatus,
};

void logDetail(const char* text, uint32_t place)
{
    hvlog::write("%d %d %s %s %d %s", 2, 5, "hvqk2capvendor", "SetupReadOnly", static_cast<int>(place), text);
}

} // namespace

namespace {

// Has static storage because m_camera keeps only a reference to it. The warning mask 0x1001
// selects bits 0 and 12, and the final true makes a watcher's refusal fail the update.
const HvApertureRow kStillAperture {kHvClassCHvCapAperture, &IHvQK2DeviceControl::GetAperture_5007,
    &IHvQK2DeviceControl::SetAperture_5007, "Error in Getting Aperture value from camera.", "aperture", nullptr,
    "Error in Getting Lens type and status.", "Error in Getting Lens status.", 0x1001, kRuleIds, false, nullptr, nullptr,
    nullptr, nullptr, true};

} // namespace

CHvCapAperture::CHvCapAperture()
    : CHvCapAperture(kStillAperture)
{
}

CHvCapAperture::CHvCapAperture(const HvApertureRow& row)
    : CHvCameraListedValue(row.identity)
    , m_camera(row)
{
}

std::string CHvCapAperture::textOfValue(uint32_t value)
{
    char text[32] = {};
    // The g format drops trailing zeros: 560 gives 5.6 and 800 gives 8.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value) / 100.0);
    return text;
}

// Answers whether the flag flipped, not whether a warning stands. The row's mask decides which
// warnings count: with 0x1001, a word of 0x1000 sets the flag and 0x0010 clears it.
bool CHvCapAperture::readWarning()
{
    const bool before = m_bSequenceError;
    DevCommand command {};
    // A warning answers false: it sets flags, it is no failure of this capability.
    CHvError warning;
    const bool warned = !m_links.call(
        &IHvQK2DeviceControl::GetWarningStatus, command, warning, "ReadWarning", hvvendor::here(), nullptr);
    m_bSequenceError = warned && (static_cast<uint32_t>(command.lValue) & m_camera.warningBits) != 0;
    return before != m_bSequenceError;
}

bool CHvCapAperture::readLens()
{
    // Returns false in every case, so it can end a failing path in one expression; it logs only on
    // the configured path and only where the row has a text.
    const auto failedUpdate = [this](const char* text, uint32_t place) {
        if (m_links.configured() && text != nullptr) {
            m_links.logFailure("UpdateObserver", place, text);
        }
        return false;
    };
    DevCommand type {};
    if (!m_links.call(&IHvQK2DeviceControl::GetLensInfo_D0E2, type, m_error, "ReadLensType", hvvendor::here(),
            m_camera.lensTypeFailureText)) {
        return failedUpdate(m_camera.lensTypeUpdateText, hvvendor::here());
    }
    m_ulLensType = static_cast<uint32_t>(type.lValue);
    // The right side runs only after a failed status read and cannot turn the result into success;
    // it just adds the log line.
    return readLensStatus(m_camera.lensStatusFailureText, false)
        || failedUpdate(m_camera.lensStatusUpdateText, hvvendor::here());
}

bool CHvCapAperture::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    m_ulIndex = 0;
    m_bSequenceError = false;
    // The configured path does its own setup here and returns, so neither the sibling list nor
    // m_mode below is set up for it.
    if (m_links.configured()) {
        return initConfigured(manager.get()) && applyConfiguredRules(true) && notifySelf(false);
    }
    if (!bindSiblingsAndSink(manager.get(),
            {{kHvTROVCapability_FlexibleProgram, SiblingKind::ObserverOnly}, {kHvTROVCapability_LensInfo},
                {kHvTROVCapability_MirrorUpStatus}, {kHvTROVCapability_BracketingVary},
                {kHvTROVCapability_EnableBracketing, SiblingKind::BooleanEx}, {kHvTROVCapability_BracketingFactor},
                {kHvTROVCapability_ApertureLockSetting}, {kHvTROVCapability_SpotWBMode},
                {kHvTROVCapability_RetractableLensWarningStatus, SiblingKind::Boolean}})) {
        return false;
    }
    // Has to come before the update below, which may ask m_mode for the exposure mode.
    m_mode.Initialize(m_parent, m_error, this);
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_FlexibleProgram, false) && notifySelf(false);
}

bool CHvCapAperture::SetupEnumData()
{
    // Held for the whole rebuild. The mutex is not recursive, so nothing called from here,
    // values() included, may lock it again.
    std::lock_guard<std::mutex> lock(m_listMutex);
    m_previous = values();
    // Cleared before the camera is asked: if the read fails, the list stays empty and m_ulValue
    // keeps its old number.
    m_entries.clear();
    m_ulPackedSize = 0;
    DevCommand command {};
    if (!m_links.call(m_camera.read, command, m_error, "SetupEnumData", hvvendor::here(), m_camera.readFailureText)) {
        return false;
    }
    m_ulValue = static_cast<uint32_t>(command.lValue);
    const bool fixedLens = (m_ulLensType & kLensTypeFixedAperture) != 0;
    if (m_links.configured()) {
        // The row's grant applies only when no configured rule settled the right; otherwise the
        // rule's result stands.
        if (!m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet) && m_camera.grantSetWithoutRule) {
            m_ulOperations |= hv::kOpSet;
        }
        int32_t lensType = 0;
        // The fetched lens type is not used, only whether the query succeeded: a fixed-aperture
        // lens blocks the set only where the configuration observes the lens type. The bit itself
        // comes from m_ulLensType.
        if (m_bSequenceError || m_bLensStatus || (m_config.QueryObserverValue(kCapabilityLensType, &lensType) && fixedLens)) {
            m_ulOperations &= ~hv::kOpSet;
            m_ulVisibility |= kVisibilityWithdrawn;
        } else if (command.ucGetSet != 1) {
            // The camera's own flag removes the right but leaves the visibility alone, unlike the
            // warning and lens cases above.
            m_ulOperations &= ~hv::kOpSet;
        }
    } else {
        SetupReadOnly(command.ucGetSet);
    }
    if (m_camera.readOnlyTraceName != nullptr) {
        hvlog::write("%d %d %s %s %d %s  m_ulOperations = %d, usGetSet = %d", hvlog::kLevelError,
            hvlog::kCategoryFailure, m_links.unitName(), "SetupEnumData", hvvendor::here(), m_camera.readOnlyTraceName,
            static_cast<int>(m_ulOperations), static_cast<int>(command.ucGetSet));
    }
    auto add = [this](uint32_t value) {
        if (value == kNoAperture || value == kAutoAperture) {
            m_entries.push_back({value, value == kNoAperture ? kNoApertureResource : kAutoApertureResource, {}});
        } else {
            m_entries.push_back({value, 0, textOfValue(value)});
        }
    };
    // Depends on the rights worked out above. A fixed-aperture lens that cannot be set offers just
    // its current value, so 280 gives the single entry 2.8 whatever list the camera sent.
    if ((m_ulOperations & hv::kOpSet) == 0 && fixedLens) {
        add(m_ulValue);
    } else {
        // The record carries at most its own number of values.
        const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
        for (int32_t i = 0; i < count; ++i) {
            add(static_cast<uint32_t>(command.alEnumValue[i]));
        }
    }
    if (!computePackedSize()) {
        return false;
    }
    selectCurrent();
    return true;
}

void CHvCapAperture::SetupReadOnly(uint32_t getSet)
{
    // Starts from full rights so that nothing from an earlier call lingers; from here on
    // conditions only take the right away.
    m_ulOperations |= hv::kOpSet;
    m_ulVisibility &= ~kVisibilityWithdrawn;
    if (m_bSequenceError) {
        m_ulOperations &= ~hv::kOpSet;
        m_ulVisibility |= kVisibilityWithdrawn;
        logDetail(" Aperture sequence error", hvvendor::here());
        return;
    }
    const uint32_t mode = m_mode.GetExposureMode();
    // A factor of 0 does not hold the aperture; a missing one does.
    const std::optional<uint32_t> factor = m_links.integer(kHvTROVCapability_BracketingFactor);
    const bool bracketingFactor = !factor || *factor == 1 || *factor == 2;
    // A missing value counts as 0 and so passes the test for at most 1. In mode M with bracketing
    // on, factor 1 and vary 0 block the set, while factor 0 or vary 2 does not.
    const uint32_t vary = m_links.integer(kHvTROVCapability_BracketingVary).value_or(0);
    // Each condition that holds against the setting, in the order logged.
    const bool against[] = {
        mode == kModeM && m_links.modelBit() != hvvendor::kModelW71
            && m_links.boolean(kHvTROVCapability_EnableBracketing).value_or(false) && bracketingFactor && vary <= 1,
        m_links.modelBit() != kModelW80 && (m_ulLensType & kLensTypeFixedAperture) != 0,
        m_links.boolean(kHvTROVCapability_RetractableLensWarningStatus).value_or(false),
        m_links.integerIs(kHvTROVCapability_SpotWBMode, 1),
        m_bLensStatus,
        mode != kModeA && mode != kModeM,
        m_links.integerIs(kHvTROVCapability_ApertureLockSetting, 1),
        m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1),
    };
    // Runs parallel to the conditions above, one entry each, and the loop is bounded by the
    // conditions alone: a new condition needs an entry at the same index. The null marks the
    // mirror-up case, which blocks without a reason of its own in the log.
    static const char* const kReasons[] = {" Aperture set false 1", " Aperture set false 2", " Aperture set false 3",
        " Aperture set false 4", " Aperture set false 5", " Aperture set false 6", " Aperture set false 7", nullptr};
    bool any = false;
    // Does not stop at the first hit, so the log names each reason that applies.
    for (size_t i = 0; i < std::size(against); ++i) {
        if (against[i]) {
            any = true;
            if (kReasons[i] != nullptr) {
                logDetail(kReasons[i], hvvendor::here());
            }
        }
    }
    if (any) {
        logDetail("Aperture set false outer", hvvendor::here());
        m_ulOperations &= ~hv::kOpSet;
    }
    hvlog::write("%d %d %s %s %d %s %d", 2, 5, "hvqk2capvendor", "SetupReadOnly", hvvendor::here(),
        " Aperture getset = ", static_cast<int>(getSet));
    // The camera has the last word: the right survives only if no condition removed it and the
    // flag is exactly 1.
    if (getSet == 1 && (m_ulOperations & hv::kOpSet) != 0) {
        logDetail("Aperture set true", hvvendor::here());
    } else {
        m_ulOperations &= ~hv::kOpSet;
    }
}

bool CHvCapAperture::report(uint32_t valueBefore, const std::vector<uint32_t>& listBefore, uint32_t operations,
    uint32_t visibility, bool eventCall, bool ruleApplied)
{
    // The order of the tests matters: watchers are told of a new value whatever the row says, and
    // refusalFails only decides whether their refusal ends the update before the list change is
    // reported.
    if (m_ulValue != valueBefore && eventCall && !notifySelf(true) && m_camera.refusalFails) {
        return false;
    }
    if (!eventCall) {
        return true;
    }
    reportListChange(
        ruleApplied || listBefore != values() || operations != m_ulOperations || visibility != m_ulVisibility,
        m_ulValue != valueBefore);
    return true;
}

bool CHvCapAperture::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    // Taken before anything is read, because the calls below overwrite these members in place.
    const uint32_t valueBefore = m_ulValue;
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    const std::vector<uint32_t> listBefore = values();
    if (capabilityId == kHvTROVCapability_FlexibleProgram) {
        // A program-shift change matters only through the warning, so when the flag did not flip
        // the lens and list are not read again.
        if (!readWarning()) {
            if (m_links.configured() && m_camera.warningUnchangedText != nullptr) {
                m_links.logFailure("UpdateObserver", hvvendor::here(), m_camera.warningUnchangedText);
            }
            return true;
        }
    }
    const bool lensChange = capabilityId == kHvTROVCapability_FlexibleProgram || capabilityId == kHvTROVCapability_LensInfo;
    if (lensChange && !readLens()) {
        return false;
    }
    bool ruleApplied = false;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        // A list rule that matched counts as a change of the list.
        ruleApplied = m_config.enumerationMatched();
    } else if (!lensChange && !isOneOf(kModeIds, capabilityId) && !isOneOf(m_camera.rebuildIds, capabilityId)) {
        // On the built-in path an id that affects neither lens, mode nor rules is accepted without
        // a camera read.
        return true;
    }
    if (lensChange || isOneOf(kModeIds, capabilityId)) {
        // The configured path stores 0, since m_mode is initialized only on the built-in path.
        m_ulEffectiveMode = m_links.configured() ? 0 : m_mode.GetExposureMode();
    }
    if (!SetupEnumData()) {
        return false;
    }
    return report(valueBefore, listBefore, operations, visibility, eventCall != 0, ruleApplied);
}

// Ignores the reported value and reads list and value afresh, so the rights are worked out again
// too. Unlike report, it fails on any watcher's refusal, whatever the row's refusalFails says.
bool CHvCapAperture::SetValue(uint32_t)
{
    const uint32_t valueBefore = m_ulValue;
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    const std::vector<uint32_t> listBefore = values();
    if (!SetupEnumData()) {
        return false;
    }
    if (m_ulValue != valueBefore && !notifySelf(true)) {
        return false;
    }
    const bool listChanged = listBefore != values();
    if (listChanged || operations != m_ulOperations || visibility != m_ulVisibility) {
        // A changed list sends both events, even if the value stayed at 560; changed rights alone
        // send only the first. A new value with list and rights unchanged takes the branch below.
        sendEvent(kEventCapChange);
        if (listChanged) {
            sendEvent(kEventValueOnly);
        }
    } else if (m_ulValue != valueBefore) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

bool CHvCapAperture::WriteValue(IHvUnknown**)
{
    // The row picks the camera call, so a class built with another row writes through its own
    // setter without overriding this.
    return writeCurrent(m_camera.write, m_camera.writeWhat, m_camera.writeFailureText);
}

// Expands to nothing, so class rows in the table are skipped and only capability rows produce a
// creator, from their name alone.
#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/Aperture.def"
#undef HV_CLASS
#undef HV_CAPABILITY
