/*
 * Offers focus settings as lists of camera codes: subject detection and focus point lock, each for
 * stills and movies, and detection peaking. Constant rows hand the shared families their camera
 * calls and texts. Peaking takes its list and its settable flag from the camera: SetupEnumData()
 * stores the flag and applyCameraFlag() then turns it into the set bit, so they must run in that
 * order. Subject detection leaves the set bit to the model layer's rules.
 */
#include "FocusAssist.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvCodeListRow kStillSubject {kHvClassCHvCapAFSubjectDetection, &Dc::GetAFSubjectDetection,
    &Dc::SetAFSubjectDetection, " Error in Reading GetAFSubjectDetection.", "Error in SetAFSubjectDetection",
    " Error getting values from config file.kHvTROVCapability_AFSubjectDetection",
    "%d %d %s %s %d GetAFSubjectDetection m_ulValue = %d", nullptr,
    "%d %d %s %s %d write AFSubjectDetection m_ulValue = %d"};
const HvCodeListRow kMovieSubject {kHvClassCHvCapMovieAFSubjectDetection, &Dc::GetMovieAFSubjectDetection,
    &Dc::SetMovieAFSubjectDetection, " Error in Reading GetMovieAFSubjectDetection.",
    "Error in SetMovieAFSubjectDetection",
    " Error getting values from config file.kHvTROVCapability_MovieAFSubjectDetection",
    "%d %d %s %s %d GetMovieAFSubjectDetection m_ulValue = %d", nullptr,
    "%d %d %s %s %d write MovieAFSubjectDetection m_ulValue = %d"};
const HvCodeListRow kStillFocusLock {kHvClassCHvCapFocusPointLock, &Dc::GetFocusPointLock, &Dc::SetFocusPointLock,
    "Failed in GetFocusPointLock", "Failed in SetFocusPointLock", nullptr, "%d %d %s %s %d m_ulValue = %d"};
const HvCodeListRow kMovieFocusLock {kHvClassCHvCapMovieFocusPointLock, &Dc::GetMovieFocusPointLock,
    &Dc::SetMovieFocusPointLock, "Failed in GetMovieFocusPointLock", nullptr, nullptr, "%d %d %s %s %d m_ulValue = %d"};

// The subjects of a model the model layer does not describe (5 is no subject).
const std::vector<uint32_t> kBuiltInSubjects {0, 1, 2, 3, 4, 6};
constexpr uint32_t kSubjectFallback = 1;

} // namespace

#define HV_FOCUS_ASSIST_MEMBER(name, family, row) \
    name::name()                                  \
        : family(row)                             \
    {                                             \
    }
// The second argument names the base class: subject detection needs its own list and rule
// handling, while the focus locks use the configured list as it is.
HV_FOCUS_ASSIST_MEMBER(CHvCapAFSubjectDetection, CHvCapSubjectDetection, kStillSubject)
HV_FOCUS_ASSIST_MEMBER(CHvCapMovieAFSubjectDetection, CHvCapSubjectDetection, kMovieSubject)
HV_FOCUS_ASSIST_MEMBER(CHvCapFocusPointLock, CHvConfiguredCameraList, kStillFocusLock)
HV_FOCUS_ASSIST_MEMBER(CHvCapMovieFocusPointLock, CHvConfiguredCameraList, kMovieFocusLock)
#undef HV_FOCUS_ASSIST_MEMBER

// ---- detection peaking ----

CHvCapDetectionPeaking::CHvCapDetectionPeaking()
    : CHvCodeList(kHvClassCHvCapDetectionPeaking)
{
}

bool CHvCapDetectionPeaking::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    applyIdentity();
    if (!SetupEnumData()) {
        return false;
    }
    // The result is dropped because nothing is sent to the client during the start.
    applyCameraFlag();
    return notifySelf(false);
}

bool CHvCapDetectionPeaking::applyCameraFlag()
{
    const uint32_t operations = m_ulOperations;
    if (m_bCameraSettable) {
        m_ulOperations |= hv::kOpSet;
    } else {
        m_ulOperations &= ~hv::kOpSet;
    }
    // True only when the bit flipped, which lets callers send an event for a real change and stay
    // quiet when the camera repeats itself.
    return operations != m_ulOperations;
}

// A code the list lacks selects the default entry; a default it lacks, 0.
bool CHvCapDetectionPeaking::SetupEnumData()
{
    // Emptied first, so a failed read does not leave the former entries behind the two indexes
    // that are reset to 0.
    m_values.clear();
    DevCommand command {};
    if (!readCameraList(&Dc::GetDetectionPeaking, command, hvvendor::here(), nullptr)) {
        m_ulIndex = m_ulDefaultIndex = 0;
        return false;
    }
    // Just 1 means settable; other answers make the setting read only once applyCameraFlag() runs.
    m_bCameraSettable = command.ucGetSet == 1;
    m_ulDefaultIndex = indexOrFallback(m_values, static_cast<uint32_t>(command.lDefault), nullptr);
    m_ulCameraValue = static_cast<uint32_t>(command.lValue);
    const uint32_t index = indexOf(m_values, m_ulCameraValue);
    // indexOf() answers with an index past the end for a missing code. With the list 0, 1, 3,
    // default 1 and camera value 7, the default's index 1 is selected.
    m_ulIndex = index < m_values.size() ? index : m_ulDefaultIndex;
    // Read back from the list so that the kept value agrees with the selected entry: in that
    // example 7 is replaced by 1.
    m_ulCameraValue = valueAt(m_ulIndex);
    return true;
}

bool CHvCapDetectionPeaking::WriteValue(IHvUnknown**)
{
    return writeSelected(&Dc::SetDetectionPeaking, hvvendor::here());
}

// The get is the class's own: its refusals carry this unit's places.
int32_t CHvCapDetectionPeaking::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    // The test is for the presence of a result, not for its value, so a refusal is returned
    // whatever its code.
    if (const auto refused = refuseOwnGet(command, dataType, data, hv::kDataEnum)) {
        return *refused;
    }
    const int32_t result = CHvCodeList::Operation(command, dataType, data, task);
    // The flag is applied only after a completed get, so a failed one leaves the set bit alone.
    // The event follows only if the bit flipped, and the client's result stays the same either
    // way.
    if (command == hv::kCmdGet && result == hv::kOpDone && applyCameraFlag()) {
        sendEvent(kEventCapChange);
    }
    return result;
}

bool CHvCapDetectionPeaking::SetValue(uint32_t)
{
    // Taken first because SetupEnumData() replaces the list, the indexes and the value that
    // tellRefresh() has to compare.
    const Snapshot before = snapshot();
    // A failed read ends here and nobody is told. On success applyCameraFlag() works with the flag
    // just read, and its result tells tellRefresh() whether the set bit moved.
    return SetupEnumData() && tellRefresh(before, applyCameraFlag());
}

// ---- subject detection ----

// A code the list lacks selects 1.
bool CHvCapSubjectDetection::SetupEnumData()
{
    // The built-in subjects and the fallback are both handed over here; the fallback 1 is itself
    // one of those subjects.
    return setupConfiguredList(kBuiltInSubjects, kSubjectFallback);
}

// The rules switch the set bit only; the list stays as Initialize built it.
bool CHvCapSubjectDetection::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    // configuredUpdate() may change the member, so the former operations are kept for
    // reportOperations() to compare.
    const uint32_t operations = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/FocusAssist.def"
#undef HV_CLASS
#undef HV_CAPABILITY
