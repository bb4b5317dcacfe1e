/*
 * Handles aperture, sensitivity and exposure compensation for movies. Each class has two paths,
 * chosen by m_links.configured(): either the model's configuration supplies the rules, or
 * initialize binds the siblings itself and the rules are coded by hand. Sensitivity and
 * compensation bind their siblings first, then ask the camera, then run a rule pass, because the
 * rules look at the bound siblings. Later sibling changes arrive in updateObserver, which sorts
 * them by id into new lists or steps, a new set bit, or nothing, and reports the outcome when an
 * event is wanted.
 */
#include "MovieExposure.h"

#include <algorithm>
#include <string>

#include "Aperture.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "Sensitivity.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// --- aperture

constexpr uint32_t kLensTypeFixedAperture = 0x1000;
constexpr uint32_t kModeA = 1;
constexpr uint32_t kModeM = 3;
constexpr int32_t kModelEffects = 256;

constexpr uint32_t kApertureRebuildIds[] = {
    kHvTROVCapability_LiveViewStatus,
    kHvTROVCapability_SceneMode,
    kHvTROVCapability_EffectMode,
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_RetractableLensWarningStatus,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_MovieApertureLockSetting,
};

const HvApertureRow kMovieAperture {kHvClassCHvCapMovieAperture, &Dc::GetMovieAperture, &Dc::SetMovieAperture,
    " Error in GetMovieAperture(). ", "movie aperture", " Error in SetMovieAperture(). ", " Error in GetLensTypeStatus() for MovieAperture. ",
    " Error in GetLensStatus() for MovieAperture. ", 0x1, kApertureRebuildIds, true,
    " Error in MovieAperture m_bSequenceError", " Error in MovieAperture ReadLensType fail",
    " Error in MovieAperture ReadLensStatus fail", "MovieAperture SetUpReadOnly", true};

} // namespace

// --- movie aperture -----------------------------------------------------------

CHvCapMovieAperture::CHvCapMovieAperture()
    : CHvCapAperture(kMovieAperture)
{
    m_bArrayNeedsEntries = true;
}

bool CHvCapMovieAperture::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    m_ulLensType = 0;
    m_ulEffectiveMode = 0;
    m_bLensStatus = false;
    // The first warning read then counts as a change.
    m_bSequenceError = true;
    m_ulDefaultIndex = 0;
    if (m_links.configured()) {
        if (!initConfigured(manager.get())) {
            return false;
        }
        // The first list comes from the start list's rules.
        applyConfiguredRules(false);
        // The result of the rule pass above is not looked at; from here only a failed notice can
        // stop the connection.
        return notifySelf(false);
    }
    if (!bindSiblingsAndSink(manager.get(),
            {{kHvTROVCapability_FlexibleProgram, SiblingKind::ObserverOnly}, {kHvTROVCapability_LensInfo},
                {kHvTROVCapability_SpotWBMode}, {kHvTROVCapability_RetractableLensWarningStatus, SiblingKind::Boolean},
                {kHvTROVCapability_LiveViewStatus}, {kHvTROVCapability_LiveViewSelector},
                {kHvTROVCapability_MirrorUpStatus}, {kHvTROVCapability_MovieApertureLockSetting}})) {
        return false;
    }
    m_mode.Initialize(m_parent, m_error, this);
    if (m_links.modelBit() == kModelEffects
        && !m_links.bindSiblings(
            manager.get(), {{kHvTROVCapability_EffectMode, SiblingKind::ObserverOnly}}, this, m_error)) {
        return false;
    }
    applyIdentity();
    // The first list is built once the camera's warning clears.
    return UpdateObserver(kHvTROVCapability_FlexibleProgram, false) && notifySelf(false);
}

