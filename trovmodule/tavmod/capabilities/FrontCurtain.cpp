#include "FrontCurtain.h"

#include <vector>

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// The camera's code for the setting's usual choice, where its list names it.
constexpr uint32_t kUsual = 2;

} // namespace

CHvCapElectronicFrontCurtainShutter::CHvCapElectronicFrontCurtainShutter()
    : CHvFrontCurtainRule(kHvClassCHvCapElectronicFrontCurtainShutter)
{
    m_bWatchesMirror = true;
}

// Two models know no live-view photo shooting and start at 0.
bool CHvCapElectronicFrontCurtainShutter::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        return ReadValue(nullptr) && applyConfiguredRules(true);
    }
    const bool withoutPhotoMode = m_links.modelBit() == 1 || m_links.modelBit() == 8;
    std::vector<SiblingSpec> watched{{kHvTROVCapability_SpotWBMode}, {kHvTROVCapability_MovRecInCardStatus}};
    if (!withoutPhotoMode) {
        watched.push_back({kHvTROVCapability_LiveViewPhotoShootingMode});
    }
    watched.push_back({kHvTROVCapability_MirrorUpStatus});
    if (!m_links.bindSiblings(manager.get(), watched, this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_mode.Initialize(m_parent, m_error, this);
    m_value = m_defaultValue = withoutPhotoMode ? 0 : kUsual;
    if (!ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

bool CHvCapElectronicFrontCurtainShutter::ReadValue(IHvUnknown**)
{
    return readUnsigned(&Dc::GetElectronicFrontCurtainShutter, m_value, hvvendor::here(),
        " Error in GetElectronicFrontCurtainShutter(). ");
}

bool CHvCapElectronicFrontCurtainShutter::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetElectronicFrontCurtainShutter, m_value, hvvendor::here(),
        " Error in SetElectronicFrontCurtainShutter(). ");
}

CHvCapElectronicFrontCurtainShutterEx::CHvCapElectronicFrontCurtainShutterEx()
    : CHvCameraList(kHvClassCHvCapElectronicFrontCurtainShutterEx)
{
}

// A default the list lacks is the usual choice where the list offers it,
// else the first entry; an unlisted camera value selects the default.
bool CHvCapElectronicFrontCurtainShutterEx::initialize()
{
    m_bUnlistedTakesDefault = true;
    m_bRefreshComparesEntry = true;
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    useCameraList(&Dc::GetProp_D20D, &Dc::SetElectronicFrontCurtainShutter, kUsual,
                  " Error in  GetElectronicFrontCurtainShutter(). ", " Error in SetElectronicFrontCurtainShutter(). ");
    if (m_links.configured()) {
        return readCamera(true) && applyConfiguredRules(true);
    }
    // The photo shooting mode is watched before the event sink is bound.
    if (!bindSiblingsAndSink(manager.get(),
            {{kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
                {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
                {kHvTROVCapability_LiveViewPhotoShootingMode}})) {
        return false;
    }
    m_mode.Initialize(m_parent, m_error, this);
    if (!readCamera(true)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/FrontCurtain.def"
#undef HV_CLASS
#undef HV_CAPABILITY
