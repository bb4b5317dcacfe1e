/*
 * Implements the capabilities for four movie tone modes and Shadow Boost. The movie modes share
 * one class and differ by a constant row holding the camera getter and setter and the log texts; a
 * refresh saves the old state, rebuilds the list, reapplies the read-only rules and then reports
 * the differences. Shadow Boost is stricter: without a configured list or a successful camera read
 * it does not initialize. In both, the list has to be in place before a camera code can select an
 * entry, and the old state has to be saved before anything is reread.
 */
#include "ToneModes.h"

#include "HvRefreshEvent.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// A row must pair the getter and setter of the same codec, since nothing else ties them together.
// The seventh text is a format of two numbers, two strings and two numbers; a changed conversion
// no longer fits the arguments supplied for it.
const HvCodeListRow kH265 {kHvClassCHvCapMovieH265ToneMode, &Dc::GetMovieH265ToneMode, &Dc::SetMovieH265ToneMode,
    " Error in GetMovieH265ToneMode.", "SetMovieH265ToneMode failed",
    " Error getting values from config file.kHvTROVCapability_MovieH265ToneMode",
    "%d %d %s %s %d MovieH265ToneMode m_ulValue = %d", "NotifySubject failed"};
const HvCodeListRow kHRaw12bit {kHvClassCHvCapMovieHRaw12bitToneMode, &Dc::GetMovieHRaw12bitToneMode,
    &Dc::SetMovieHRaw12bitToneMode, " Error in GetMovieHRaw12bitToneMode.", "SetMovieHRaw12bitToneMode failed",
    " Error getting values from config file.kHvTROVCapability_MovieHRaw12bitToneMode",
    "%d %d %s %s %d MovieHRaw12bitToneMode m_ulValue = %d", "NotifySubject failed"};
const HvCodeListRow kProRes {kHvClassCHvCapMovieProResToneMode, &Dc::GetMovieProResToneMode,
    &Dc::SetMovieProResToneMode, " Error in GetMovieProResToneMode.", "SetMovieProResToneMode failed",
    " Error getting values from config file.kHvTROVCapability_MovieProResToneMode",
    "%d %d %s %s %d MovieProResToneMode m_ulValue = %d", "NotifySubject failed"};
const HvCodeListRow kProResRawHq12bit {kHvClassCHvCapMovieProResRawHq12bitToneMode,
    &Dc::GetMovieProResRawHq12bitToneMode, &Dc::SetMovieProResRawHq12bitToneMode,
    " Error in GetMovieProResRawHq12bitToneMode.", "SetMovieProResRawHq12bitToneMode failed",
    " Error getting values from config file.kHvTROVCapability_MovieProResRawHq12bitToneMode",
    "%d %d %s %s %d MovieProResRawHq12bitToneMode m_ulValue = %d", "NotifySubject failed"};

// SDR, H-Log, HLG: the list of a model the model layer does not describe.
const std::vector<uint32_t> kBuiltInToneModes {0, 1, 2};

} // namespace

// The header uses the same macro name with one parameter and undefines it, which is what permits
// this two-parameter definition. Here it produces constructors that do nothing but choose the row.
#define HV_MOVIE_TONE_MEMBER(name, row) \
    name::name()                        \
        : CHvCapMovieToneMode(row)      \
    {                                   \
    }
HV_MOVIE_TONE_MEMBER(CHvCapMovieH265ToneMode, kH265)
HV_MOVIE_TONE_MEMBER(CHvCapMovieHRaw12bitToneMode, kHRaw12bit)
HV_MOVIE_TONE_MEMBER(CHvCapMovieProResToneMode, kProRes)
HV_MOVIE_TONE_MEMBER(CHvCapMovieProResRawHq12bitToneMode, kProResRawHq12bit)
#undef HV_MOVIE_TONE_MEMBER

// ---- movie tone modes ----

bool CHvCapMovieToneMode::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    // Drops the code of any earlier run, so a repeated initialize starts from 0.
    m_ulCameraValue = 0;
    // A camera that cannot tell its tone mode yet starts at the list's default.
    SetupEnumData();
    applyReadOnlyRules();
    return hvNotifyOrLog(m_row, m_links, "Initialize", hvvendor::here(), notifySelf(false));
}

// When SetUpReadOnly returns false, the set bit is put back. Without that, a bit withdrawn by an
// earlier rule would stay lost after the rule stopped applying.
void CHvCapMovieToneMode::applyReadOnlyRules()
{
    if (!m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
        m_ulOperations |= hv::kOpSet;
    }
}

