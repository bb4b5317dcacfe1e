/*
 * Keeps two on/off crop settings in step with the camera. Each class passes its getter, setter and
 * failure texts to a shared base in a constant row. At initialization the camera is read before
 * the configured rules run and the observers are notified; later the value is read again only when
 * a rule run asks for a list change.
 */
#include "AutoCACrop.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvSettingRow kStillCrop {kHvClassCHvCapAutoCACrop, &Dc::GetAutoCACrop, &Dc::SetAutoCACrop,
    " Error in GetAutoCACrop(). ", " Error in SetAutoCACrop(). "};
const HvSettingRow kMovieCrop {kHvClassCHvCapMovieAutoCACrop, &Dc::GetMovieAutoCACrop, &Dc::SetMovieAutoCACrop,
    " Error in GetMovieAutoCACrop(). ", " Error in SetMovieAutoCACrop(). "};

} // namespace

CHvCapAutoCACrop::CHvCapAutoCACrop() : CHvAutoCropSwitch(kStillCrop) {}
CHvCapMovieAutoCACrop::CHvCapMovieAutoCACrop() : CHvAutoCropSwitch(kMovieCrop) {}

// The configuration path on every model.
bool CHvAutoCropSwitch::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    m_defaultValue = true;
    if (!ReadValue(nullptr)) {
        return false;
    }
    applyConfiguredRules(false);
    return notifySelf(false);
}

bool CHvAutoCropSwitch::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(m_camera.read, command, m_error, "ReadValue", hvvendor::here(), m_camera.readFailureText)) {
        return false;
    }
    m_value = command.lValue == 1;
    return true;
}

bool CHvAutoCropSwitch::WriteValue(IHvUnknown**)
{
    return writeUnsigned(m_camera.write, m_value ? 1 : 0, hvvendor::here(), m_camera.writeFailureText);
}

bool CHvAutoCropSwitch::SetValue(uint32_t value)
{
    const bool next = value == 1;
    // The comparison is between on and off, not between raw numbers: a 2 that arrives after a 0 is
    // still off and causes no notification.
    if (next == m_value) {
        return true;
    }
    // Stored before the notification, so an observer that reads the value back gets the new one. A
    // failed notification does not restore the old value.
    m_value = next;
    if (notifySelf(true)) {
        return true;
    }
    m_links.logFailure("SetFlag", hvvendor::here(), " Error in NotifySubject(). ");
    return false;
}

bool CHvAutoCropSwitch::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    // An event goes out only if the update came from an event and the operations differ from those
    // saved on entry.
    if (eventCall != 0 && operations != m_ulOperations) {
        sendEvent(kEventOperationOnly);
    }
    if (!m_config.listChangeAsked()) {
        return true;
    }
    ReadValue(nullptr); // a failed read keeps the value; the watchers hear anyway
    return notifySelf(true);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/AutoCACrop.def"
#undef HV_CLASS
#undef HV_CAPABILITY
