#include "HdrVignette.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

const HvMovieOutputRow kVignette{kHvClassCHvCapMovieVignetteControl,
                                 &Dc::GetMovieVignetteControl,
                                 &Dc::SetMovieVignetteControl,
                                 2,
                                 false,
                                 false,
                                 false,
                                 false};

constexpr SiblingSpec kHdrWatch[] = {
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_LiveViewSelector, SiblingKind::Integer, true, true},
    {kHvTROVCapability_LiveViewStatus, SiblingKind::Integer, true, true},
    {kHvTROVCapability_EnableBracketing, SiblingKind::BooleanEx, true, true},
    {kHvTROVCapability_CompressionLevel, SiblingKind::Integer, true, true},
};
constexpr uint32_t kHdrTriggers[] = {kHvTROVCapability_CompressionLevel, kHvTROVCapability_EnableBracketing,
                                     kHvTROVCapability_LiveViewStatus, kHvTROVCapability_LiveViewSelector};
// The compression levels that leave no room for the individual shots.
constexpr uint32_t kFirstHeldCompression = 7;
constexpr uint32_t kLastHeldCompression = 13;

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/HdrVignette.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapMovieVignetteControl::CHvCapMovieVignetteControl() : CHvCapMovieOutputSetting(kVignette) {}

CHvCapHDRSaveIndividualImages::CHvCapHDRSaveIndividualImages() : CHvCameraList(kHvClassCHvCapHDRSaveIndividualImages)
{
}

// The rule runs once at the start; no watcher is told.
bool CHvCapHDRSaveIndividualImages::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindSiblings(manager.get(), kHdrWatch, this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    bindExposureWatch();
    useCameraList(&Dc::GetHDRSaveIndividualImages, &Dc::SetHDRSaveIndividualImages, 0);
    if (!readCamera(true)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_SpotWBMode, false);
}

bool CHvCapHDRSaveIndividualImages::isTrigger(uint32_t capabilityId) const
{
    return isOneOf(kHdrTriggers, capabilityId) || CHvIdleExposureRule::isTrigger(capabilityId);
}

bool CHvCapHDRSaveIndividualImages::alsoReadOnly()
{
    const auto compression = m_links.integer(kHvTROVCapability_CompressionLevel);
    return m_links.deviceFlag(kHvTROVCapability_EnableBracketing).value_or(false) ||
           (compression && *compression >= kFirstHeldCompression && *compression <= kLastHeldCompression) ||
           CHvIdleExposureRule::alsoReadOnly() ||
           (m_links.integerIs(kHvTROVCapability_LiveViewSelector, 1) &&
            !m_links.integerIs(kHvTROVCapability_LiveViewStatus, 0));
}