// Code 0 stands in for what the list lacks.
bool CHvCapMovieToneMode::SetupEnumData()
{
    return setupConfiguredList(kBuiltInToneModes, 0);
}

// After a get, whatever it answered, the rules may have changed the set bit.
int32_t CHvCapMovieToneMode::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    // Saved before the base class runs, because both the base call and the rules may alter
    // m_ulOperations.
    const uint32_t operations = m_ulOperations;
    const int32_t result = CHvRowCodeList::Operation(command, dataType, data, task);
    // Other commands, the set among them, leave the rules alone. The result of the base call is
    // returned unchanged, so a failed get stays failed even though the rules ran.
    if (command == hv::kCmdGet) {
        applyReadOnlyRules();
        reportOperations(operations, m_ulVisibility, true, kEventCapChange);
    }
    return result;
}

// A new list alone is not reported.
bool CHvCapMovieToneMode::SetValue(uint32_t)
{
    // SetupEnumData overwrites these members, so the old state is taken first. Example: code 1
    // before and 2 after with equal operations makes valueChanged true; the observers are
    // notified, then the event for a change of value alone is looked up.
    const uint32_t value = m_ulCameraValue;
    const uint32_t operations = m_ulOperations;
    SetupEnumData();
    applyReadOnlyRules();
    const bool valueChanged = value != m_ulCameraValue;
    if (valueChanged && !hvNotifyOrLog(m_row, m_links, "SetValue", hvvendor::here(), notifySelf(true))) {
        return false;
    }
    // An event of 0 means there is nothing to send. A failed notification has already returned, so
    // no event follows it.
    if (const uint32_t event = hvRefreshEvent(operations != m_ulOperations, valueChanged)) {
        sendEvent(event);
    }
    return true;
}

// ---- Shadow Boost ----

CHvCapShadow_Boost::CHvCapShadow_Boost()
    : CHvCodeList(kHvClassCHvCapShadow_Boost)
{
}

bool CHvCapShadow_Boost::initialize()
{
    auto manager = bindParent();
    // The order matters: the configuration entry supplies the list, and the list is needed to
    // place the camera's code. The first step that fails ends the start, with no notification
    // sent.
    if (!manager || !initConfigured(manager.get()) || !SetupEnumData() || !ReadValue(nullptr)) {
        return false;
    }
    return applyConfiguredRules(true) && notifySelf(false);
}

// Takes the list first and then selects the entry for the camera's code, so callers need no read
// of their own after a refresh. A missing list stops before the camera is asked.
bool CHvCapShadow_Boost::SetupEnumData()
{
    return takeRequiredList(
               hvvendor::here(), " Error in getting config file values for kHvTROVCapability_Shadow_Boost . ")
        && ReadValue(nullptr);
}

// A camera code the list lacks selects the default entry.
bool CHvCapShadow_Boost::ReadValue(IHvUnknown**)
{
    return readSelected(&IHvQK2DeviceControl::GetShadow_Boost, m_ulDefaultIndex, hvvendor::here());
}

bool CHvCapShadow_Boost::WriteValue(IHvUnknown**)
{
    return writeSelected(&IHvQK2DeviceControl::SetShadow_Boost, hvvendor::here());
}

bool CHvCapShadow_Boost::SetValue(uint32_t)
{
    // The snapshot must precede the reload, which replaces list and value. If the reload fails,
    // nothing is told and the result is false.
    const Snapshot before = snapshot();
    return SetupEnumData() && tellRefresh(before);
}

// The client hears of a rule's outcome whoever asks.
bool CHvCapShadow_Boost::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    // A configuration entry loaded for another capability would apply foreign rules, so it is
    // turned down before any bit changes.
    if (m_config.entry().capId != ownId()) {
        return false;
    }
    const uint32_t operations = m_ulOperations;
    m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpSet);
    // The list is reloaded only if the rule matched and asks for it. A successful reload sends the
    // change event even if the operations stayed equal; a failed one falls through to the else
    // branch, so a changed set bit is still reported.
    if (m_config.enumerationMatched() && m_config.enumerationRefresh() && SetupEnumData()) {
        sendEvent(kEventCapChange);
    } else {
        reportOperations(operations, m_ulVisibility, true);
    }
    return true;
}

// The list included below holds class and capability lines. Class lines expand to nothing here,
// and each capability line defines the creator for its name.
#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ToneModes.def"
#undef HV_CLASS
#undef HV_CAPABILITY