// Works out the set bit afresh: it is granted first, then the first reason that applies takes it
// away. The order counts, as a sequence warning outranks the lens status, and both outrank the
// checks of mode, lens type and siblings. An argument other than 1 removes the bit at the end,
// whatever was decided before.
void CHvCapMovieAperture::SetupReadOnly(uint32_t getSet)
{
    m_ulOperations |= hv::kOpSet;
    m_ulVisibility &= ~kVisibilityWithdrawn;
    if (m_bSequenceError) {
        allowOperation(hv::kOpSet, false);
    } else if (m_bLensStatus) {
        // The bit is cleared directly and not through allowOperation, which can also withdraw the
        // capability: here it stays visible but cannot be set.
        m_ulOperations &= ~hv::kOpSet;
    } else {
        // Both siblings must agree: a non-zero status with the selector at 0 is not movie live
        // view, and a status that cannot be read counts as off.
        const bool liveView = m_links.integer(kHvTROVCapability_LiveViewStatus).value_or(0) != 0
            && m_links.integerIs(kHvTROVCapability_LiveViewSelector, 1);
        // Every condition must hold. In mode 3 a lens type of 0x1002 still fails, since 0x1002 &
        // 0x1000 is not 0. A retractable-lens warning that cannot be read counts as no warning.
        const bool settable = (m_ulEffectiveMode == kModeA || m_ulEffectiveMode == kModeM)
            && (m_ulLensType & kLensTypeFixedAperture) == 0
            && !m_links.boolean(kHvTROVCapability_RetractableLensWarningStatus).value_or(false)
            && !m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) && liveView
            && !m_links.integerIs(kHvTROVCapability_MovieApertureLockSetting, 1);
        if (!settable) {
            // Withdrawn only outside movie live view.
            allowOperation(hv::kOpSet, false);
            if (liveView) {
                m_ulVisibility &= ~kVisibilityWithdrawn;
            }
        } else if (m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1)) {
            m_ulOperations &= ~hv::kOpSet;
        }
    }
    if (getSet != 1) {
        m_ulOperations &= ~hv::kOpSet;
    }
}

bool CHvCapMovieAperture::SetValue(uint32_t)
{
    // The reported number is not used: the helper gets the kept list and a full reread, so what
    // counts is what the camera answers now.
    return rereadAndReport(
        m_ulValue, [this] { return values(); }, [this] { return SetupEnumData(); });
}

// --- movie sensitivity --------------------------------------------------------

namespace {

constexpr uint32_t kFirstIsoResource = 12301;
constexpr int32_t kModelToneModes = 0x2000;
constexpr int32_t kModelLock = 0x4000;
constexpr uint32_t kCapabilityH265ToneMode = 0x8549;
constexpr uint32_t kCapabilityHRaw12bitToneMode = 0x854A;
constexpr uint32_t kCapabilityProResToneMode = 0x854B;
constexpr uint32_t kCapabilityProResRawToneMode = 0x854C;

// On the tone-mode model, codes named after the ISO they stand for in the
// log-free tone modes.
struct NameOverride {
    uint32_t code;
    uint32_t resourceId;
};
constexpr NameOverride kAlternativeNames[] = {
    {1, 12307}, {28, 12310}, {30, 12308}, {81, 12306}, {82, 12304}, {83, 12303},
};
// The tone-mode capability of movie file types 4 to 7.
constexpr uint32_t kToneModeOfFileType[] = {
    kCapabilityH265ToneMode,
    kCapabilityProResToneMode,
    kCapabilityProResRawToneMode,
    kCapabilityHRaw12bitToneMode,
};
// A change of one of these leads updateObserver to applySetRule and asks for no new list, unlike
// the ids in kSensitivityListIds.
constexpr uint32_t kSensitivitySetIds[] = {
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_LockCamera,
    kHvTROVCapability_MovRecInCardStatus,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
};
constexpr uint32_t kSensitivityListIds[] = {
    kHvTROVCapability_MovieFileType,
    kCapabilityH265ToneMode,
    kCapabilityHRaw12bitToneMode,
    kCapabilityProResToneMode,
    kCapabilityProResRawToneMode,
};

} // namespace

CHvCapMovieSensitivity::CHvCapMovieSensitivity()
    : CHvCameraListedValue(kHvClassCHvCapMovieSensitivity)
{
}

// Tells whether codes go by their alternative names. With a configuration, the presence of its
// value map decides; otherwise only one model has such names. There, file types outside 4 to 7 use
// them, and types 4 to 7 do so while their tone mode reads 0 or 2. A file type or tone mode that
// cannot be read means the plain names.
bool CHvCapMovieSensitivity::alternativeNames()
{
    if (m_links.configured()) {
        return m_config.HasValueOperationMap();
    }
    if (m_links.modelBit() != kModelToneModes) {
        return false;
    }
    const auto fileType = m_links.integer(kHvTROVCapability_MovieFileType);
    if (!fileType) {
        return false;
    }
    if (*fileType < 4 || *fileType > 7) {
        return true;
    }
    // The range check above keeps the index within 0 to 3: file type 6 picks entry 2,
    // kCapabilityProResRawToneMode. The table's order must therefore follow the file types.
    const auto tone = m_links.integer(kToneModeOfFileType[*fileType - 4]);
    return tone == 0u || tone == 2u;
}

