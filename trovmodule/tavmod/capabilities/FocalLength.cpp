/*
 * Turns the lens's focal length and zoom range into whole millimetres and passes a length on only
 * when it differs from the last one. Sibling changes and camera reports meet in refresh(), which
 * reads through ReadValue(), compares, and then tells the watchers and, if asked, the client.
 * Without a configuration the lens and aperture trigger a read; with one, a matching rule does.
 */
#include "FocalLength.h"

#include "HvModuleLog.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// The camera counts hundredths of a millimetre.
constexpr int32_t kHundredths = 100;
// The lens reports no data.
constexpr int32_t kNoLensData = 0x30000;

constexpr uint32_t kLensTriggers[] = {kHvTROVCapability_LensInfo, kHvTROVCapability_Aperture};

} // namespace

CHvCapFocalLength::CHvCapFocalLength()
    : CHvVendorCapability(kHvClassCHvCapFocalLength)
{
}

// No read here: the length stays 0 until the lens or aperture changes.
bool CHvCapFocalLength::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    // The outcome of the rules is not checked; only notifySelf() can fail the start from here.
    if (m_links.configured()) {
        applyConfiguredRules(false);
        return notifySelf(true);
    }
    // Each is watched where it has an observer list.
    return bindSiblingsAndSink(manager.get(),
        {{kHvTROVCapability_Aperture, SiblingKind::ObserverOnly, true, true, nullptr, true},
            {kHvTROVCapability_LensInfo, SiblingKind::Integer, true, true, nullptr, true}});
}

bool CHvCapFocalLength::ReadValue(IHvUnknown**)
{
    DevCommand command {};
    if (!m_links.call(
            &Dc::GetLensAttributes, command, m_error, "ReadValue", hvvendor::here(), " Error in GetLensStatus(). ")) {
        return false;
    }
    hvlog::write("%d %d %s %s %d CHvCapFocalLength vDevCommand.lValue = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "ReadValue", hvvendor::here(), command.lValue);
    // Having no lens data is a successful read of zeros, so removing a lens counts as a change to
    // 0 and is passed on. The range is not asked for.
    if (command.lValue == kNoLensData) {
        m_lMillimetres = 0;
        m_lfValue = m_lfLower = m_lfUpper = 0;
        m_ulSteps = 0;
        return true;
    }
    if (!m_links.call(&Dc::GetLensFocalRange, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetLensFocalRange(). ")) {
        return false;
    }
    // Integer division drops the fraction: 5050 and 5090 both become 50, so a move between them is
    // not reported.
    m_lMillimetres = command.lValue / kHundredths;
    const int32_t shortest = command.lMinimum / kHundredths;
    const int32_t longest = command.lMaximum / kHundredths;
    m_lfValue = m_lMillimetres;
    m_lfLower = shortest;
    m_lfUpper = longest;
    // Both ends count: 24 to 70 mm gives 47 steps and a fixed 50 mm lens gives 1. A longest length
    // below the shortest gives 0, where the subtraction would otherwise turn into a huge unsigned
    // number.
    m_ulSteps = longest >= shortest ? static_cast<uint32_t>(longest - shortest + 1) : 0;
    return true;
}

bool CHvCapFocalLength::refresh(bool eventCall, bool tellClient)
{
    // Taken before the read, which overwrites the member.
    const int32_t before = m_lMillimetres;
    if (!ReadValue(nullptr)) {
        return false;
    }
    if (before == m_lMillimetres) {
        return true;
    }
    if (!notifySelf(eventCall)) {
        return false;
    }
    if (tellClient) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

bool CHvCapFocalLength::SetDeviceValue(uint32_t)
{
    return refresh(true, false);
}

bool CHvCapFocalLength::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!m_links.configured()) {
        // Other ids succeed without a camera call. A silent trigger still reads and tells the
        // watchers, but the client gets no event.
        return !isOneOf(kLensTriggers, capabilityId) || refresh(eventCall != 0, eventCall != 0);
    }
    const uint32_t operations = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    // The camera is read only if a rule matched. Watchers are told as for an event even on a
    // silent call, while the client's event still depends on eventCall.
    return !m_config.enumerationMatched() || refresh(true, eventCall != 0);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/FocalLength.def"
#undef HV_CLASS
#undef HV_CAPABILITY
