/*
 * Reads the shooting mode stored in each of three user settings through a single camera property.
 * Because that property answers for the setting currently selected, every read first checks the
 * exposure mode and leaves the last code alone if another mode is active. A change of the exposure
 * mode triggers a new read through updateObserver and SetValue. The three classes differ only in
 * their row.
 */
#include "UserModes.h"

#include <algorithm>

#include "HvModuleLog.h"
#include "HvTROVCapabilities.h"
#include "RangeValueData.h"
#include "TrovModelConfig.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// The program mode, until the camera says otherwise.
constexpr uint32_t kProgramMode = 19;

// The selecting exposure modes are 15, 16 and 18, not an unbroken run, so each row states its own
// instead of deriving it from the setting's number.
const HvUserModeRow kUser1{kHvClassCHvCapUserMode1, 15, "Currently ExposureMode is not set to UserMode1.",
                           " Error in getting config file values for kHvTROVCapability_UserMode1. ", 0x17055A};
const HvUserModeRow kUser2{kHvClassCHvCapUserMode2, 16, "Currently ExposureMode is not set to UserMode2.",
                           " Error in getting config file values for kHvTROVCapability_UserMode2. ", 0x170604};
const HvUserModeRow kUser3{
    kHvClassCHvCapUserMode3, 18, "Currently ExposureMode is not set to UserMode3.", nullptr, 0x1706AD};

constexpr int kCategoryState = 1;

} // namespace

CHvCapUserMode1::CHvCapUserMode1() : CHvCapUserMode(kUser1) {}
CHvCapUserMode2::CHvCapUserMode2() : CHvCapUserMode(kUser2) {}
CHvCapUserMode3::CHvCapUserMode3() : CHvCapUserMode(kUser3) {}

// Every model alike: the model bit only chooses the configuration section.
bool CHvCapUserMode::initialize()
{
    auto manager = bindParent();
    // The exposure mode must be bound before the first ReadValue, since selected() asks for its
    // value.
    if (!manager
        || !bindSiblingsAndSink(manager.get(), {{kHvTROVCapability_ExposureMode, SiblingKind::Integer, true, true}})) {
        return false;
    }
    // Set before the read because ReadValue succeeds without touching m_value while the setting is
    // not selected; the notification then carries 19.
    m_value = m_defaultValue = kProgramMode;
    applyIdentity();
    return ReadValue(nullptr) && notifySelf(false);
}

bool CHvCapUserMode::selected(const char* method) const
{
    if (m_links.integerIs(kHvTROVCapability_ExposureMode, m_user.exposureMode)) {
        return true;
    }
    // A state, not a failure: its own category.
    hvlog::text(
        hvlog::kLevelError, kCategoryState, m_links.unitName(), method, hvvendor::here(), m_user.notSelectedText);
    return false;
}

// The camera's code is checked against the range the model layer allows.
bool CHvCapUserMode::ReadValue(IHvUnknown**)
{
    // Not being selected counts as success. Otherwise initialize would fail for the settings the
    // camera is not using at the moment.
    if (!selected("ReadValue")) {
        return true;
    }
    const auto record = QueryModelConfigValues(m_links.modelBit(), ownId());
    const auto* values = record && record->kind == kRangeValueEnum ? static_cast<const RangeValueIntList*>(record->values)
                                                                    : nullptr;
    // The record's pointers are cast to integer lists only after its kind has been checked. The
    // default list needs at least one entry, since front() of an empty one is undefined.
    const auto* defaults = values != nullptr ? static_cast<const RangeValueIntList*>(record->defaultValue) : nullptr;
    if (values == nullptr || defaults == nullptr || defaults->empty()) {
        return failWith(hv::kErrConfig, m_user.configFailureCode, "ReadValue", m_user.configFailureText) == hv::kOpDone;
    }
    // An empty allowed list is a range of 0 to 0.
    DevCommand command{};
    command.lDefault = defaults->front();
    if (!values->empty()) {
        // Only the ends of the list reach the camera call: allowed codes 3, 1 and 7 give a range
        // of 1 to 7, which also admits unlisted codes such as 5.
        const auto [lower, upper] = std::minmax_element(values->begin(), values->end());
        command.lMinimum = *lower;
        command.lMaximum = *upper;
    }
    if (!m_links.call(
            &Dc::GetUserMode, command, m_error, "ReadValue", hvvendor::here(), " Error in GetUserMode(). ")) {
        return false;
    }
    // Reached only after a successful call, so a failed read keeps the previous code.
    m_value = static_cast<uint32_t>(command.lValue);
    return true;
}

bool CHvCapUserMode::SetValue(uint32_t)
{
    // While another mode is active this returns true without asking the camera.
    return !selected("SetValue") || rereadValue(m_value);
}

bool CHvCapUserMode::updateObserver(uint32_t capabilityId, int32_t)
{
    // Changes of other capabilities are accepted with true and cause no read.
    return capabilityId != kHvTROVCapability_ExposureMode || SetValue(m_value);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/UserModes.def"
#undef HV_CLASS
#undef HV_CAPABILITY