// Turns a code into the resource of its name, or 0 for none. Under its plain name code 28 gives
// 12301 + 28 = 12329, as long as kLastNamedCode covers it; with the built-in alternative names it
// gives 12310.
uint32_t CHvCapMovieSensitivity::resourceOf(uint32_t code)
{
    uint32_t named = code;
    if (alternativeNames()) {
        if (m_links.configured()) {
            // The converted code goes through the same limit below. A negative result turns into a
            // huge unsigned number there and so ends without a resource.
            named = static_cast<uint32_t>(m_config.getConvertedValue(static_cast<int32_t>(code)));
        } else {
            for (const NameOverride& o : kAlternativeNames) {
                if (o.code == code) {
                    return o.resourceId;
                }
            }
        }
    }
    // A code the name table lacks has no resource: it is shown by its number.
    return named <= CHvCapSensitivity::kLastNamedCode ? kFirstIsoResource + named : 0;
}

// The sensitivity's own interval wins, and the EV interval is asked only when that one gives
// nothing. With neither, the result is 1 on a configured model and 0 otherwise.
uint32_t CHvCapMovieSensitivity::readInterval()
{
    auto interval = siblingInteger(kHvTROVCapability_SensitivityInterval);
    if (!interval) {
        interval = siblingInteger(kHvTROVCapability_EVInterval);
    }
    return interval.value_or(m_links.configured() ? 1 : 0);
}

bool CHvCapMovieSensitivity::logOutput()
{
    const auto output = siblingInteger(kHvTROVCapability_MovieLogOutput);
    const auto recording = siblingInteger(kHvTROVCapability_MovRecInCardStatus);
    // A configured model needs both siblings readable. On the other path a missing recording
    // status passes as not recording, because an empty optional differs from 1.
    if (m_links.configured() && (!output || !recording)) {
        return false;
    }
    return output == 1u && recording != 1u;
}

bool CHvCapMovieSensitivity::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        if (!initConfigured(manager.get())) {
            return false;
        }
    } else {
        if (!bindOwnInterval(manager.get(), kHvTROVCapability_SensitivityInterval)) {
            return false;
        }
        std::vector<SiblingSpec> siblings {{kHvTROVCapability_SpotWBMode}, {kHvTROVCapability_MovieLogOutput},
            {kHvTROVCapability_MovRecInCardStatus}, {kHvTROVCapability_MirrorUpStatus}};
        // Bound on this model only. Elsewhere the lock reads as empty, and the value_or(true) in
        // applySetRule then takes it as no hold.
        if (m_links.modelBit() == kModelLock) {
            siblings.push_back({kHvTROVCapability_LockCamera, SiblingKind::Boolean});
        }
        siblings.push_back({kHvTROVCapability_MovieExtendedIsoStepManual});
        if (!m_links.bindSiblings(manager.get(), siblings, this, m_error)
            || !m_links.bindEventSink(manager.get(), m_error)) {
            return false;
        }
        m_mode.Initialize(m_parent, m_error, this);
        siblings.clear();
        // EffectMode is bound for its change notices alone; the sensitivity code does not ask for
        // its value.
        if (m_links.modelBit() == kModelEffects) {
            siblings.push_back({kHvTROVCapability_EffectMode, SiblingKind::ObserverOnly});
        }
        if (m_links.modelBit() == kModelToneModes) {
            siblings.push_back({kHvTROVCapability_MovieFileType});
            for (uint32_t id : kSensitivityListIds) {
                // MovieFileType was added just before the loop, so it is skipped here and not
                // bound twice. The file type and tone modes are watched because alternativeNames
                // depends on them, and with it the names in the list.
                if (id != kHvTROVCapability_MovieFileType) {
                    siblings.push_back({id});
                }
            }
        }
        if (!m_links.bindSiblings(manager.get(), siblings, this, m_error)) {
            return false;
        }
        // Kept from the start so that a later notice is compared with the real step and not taken
        // for a change by itself.
        m_ulExtendedIsoStep = m_links.integer(kHvTROVCapability_MovieExtendedIsoStepManual).value_or(0);
    }
    m_ulInterval = readInterval();
    // Starts as off whatever the sibling says, so log output that is already on counts as a change
    // when it is first looked at.
    m_bLogOutput = false;
    // A camera that cannot list its codes yet still connects; the next read
    // tries again.
    SetupEnumData();
    if (m_links.configured()) {
        applyConfiguredRules(false);
        return notifySelf(false);
    }
    applyIdentity();
    // One pass with the spot white balance id is enough to run applySetRule, which weighs all its
    // holds at once. The lock's pass is made only where that sibling was bound.
    return UpdateObserver(kHvTROVCapability_SpotWBMode, false)
        && (m_links.modelBit() != kModelLock || UpdateObserver(kHvTROVCapability_LockCamera, false));
}

