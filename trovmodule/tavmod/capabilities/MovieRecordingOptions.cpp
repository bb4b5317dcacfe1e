#include "MovieRecordingOptions.h"

#include "HvConfiguredList.h"
#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kChoices[] = {0, 1};
// The camera value before the first read (the default entry).
constexpr uint32_t kChoiceDefault = 1;

const HvMovieChoiceRow kImageQuality{kHvClassCHvCapMovieImageQuality,
                                     &Dc::GetMovieImageQuality,
                                     &Dc::SetMovieImageQuality,
                                     " Error in  GetMovieImageQuality(). ",
                                     " Error in  SetMovieImageQuality(). ",
                                     true,
                                     false,
                                     kChoices,
                                     kChoiceDefault};
const HvMovieChoiceRow kReleaseButton{kHvClassCHvCapMovieReleaseButton,
                                      &Dc::GetMovieReleaseButton,
                                      &Dc::SetMovieReleaseButton,
                                      " Error in GetMovieReleaseButton(). ",
                                      " Error in SetMovieReleaseButton(). ",
                                      false,
                                      false,
                                      kChoices,
                                      kChoiceDefault};
// The model that is not asked for the release button at the start (Y 5).
constexpr int32_t kModelWithoutFirstRead = 128;

const HvWholeRangeRow kMicrophone{kHvClassCHvCapMovieRecMicrophoneValue,
                                  &Dc::GetMovieRecMicrophoneValue,
                                  &Dc::SetMovieRecMicrophoneValue,
                                  {20, 1, 15},
                                  "Error in Reading config file values kHvTROVCapability_MovieRecMicrophoneValue.",
                                  " Error in  GetMovieRecMicrophoneValue(). ",
                                  " Error in SetMovieRecMicrophoneValue(). ",
                                  nullptr,
                                  false,
                                  false};
constexpr uint32_t kFrameCountDefault = 50;

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/MovieRecordingOptions.def"
#undef HV_CLASS
#undef HV_CAPABILITY

// ---- image quality and the release button ----

CHvCapMovieImageQuality::CHvCapMovieImageQuality() : CHvCapMovieChoice(kImageQuality) {}

// Its two entries never change: a rule is reported, the camera not asked.
bool CHvCapMovieImageQuality::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredReportUpdate(capabilityId, eventCall);
}
CHvCapMovieReleaseButton::CHvCapMovieReleaseButton() : CHvCapMovieChoice(kReleaseButton) {}

bool CHvCapMovieChoice::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    if (m_choice.configuredAlways || m_links.configured()) {
        if (!initConfigured(manager.get())) {
            return false;
        }
        setUpList();
        ReadValue(nullptr);
        // The release button's rules decide nothing about its start.
        const bool rules = applyConfiguredRules(m_choice.configuredAlways);
        return m_choice.configuredAlways ? rules : notifySelf(false);
    }
    if (!bindIdleWatch(manager.get(), true)) {
        return false;
    }
    setUpList();
    applyIdentity();
    if (m_links.modelBit() != kModelWithoutFirstRead) {
        ReadValue(nullptr);
    }
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(false);
}

// A configured default the list lacks gives way to the row's.
void CHvCapMovieChoice::setUpList()
{
    const auto configured = m_choice.configuredList ? hvConfiguredList(m_links.modelBit(), ownId()) : std::nullopt;
    uint32_t wanted = m_choice.builtInDefault;
    if (configured) {
        m_values = configured->values;
        wanted = configured->defaultValue.value_or(wanted);
    } else {
        if (m_choice.configuredList && m_choice.missingListText != nullptr) {
            failWith(kErrConfigRecord, hvvendor::here(), "Initialize", m_choice.missingListText);
        }
        m_values.assign(m_choice.builtInList.begin(), m_choice.builtInList.end());
    }
    if (indexOf(m_values, wanted) == m_values.size()) {
        wanted = m_choice.builtInDefault;
    }
    m_ulDefaultIndex = indexOrFallback(m_values, wanted, nullptr);
    m_ulCameraValue = m_ulDefaultIndex < m_values.size() ? m_values[m_ulDefaultIndex] : wanted;
    m_ulIndex = 0;
}

// An unlisted camera value gives way to the camera's default.
bool CHvCapMovieChoice::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(m_choice.read, command, m_error, "ReadValue", hvvendor::here(), m_choice.readFailureText)) {
        return false;
    }
    m_ulCameraValue = static_cast<uint32_t>(command.lValue);
    if (indexOf(m_values, m_ulCameraValue) == m_values.size()) {
        m_ulCameraValue = static_cast<uint32_t>(command.lDefault);
    }
    m_ulIndex = indexOrFallback(m_values, m_ulCameraValue, nullptr);
    return true;
}

