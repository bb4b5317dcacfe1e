/*
 * Ties two still-photo settings, an on/off switch and a numeric level, to the camera's get and set
 * calls. Both classes start the same way: bind the parent, link the capabilities they watch, take
 * a fixed default, then run the observer once so that the operations are worked out before use.
 * Later reads and writes go through the unsigned helpers, with the held value as the only state
 * between them.
 */
#include "NoiseReduction.h"

using namespace hvvendor;
using Dc = IHvQK2DeviceControl;

CHvCapNoiseReduction::CHvCapNoiseReduction() : CHvIdleRule(kHvClassCHvCapNoiseReduction) {}

bool CHvCapNoiseReduction::initialize()
{
    auto manager = bindParent();
    if (!manager
        || !m_links.bindSiblings(manager.get(),
            {{kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
                {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
                {kHvTROVCapability_LiveViewPhotoShootingMode, SiblingKind::Integer, true, true}},
            this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_value = m_defaultValue = false;
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

bool CHvCapNoiseReduction::isTrigger(uint32_t capabilityId) const
{
    // alsoReadOnly tests the shooting mode, so the mode has to be a trigger too; otherwise a
    // change of mode would not count as a reason to run the rule again.
    return capabilityId == kHvTROVCapability_LiveViewPhotoShootingMode || CHvIdleRule::isTrigger(capabilityId);
}

bool CHvCapNoiseReduction::alsoReadOnly()
{
    return m_links.integerIs(kHvTROVCapability_LiveViewPhotoShootingMode, 1);
}

bool CHvCapNoiseReduction::ReadValue(IHvUnknown**)
{
    uint32_t value = 0;
    if (!readUnsigned(&Dc::GetNoiseReduction, value, hvvendor::here())) {
        return false;
    }
    // A camera answer of 2 is held as off, and a later write then sends 0, not 2. A failed read
    // leaves the held value alone.
    m_value = value == 1;
    return true;
}

bool CHvCapNoiseReduction::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetNoiseReduction, m_value ? 1 : 0, hvvendor::here());
}

bool CHvCapNoiseReduction::SetValue(uint32_t value)
{
    const bool next = value == 1;
    // A repeated report ends here, so watchers hear of real changes only.
    if (next == m_value) {
        return true;
    }
    m_value = next;
    return notifySelf(true);
}

CHvCapNoiseReductionHighISO::CHvCapNoiseReductionHighISO() : CHvIdleRule(kHvClassCHvCapNoiseReductionHighISO) {}

bool CHvCapNoiseReductionHighISO::initialize()
{
    auto manager = bindParent();
    if (!manager || !bindIdleWatch(manager.get(), true)) {
        return false;
    }
    m_value = m_defaultValue = 1;
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

// The number passes through both ways.
bool CHvCapNoiseReductionHighISO::ReadValue(IHvUnknown**)
{
    return readUnsigned(&Dc::GetNoiseReductionHighISO, m_value, hvvendor::here());
}

bool CHvCapNoiseReductionHighISO::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetNoiseReductionHighISO, m_value, hvvendor::here());
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/NoiseReduction.def"
#undef HV_CLASS
#undef HV_CAPABILITY
