/*
 * Builds the code lists of two focus settings from what the camera reports and decides when they
 * may be set. A refresh keeps the old value, list and operations, reads the camera, filters the
 * codes by model, finds the current and default index, applies the read-only rule and then reports
 * what differs from the old state. The property that answered the last read is remembered and
 * decides where a write goes, so a list has to be built before a write. The movie focus mode has
 * built-in rules beside the configured ones; the AF mode at live view takes its read-only rule
 * from the configuration alone.
 */
#include "MovieFocus.h"

#include <algorithm>

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

// The places of the configured path's event-procedure failures.
constexpr uint32_t kConfiguredSinkMissing = 0x170B67;
constexpr uint32_t kConfiguredSinkRefused = 0x170B6C;

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kFallbackFocusMode = 2;
// The camera value that makes the movie focus mode read-only, and the code
// only a locked camera offers.
constexpr uint32_t kLockedOnlyCode = 4;
constexpr uint32_t kFixedCode = 3;
constexpr int32_t kY5 = 128;
constexpr int32_t kW80 = 512;
// The effective exposure mode of the effects (and the user settings that resolve to it).
constexpr uint32_t kEffectsMode = 17;

// The list objects keep a reference to their row, not a copy, so both rows need static storage and
// must outlive every object built from them.
const HvFocusListRow kMovieFocusMode {kHvClassCHvCapMovieFocusMode, &Dc::GetMovieFocusMode, &Dc::SetMovieFocusMode,
    " Error in GetMovieFocusMode(). ", " Error in SetMovieFocusMode(). "};
const HvFocusListRow kAFModeAtLiveView {kHvClassCHvCapAFModeAtLiveView, &Dc::GetAFModeAtLiveView_D061,
    &Dc::SetAFModeAtLiveView_D061, " Error in GetAFModeAtLiveView(). ", " Error in SetAFModeAtLiveView(). "};

bool lockModel(int32_t modelBit)
{
    return modelBit == hvvendor::kModelW71 || modelBit == kW80;
}

std::vector<uint32_t> cameraList(const DevCommand& command)
{
    // The count comes from the camera, so it is bounded before it is used as a pointer offset: a
    // negative count gives an empty list, and one above the array's capacity is cut to that
    // capacity.
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    return {command.alEnumValue, command.alEnumValue + count};
}

// The W 71 and W 80 offer code 3 only while it is the camera's value, and
// code 4 only while the camera is locked (with fourLast at the list's end).
std::vector<uint32_t> filterByLock(const std::vector<uint32_t>& values, uint32_t cameraValue, bool open, bool fourLast)
{
    // A camera that holds code 3 counts as open even when it is locked, so code 4 is dropped then.
    open = open || cameraValue == kFixedCode;
    std::vector<uint32_t> kept;
    bool four = false;
    for (uint32_t value : values) {
        if (value == kFixedCode && cameraValue != kFixedCode) {
            continue;
        }
        // Locked, code 4 stays in its place, or moves to the end with fourLast; open, it is
        // dropped. For {0, 4, 1, 3} with camera value 0, a locked camera gives {0, 4, 1}, or {0,
        // 1, 4} with fourLast, and an open one gives {0, 1}. With camera value 3 the result is {0,
        // 1, 3} in each case.
        if (value == kLockedOnlyCode && (open || fourLast)) {
            four = four || !open;
            continue;
        }
        kept.push_back(value);
    }
    if (four) {
        kept.push_back(kLockedOnlyCode);
    }
    return kept;
}

} // namespace

CHvCapMovieFocusMode::CHvCapMovieFocusMode()
    : CHvFocusModeList(kMovieFocusMode)
{
    m_links.nameMissingSiblings();
}
CHvCapAFModeAtLiveView::CHvCapAFModeAtLiveView()
    : CHvFocusModeList(kAFModeAtLiveView)
{
}

// The flag set here must match the property that filled the command, because WriteValue picks its
// setter by it. A failed read of the class's own property leaves the flag false.
bool CHvFocusModeList::readCamera(DevCommand& command, bool tryAfMode)
{
    if (tryAfMode) {
        // A refusal of the AF-mode property is expected and has a fallback, so its error goes to a
        // local object and m_error stays as it was.
        CHvError ignored;
        if (m_links.call(
                &Dc::GetAFMode, command, ignored, "SetupEnumData", hvvendor::here(), " Error in GetAFMode(). ")) {
            m_bAfModeSource = true;
            return true;
        }
        // Cleared so that nothing the failed call may have filled in mixes with the answer of the
        // second read.
        command = DevCommand {};
    }
    m_bAfModeSource = false;
    return m_links.call(m_list.get, command, m_error, "SetupEnumData", hvvendor::here(), m_list.getFailure);
}

