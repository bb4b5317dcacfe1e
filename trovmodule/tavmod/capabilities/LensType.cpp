#include "LensType.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

struct LensBit {
    uint32_t camera; // any of these camera bits
    uint32_t flag;
};
// Camera bits the table does not name are dropped.
constexpr LensBit kLensBits[] = {
    {0x0001 | 0x1000 | 0x2000, 0x1},
    {0x0002, 0x10},
    {0x0080, 0x20},
    {0x0100, 0x40},
    {0x0200, 0x80},
    {0x0004, 0x100},
    {0x0008, 0x1000},
    {0x4000, 0x4000},
    {0x0010, 0x10000},
    {0x0020, 0x100000},
    {0x0040, 0x1000000},
};

} // namespace

uint32_t CHvCapLensType::flagsOf(uint32_t cameraLensType)
{
    uint32_t flags = 0;
    for (const LensBit& bit : kLensBits) {
        if ((cameraLensType & bit.camera) != 0) {
            flags |= bit.flag;
        }
    }
    return flags;
}

CHvCapLensType::CHvCapLensType()
    : CHvVendorCapability(kHvClassCHvCapLensType)
{
}

bool CHvCapLensType::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    m_value = m_defaultValue = 0;
    if (m_links.configured()) {
        ReadValue(nullptr);
        applyConfiguredRules(false);
        return notifySelf(false);
    }
    if (!m_links.bindSiblings(manager.get(),
            {{kHvTROVCapability_LensInfo, SiblingKind::Integer, true, true,
                " Error in  getting kHvTROVCapability_LensInfo. "}},
            this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error, " Error in  kHvTROVCapability_EventProc. ")) {
        return false;
    }
    ReadValue(nullptr);
    applyIdentity();
    return notifySelf(false);
}

bool CHvCapLensType::ReadValue(IHvUnknown**)
{
    m_value = 0;
    DevCommand command {};
    command.lSourceID = static_cast<int32_t>(m_links.sourceId());
    if (m_links.facade() != nullptr && m_links.facade()->GetLensInfo_D0E2(&command)) {
        m_value = flagsOf(static_cast<uint32_t>(command.lValue) & 0xFFFF);
    }
    return true;
}

bool CHvCapLensType::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    const uint32_t value = m_value;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
            return false;
        }
        if (m_config.enumerationMatched()) {
            ReadValue(nullptr);
            if (m_value != value && !notifySelf(eventCall != 0)) {
                return false;
            }
        }
        if ((operations != m_ulOperations || value != m_value) && eventCall != 0) {
            sendEvent(kEventOperationOnly);
        }
        return true;
    }
    if (capabilityId != kHvTROVCapability_LensInfo) {
        return true;
    }
    ReadValue(nullptr);
    if (m_value != value) {
        if (!notifySelf(eventCall != 0)) {
            return false;
        }
        if (eventCall != 0) {
            sendEvent(kEventValueOnly);
        }
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/LensType.def"
#undef HV_CLASS
#undef HV_CAPABILITY
