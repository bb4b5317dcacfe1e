/*
 * Runs movie noise reduction and a family of list settings that share one implementation, steered
 * by constant rows that name the camera commands, the fallback values, the weight of the camera's
 * get/set flag and the way a refresh reports. SetupEnumData is the centre: it fills the list, asks
 * the camera and leaves valid indexes behind, and WriteValue later sends the entry at the current
 * index. At start the list is built before the configured rules run, because the camera's refusal
 * must be known when the set bit is decided. SetValue repeats that work for a refresh and compares
 * against copies taken beforehand to choose the events.
 */
#include "MovieSettings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "HvConfiguredList.h"
#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kMeteringModes[] = {0, 1, 2};

// Profiles 1 to 8, 100 to 120 and the custom ones 201 to 209.
constexpr auto kLookProfiles = [] {
    // The size must equal what the three loops write: 8 + 21 + 9 = 38. A smaller array stops the
    // constant evaluation at compile time, while a larger one would leave trailing zeros that the
    // list would offer as profile 0.
    std::array<uint32_t, 38> profiles{};
    size_t at = 0;
    for (uint32_t n = 1; n <= 8; ++n) {
        profiles[at++] = n;
    }
    for (uint32_t n = 100; n <= 120; ++n) {
        profiles[at++] = n;
    }
    for (uint32_t n = 201; n <= 209; ++n) {
        profiles[at++] = n;
    }
    return profiles;
}();

using Flag = HvMovieListRow::CameraFlag;
using Refresh = HvMovieListRow::Refresh;

// Codes and positions part after the first entry: code 2 sits at index 1 and code 4 at index 3, so
// an index must go through the list before it reaches the camera.
constexpr uint32_t kSoftening[] = {0, 2, 3, 4};
constexpr uint32_t kMovieSoftening[] = {0, 2, 3, 4, 100};
constexpr uint32_t kToneBalance[] = {0, 1, 2, 3};

constexpr uint32_t kCCDDataModes[] = {0, 1, 2};
// The entries are matched to the fields by position, and a null entry silences that line. The
// formats begin with level, category, unit, function and place; the numbers after those are what
// the caller adds.
const HvMovieListTexts kCCDDataModeTexts{" Error getting values from config file.kHvTROVCapability_MovieCCDDataMode  ",
                                         " Error in Reading GetMovieCCDDataMode. ",
                                         "%d %d %s %s %d MovieCCDDataMode m_ulValue = %d",
                                         nullptr,
                                         "%d %d %s %s %d write MovieCCDDataMode m_ulValue = %d",
                                         "Error in SetMovieCCDDataMode",
                                         true};
// The capabilities keep a reference to their row, not a copy, so rows need static storage. This
// one also announces its first value at the end of initialize.
const HvMovieListRow kCCDDataMode{kHvClassCHvCapMovieCCDDataMode,
                                  &Dc::GetMovieCCDDataMode,
                                  &Dc::SetMovieCCDDataMode,
                                  kCCDDataModes,
                                  0,
                                  false,
                                  HvMovieListRow::CameraFlag::Ignored,
                                  HvMovieListRow::Refresh::Reported,
                                  true,
                                  &kCCDDataModeTexts, true};
const HvMovieListTexts kMeteringTexts{" Error getting values from config file.kHvTROVCapability_MovieMeteringMode   ",
                                     "Error in getting MovieMetering Mode",
                                     "%d %d %s %s %d Metering Mode m_ulValue = %d",
                                     nullptr,
                                     "%d %d %s %s %d write MovieMetering Mode m_ulValue = %d",
                                     "Error in SetMovieMeteringMode",
                                     false};
// This is the one text set here with an index line, which shows an unlisted camera value as an
// index equal to the size.
const HvMovieListTexts kLookProfileTexts{
    " Error getting values from config file.kHvTROVCapability_MovieLookProfile ", " Error in GetMovieLookProfile.",
    nullptr, "%d %d %s %s %d GetMovieLookProfile lValue = %d, m_ulCurrentIndex = %d, size = %d", nullptr, nullptr,
    false};
const HvMovieListRow kMetering{kHvClassCHvCapMovieMeteringMode, &Dc::GetMovieMeteringMode, &Dc::SetMovieMeteringMode,
                               kMeteringModes, 0, false, Flag::Ignored, Refresh::Reported, false, &kMeteringTexts};
