#include "MovieScreenSize.h"

#include <algorithm>
#include <array>

#include "HvConfiguredList.h"
#include "HvModuleLog.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// Codes a model cannot record with the attached lens kind.
struct LensCut {
    int32_t modelBit;
    uint32_t first;
    uint32_t last;
};
constexpr std::array kLensCuts {
    LensCut {8192, 30, 41},
    LensCut {8192, 47, 49},
    LensCut {2048, 15, 19},
    LensCut {4096, 22, 23},
};

constexpr bool lensModel(int32_t bit) { return bit == 2048 || bit == 4096 || bit == 8192; }

constexpr uint32_t kLensInfoNarrow = 0x10000;
constexpr uint32_t kLensTypeNarrow = 0x1000;

constexpr std::array kSetRuleIds {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_MirrorUpStatus, kHvTROVCapability_LensInfo, kHvTROVCapability_LensType};
constexpr std::array kLensIds {kHvTROVCapability_LensInfo, kHvTROVCapability_LensType};

} // namespace

CHvCapMovieScreenSize::CHvCapMovieScreenSize()
    : CHvVendorCapability(kHvClassCHvCapMovieScreenSize)
{
}

bool CHvCapMovieScreenSize::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (!m_links.configured()) {
        return initializeBuiltIn(manager.get());
    }
    m_ulCameraValue = kNoSize;
    if (!SetupEnumData()) {
        return false;
    }
    applyConfiguredRules(false);
    return notifySelf(false);
}

bool CHvCapMovieScreenSize::initializeBuiltIn(IHvCapabilityManager* manager)
{
    // The two required ones first, each failing the start at once.
    std::vector<SiblingSpec> specs {
        {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true, " Error in  kHvTROVCapability_SpotWBMode(). "},
        {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true,
            " Error in  kHvTROVCapability_MovRecInCardStatus(). "},
        {kHvTROVCapability_MirrorUpStatus}};
    if (lensModel(m_links.modelBit())) {
        specs.push_back({kHvTROVCapability_LensType});
        specs.push_back({kHvTROVCapability_LensInfo});
    }
    if (!m_links.bindSiblings(manager, specs, this, m_error)) {
        return false;
    }
    if (!m_links.bindEventSink(manager, m_error)) {
        return false;
    }
    m_ulCameraValue = kNoSize;
    if (!SetupEnumData()) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, 0) && notifySelf(false);
}

// The configuration's codes first, in its order, where the camera lists
// them (all of them when the camera lists none); then the camera's others.
std::vector<uint32_t> CHvCapMovieScreenSize::configurationOrder(const std::vector<uint32_t>& camera) const
{
    const auto configured = hvConfiguredList(m_links.modelBit(), ownId());
    if (!configured) {
        m_links.logFailure("SetupEnumData", hvvendor::here(),
            " Error in getting config file values for kHvTROVCapability_MovieScreenSize.");
        return camera;
    }
    auto listed = [](const std::vector<uint32_t>& list, uint32_t code) {
        return std::find(list.begin(), list.end(), code) != list.end();
    };
    std::vector<uint32_t> ordered;
    std::copy_if(configured->values.begin(), configured->values.end(), std::back_inserter(ordered),
        [&](uint32_t code) { return camera.empty() || listed(camera, code); });
    for (uint32_t code : camera) {
        if (!listed(ordered, code)) {
            hvlog::write("%d %d %s %s %d MovieScreenSize %d not present in config file.", hvlog::kLevelError,
                hvlog::kCategoryFailure, m_links.unitName(), "SetupEnumData", hvvendor::here(), code);
            ordered.push_back(code);
        }
    }
    return ordered;
}

void CHvCapMovieScreenSize::removeUnrecordable()
{
    if (m_links.configured()) {
        std::erase_if(m_values, [this](uint32_t code) { return m_config.MatchCombineCondition(static_cast<int32_t>(code)); });
        return;
    }
    const bool narrowLens = m_links.integerIs(kHvTROVCapability_LensInfo, kLensInfoNarrow)
        && (m_links.integer(kHvTROVCapability_LensType).value_or(0) & kLensTypeNarrow) != 0;
    if (!narrowLens) {
        return;
    }
    for (const LensCut& cut : kLensCuts) {
        if (cut.modelBit == m_links.modelBit()) {
            std::erase_if(m_values, [&cut](uint32_t code) { return code >= cut.first && code <= cut.last; });
        }
    }
}