// Writes go to the property the list was read from.
bool CHvFocusModeList::WriteValue(IHvUnknown**)
{
    // This also catches an empty list, where index 0 is already out of range, and it runs before
    // m_ulValue is touched.
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    // The value sent is kept even when the camera refuses it: the next read
    // then tells the observers and the client that the camera holds another.
    m_ulValue = m_values[m_ulIndex];
    return writeUnsigned(m_bAfModeSource ? &Dc::SetAFMode : m_list.set, m_ulValue, hvvendor::here(),
        m_bAfModeSource ? " Error in SetAFMode(). " : m_list.setFailure);
}

// Event 4 for a new list, or new operations with a new value; 267 for new
// operations alone; 6 for a new value alone.
void CHvFocusModeList::reportRefresh(const std::vector<uint32_t>& list, bool valueChanged, uint32_t operations) const
{
    // The caller passes the list as it was before the refresh, while m_values already holds the
    // new one. The order of the tests matters: a new list outranks the other changes, so one
    // refresh sends at most one event, and none when nothing changed.
    if (list != m_values) {
        sendEvent(kEventCapChange);
    } else if (operations != m_ulOperations) {
        sendEvent(valueChanged ? kEventCapChange : kEventOperationOnly);
    } else if (valueChanged) {
        sendEvent(kEventValueOnly);
    }
}

bool CHvCapMovieFocusMode::lockModel() const
{
    // The leading :: reaches the free function above; without it the name would find this member,
    // which takes no argument.
    return ::lockModel(m_links.modelBit());
}

bool CHvCapMovieFocusMode::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    // Both flags start true so that the first list on the Y 5 is unfiltered by mode. The
    // ExposureMode update at the end of the built-in path then works out the real flags and
    // rebuilds the list if either one is false.
    m_bExposureFlag = true;
    m_bUserModeFlag = true;
    if (m_links.configured()) {
        if (!initConfiguration()) {
            return false;
        }
        // The configured path names its own places for a missing or refused event procedure.
        if (!m_links.bindEventSink(manager.get(), m_error)) {
            // The failed bind returns only false, so the lookup is repeated to tell a missing
            // event procedure from one that refused.
            const bool missing = manager->FindCapability(kEventProcCapability) == nullptr;
            m_error.SetError(hv::kErrUnexpected, missing ? kConfiguredSinkMissing : kConfiguredSinkRefused, 0);
            return false;
        }
        // A camera that cannot list the mode still connects; the next refresh reads again.
        SetupEnumData();
        return applyConfiguredRules(true) && notifySelf(false);
    }
    struct Wanted {
        SiblingSpec sibling;
        const char* missingText;
    };
    const Wanted siblings[] = {
        {{kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
            " Error in getting kHvTROVCapability_SpotWBMode. "},
        {{kHvTROVCapability_MirrorUpStatus}, nullptr},
        {{kHvTROVCapability_LockCamera, SiblingKind::Boolean, true, true},
            " Error in getting kHvTROVCapability_LockCamera. "},
        {{kHvTROVCapability_LiveViewStatus}, nullptr},
        {{kHvTROVCapability_AFModeAtLiveView}, nullptr},
    };
    // Siblings are bound one by one, not in a single call, so that a failure can be logged with
    // the text of the sibling concerned. An entry with a null text fails without a log line from
    // here.
    for (const Wanted& wanted : siblings) {
        if (!m_links.bindSiblings(manager.get(), {wanted.sibling}, this, m_error, false)) {
            if (wanted.missingText != nullptr) {
                m_links.logFailure("Initialize", hvvendor::here(), wanted.missingText);
            }
            return false;
        }
    }
    if (!m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    // This has to come before the ExposureMode update below, which asks m_mode for the effective
    // mode on the Y 5.
    m_mode.Initialize(m_parent, m_error, this);
    if (!SetupEnumData()) {
        return false;
    }
    applyIdentity();
    // Brings rules and flags to their first state. On the W 71 and W 80 the spot white balance id
    // runs the read-only rule, and the lock id does nothing more if the lock still reads as it did
    // for the list. On the Y 5 only the exposure mode id has an effect, and other models ignore
    // all three.
    for (uint32_t id : {kHvTROVCapability_SpotWBMode, kHvTROVCapability_LockCamera, kHvTROVCapability_ExposureMode}) {
        if (!UpdateObserver(id, 0)) {
            return false;
        }
    }
    return notifySelf(false);
}

bool CHvCapMovieFocusMode::SetupEnumData()
{
    DevCommand command {};
    // A failed read leaves list, value and indexes as they were, so callers that ignore the result
    // go on with the previous list.
    if (!readCamera(command, lockModel() && m_links.integerIs(kHvTROVCapability_LiveViewStatus, 0))) {
        return false;
    }
    m_ulValue = static_cast<uint32_t>(command.lValue);
    std::vector<uint32_t> values = cameraList(command);
    if (lockModel()) {
        // A lock that cannot be read counts as open, so code 4 is then left out.
        m_bLocked = m_links.boolean(kHvTROVCapability_LockCamera).value_or(false);
        values = filterByLock(values, m_ulValue, !m_bLocked, false);
    } else if (m_links.modelBit() == kY5) {
        // Code 0 needs the exposure flag, code 2 the user mode flag and code 1 both. From {0, 1,
        // 2}, exposure mode 5 leaves {2}, and mode 17 with effect 2 or 11 leaves {0}. Other codes
        // pass.
        std::erase_if(values, [this](uint32_t code) {
            return (code == 0 && !m_bExposureFlag) || (code == 1 && !(m_bExposureFlag && m_bUserModeFlag))
                || (code == 2 && !m_bUserModeFlag);
        });
    }
    // The filtered list must be stored before the two lookups below, since the indexes count
    // places in it and not in the camera's own list.
    m_values = std::move(values);
    m_ulIndex = selectOrFallback(m_values, m_ulValue, kFallbackFocusMode);
    m_ulDefaultIndex = positionOr(m_values, static_cast<uint32_t>(command.lDefault), kFallbackFocusMode);
    return true;
}

// W 71 and W 80: no change while a spot white balance is measured, the
// mirror is up or the camera holds code 3.
void CHvCapMovieFocusMode::readOnlyRule()
{
    if (!lockModel()) {
        return;
    }
    // The set operation is decided afresh from the current state on each call, so a cause that has
    // ended needs no undoing elsewhere. The test uses m_ulValue, so the rule has to run after the
    // camera read, not before it.
    if (m_links.integerIs(kHvTROVCapability_SpotWBMode, 1)
        || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1) || m_ulValue == kFixedCode) {
        m_ulOperations &= ~hv::kOpSet;
    } else {
        m_ulOperations |= hv::kOpSet;
    }
}

