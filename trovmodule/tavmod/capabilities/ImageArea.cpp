#include "ImageArea.h"

#include "HvConfiguredList.h"
#include "HvModuleLog.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

} // namespace

CHvCapCCDDataMode::CHvCapCCDDataMode() : CHvVendorCapability(kHvClassCHvCapCCDDataMode) {}

bool CHvCapCCDDataMode::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    m_ulValue = 0;
    return SetupEnumData() && ReadValue(nullptr) && applyConfiguredRules(true) && notifySelf(false);
}

// The default is the configured default where it survives the removals,
// else the first area; a list the removals leave empty selects nothing and
// refuses every set.
bool CHvCapCCDDataMode::SetupEnumData()
{
    const auto configured = hvConfiguredList(m_links.modelBit(), ownId());
    if (!configured) {
        failWith(kErrConfigRecord, hvvendor::here(), "SetupEnumData",
            " Error in getting config file values for kHvTROVCapability_CCDDataMode. ");
        return false;
    }
    m_values.clear();
    auto trace = [this](const char* format, uint32_t value) {
        hvlog::write(format, hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "SetupEnumData",
            hvvendor::here(), static_cast<int>(value));
    };
    for (uint32_t value : configured->values) {
        trace("%d %d %s %s %d CCDD Data Mode val = %d", value);
        if (m_config.MatchCombineCondition(static_cast<int32_t>(value))) {
            trace("%d %d %s %s %d Removed CCDD Data Mode val = %d", value);
        } else {
            m_values.push_back(value);
        }
    }
    const uint32_t defaultIndex = configured->defaultValue ? indexOf(m_values, *configured->defaultValue) : 0;
    m_ulDefaultIndex = defaultIndex < m_values.size() ? defaultIndex : 0;
    return ReadValue(nullptr);
}

bool CHvCapCCDDataMode::ReadValue(IHvUnknown**)
{
    uint32_t value = 0;
    if (!readUnsigned(&Dc::GetCCDDataMode, value, hvvendor::here())) {
        return false;
    }
    const uint32_t index = indexOf(m_values, value);
    if (index < m_values.size()) {
        m_ulValue = value;
        m_ulIndex = index;
    } else {
        m_ulIndex = m_ulDefaultIndex;
        if (m_ulIndex < m_values.size()) {
            m_ulValue = m_values[m_ulIndex];
        }
    }
    return true;
}

bool CHvCapCCDDataMode::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    // The value follows only an area the camera took.
    const uint32_t value = m_values[m_ulIndex];
    if (!writeUnsigned(&Dc::SetCCDDataMode, value, hvvendor::here())) {
        return false;
    }
    m_ulValue = value;
    return true;
}

// Its events go out during Initialize too.
bool CHvCapCCDDataMode::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredRebuildAlways(capabilityId, eventCall, [this] { return SetupEnumData(); });
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/ImageArea.def"
#undef HV_CLASS
#undef HV_CAPABILITY
