/*
 * Serves three flicker settings through one shared class, with a constant row per setting that
 * supplies its camera calls, fallback, log texts and way of starting. initialize() takes one of
 * two paths: with a model configuration it reads the camera's list and lets the rules set the
 * operations; without one it binds its siblings and the event sink first, then reads. Afterwards
 * ReadValue() refreshes the value alone, and updateObserver() reloads the list only when a
 * configured rule asks for it.
 */
#include "Flicker.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;
using Start = HvFlickerRow::Start;

const HvFlickerRow kDecrease{kHvClassCHvCapDecreaseFlicker,
                             &Dc::GetDecreaseFlicker,
                             &Dc::SetDecreaseFlicker,
                             255,
                             "Error in  GetDecreaseFlicker",
                             "Error in  SetDecreaseFlicker",
                             false,
                             Start::Plain};
const HvFlickerRow kHighSpeed{kHvClassCHvCapHighSpeedFlickerReduction,
                              &Dc::GetHighSpeedFlickerReduction,
                              &Dc::SetHighSpeedFlickerReduction,
                              0,
                              "Error in  GetHighSpeedFlickerReduction",
                              "Error in  SetHighSpeedFlickerReduction",
                              true,
                              Start::WatchBracketing};
const HvFlickerRow kMovieHighSpeed{kHvClassCHvCapMovieHighSpeedFlickerReduction,
                                   &Dc::GetMovieHighSpeedFlickerReduction,
                                   &Dc::SetMovieHighSpeedFlickerReduction,
                                   0,
                                   "Error in  GetMovieHighSpeedFlickerReduction",
                                   "Error in  SetMovieHighSpeedFlickerReduction",
                                   true,
                                   Start::TellWatchers};

} // namespace

CHvCapDecreaseFlicker::CHvCapDecreaseFlicker() : CHvCapFlickerReduction(kDecrease) {}
CHvCapHighSpeedFlickerReduction::CHvCapHighSpeedFlickerReduction() : CHvCapFlickerReduction(kHighSpeed) {}
CHvCapMovieHighSpeedFlickerReduction::CHvCapMovieHighSpeedFlickerReduction() : CHvCapFlickerReduction(kMovieHighSpeed)
{
}

// The bracketing settings it watches: one the camera lacks is skipped
// without an error, one that refuses its value face ends the start with
// that sibling's own place.
bool CHvCapFlickerReduction::bindBracketing(IHvCapabilityManager* manager)
{
    struct Watched {
        uint32_t capabilityId;
        uint32_t refusedCode;
    };
    static constexpr Watched kWatched[] = {{kHvTROVCapability_BracketingVary, 0x1729B9},
                                           {kHvTROVCapability_BracketingType, 0x1729C9},
                                           {kHvTROVCapability_BracketingFactor, 0x1729D6}};
    for (const Watched& watched : kWatched) {
        // Looked up before binding, because after bindSiblings() an absent capability could not be
        // told from one that refused: both would fail hasSibling() below.
        if (manager->FindCapability(watched.capabilityId) == nullptr) {
            continue;
        }
        m_links.bindSiblings(manager, {{watched.capabilityId}}, this, m_error);
        // Success is judged by whether the sibling is now held. If BracketingVary is absent and
        // BracketingType refuses, the start ends with 0x1729C9 and BracketingFactor is not tried.
        if (!m_links.hasSibling(watched.capabilityId)) {
            m_error.SetError(hv::kErrUnexpected, watched.refusedCode, 0);
            return false;
        }
    }
    return true;
}

bool CHvCapFlickerReduction::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    // readCamera() is given no camera operation, so the row's calls have to be in place before the
    // first read on either path.
    useCameraList(m_flicker.read, m_flicker.write, m_flicker.fallback, m_flicker.readFailureText,
                  m_flicker.writeFailureText);
    // This path returns before the bracketing siblings and m_mode are set up, so code reached with
    // a configuration must not count on them.
    if (m_links.configured()) {
        readCamera(true);
        return applyConfiguredRules(true) && notifySelf(false);
    }
    if (m_flicker.start == Start::WatchBracketing && !bindBracketing(manager.get())) {
        return false;
    }
    if (!m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    if (m_flicker.start == Start::WatchBracketing) {
        m_mode.Initialize(m_parent, m_error, this);
    }
    applyIdentity();
    readCamera(true);
    // The result of the read is dropped, so a camera that fails to answer does not stop the start.
    // Only the TellWatchers row can still fail here, through notifySelf().
    return m_flicker.start != Start::TellWatchers || notifySelf(false);
}

bool CHvCapFlickerReduction::ReadValue(IHvUnknown**)
{
    return readCamera(false, "ReadValue", m_flicker.logsFailedGet);
}

// Built-in models have no rule. On the configuration path the client hears
// of every change, whoever asks.
bool CHvCapFlickerReduction::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!m_links.configured()) {
        return true;
    }
    if (m_config.entry().capId != ownId()) {
        return false;
    }
    // Kept because UpdateObserver() overwrites m_ulOperations through the pointer it is given.
    const uint32_t operations = m_ulOperations;
    m_config.UpdateObserver(capabilityId, eventCall, &m_ulOperations, &m_ulVisibility, hv::kOpSet);
    // At most one event goes out. A reloaded list sends kEventCapChange even if the set bit moved
    // too; a failed reload falls through, so a moved set bit is still reported.
    if (m_config.enumerationMatched() && m_config.enumerationRefresh() && readCamera(true)) {
        sendEvent(kEventCapChange);
    } else if (operations != m_ulOperations) {
        sendEvent(kEventOperationOnly);
    }
    return true;
}

// HV_CLASS expands to nothing, so only the capability entries of the list produce a creator.
#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/Flicker.def"
#undef HV_CLASS
#undef HV_CAPABILITY
