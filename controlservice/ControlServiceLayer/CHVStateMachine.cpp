/*
 * Decides which calls the current state permits and records the moves between states.
 * IsCallAllowed looks the current state up in a fixed table, while SetState copies the current
 * state to the previous holder and then moves, with CHVStateInfo::adjusted having the last word on
 * the new value. The free functions at the end hold the registered machine for the length of one
 * call and fall back to 0, no action or false when there is none.
 */
#include "CHVStateMachine.h"

#include <algorithm>
#include <map>
#include <vector>

#include "CSLConstants.h"
#include "CSLog.h"
#include "ComponentRegistry.h"

namespace {

using namespace csl;

// Built once on first use and then only read. A state with an empty list, or with no entry,
// refuses every call. kStateShootingInMovie has the same list as kStateMovie except for
// kCallStartShooting, so a second shooting cannot begin during the first.
const std::map<int32_t, std::vector<int32_t>>& allowedCalls()
{
    static const std::map<int32_t, std::vector<int32_t>> table = {
        {kStateUninitialised, {kCallInitializeSDK, kCallReserved1009, kCallSetLoggingLevel}},
        {kStateModuleOpen,
            {kCallFreeSDK, kCallEnumDevices, kCallConnectDevice, kCallReserved1009, kCallSetLoggingLevel,
                kCallEnumCapabilities, kCallSetCapability, kCallGetCapability}},
        {kStateConnected,
            {kCallEnumDevices, kCallStartShooting, kCallStartMovieRecording, kCallDisconnectDevice, kCallGetCapability,
                kCallSetCapability, kCallStartLiveView, kCallStopLiveView, kCallReserved1009, kCallSetLoggingLevel,
                kCallGetShootingStatus, kCallStartOperation, kCallEnumCapabilities, kCallIsDeviceFullSupport}},
        {kStateShooting,
            {kCallEnumDevices, kCallCancelShooting, kCallReserved1017, kCallGetShootingStatus, kCallSetCapability,
                kCallGetCapability, kCallReserved1009, kCallSetLoggingLevel, kHVCSAPI_CSLayerInternalShooting,
                kCallEnumCapabilities, kCallIsDeviceFullSupport}},
        {kStateUnused, {}},
        {kStateMovie,
            {kCallStopMovieRecording, kCallSetCapability, kCallGetCapability, kCallReserved1009, kCallSetLoggingLevel,
                kCallReserved1007, kCallEnumDevices, kCallStartOperation, kCallEnumCapabilities, kCallStartShooting,
                kCallCancelShooting, kCallStartLiveView, kCallStopLiveView, kCallIsDeviceFullSupport}},
        {kStateCameraLost, {kCallDisconnectDevice, kCallIsDeviceFullSupport}},
        {kStateShootingInMovie,
            {kCallStopMovieRecording, kCallSetCapability, kCallGetCapability, kCallReserved1009, kCallSetLoggingLevel,
                kCallReserved1007, kCallEnumDevices, kCallStartOperation, kCallEnumCapabilities, kCallCancelShooting,
                kCallStartLiveView, kCallStopLiveView, kCallIsDeviceFullSupport}},
    };
    return table;
}

} // namespace

// Lets code that starts or ends a shooting ask for kStateShooting or kStateConnected without
// knowing about a movie. The rewrite depends on the current state, so the end of a shooting must
// be requested once: from kStateShootingInMovie a first kStateConnected gives kStateMovie, and a
// second one gives kStateConnected.
int32_t CHVStateInfo::adjusted(int32_t requested, int32_t current)
{
    if (requested == kStateConnected && current == kStateShootingInMovie) {
        return kStateMovie;
    }
    if (requested == kStateShooting && current == kStateMovie) {
        return kStateShootingInMovie;
    }
    return requested;
}

CHVStateMachine::CHVStateMachine() : m_current(kCidStateInfo), m_previous(kCidPrevStateInfo)
{
    // A missing holder is only logged here; the methods check for it themselves.
    if (!m_current || !m_previous) {
        cslog::text(csl::kLogLevelError, csl::kLogCategoryCommand, cslog::kFileService, "CHVStateMachine", __LINE__,
                    "CHVStateMachine:Unable to create instance");
    }
}

CHVStateMachine::~CHVStateMachine()
{
    m_current.reset();
    m_previous.reset();
}

bool CHVStateMachine::IsCallAllowed(int32_t callId)
{
    std::lock_guard lock(m_mutex);
    if (!m_current) {
        return false;
    }
    auto it = allowedCalls().find(m_current->GetState());
    if (it == allowedCalls().end()) {
        return false;
    }
    return std::find(it->second.begin(), it->second.end(), callId) != it->second.end();
}

void CHVStateMachine::SetState(int32_t state)
{
    if (!m_current || !m_previous) {
        return;
    }
    // The copy has to come before the move, or the previous state would equal the new one. Setting
    // the same state twice also makes both equal.
    m_previous->SetState(m_current->GetState());
    m_current->SetState(state);
}

void CHVStateMachine::SetCurrentStateOnly(int32_t state)
{
    if (m_current) {
        // The holder's adjustment still applies here; just the copy to the previous state is left
        // out.
        m_current->SetState(state);
    }
}

int32_t CHVStateMachine::GetState()
{
    return m_current ? m_current->GetState() : 0;
}

int32_t CHVStateMachine::GetPrevState()
{
    return m_previous ? m_previous->GetState() : 0;
}

int32_t currentCSLState()
{
    ComponentRef<CHVStateMachine> machine(kCidStateMachine);
    return machine ? machine->GetState() : 0;
}

void setCSLState(int32_t state)
{
    ComponentRef<CHVStateMachine> machine(kCidStateMachine);
    if (machine) {
        machine->SetState(state);
    }
}

bool isCSLCallAllowed(int32_t callId)
{
    ComponentRef<CHVStateMachine> machine(kCidStateMachine);
    // A missing machine refuses the call.
    return machine && machine->IsCallAllowed(callId);
}