// The default falls back to profile 100, which is index 8 of the built-in list, after profiles 1
// to 8. A camera value of 50 is not listed, so it selects the default entry and not the entry of
// 0.
const HvMovieListRow kLookProfile{kHvClassCHvCapMovieLookProfile, &Dc::GetMovieLookProfile,
                                  &Dc::SetMovieLookProfile, kLookProfiles, 100, true, Flag::Ignored,
                                  Refresh::ListValue, false, &kLookProfileTexts, false, true, true};
const HvMovieListTexts kSkinSofteningTexts{" Error getting values from config file.kHvTROVCapability_SkinSoftening  ",
                                           " Error in Reading SkinSoftening. ",
                                           "%d %d %s %s %d GetSkinSoftening m_ulValue = %d",
                                           nullptr,
                                           "%d %d %s %s %d SkinSoftening writevalue m_ulValue = %d",
                                           "Error in SetSkinSoftening",
                                           true,
                                           "%d %d %s %s %d SkinSoftening lEnumCount = %d ucGetSet = %d",
                                           nullptr,
                                           "CHvCapSkinSoftening::SetValue called "};
// The count line prints one number although the get/set flag is passed along too; the flag is
// simply not shown.
const HvMovieListTexts kMovieSkinSofteningTexts{
    " Error getting values from config file.kHvTROVCapability_MovieSkinSoftening  ",
    " Error in Reading MovieSkinSoftening. ",
    "%d %d %s %s %d GetMovieSkinSoftening m_ulValue = %d",
    nullptr,
    "%d %d %s %s %d CHvCapMovieSkinSoftening WriteValue m_ulValue = %d",
    "Error in CHvCapMovieSkinSoftening WriteValue",
    true,
    "%d %d %s %s %d MovieSkinSoftening lEnumCount = %d",
    "%d %d %s %s %d CHvCapMovieSkinSoftening ulOperations = %d, bEventCall = %d,m_ulOperations = %d"};
const HvMovieListTexts kSkinToneBalanceTexts{" Error getting values from config file.kHvTROVCapability_SkinToneBalance  ",
                                             " Error in Reading SkinToneBalance. ",
                                             "%d %d %s %s %d GetSkinToneBalance m_ulValue = %d",
                                             nullptr,
                                             "%d %d %s %s %d SkinToneBalance writevalue m_ulValue = %d",
                                             "Error in SetSkinToneBalance",
                                             true,
                                             "%d %d %s %s %d SkinToneBalance lEnumCount = %d m_ucGetSet = %d"};
const HvMovieListTexts kMovieSkinToneBalanceTexts{
    " Error getting values from config file.kHvTROVCapability_MovieSkinToneBalance  ",
    " Error in Reading MovieSkinToneBalance. ",
    "%d %d %s %s %d GetMovieSkinToneBalance m_ulValue = %d",
    nullptr,
    "%d %d %s %s %d MovieSkinToneBalance WriteValue m_ulValue = %d",
    "Error in MovieSkinToneBalance WriteValue",
    true,
    "%d %d %s %s %d MovieSkinToneBalance lEnumCount = %d m_ucGetSet = %d"};
// The camera's flag counts only when it lists values: no values and flag 0 still allows sets, four
// values and flag 0 refuses them.
const HvMovieListRow kSkinSoftening{kHvClassCHvCapSkinSoftening, &Dc::GetSkinSoftening, &Dc::SetSkinSoftening,
                                    kSoftening, 0, false, Flag::FlagUnlessNoValues, Refresh::OperationsListValue,
                                    false, &kSkinSofteningTexts, true};
const HvMovieListRow kMovieSkinSoftening{kHvClassCHvCapMovieSkinSoftening, &Dc::GetMovieSkinSoftening,
                                         &Dc::SetMovieSkinSoftening, kMovieSoftening, 0, false, Flag::Ignored,
                                         Refresh::Reported, false, &kMovieSkinSofteningTexts, true};
// Here a refresh treats a change of the operations as the larger news and reports it ahead of a
// plain value change.
const HvMovieListRow kSkinToneBalance{kHvClassCHvCapSkinToneBalance, &Dc::GetSkinToneBalance, &Dc::SetSkinToneBalance,
                                      kToneBalance, 0, false, Flag::Flag, Refresh::OperationsValue, false,
                                      &kSkinToneBalanceTexts, true};
