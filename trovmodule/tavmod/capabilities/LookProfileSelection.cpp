#include "LookProfileSelection.h"

#include "HvConfiguredList.h"
#include "HvModuleLog.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvCodeListRow kStill {kHvClassCHvCapLookProfile, &Dc::GetLookProfile, &Dc::SetLookProfile,
    " Error in GetLookProfile", nullptr, " Error getting values from config file.kHvTROVCapability_LookProfile "};
const HvCodeListRow kHlg {kHvClassCHvCapLookProfileHlg, &Dc::GetLookProfileHlg, &Dc::SetLookProfileHlg,
    " Error in GetLookProfileHlg", nullptr, " Error getting values from config file.kHvTROVCapability_LookProfileHlg "};

// Standard to Auto, the twenty creative looks and the nine custom profiles.
std::vector<uint32_t> builtInStillProfiles()
{
    std::vector<uint32_t> codes;
    for (uint32_t code = 1; code <= 8; ++code) {
        codes.push_back(code);
    }
    for (uint32_t code = 101; code <= 120; ++code) {
        codes.push_back(code);
    }
    for (uint32_t code = 201; code <= 209; ++code) {
        codes.push_back(code);
    }
    return codes;
}
constexpr uint32_t kStillFallback = 8; // Auto
const std::vector<uint32_t> kBuiltInHlgProfiles {1, 4, 7}; // Standard, Monochrome, Flat
constexpr uint32_t kHlgFallback = 1;

} // namespace

bool CHvCapLookProfileSelection::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get())) {
        return false;
    }
    // A camera that cannot tell its profile yet does not stop the connection.
    SetupEnumData();
    return applyConfiguredRules(true);
}

void CHvCapLookProfileSelection::selectByCamera(const DevCommand& command, uint32_t fallback)
{
    const uint32_t byDefault = indexOf(m_values, static_cast<uint32_t>(command.lDefault));
    m_ulDefaultIndex = inside(byDefault < m_values.size() ? byDefault : indexOf(m_values, fallback));
    const uint32_t byValue = indexOf(m_values, static_cast<uint32_t>(command.lValue));
    m_ulIndex = byValue < m_values.size() ? byValue : m_ulDefaultIndex;
    m_ulCameraValue = m_values.empty() ? 0 : m_values[m_ulIndex];
}

bool CHvCapLookProfileSelection::SetValue(uint32_t)
{
    const Snapshot before = snapshot();
    SetupEnumData();
    return tellRefresh(before);
}

bool CHvCapLookProfileSelection::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredListUpdate(capabilityId, eventCall, [this] { SetupEnumData(); });
}

CHvCapLookProfile::CHvCapLookProfile()
    : CHvCapLookProfileSelection(kStill)
{
}

bool CHvCapLookProfile::SetupEnumData()
{
    DevCommand command {};
    if (!m_links.call(m_row.read, command, m_error, "SetupEnumData", hvvendor::here(), m_row.readFailureText)) {
        return false;
    }
    if (auto configured = hvConfiguredList(m_links.modelBit(), ownId())) {
        m_values = configured->values;
    } else {
        m_links.logFailure("SetupEnumData", hvvendor::here(), m_row.missingListText);
        m_values = builtInStillProfiles();
    }
    selectByCamera(command, kStillFallback);
    return true;
}

CHvCapLookProfileHlg::CHvCapLookProfileHlg()
    : CHvCapLookProfileSelection(kHlg)
{
}

bool CHvCapLookProfileHlg::SetupEnumData()
{
    m_values.clear();
    DevCommand command {};
    if (!readCameraList(m_row.read, command, hvvendor::here(), m_row.readFailureText)) {
        return false;
    }
    if (m_values.empty()) {
        if (auto configured = hvConfiguredList(m_links.modelBit(), ownId())) {
            m_values = configured->values;
        } else {
            m_links.logFailure("SetupEnumData", hvvendor::here(), m_row.missingListText);
            m_values = kBuiltInHlgProfiles;
        }
    }
    selectByCamera(command, kHlgFallback);
    hvlog::write("%d %d %s %s %d HLG vDevCommand.lValue = %d,m_ulCurrentIndex = %d, lEnumCount = %d",
        hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "SetupEnumData", hvvendor::here(),
        command.lValue, static_cast<int>(m_ulIndex), command.lEnumCount);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/LookProfileSelection.def"
#undef HV_CLASS
#undef HV_CAPABILITY
