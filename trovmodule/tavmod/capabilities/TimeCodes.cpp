#include "TimeCodes.h"

#include "HvConfiguredList.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvTimeCodeRow kRecord{kHvClassCHvCapRecordTimeCodes, &Dc::GetRecordTimeCodes, &Dc::SetRecordTimeCodes, 0,
                            " Error in GetRecordTimeCodes(). ", " Error in  SetRecordTimeCodes(). ", false, false};
const HvTimeCodeRow kCountUp{kHvClassCHvCapCountUpMethod, &Dc::GetCountUpMethod, &Dc::SetCountUpMethod, 0,
                             nullptr, nullptr, true, true};
const HvTimeCodeRow kDropFrame{kHvClassCHvCapDropFrame, &Dc::GetDropFrame, &Dc::SetDropFrame, 1,
                               nullptr, nullptr, true, true};

const HvTimeCodeRow kExternalRecording{kHvClassCHvCapExternalRecordingControl, &Dc::GetExternalRecordingControl,
                                       &Dc::SetExternalRecordingControl, 0, nullptr, nullptr, false, false};

constexpr uint32_t kBuiltInList[] = {0, 1};

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/TimeCodes.def"
#include "classes/ExternalRecording.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapRecordTimeCodes::CHvCapRecordTimeCodes() : CHvCapTimeCodeSetting(kRecord) {}
CHvCapCountUpMethod::CHvCapCountUpMethod() : CHvCapTimeCodeSetting(kCountUp) {}
CHvCapDropFrame::CHvCapDropFrame() : CHvCapTimeCodeSetting(kDropFrame) {}
CHvCapExternalRecordingControl::CHvCapExternalRecordingControl() : CHvCapTimeCodeSetting(kExternalRecording) {}

// The model layer's entry on every model.
bool CHvCapTimeCodeSetting::initialize()
{
    auto manager = bindParent(__LINE__);
    if (!manager || !initConfigured(manager.get(), __LINE__)) {
        return false;
    }
    useCameraList(m_timeCode.read, m_timeCode.write, m_timeCode.fallback, m_timeCode.readFailureText,
                  m_timeCode.writeFailureText);
    setupList();
    holdWhenCameraRefuses();
    return applyConfiguredRules(true) && notifySelf(m_timeCode.notifiesAtStart);
}

// The camera's list; an empty one, where the row says so, the model
// layer's (or 0 and 1), with the camera's value or the fallback selected.
bool CHvCapTimeCodeSetting::setupList()
{
    return readCamera(true) && finishList();
}

// What follows every read of the camera's list.
bool CHvCapTimeCodeSetting::finishList()
{
    const uint32_t defaultValue = m_ulDefaultIndex < m_values.size() ? m_values[m_ulDefaultIndex] : m_timeCode.fallback;
    thinList();
    if (m_timeCode.configuredWhenEmpty && m_values.empty()) {
        const auto configured = hvConfiguredList(m_links.modelBit(), ownId());
        if (configured) {
            m_values = configured->values;
        } else {
            m_links.logFailure("SetupEnumData", __LINE__, " Error getting values from config file. ");
            m_values.assign(std::begin(kBuiltInList), std::end(kBuiltInList));
        }
        select(configured && configured->defaultValue ? *configured->defaultValue : m_timeCode.fallback);
        return true;
    }
    select(defaultValue);
    return true;
}

void CHvCapTimeCodeSetting::select(uint32_t defaultValue)
{
    if (indexOf(m_values, m_ulCameraValue) == m_values.size()) {
        m_ulCameraValue = m_timeCode.fallback;
    }
    m_ulIndex = indexOrFallback(m_values, m_ulCameraValue, nullptr);
    m_ulDefaultIndex = indexOrFallback(m_values, indexOf(m_values, defaultValue) < m_values.size()
                                                     ? defaultValue
                                                     : m_timeCode.fallback,
                                       nullptr);
}

void CHvCapTimeCodeSetting::holdWhenCameraRefuses()
{
    if (cameraFlagHoldsSet() && !m_bCameraSettable) {
        allowOperation(hv::kOpSet, false);
    }
}

// After a refresh: the list finished, the entry's read-only rules (or, without any, the set
// bit), then the camera's own flag.
void CHvCapTimeCodeSetting::applyListRule()
{
    finishList();
    if (!m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet)) {
        m_ulOperations |= hv::kOpSet;
    }
    holdWhenCameraRefuses();
}

bool CHvCapTimeCodeSetting::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpSet)) {
        return false;
    }
    if (m_config.enumerationMatched() && m_config.enumerationRefresh()) {
        setupList();
        if (eventCall != 0) {
            sendEvent(kEventCapChange);
        }
    }
    holdWhenCameraRefuses();
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}