const HvMovieListRow kMovieSkinToneBalance{kHvClassCHvCapMovieSkinToneBalance, &Dc::GetMovieSkinToneBalance,
                                           &Dc::SetMovieSkinToneBalance, kToneBalance, 0, false, Flag::Flag,
                                           Refresh::OperationsValue, false, &kMovieSkinToneBalanceTexts, true};

// Gives the first match, or the list's size when the value is missing. Callers must test the
// result against the size, or pass it through a clamp, before using it as an index.
uint32_t positionOf(const std::vector<uint32_t>& list, uint32_t value)
{
    return static_cast<uint32_t>(std::find(list.begin(), list.end(), value) - list.begin());
}

} // namespace

// ---- movie noise reduction ----

CHvCapMovieNoiseReductionHighISO::CHvCapMovieNoiseReductionHighISO()
    : CHvIdleRule(kHvClassCHvCapMovieNoiseReductionHighISO)
{
}

bool CHvCapMovieNoiseReductionHighISO::initialize()
{
    auto manager = bindParent();
    if (!manager
        || !bindIdleWatch(manager.get(), false, {{kHvTROVCapability_MovieLogOutput, SiblingKind::Integer, true, true}})) {
        return false;
    }
    // Value and default start at 1 without asking the camera; ReadValue replaces the value when it
    // is called.
    m_value = m_defaultValue = 1;
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

// Adds the log output to the triggers of the base rule. It has to stay in step with alsoReadOnly,
// which reads that setting: without the trigger, a change there would not lead to a new decision.
bool CHvCapMovieNoiseReductionHighISO::isTrigger(uint32_t capabilityId) const
{
    return capabilityId == kHvTROVCapability_MovieLogOutput || CHvIdleRule::isTrigger(capabilityId);
}

bool CHvCapMovieNoiseReductionHighISO::alsoReadOnly()
{
    return m_links.integerIs(kHvTROVCapability_MovieLogOutput, 1);
}

bool CHvCapMovieNoiseReductionHighISO::ReadValue(IHvUnknown**)
{
    return readUnsigned(&Dc::GetMovieNoiseReductionHighISO, m_value, hvvendor::here());
}

bool CHvCapMovieNoiseReductionHighISO::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetMovieNoiseReductionHighISO, m_value, hvvendor::here());
}

// ---- the highlight exposure base ----

// ---- movie metering and look profile ----

CHvCapMovieMeteringMode::CHvCapMovieMeteringMode() : CHvCapMovieList(kMetering) {}
CHvCapMovieLookProfile::CHvCapMovieLookProfile() : CHvCapMovieList(kLookProfile) {}
CHvCapSkinSoftening::CHvCapSkinSoftening() : CHvCapMovieList(kSkinSoftening) {}
CHvCapMovieSkinSoftening::CHvCapMovieSkinSoftening() : CHvCapMovieList(kMovieSkinSoftening)
{
    // The row has no field for this flag, so it is set here, after the base has been constructed
    // with its row.
    m_bEventsOnceStarted = true;
}
CHvCapSkinToneBalance::CHvCapSkinToneBalance() : CHvCapMovieList(kSkinToneBalance) {}
CHvCapMovieSkinToneBalance::CHvCapMovieSkinToneBalance() : CHvCapMovieList(kMovieSkinToneBalance) {}
CHvCapMovieCCDDataMode::CHvCapMovieCCDDataMode() : CHvCapMovieList(kCCDDataMode) {}

bool CHvCapMovieList::initialize()
{
    if (!bindConfigured()) {
        return false;
    }
    // Rows that heed the camera's flag begin as refusing, so a failed first read leaves them
    // without the set bit. Rows that ignore it begin as allowing and stay so.
    m_bCameraAllowsSet = m_list.cameraFlag == HvMovieListRow::CameraFlag::Ignored;
    // The result is deliberately not a condition for starting: after a failed read the setting
    // still comes up, with whatever list could be built. The look profile, which reads first, then
    // has an empty list, and WriteValue refuses it.
    SetupEnumData();
    // Until the camera says it takes sets, the setting is withdrawn; a
    // flag that the camera reports starts it withdrawn unless it is 1.
    const bool flagHolds = m_list.cameraFlag == HvMovieListRow::CameraFlag::Flag && m_ucGetSet != 1;
    if (cameraRefusesSet() || flagHolds) {
        m_ulOperations &= ~hv::kOpSet;
        m_ulVisibility |= kVisibilityWithdrawn;
    }
    // The first notification comes last, so that watchers are told once list, index and operations
    // are settled. If the rules fail, it is skipped.
    return applyConfiguredRules(true) && (!m_list.notifiesAtStart || notifySelf(true));
}

