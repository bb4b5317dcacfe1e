#include "LiveViewDisplay.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// QVGA, VGA and XGA, VGA first chosen.
constexpr uint32_t kImageSizes[] = {1, 2, 3};
const HvMovieChoiceRow kImageSize{kHvClassCHvCapLiveViewImageSize,
                                  &Dc::GetLiveViewImageSize,
                                  &Dc::SetLiveViewImageSize,
                                  " Error in GetLiveViewImageSize(). ",
                                  " Error in SetLiveViewImageSize(). ",
                                  true,
                                  true,
                                  kImageSizes,
                                  2,
                                  " Error in getting config file values for kHvTROVCapability_LiveViewImageSize. "};

constexpr uint32_t kPhotoModeTriggers[] = {kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_SpotWBMode,
                                           kHvTROVCapability_MirrorUpStatus};
constexpr SiblingSpec kPhotoModeWatch[] = {
    {kHvTROVCapability_SpotWBMode, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true},
    {kHvTROVCapability_MirrorUpStatus},
};

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/LiveViewDisplay.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapLiveViewImageSize::CHvCapLiveViewImageSize() : CHvCapMovieChoice(kImageSize) {}

// The sizes are built once: the rules decide only whether one may be chosen.
bool CHvCapLiveViewImageSize::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    return configuredOperationsUpdate(capabilityId, eventCall);
}

// ---- the blinking status ----

CHvCapBlinkingStatus::CHvCapBlinkingStatus() : CHvVendorCapability(kHvClassCHvCapBlinkingStatus) {}

// A first read that fails leaves 0; the next get asks again.
bool CHvCapBlinkingStatus::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    m_value = m_defaultValue = 0;
    ReadValue(nullptr);
    applyIdentity();
    return notifySelf(false);
}

bool CHvCapBlinkingStatus::ReadValue(IHvUnknown**)
{
    return readUnsigned(&Dc::GetBlinkingStatus, m_value, hvvendor::here(), " Error in  GetExpDisplayStatus(). ");
}

// ---- the photo shooting mode in live view ----

CHvCapLiveViewPhotoShootingMode::CHvCapLiveViewPhotoShootingMode()
    : CHvRereadValue(kHvClassCHvCapLiveViewPhotoShootingMode, kPhotoModeTriggers)
{
}

bool CHvCapLiveViewPhotoShootingMode::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    m_defaultValue = 0;
    if (m_links.configured()) {
        return ReadValue(nullptr) && applyConfiguredRules(true) && notifySelf(false);
    }
    if (!bindHeldWatch(manager.get(), kPhotoModeWatch) || !ReadValue(nullptr)) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false) && notifySelf(false);
}

bool CHvCapLiveViewPhotoShootingMode::ReadValue(IHvUnknown**)
{
    DevCommand command{};
    if (!m_links.call(&Dc::GetLiveViewPhotoShootingMode, command, m_error, "ReadValue", hvvendor::here(),
            " Error in GetLiveViewPhotoShootingMode(). ")) {
        return false;
    }
    m_value = static_cast<uint32_t>(command.lValue);
    m_defaultValue = static_cast<uint32_t>(command.lDefault);
    return true;
}

// The watchers hear of a written mode here and again from the base's set.
bool CHvCapLiveViewPhotoShootingMode::WriteValue(IHvUnknown**)
{
    return writeUnsigned(&Dc::SetLiveViewPhotoShootingMode, m_value, hvvendor::here(),
               " Error in SetLiveViewPhotoShootingMode(). ")
        && notifySelf(true);
}

bool CHvCapLiveViewPhotoShootingMode::isHeld()
{
    return m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) ||
           m_links.integerIs(kHvTROVCapability_SpotWBMode, 1) ||
           m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
}