bool CHvCapMovieSensitivity::SetupEnumData()
{
    // Held for the camera call and the whole rebuild, so two rebuilds cannot mix their entries. A
    // std::mutex cannot be taken twice by one thread, so nothing called from here may come back
    // into SetupEnumData.
    std::lock_guard<std::mutex> lock(m_listMutex);
    DevCommand command {};
    if (!m_links.call(&Dc::GetMovieSensitivity_D1AA, command, m_error, "SetupEnumData", hvvendor::here(),
            " Error in GetMovieSensitivity(). ")) {
        return false;
    }
    // The old entries go only once the camera has answered; a failed call leaves the previous list
    // in use.
    m_entries.clear();
    // The record carries at most its own number of codes.
    const int32_t count = std::clamp(command.lEnumCount, 0, kDevCommandMaxEnumValues);
    hvlog::write("%d %d %s %s %d %s  vDevCommand.lEnumCount = %d, vDevCommand.lValue = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "SetupEnumData", hvvendor::here(),
        " MovieSensitivity setupenumdata. ", count, command.lValue);
    // A reported count of -1 was clamped to 0, so the loop is skipped and the list stays empty.
    for (int32_t i = 0; i < count; ++i) {
        const auto code = static_cast<uint32_t>(command.alEnumValue[i]);
        const uint32_t resource = resourceOf(code);
        // An entry carries either a resource or a text, never both: the number is written out only
        // when resourceOf gave 0.
        m_entries.push_back({code, resource, resource == 0 ? std::to_string(code) : std::string()});
    }
    if (!computePackedSize()) {
        return false;
    }
    // An unlisted code stands for the camera's default; without that either,
    // the first entry.
    m_ulValue = static_cast<uint32_t>(command.lValue);
    if (FindValueIndex(m_ulValue) >= m_entries.size()) {
        m_ulValue = static_cast<uint32_t>(command.lDefault);
    }
    selectCurrent();
    m_ulDefaultIndex = FindValueIndex(kDefaultCode);
    // Without the default code in the list, the first entry serves as default. On an empty list
    // index 0 points to no entry either, so users of the index still have to check the size.
    if (m_ulDefaultIndex >= m_entries.size()) {
        m_ulDefaultIndex = 0;
    }
    // Lowered only after a complete rebuild. A failure further up leaves a pending request
    // standing, and the next observer pass that gets as far as the check tries again.
    m_bRebuild = false;
    return true;
}

// Copies code and resource for comparing lists before and after a rebuild. The text can be left
// out, since it follows from the code whenever the resource is 0 and is empty otherwise.
std::vector<CHvCapMovieSensitivity::Entry> CHvCapMovieSensitivity::listed() const
{
    std::vector<Entry> out;
    for (const auto& e : m_entries) {
        out.push_back({e.value, e.resourceId});
    }
    return out;
}

bool CHvCapMovieSensitivity::ReadValue(IHvUnknown**)
{
    // Raised before the call, so that a failed read leaves the rebuild asked for.
    m_bRebuild = true;
    return SetupEnumData();
}

bool CHvCapMovieSensitivity::WriteValue(IHvUnknown**)
{
    // The index is checked for the log line too: with none selected, the kept value is logged in
    // place of an entry.
    hvlog::write("%d %d %s %s %d %s m_ulValue = %d m_ulCurrentIndex = %d", hvlog::kLevelError, hvlog::kCategoryFailure,
        m_links.unitName(), "WriteValue", hvvendor::here(), " SetMovieSensitivity(). ",
        m_ulIndex < m_entries.size() ? m_entries[m_ulIndex].value : m_ulValue, m_ulIndex);
    return writeCurrent(&Dc::SetMovieSensitivity_D1AA, "movie sensitivity", " Error in SetMovieSensitivity(). ");
}