// Works in one direction only: it takes the set bit away but never gives it back. A caller that
// wants the bit on must set it first and call this afterwards. The visibility is left to the
// caller.
bool CHvCapMovieList::cameraRefusesSet()
{
    if (m_bCameraAllowsSet) {
        return false;
    }
    m_ulOperations &= ~hv::kOpSet;
    return true;
}

void CHvCapMovieList::afterConfiguredRules(bool ruleApplied)
{
    if (m_list.cameraFlag == HvMovieListRow::CameraFlag::Ignored) {
        return;
    }
    // With no matching rule the set bit goes on by default. The camera's refusal is applied after
    // this, so that neither a rule nor this default can override it.
    if (!ruleApplied) {
        m_ulOperations |= hv::kOpSet;
    }
    cameraRefusesSet();
}

// The model layer's list, else the built-in one; a camera value the list
// lacks selects the default entry; no index ever points past the list.
bool CHvCapMovieList::SetupEnumData()
{
    const HvMovieListTexts* texts = m_list.texts;
    DevCommand command{};
    // Exactly one of the two places below runs this in a call, since they test the same row field
    // with opposite sense. Both fill the same command, which the rest of the method reads.
    const auto readCamera = [&] {
        return m_links.call(
            m_list.read, command, m_error, "SetupEnumData", hvvendor::here(), texts ? texts->readFailure : nullptr);
    };
    // The look profile asks the camera before it builds the list: a failed
    // read leaves the list as it was.
    if (m_list.readsCameraFirst && !readCamera()) {
        return false;
    }
    if (auto configured = hvConfiguredList(m_links.modelBit(), ownId())) {
        m_values = configured->values;
        if (m_list.configuredDefault) {
            // This index lasts only when the camera read that follows fails; a successful read
            // replaces it. A configuration without a default looks for 0, and a missing entry
            // yields the list's size, which the clamp below turns into 0.
            m_ulDefaultIndex = positionOf(m_values, configured->defaultValue.value_or(0));
        }
    } else {
        m_links.logFailure("SetupEnumData", hvvendor::here(),
            texts ? texts->configMissing : " Error getting values from config file. ");
        m_values.assign(m_list.fallback.begin(), m_list.fallback.end());
    }
    // Turns any index past the end into 0: with three entries, index 3 becomes 0. For an empty
    // list 0 is no entry either, so users of the index still have to check the size.
    const auto inside = [this](uint32_t index) { return index < m_values.size() ? index : 0; };
    // The new list may be shorter than the old one. Both indexes are brought inside before the
    // read, because a failed read returns with the new list already in place.
    m_ulIndex = inside(m_ulIndex);
    m_ulDefaultIndex = inside(m_ulDefaultIndex);
    if (!m_list.readsCameraFirst && !readCamera()) {
        return false;
    }
    m_ucGetSet = command.ucGetSet;
    switch (m_list.cameraFlag) {
    case HvMovieListRow::CameraFlag::Ignored:
        break;
    case HvMovieListRow::CameraFlag::Flag:
        // For these rows any flag other than 0 allows sets, so a flag of 2 passes here, although
        // initialize asks for exactly 1 before it leaves the setting visible at start.
        m_bCameraAllowsSet = command.ucGetSet != 0;
        break;
    case HvMovieListRow::CameraFlag::FlagUnlessNoValues:
        m_bCameraAllowsSet = command.lEnumCount < 1 || command.ucGetSet == 1;
        break;
    }
    traceList(texts ? texts->countTrace : nullptr, hvvendor::here(), static_cast<uint32_t>(command.lEnumCount),
        command.ucGetSet);
    const uint32_t defaultIndex = positionOf(m_values, static_cast<uint32_t>(command.lDefault));
    // Two steps: the camera's default if listed, else the row's own, else the first entry. With
    // the list 0, 2, 3, 4 a camera default of 3 gives index 2, and a default of 1 falls to the
    // row's 0 at index 0.
    m_ulDefaultIndex =
        inside(defaultIndex < m_values.size() ? defaultIndex : positionOf(m_values, m_list.defaultFallback));
    const uint32_t index = positionOf(m_values, static_cast<uint32_t>(command.lValue));
    traceList(texts ? texts->indexTrace : nullptr, hvvendor::here(), static_cast<uint32_t>(command.lValue), index,
        static_cast<uint32_t>(m_values.size()));
    // Must follow the default index, which one branch uses. For tone balance a camera value of 9
    // is unlisted and selects the entry of 0, or the first entry if the list has no 0.
    m_ulIndex = index < m_values.size()      ? index
                : m_list.currentFallsToDefault ? m_ulDefaultIndex
                                               : inside(positionOf(m_values, 0));
    // The selected value can differ from the camera's when that one was unlisted. An empty list is
    // traced as 0, since index 0 would have nothing to read.
    traceList(texts ? texts->valueTrace : nullptr, hvvendor::here(),
        texts && texts->tracesSelectedValue ? (m_values.empty() ? 0 : m_values[m_ulIndex])
                                            : static_cast<uint32_t>(command.lValue));
    return true;
}

