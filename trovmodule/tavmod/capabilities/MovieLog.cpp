#include "MovieLog.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kFallback = 0;
// The HDMI data depth that leaves no room for a log setting.
constexpr uint32_t kNoDataDepth = 0;

const HvMovieOutputRow kLogSetting{kHvClassCHvCapMovieLogSetting,
                                   &Dc::GetMovieLogSetting,
                                   &Dc::SetMovieLogSetting,
                                   kFallback,
                                   true,
                                   false,
                                   true,
                                   false};
const HvMovieOutputRow kDataDepth{kHvClassCHvCapHDMIOutputDataDepth,
                                  &Dc::GetHDMIOutputDataDepth,
                                  &Dc::SetHDMIOutputDataDepth,
                                  kFallback,
                                  false,
                                  true,
                                  true,
                                  false};

// The models whose camera reports a log output (Y 20, Y 10, W 71, Y 10_2,
// Y 20_2 and their firmware variants).
constexpr int32_t kLogOutputModels[] = {1, 2, 4, 8, 16, 32, 256, 2048, 4096};

} // namespace

CHvCapMovieLogSetting::CHvCapMovieLogSetting() : CHvCapMovieOutputSetting(kLogSetting) {}
CHvCapHDMIOutputDataDepth::CHvCapHDMIOutputDataDepth() : CHvCapMovieOutputSetting(kDataDepth) {}

// Every model alike.
bool CHvCapMovieOutputSetting::initialize()
{
    auto manager = bindParent();
    // The further siblings are bound before the event sink.
    std::vector<SiblingSpec> further;
    if (m_output.watchesMirror) {
        further.push_back({kHvTROVCapability_MirrorUpStatus});
    }
    if (m_output.needsDataDepth) {
        further.push_back({kHvTROVCapability_HDMIOutputDataDepth, SiblingKind::Integer, true, true});
    }
    if (!manager || !bindIdleWatch(manager.get(), true, further)) {
        return false;
    }
    useCameraList(m_output.read, m_output.write, m_output.fallback, m_output.readFailureText,
                  m_output.writeFailureText);
    if (!readList()) {
        return false;
    }
    applyIdentity();
    UpdateObserver(kHvTROVCapability_SpotWBMode, false);
    return !m_output.notifiesAtStart || notifySelf(false);
}

bool CHvCapMovieOutputSetting::readList()
{
    if (!readCamera(true)) {
        return false;
    }
    if (m_output.valueTrace != nullptr) {
        for (size_t i = 0; i < m_values.size(); ++i) {
            m_links.logFailure("SetupEnumData", hvvendor::here(), m_output.valueTrace);
        }
    }
    return true;
}

bool CHvCapMovieOutputSetting::isTrigger(uint32_t capabilityId) const
{
    return (m_output.needsDataDepth && capabilityId == kHvTROVCapability_HDMIOutputDataDepth) ||
           (m_output.watchesMirror && capabilityId == kHvTROVCapability_MirrorUpStatus) ||
           CHvIdleRule::isTrigger(capabilityId);
}

bool CHvCapMovieOutputSetting::alsoReadOnly()
{
    return (m_output.needsDataDepth && m_links.integerIs(kHvTROVCapability_HDMIOutputDataDepth, kNoDataDepth)) ||
           (m_output.watchesMirror && m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1));
}

// A refresh applies the rule again, quietly: the refresh reports it.
void CHvCapMovieOutputSetting::applyListRule()
{
    if (m_output.ruleOnRefresh) {
        CHvIdleRule::updateObserver(kHvTROVCapability_SpotWBMode, 0);
    }
}

// ---- the log output ----

CHvCapMovieLogOutput::CHvCapMovieLogOutput() : CHvCameraList(kHvClassCHvCapMovieLogOutput)
{
    m_ulConfigFailureLine = 4617;
}

bool CHvCapMovieLogOutput::asksCamera() const
{
    return m_links.configured() || std::find(std::begin(kLogOutputModels), std::end(kLogOutputModels),
                                             m_links.modelBit()) != std::end(kLogOutputModels);
}

// The single code 0 stands for a camera that has no log output; a model
// the built-in table lacks falls back to it when its camera cannot say.
bool CHvCapMovieLogOutput::setupList()
{
    if (asksCamera()) {
        if (readCamera(true)) {
            return true;
        }
        if (!m_links.configured()) {
            return false;
        }
        m_error.SetError(hv::kErrNone, 0, 0);
    }
    m_values.assign(1, kFallback);
    m_ulIndex = m_ulDefaultIndex = 0;
    m_ulCameraValue = kFallback;
    return true;
}

bool CHvCapMovieLogOutput::initialize()
{
    auto manager = bindForInitialize();
    if (!manager || (!m_links.configured() && !m_links.bindEventSink(manager.get(), m_error))) {
        return false;
    }
    useCameraList(&Dc::GetMovieLogOutput, nullptr, kFallback);
    if (!setupList()) {
        return false;
    }
    if (m_links.configured()) {
        m_config.UpdateObserverForFirstValue(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
        return notifySelf(false);
    }
    applyIdentity();
    return notifySelf(true);
}

bool CHvCapMovieLogOutput::SetValue(uint32_t)
{
    // On a model the built-in table lacks, a camera that cannot say leaves
    // the single code 0 here too.
    return !asksCamera() || refreshListBy(true, [this] { return setupList(); });
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/MovieLog.def"
#undef HV_CLASS
#undef HV_CAPABILITY