bool CHvCapMovieSensitivity::SetValue(uint32_t)
{
    // The reported number is not used; the whole list is read again. As the comparison includes
    // resources, the same codes under other names also send the event, while the watchers are told
    // whether the list changed or not.
    const std::vector<Entry> before = listed();
    if (!SetupEnumData()) {
        return false;
    }
    if (before != listed()) {
        sendEvent(kEventCapChange);
    }
    return notifySelf(true);
}

void CHvCapMovieSensitivity::applySetRule()
{
    // Any single hold is enough. A recording holds the sensitivity except in mode 3: with
    // recording at 1 and mode 3 that term is false, and the set bit stays unless another term
    // applies.
    const bool held = m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) || m_mode.IsModeAboveThree()
        || (m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) && m_mode.GetExposureMode() != kModeM)
        || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1)
        || !m_links.boolean(kHvTROVCapability_LockCamera).value_or(true);
    m_ulOperations = held ? (m_ulOperations & ~hv::kOpSet) : (m_ulOperations | hv::kOpSet);
}

bool CHvCapMovieSensitivity::configuredUpdateMovie(uint32_t capabilityId, int32_t eventCall)
{
    // Copied before the rules run, because reportOperations needs the old state to see a
    // difference.
    const uint32_t operations = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
        m_bRebuild = true;
    }
    // logOutput combines both siblings, so a notice from either one has to work it out again.
    if (capabilityId == kHvTROVCapability_MovieLogOutput || capabilityId == kHvTROVCapability_MovRecInCardStatus) {
        refreshOnChange(m_bLogOutput, logOutput());
    }
    bool listChanged = false;
    // A matched rule, a log change and an earlier failed read may all ask for a rebuild; they meet
    // here, so the camera is asked once for all of them.
    if (m_bRebuild) {
        const std::vector<Entry> before = listed();
        if (!SetupEnumData()) {
            return false;
        }
        listChanged = before != listed();
    }
    // A changed list takes precedence: its event is sent in place of the comparison of operations,
    // not in addition to it.
    if (eventCall != 0 && listChanged) {
        sendEvent(kEventCapChange);
    } else {
        reportOperations(operations, m_ulVisibility, eventCall != 0);
    }
    return true;
}