bool CHvCapMovieFocusMode::SetValue(uint32_t)
{
    // These copies must be taken first, because the read and the rule overwrite the members they
    // are later compared with.
    const uint32_t value = m_ulValue;
    const uint32_t operations = m_ulOperations;
    const std::vector<uint32_t> list = m_values;
    if (!SetupEnumData()) {
        return false;
    }
    if (m_links.configured()) {
        m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
    } else {
        readOnlyRule();
    }
    const bool valueChanged = value != m_ulValue;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    reportRefresh(list, valueChanged, operations);
    return true;
}

bool CHvCapMovieFocusMode::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_links.configured()) {
        return configuredListUpdate(capabilityId, eventCall, [this] { SetupEnumData(); });
    }
    static constexpr uint32_t kModeIds[] = {kHvTROVCapability_ExposureMode, kHvTROVCapability_UserMode1,
        kHvTROVCapability_UserMode2, kHvTROVCapability_EffectMode};
    static constexpr uint32_t kListIds[] = {kHvTROVCapability_LiveViewStatus, kHvTROVCapability_AFModeAtLiveView};
    static constexpr uint32_t kRuleIds[] = {kHvTROVCapability_SpotWBMode, kHvTROVCapability_MirrorUpStatus,
        kHvTROVCapability_UserMode3, kHvTROVCapability_SceneMode};
    const uint32_t value = m_ulValue;
    const uint32_t operations = m_ulOperations;
    if (lockModel()) {
        bool rebuild = isOneOf(kListIds, capabilityId);
        if (capabilityId == kHvTROVCapability_LockCamera) {
            // Kept as read, even when the rebuild's camera read then fails.
            const bool locked = m_links.boolean(kHvTROVCapability_LockCamera).value_or(false);
            // An unchanged lock ends the update here, which spares a camera read.
            if (locked == m_bLocked) {
                return true;
            }
            m_bLocked = locked;
            rebuild = true;
        } else if (!rebuild && !isOneOf(kModeIds, capabilityId) && !isOneOf(kRuleIds, capabilityId)) {
            return true;
        }
        // Only the live view, AF mode and lock siblings lead to a camera read; the mode and rule
        // siblings just run the read-only rule again on the value already held.
        if (rebuild && !SetupEnumData()) {
            return false;
        }
        readOnlyRule();
        const bool valueChanged = value != m_ulValue;
        if (valueChanged && !notifySelf(true)) {
            return false;
        }
        if (eventCall != 0) {
            reportOperations(operations, m_ulVisibility, true);
            if (rebuild) {
                sendEvent(kEventCapChange);
            }
        }
        // A changed value is reported even when eventCall is 0, unlike the operations and the list
        // above.
        if (valueChanged) {
            sendEvent(kEventValueOnly);
        }
        return true;
    }
    if (m_links.modelBit() != kY5 || !isOneOf(kModeIds, capabilityId)) {
        return true;
    }
    // The mode is resolved once: its effect value is then the one it left.
    const uint32_t mode = m_mode.GetExposureMode();
    const bool exposureFlag = mode != 5;
    const int32_t effect = m_mode.GetEffectValue();
    // The effect counts only in mode 17. Mode 5 clears the other flag, so the two are never false
    // together.
    const bool userModeFlag = !(mode == kEffectsMode && (effect == 2 || effect == 11));
    const bool flagChanged = exposureFlag != m_bExposureFlag || userModeFlag != m_bUserModeFlag;
    m_bExposureFlag = exposureFlag;
    m_bUserModeFlag = userModeFlag;
    // The flags are stored before this read and its result is not checked: if it fails, the old
    // list stays, and the next read that works filters by the new flags.
    if (flagChanged) {
        SetupEnumData();
    }
    const bool valueChanged = value != m_ulValue;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    // Observers have been told of a new value by now; an eventCall of 0 holds back only the
    // events.
    if (eventCall == 0) {
        return true;
    }
    if (flagChanged) {
        sendEvent(kEventCapChange);
        reportOperations(operations, m_ulVisibility, true);
    } else {
        reportRefresh(m_values, valueChanged, operations);
    }
    return true;
}

