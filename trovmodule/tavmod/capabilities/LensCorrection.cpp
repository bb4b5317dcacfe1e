#include "LensCorrection.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

constexpr uint32_t kFallback = 1;
constexpr uint32_t kLensBlocksDistortion = 0x200;

const HvLensCorrectionRow kDiffraction{kHvClassCHvCapDiffractionCompensation, &Dc::GetDiffractionCompensation,
                                       &Dc::SetDiffractionCompensation, false};
const HvLensCorrectionRow kMovieDiffraction{kHvClassCHvCapMovieDiffractionCompensation,
                                            &Dc::GetMovieDiffractionCompensation,
                                            &Dc::SetMovieDiffractionCompensation, false};
const HvLensCorrectionRow kAutoDistortion{kHvClassCHvCapMovieAutoDistortion, &Dc::GetMovieAutoDistortion,
                                          &Dc::SetMovieAutoDistortion, true};

const HvShakeDampingRow kShake{kHvClassCHvCapShakeDamping, &Dc::GetShakeDamping, &Dc::SetShakeDamping, true,
                               0x1702C9, 0x1702CE};
const HvShakeDampingRow kMovieShake{kHvClassCHvCapMovieShakeDamping, &Dc::GetMovieShakeDamping,
                                    &Dc::SetMovieShakeDamping, false, 0x1703E4, 0x1703E9};

} // namespace

CHvCapDiffractionCompensation::CHvCapDiffractionCompensation() : CHvCapLensCorrection(kDiffraction) {}
CHvCapMovieDiffractionCompensation::CHvCapMovieDiffractionCompensation() : CHvCapLensCorrection(kMovieDiffraction) {}
CHvCapMovieAutoDistortion::CHvCapMovieAutoDistortion() : CHvCapLensCorrection(kAutoDistortion) {}

bool CHvCapLensCorrection::initialize()
{
    auto manager = bindParent();
    m_ulLensInfo = 0;
    const bool bound = manager
        && (m_lens.watchesLens
                ? bindIdleWatch(manager.get(), true, {{kHvTROVCapability_LensInfo, SiblingKind::Integer, true, true}})
                : bindIdleWatch(manager.get(), true));
    if (!bound) {
        return false;
    }
    useCameraList(m_lens.read, m_lens.write, kFallback);
    if (!readCamera(true)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(m_lens.watchesLens ? kHvTROVCapability_LensInfo : kHvTROVCapability_SpotWBMode, false);
}

bool CHvCapLensCorrection::isTrigger(uint32_t capabilityId) const
{
    return (m_lens.watchesLens && capabilityId == kHvTROVCapability_LensInfo) || CHvIdleRule::isTrigger(capabilityId);
}

bool CHvCapLensCorrection::alsoReadOnly()
{
    return m_lens.watchesLens && (m_ulLensInfo & kLensBlocksDistortion) != 0;
}

// A new lens is read first; a failed read changes nothing.
bool CHvCapLensCorrection::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_lens.watchesLens && capabilityId == kHvTROVCapability_LensInfo
        && !readUnsigned(&Dc::GetLensInfo_D0E2, m_ulLensInfo, hvvendor::here())) {
        return false;
    }
    return CHvIdleRule::updateObserver(capabilityId, eventCall);
}

CHvCapShakeDamping::CHvCapShakeDamping() : CHvCapShakeDampingSetting(kShake) {}
CHvCapMovieShakeDamping::CHvCapMovieShakeDamping() : CHvCapShakeDampingSetting(kMovieShake) {}

bool CHvCapShakeDampingSetting::initialize()
{
    auto manager = bindParent();
    if (!manager) {
        return false;
    }
    if (m_shake.configured ? !initConfigured(manager.get()) : !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    if (!m_shake.configured) {
        applyIdentity();
    }
    useCameraList(m_shake.read, m_shake.write, kFallback);
    m_bCameraSettable = true;
    readCamera(true);
    applyListRule();
    return true;
}

// Settable while the camera says so; the model layer's rules may then
// withdraw it again.
void CHvCapShakeDampingSetting::applyListRule()
{
    if (!m_bCameraSettable) {
        m_ulOperations &= ~hv::kOpSet;
        return;
    }
    m_ulOperations |= hv::kOpSet;
    if (m_shake.configured) {
        m_config.SetUpReadOnly(&m_ulOperations, &m_ulVisibility, hv::kOpSet);
    }
}

bool CHvCapShakeDampingSetting::updateObserver(uint32_t, int32_t eventCall)
{
    if (!m_shake.configured) {
        return true;
    }
    if (m_config.entry().capId != ownId()) {
        return false;
    }
    const uint32_t operations = m_ulOperations;
    applyListRule();
    reportOperations(operations, m_ulVisibility, eventCall != 0);
    return true;
}

// The get is the class's own, with its own places.
int32_t CHvCapShakeDampingSetting::Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task)
{
    if (command == hv::kCmdGet && ((m_ulOperations & hv::kOpGet) == 0 || dataType != hv::kDataEnum)) {
        const bool allowed = (m_ulOperations & hv::kOpGet) != 0;
        m_error.SetError(allowed ? hv::kErrDataType : hv::kErrNotSupported,
                         allowed ? m_shake.getTypeCode : m_shake.getRefusedCode, 0);
        return hv::kOpFailed;
    }
    const int32_t result = CHvCapEnumUnsignedLong::Operation(command, dataType, data, task);
    if (command == hv::kCmdGet && result == hv::kOpDone) {
        const uint32_t operations = m_ulOperations;
        applyListRule();
        if (operations != m_ulOperations) {
            sendEvent(kEventCapChange);
        }
    }
    return result;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/LensCorrection.def"
#undef HV_CLASS
#undef HV_CAPABILITY