bool CHvCapMovieSensitivity::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_links.configured()) {
        return configuredUpdateMovie(capabilityId, eventCall);
    }
    const uint32_t operations = m_ulOperations;
    if (capabilityId == kHvTROVCapability_SensitivityInterval || capabilityId == kHvTROVCapability_EVInterval) {
        if (m_links.hasSibling(capabilityId)) {
            refreshOnChange(m_ulInterval, readInterval());
        }
    } else if (isOneOf(kSensitivitySetIds, capabilityId)) {
        applySetRule();
    } else if (isOneOf(kSensitivityListIds, capabilityId)) {
        m_bRebuild = true;
    } else if (capabilityId == kHvTROVCapability_MovieLogOutput) {
        refreshOnChange(m_bLogOutput, logOutput());
    } else if (capabilityId == kHvTROVCapability_MovieExtendedIsoStepManual) {
        if (m_links.hasSibling(capabilityId)) {
            refreshOnChange(m_ulExtendedIsoStep, m_links.integer(capabilityId).value_or(0));
        }
    } else if (capabilityId != kHvTROVCapability_SceneMode && capabilityId != kHvTROVCapability_EffectMode) {
        return true;
    }
    if (m_bRebuild) {
        if (!SetupEnumData()) {
            return false;
        }
        // One event covers the new list and any set bit changed in the same pass. Unlike the
        // configured path, it is sent without comparing the lists.
        if (eventCall != 0) {
            sendEvent(kEventCapChange);
        }
        return true;
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

// --- movie exposure compensation ----------------------------------------------

namespace {

constexpr int32_t kLensStatusNoAperture = 0x30000;

constexpr uint32_t kCompensationSetIds[] = {
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_LockCamera,
    kHvTROVCapability_LensInfo,
    kHvTROVCapability_LiveViewStatus,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
};

} // namespace

CHvCapMovieExposureComp::CHvCapMovieExposureComp()
    : CHvEvRange(kHvClassCHvCapMovieExposureComp)
{
}

// Takes the range from the model's configuration on both paths. A missing record, one of another
// kind or reversed bounds count as failure, and initialize then gives up; equal bounds are
// accepted.
bool CHvCapMovieExposureComp::setUpBounds(const char* failureText)
{
    auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* range
        = record && record->kind == kRangeValueRange ? static_cast<const RangeValueRange*>(record->values) : nullptr;
    // Bounds that would give no steps are as unusable as none.
    if (range == nullptr || range->highest < range->lowest) {
        failWith(kErrConfigRecord, hvvendor::here(), "Initialize", failureText);
        return false;
    }
    m_lfUpper = range->highest;
    m_lfLower = range->lowest;
    m_lfDefault = 0;
    // Three steps per EV are only the starting point, until stepsPerEv finds an interval to go by.
    applySteps(3);
    return true;
}

// False is possible only on the configured path, for an interval that cannot be read. Otherwise a
// missing interval leaves *steps as it came in, so callers must fill it with the current
// m_ulStepsPerEv first.
bool CHvCapMovieExposureComp::stepsPerEv(uint32_t* steps)
{
    if (m_links.configured()) {
        // The configured interval's value picks its pairs' steps; the last
        // matching pair counts.
        return configuredStepsPerEv(steps) != ConfiguredInterval::Unreadable;
    }
    const bool own = m_links.hasSibling(kHvTROVCapability_ExpCompInterval);
    const auto interval = m_links.integer(own ? kHvTROVCapability_ExpCompInterval : kHvTROVCapability_EVInterval);
    if (interval) {
        // The source of the number matters on this model: an interval of 2 gives 3 steps when it
        // comes from EVInterval, while a 2 from ExpCompInterval goes through stepsOfInterval.
        const bool wholeStepsInThirds = !own && *interval == 2 && m_links.modelBit() == kModelToneModes;
        *steps = wholeStepsInThirds ? 3 : stepsOfInterval(*interval, *steps);
    }
    return true;
}

bool CHvCapMovieExposureComp::settableNow()
{
    // One hold is enough. The lens status 0x30000 counts only in modes above three, and a lock
    // that cannot be read counts as no hold.
    const bool held = m_links.integerIs(kHvTROVCapability_LiveViewStatus, 0)
        || m_links.integerIs(kHvTROVCapability_LiveViewSelector, 0)
        || m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) || m_mode.IsExposureModeFiveOrThirteen()
        || (m_mode.IsModeAboveThree() && m_links.integerIs(kHvTROVCapability_LensInfo, kLensStatusNoAperture))
        || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1)
        || !m_links.boolean(kHvTROVCapability_LockCamera).value_or(true);
    return !held && m_ulGetSet == 1;
}

void CHvCapMovieExposureComp::RefreshOperations()
{
    if (!m_links.configured()) {
        m_ulOperations = settableNow() ? (m_ulOperations | hv::kOpSet) : (m_ulOperations & ~hv::kOpSet);
        return;
    }
    uint32_t steps = m_ulStepsPerEv;
    if (stepsPerEv(&steps)) {
        applySteps(steps);
    }
    // Without a decision from the configured rules the set bit is granted, so a hold from an
    // earlier pass does not stick.
    if (!m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
        m_ulOperations |= hv::kOpSet;
    }
    // Has to follow the rules, since the fallback above may just have granted the bit.
    if (m_ulGetSet != 1) {
        m_ulOperations &= ~hv::kOpSet;
    }
}