bool CHvCapMovieScreenSize::SetupEnumData()
{
    DevCommand record {};
    if (!m_links.call(&Dc::GetMovieScreenSize_D0A0Enum, record, m_error, "SetupEnumData", hvvendor::here(),
            " Error in  GetMovieScreenSize(). ")) {
        return false;
    }
    const auto count = std::clamp<int32_t>(record.lEnumCount, 0, kDevCommandMaxEnumValues);
    m_values = configurationOrder(std::vector<uint32_t>(record.alEnumValue, record.alEnumValue + count));
    removeUnrecordable();
    if (m_values.empty()) {
        m_values.push_back(kNoSize);
    }
    m_ulCameraValue = static_cast<uint32_t>(record.lValue);
    hvlog::write("%d %d %s %s %d MovieScreenSize m_ulValue = %d, lEnumCount = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "SetupEnumData", hvvendor::here(), m_ulCameraValue,
        static_cast<uint32_t>(m_values.size()));
    m_ulIndex = indexOf(m_values, m_ulCameraValue);
    if (m_ulIndex >= m_values.size()) {
        m_ulIndex = 0;
        m_ulCameraValue = m_values.front();
    }
    m_ulDefaultIndex = indexOf(m_values, static_cast<uint32_t>(record.lDefault));
    if (m_ulDefaultIndex >= m_values.size()) {
        m_ulDefaultIndex = m_ulIndex;
    }
    return true;
}

bool CHvCapMovieScreenSize::WriteValue(IHvUnknown**)
{
    if (m_ulIndex >= m_values.size()) {
        return failWith(hv::kErrRange, hvvendor::here(), "WriteValue", nullptr) == hv::kOpDone;
    }
    m_ulCameraValue = m_values[m_ulIndex];
    hvlog::write("%d %d %s %s %d MovieScreenSize::WriteValue lValue = %d, m_ulCurrentIndex = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "WriteValue", hvvendor::here(), m_ulCameraValue, m_ulIndex);
    return writeUnsigned(
        &Dc::SetMovieScreenSize_D0A0, m_ulCameraValue, hvvendor::here(), " Error in  SetMovieScreenSize(). ");
}

bool CHvCapMovieScreenSize::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return m_links.configured() ? configuredRules(capabilityId, eventCall) : builtInRules(capabilityId, eventCall);
}

bool CHvCapMovieScreenSize::configuredRules(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    const uint32_t value = m_ulCameraValue;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    if (!m_config.enumerationMatched() || !m_config.enumerationRefresh()) {
        return true;
    }
    const std::vector<uint32_t> before = m_values;
    SetupEnumData();
    if (before != m_values || value != m_ulCameraValue) {
        sendEvent(kEventCapChange);
        sendEvent(kEventValueOnly);
    }
    return notifySelf(true);
}

// Settable while no movie records to the card and no spot white balance is
// measured, or whenever the mirror is up. A lens change rebuilds the list.
bool CHvCapMovieScreenSize::builtInRules(uint32_t capabilityId, int32_t eventCall)
{
    if (!isOneOf(kSetRuleIds, capabilityId)) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    const bool settable = (m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 0)
                              && m_links.integerIs(kHvTROVCapability_SpotWBMode, 0))
        || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
    m_ulOperations = settable ? (operations | hv::kOpSet) : (operations & ~hv::kOpSet);
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    if (isOneOf(kLensIds, capabilityId)) {
        const std::vector<uint32_t> before = m_values;
        if (SetupEnumData() && before != m_values) {
            sendEvent(kEventCapChange);
            sendEvent(kEventValueOnly);
        }
    }
    return true;
}

// The refresh answers whether it went through: the camera answered and the
// observers took a changed value.
bool CHvCapMovieScreenSize::SetValue(uint32_t)
{
    hvlog::write("%d %d %s %s %d CapMovieScreenSize::SetValue called m_vectorValue size = %d", hvlog::kLevelError,
        hvlog::kCategoryFailure, m_links.unitName(), "SetValue", hvvendor::here(),
        static_cast<uint32_t>(m_values.size()));
    const uint32_t value = m_ulCameraValue;
    const uint32_t operations = m_ulOperations;
    const std::vector<uint32_t> before = m_values;
    if (!SetupEnumData()) {
        return false;
    }
    const bool listChanged = before != m_values;
    if (m_links.configured()) {
        m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
    }
    hvlog::write("%d %d %s %s %d CapMovieScreenSize::SetValue bEnumChanged = %d,ulValue = %d,m_ulValue = %d, "
                 "ulOperations = %d,m_ulOperations = %d",
        hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "SetValue", hvvendor::here(),
        listChanged ? 1 : 0, value, m_ulCameraValue, operations, m_ulOperations);
    const bool valueChanged = value != m_ulCameraValue;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    if (listChanged || operations != m_ulOperations) {
        sendEvent(kEventCapChange);
        hvlog::write("%d %d %s %s %d CapMovieScreenSize::SetValue kHvTROVEvent_CapChange called", hvlog::kLevelError,
            hvlog::kCategoryFailure, m_links.unitName(), "SetValue", hvvendor::here());
    } else if (valueChanged) {
        sendEvent(kEventValueOnly);
        hvlog::write("%d %d %s %s %d CapMovieScreenSize::SetValue kHvTROVEvent_CapChangeValueOnly called",
            hvlog::kLevelError, hvlog::kCategoryFailure, m_links.unitName(), "SetValue", hvvendor::here());
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/MovieScreenSize.def"
#undef HV_CLASS
#undef HV_CAPABILITY