bool CHvCapAFModeAtLiveView::initialize()
{
    auto manager = bindParent();
    // It starts with the operations its configuration gives; waiting for a
    // rule to grant a set would leave it read-only for good.
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    // A first read that fails leaves the list empty until a later one works.
    SetupEnumData();
    return applyConfiguredRules(true) && notifySelf(false);
}

bool CHvCapAFModeAtLiveView::SetupEnumData()
{
    // Preset to 1 so that live view counts as off only when the query succeeds and gives 0;
    // otherwise the class's own property is read. Unlike in the movie focus mode, this choice does
    // not depend on the model.
    int32_t liveView = 1;
    const bool liveViewOff =
        m_config.QueryObserverValue(kHvTROVCapability_LiveViewStatus, &liveView) && liveView == 0;
    DevCommand command {};
    if (!readCamera(command, liveViewOff)) {
        return false;
    }
    m_ulValue = static_cast<uint32_t>(command.lValue);
    const int32_t model = m_links.modelBit();
    std::vector<uint32_t> values = cameraList(command);
    if (::lockModel(model)) {
        bool locked = false;
        const bool held = m_config.QueryObserverFlag(kHvTROVCapability_LockCamera, &locked);
        // A lock that cannot be queried counts as locked here, so code 4 stays available at the
        // end of the list; the movie focus mode treats that case as open.
        values = filterByLock(values, m_ulValue, held && !locked, true);
    }
    m_values = std::move(values);
    const bool fiveFirst = model == kY5 || ::lockModel(model);
    m_ulDefaultIndex = positionOr(m_values, static_cast<uint32_t>(command.lDefault), fiveFirst ? 5 : 0);
    uint32_t fallback = ::lockModel(model) ? 5 : 0;
    // The default index must be found first, because the Y 5 falls back to the code at that place:
    // with index 1 in {0, 5, 6} the fallback is 5. The range check covers an empty list, which
    // leaves the fallback at 0.
    if (model == kY5 && m_ulDefaultIndex < m_values.size()) {
        fallback = m_values[m_ulDefaultIndex];
    }
    m_ulIndex = selectOrFallback(m_values, m_ulValue, fallback);
    return true;
}

bool CHvCapAFModeAtLiveView::SetValue(uint32_t)
{
    const uint32_t value = m_ulValue;
    const uint32_t operations = m_ulOperations;
    const std::vector<uint32_t> list = m_values;
    // A failed read is logged but does not end the refresh: value and list stay the same, while
    // the rule still runs, so a change of operations is still reported.
    if (!SetupEnumData()) {
        m_links.logFailure("SetValue", hvvendor::here(), "CHvCapAFModeAtLiveView::SetValue SetupEnumData failed");
    }
    m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
    const bool valueChanged = value != m_ulValue;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    reportRefresh(list, valueChanged, operations);
    return true;
}

bool CHvCapAFModeAtLiveView::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    // The lambda drops the result of the read, so a failed one leaves the previous list in place
    // and is not passed on to the shared update.
    return configuredListUpdate(capabilityId, eventCall, [this] { SetupEnumData(); });
}