bool CHvCapMovieExposureComp::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        if (!initConfigured(manager.get()) || !setUpBounds("Error in Reading config file values.")
            || !ReadValue(nullptr)) {
            return false;
        }
        if (m_ulGetSet != 1) {
            allowOperation(hv::kOpSet, false);
        }
        applyConfiguredRules(false);
        return notifySelf(false);
    }
    if (!bindOwnInterval(manager.get(), kHvTROVCapability_ExpCompInterval)) {
        return false;
    }
    std::vector<SiblingSpec> siblings {{kHvTROVCapability_LiveViewStatus}, {kHvTROVCapability_LiveViewSelector},
        {kHvTROVCapability_SpotWBMode}, {kHvTROVCapability_LensInfo}, {kHvTROVCapability_MirrorUpStatus}};
    if (m_links.modelBit() == kModelLock) {
        siblings.push_back({kHvTROVCapability_LockCamera, SiblingKind::Boolean});
    }
    if (!m_links.bindSiblings(manager.get(), siblings, this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_mode.Initialize(m_parent, m_error, this);
    if (!setUpBounds(" Error in  getting config file values for kHvTROVCapability_ExposureComp. ")
        || !ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    // The two interval passes bring the steps from the starting 3 to the bound interval, and the
    // live view pass runs RefreshOperations for the set bit. If both intervals are bound, the
    // second pass finds the same steps and ends early.
    for (uint32_t id :
        {kHvTROVCapability_ExpCompInterval, kHvTROVCapability_EVInterval, kHvTROVCapability_LiveViewStatus}) {
        if (!UpdateObserver(id, false)) {
            return false;
        }
    }
    return notifySelf(false) && (m_links.modelBit() != kModelLock || UpdateObserver(kHvTROVCapability_LockCamera, false));
}

bool CHvCapMovieExposureComp::ReadValue(IHvUnknown**)
{
    return readCode(&Dc::GetMovieExposureComp, " Error in  GetMovieExposureComp(). ");
}

bool CHvCapMovieExposureComp::WriteValue(IHvUnknown**)
{
    return writeCode(&Dc::SetMovieExposureComp, " Error in  SetMovieExposureComp(). ");
}

bool CHvCapMovieExposureComp::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    const uint32_t stepsBefore = m_ulSteps;
    if (m_links.configured()) {
        uint32_t steps = m_ulStepsPerEv;
        // Checked before anything is altered: a record of another capability or an unreadable
        // interval fails the pass with steps and operations as they were.
        if (m_config.entry().capId != ownId() || !stepsPerEv(&steps)) {
            return false;
        }
        applySteps(steps);
        if (!m_config.UpdateObserver(
                capabilityId, eventCall != 0 ? 1 : 0, &m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
            m_ulOperations |= hv::kOpSet;
        }
        if (m_ulGetSet != 1) {
            m_ulOperations &= ~hv::kOpSet;
        }
        reportOperations(operations, m_ulVisibility, eventCall != 0, kEventCapChange);
        if (!m_config.listChangeAsked()) {
            return true;
        }
        // The camera may have moved with the rule; only a watcher's refusal fails it.
        ReadValue(nullptr);
        return notifySelf(false);
    }
    if (capabilityId == kHvTROVCapability_ExpCompInterval || capabilityId == kHvTROVCapability_EVInterval) {
        if (m_links.hasSibling(capabilityId)) {
            uint32_t steps = m_ulStepsPerEv;
            stepsPerEv(&steps);
            applySteps(steps);
            // An interval change that leaves the number of steps alone ends here without an event.
            if (m_ulSteps == stepsBefore) {
                return true;
            }
        } else if (capabilityId == kHvTROVCapability_ExpCompInterval) {
            return true;
        }
    } else if (isOneOf(kCompensationSetIds, capabilityId)) {
        RefreshOperations();
    } else if (capabilityId != kHvTROVCapability_SceneMode && capabilityId != kHvTROVCapability_EffectMode) {
        return true;
    }
    // RefreshOperations has already seen to this; the repeat serves the interval, scene and effect
    // branches, which do not call it.
    if (m_ulGetSet != 1) {
        m_ulOperations &= ~hv::kOpSet;
    }
    if (eventCall != 0 && (operations != m_ulOperations || stepsBefore != m_ulSteps)) {
        sendEvent(kEventCapChange);
    }
    return true;
}

// The reported number is not used; the camera is read again and compared with the code and
// operations copied beforehand. Watchers are told first, then a change of operations, then a
// change of code, so a failed notice ends the call before either event.
bool CHvCapMovieExposureComp::SetDeviceValue(uint32_t)
{
    const int32_t code = m_lCode;
    const uint32_t operations = m_ulOperations;
    if (!ReadValue(nullptr)) {
        return false;
    }
    RefreshOperations();
    if (!notifySelf(true)) {
        return false;
    }
    reportOperations(operations, m_ulVisibility, true);
    if (code != m_lCode) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

// The list included below is read with these two meanings: class rows vanish, and each capability
// row becomes the creator of its class. Both names are undefined afterwards, so another include
// can give them a different meaning.
#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/MovieExposure.def"
#undef HV_CLASS
#undef HV_CAPABILITY