void CHvCapMovieList::traceList(
    const char* format, uint32_t place, uint32_t first, uint32_t second, uint32_t third) const
{
    if (format != nullptr) {
        hvlog::write(format, hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "SetupEnumData",
            static_cast<int>(place), first, second, third);
    }
}

bool CHvCapMovieList::WriteValue(IHvUnknown**)
{
    // Also catches the empty list, where index 0 is not below size 0, so nothing is sent to the
    // camera.
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    const uint32_t value = m_values[m_ulIndex];
    const HvMovieListTexts* texts = m_list.texts;
    if (texts != nullptr && texts->writeTrace != nullptr) {
        hvlog::write(texts->writeTrace, hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "WriteValue",
            hvvendor::here(), value);
    }
    return writeUnsigned(m_list.write, value, hvvendor::here(), texts ? texts->writeFailure : nullptr);
}

bool CHvCapMovieList::SetValue(uint32_t reported)
{
    // The row's camera commands are not used on this path: the reported value goes to the base
    // class, and the list stays as it was built.
    if (m_list.refresh == HvMovieListRow::Refresh::Reported) {
        return CHvConfiguredCapability::SetValue(reported);
    }
    // Value, operations and list are copied before the rebuild overwrites them; the events below
    // depend on these copies.
    const uint32_t before = GetValue();
    const uint32_t operations = m_ulOperations;
    if (m_list.texts != nullptr && m_list.texts->refreshTrace != nullptr) {
        hvlog::write("%d %d %s %s %d %s", hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "SetValue",
            hvvendor::here(), m_list.texts->refreshTrace);
    }
    const std::vector<uint32_t> list = m_values;
    // The look profile goes on after a failed read. Since it reads before touching its list,
    // nothing differs from the copies, so no event is sent and the refresh succeeds.
    if (!SetupEnumData() && !m_list.refreshOutlivesAFailedRead) {
        return false;
    }
    if (m_list.cameraFlag != HvMovieListRow::CameraFlag::Ignored) {
        // Same order as after the configured rules: rule first, set bit on if none applied,
        // camera's refusal last.
        if (!m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
            m_ulOperations |= hv::kOpSet;
        }
        cameraRefusesSet();
    }
    const bool operationsChanged = operations != m_ulOperations;
    if (operationsChanged && m_list.refresh == HvMovieListRow::Refresh::OperationsListValue) {
        sendEvent(kEventOperationOnly);
    }
    const bool valueChanged = before != GetValue();
    // Watchers hear of the new value before the value or list event goes out. If telling them
    // fails, the refresh ends there and those events are not sent.
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    // At most one of the two events below is sent. If both the list and the value changed in a
    // look profile refresh, the capability event alone covers them.
    const bool first = m_list.refresh == HvMovieListRow::Refresh::OperationsValue ? operationsChanged : list != m_values;
    if (first) {
        sendEvent(kEventCapChange);
    } else if (valueChanged) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

// Class entries expand to nothing here, so the included lists yield just one creator for each
// capability entry. The names are released afterwards so that another source can give them a
// different meaning.
#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/MovieSettings.def"
#include "classes/Portrait.def"
#undef HV_CLASS
#undef HV_CAPABILITY