bool CHvCapMovieChoice::WriteValue(IHvUnknown**)
{
    m_ulCameraValue = m_values[m_ulIndex];
    return writeUnsigned(m_choice.write, m_ulCameraValue, hvvendor::here(), m_choice.writeFailureText);
}

// Configured cameras: a rule that changes the list reads the button again
// and tells its observers; the client hears only of new operations.
bool CHvCapMovieReleaseButton::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!m_links.configured()) {
        return CHvIdleRule::updateObserver(capabilityId, eventCall);
    }
    return configuredRereadUpdate(capabilityId, eventCall, false);
}

// ---- the microphone value ----

CHvCapMovieRecMicrophoneValue::CHvCapMovieRecMicrophoneValue() : CHvCapWholeRange(kMicrophone) {}

// ---- the frame count ----

CHvCapMovieRecFrameCount::CHvCapMovieRecFrameCount() : CHvVendorCapability(kHvClassCHvCapMovieRecFrameCount) {}

bool CHvCapMovieRecFrameCount::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    const auto range = hvConfiguredRange(m_links.modelBit(), ownId());
    if (!range) {
        m_links.logFailure("Initialize", hvvendor::here(),
            " Error in getting config value for kHvTROVCapability_MovieRecFrameCount. ");
    }
    m_value = m_defaultValue = range ? static_cast<uint32_t>(range->defaultValue) : kFrameCountDefault;
    applyIdentity();
    return true;
}

bool CHvCapMovieRecFrameCount::ReadValue(IHvUnknown**)
{
    return readUnsigned(&Dc::GetMovieRecFrameCount, m_value, hvvendor::here(), " Error in GetMovieRecFrameCount(). ");
}

// ---- wind-noise reduction ----

CHvCapMovieWindNoiseReduction::CHvCapMovieWindNoiseReduction()
    : CHvVendorCapability(kHvClassCHvCapMovieWindNoiseReduction)
{
}

bool CHvCapMovieWindNoiseReduction::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_bCameraSettable = true;
    m_value = m_defaultValue = 0;
    applyIdentity();
    if (!ReadValue(nullptr)) {
        return false;
    }
    followCameraFlag();
    return notifySelf(false);
}

bool CHvCapMovieWindNoiseReduction::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetMovieWindNoiseReduction, command, m_error, "ReadValue", hvvendor::here(), nullptr)) {
        return false;
    }
    m_value = static_cast<uint32_t>(command.lValue);
    m_bCameraSettable = command.ucGetSet == 1;
    return true;
}

bool CHvCapMovieWindNoiseReduction::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetMovieWindNoiseReduction, m_value, hvvendor::here());
}

bool CHvCapMovieWindNoiseReduction::followCameraFlag()
{
    const uint32_t operations = m_ulOperations;
    m_ulOperations = m_bCameraSettable ? (m_ulOperations | hv::kOpSet) : (m_ulOperations & ~hv::kOpSet);
    return operations != m_ulOperations;
}

int32_t CHvCapMovieWindNoiseReduction::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (const auto refused = refuseOwnGet(command, dataType, data, hv::kDataUInt32Ptr)) {
        return *refused;
    }
    const int32_t result = CHvCapUnsignedInteger::Operation(command, dataType, data, task);
    if (command == hv::kCmdGet && result == hv::kOpDone && followCameraFlag()) {
        sendEvent(kEventCapChange);
    }
    return result;
}

bool CHvCapMovieWindNoiseReduction::SetValue(uint32_t)
{
    const uint32_t before = m_value;
    if (!ReadValue(nullptr)) {
        return false;
    }
    const bool operationsChanged = followCameraFlag();
    const bool valueChanged = before != m_value;
    if (valueChanged && !notifySelf(true)) {
        return false;
    }
    if (operationsChanged) {
        sendEvent(valueChanged ? kEventCapChange : kEventOperationOnly);
    } else if (valueChanged) {
        sendEvent(kEventValueOnly);
    }
    return true;
}

// ---- the recording zone ----

CHvCapMovieRecordingZone::CHvCapMovieRecordingZone() : CHvVendorCapability(kHvClassCHvCapMovieRecordingZone) {}

bool CHvCapMovieRecordingZone::initialize()
{
    auto manager = bindParent();
    if (!manager || !initConfigured(manager.get()) || !ReadValue(nullptr)) {
        return false;
    }
    return applyConfiguredRules(true) && notifySelf(false);
}

bool CHvCapMovieRecordingZone::ReadValue(IHvUnknown**)
{
    return readUnsigned(&Dc::GetMovieRecordingZone, m_value, hvvendor::here(), " Error in GetMovieRecZone(). ");
}

bool CHvCapMovieRecordingZone::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetMovieRecordingZone, m_value, hvvendor::here(), " Error in SetMovieRecZone(). ");
}

bool CHvCapMovieRecordingZone::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}
