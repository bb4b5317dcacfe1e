#include "CameraCommands.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kNoLens = 0x30000;
constexpr uint32_t kShutterBulb = 555;
constexpr uint32_t kShutterTime = 777;
constexpr int32_t kErrBulb = 68;

constexpr uint32_t kDustTriggers[] = {
    kHvTROVCapability_ShutterSpeed,
    kHvTROVCapability_LensInfo,
    kHvTROVCapability_LiveViewStatus,
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_MovieReleaseButton,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_RetractableLensWarningStatus,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_MovieLogOutput,
};

constexpr uint32_t kPreCaptureTriggers[] = {
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_ShutterSpeed,
    kHvTROVCapability_ShootingMode,
    kHvTROVCapability_LiveViewStatus,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_HDRMode,
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_MovieReleaseButton,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_MirrorUpStatus,
    kHvTROVCapability_UserMode3,
    kHvTROVCapability_MovieLogOutput,
    kHvTROVCapability_RetractableLensWarningStatus,
};
constexpr uint32_t kReleaseModeForbiddingPreCapture = 8;

} // namespace

CHvCapPreCapture::CHvCapPreCapture()
    : CHvVendorCapability(kHvClassCHvCapPreCapture)
{
}

bool CHvCapPreCapture::initialize()
{
    auto manager = bindParent();
    using K = SiblingKind;
    if (!manager
        || !bindSiblingsAndSink(manager.get(),
            {{kHvTROVCapability_ShutterSpeed}, {kHvTROVCapability_RetractableLensWarningStatus, K::Boolean},
                {kHvTROVCapability_LiveViewSelector}, {kHvTROVCapability_HDRMode}, {kHvTROVCapability_MovieLogOutput},
                {kHvTROVCapability_LiveViewStatus}, {kHvTROVCapability_MovieReleaseButton},
                {kHvTROVCapability_MirrorUpStatus}, {kHvTROVCapability_ShootingMode},
                {kHvTROVCapability_SpotWBMode}})) {
        return false;
    }
    m_mode.Initialize(m_parent, m_error, this);
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_LiveViewSelector, false);
}

bool CHvCapPreCapture::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!isOneOf(kPreCaptureTriggers, capabilityId)) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    const auto speed = m_links.integer(kHvTROVCapability_ShutterSpeed);
    const bool allowed = !m_links.integerIs(kHvTROVCapability_LiveViewSelector, 1) && speed != kShutterTime
        && m_links.boolean(kHvTROVCapability_RetractableLensWarningStatus) != true
        && m_links.integer(kHvTROVCapability_HDRMode).value_or(0) == 0
        && !m_links.integerIs(kHvTROVCapability_MovieLogOutput, 1)
        && m_links.integer(kHvTROVCapability_LiveViewStatus).value_or(0) == 0
        && !m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1)
        && !m_links.integerIs(kHvTROVCapability_ShootingMode, kReleaseModeForbiddingPreCapture)
        && !m_mode.IsModeAboveThree() && !m_links.integerIs(kHvTROVCapability_SpotWBMode, 1)
        && !longerThan30Seconds(speed);
    allowOperation(hv::kOpStart, allowed);
    reportOperations(operations, visibility, eventCall != 0, kEventCapChange);
    return true;
}

int32_t CHvCapPreCapture::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", " Comand or operation not supported. ");
    }
    IHvCapabilityManager* manager = nullptr;
    if (m_parent.QueryParent(hv::kIID_CapabilityManager, reinterpret_cast<void**>(&manager)) != hv::kHvOk
        || manager == nullptr) {
        return failWith(hv::kErrUnexpected, hvvendor::here(), "Operation", nullptr);
    }
    auto held = HvComPtr<IHvCapabilityManager>::adopt(manager);
    // A warning of bit 0x1 alone does not stop the capture.
    if (!m_links.warningLetsGo(0x1, m_error, "Operation", hvvendor::here())) {
        return hv::kOpFailed;
    }
    IHvUnknown* preset = held->FindCapability(kHvTROVCapability_WBPresetNumber);
    auto number
        = preset != nullptr ? hvQuery<IHvTransInteger>(preset, hv::kIID_TransInteger) : HvComPtr<IHvTransInteger>();
    if (!number) {
        return failWith(hv::kErrUnexpected, hvvendor::here(), "Operation", nullptr);
    }
    DevCommand request {};
    request.lValue = static_cast<int32_t>(number->GetValue());
    if (!m_links.call(&IHvQK2DeviceControl::PreCapture, request, m_error, "Operation", hvvendor::here(), nullptr)
        && m_error.GetErrorKind() != hv::kErrBusy) {
        return hv::kOpFailed;
    }
    if (!notifySelf(true)) {
        m_links.logFailure("Operation", hvvendor::here(), " Error in Notyfing NotifySubject(). ");
        return hv::kOpFailed;
    }
    return hv::kOpDone;
}

CHvCapCaptureDustImage::CHvCapCaptureDustImage()
    : CHvVendorCapability(kHvClassCHvCapCaptureDustImage)
{
}

bool CHvCapCaptureDustImage::initialize()
{
    auto manager = bindParent();
    using K = SiblingKind;
    if (!manager
        || !bindSiblingsAndSink(manager.get(),
            {{kHvTROVCapability_ExternalFlashStatus, K::Integer, false}, {kHvTROVCapability_LensInfo},
                {kHvTROVCapability_ShutterSpeed}, {kHvTROVCapability_SaveMedia, K::Integer, false},
                {kHvTROVCapability_RetractableLensWarningStatus, K::Boolean}, {kHvTROVCapability_LiveViewSelector},
                {kHvTROVCapability_SpotWBMode}, {kHvTROVCapability_MovieLogOutput}, {kHvTROVCapability_LiveViewStatus},
                {kHvTROVCapability_MovieReleaseButton}, {kHvTROVCapability_MirrorUpStatus}})) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_LensInfo, false);
}

int32_t CHvCapCaptureDustImage::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    // A warning of bit 0x1 alone does not stop the capture.
    if (!m_links.warningLetsGo(0x1, m_error, "Operation", hvvendor::here())) {
        return hv::kOpFailed;
    }
    if (m_links.integerIs(kHvTROVCapability_ShutterSpeed, kShutterBulb)) {
        return failWith(kErrBulb, hvvendor::here(), "Operation", nullptr);
    }
    DevCommand take {};
    take.dwParam1 = m_links.integer(kHvTROVCapability_SaveMedia).value_or(0);
    if (!m_links.call(&IHvQK2DeviceControl::TakeDustImage, take, m_error, "Operation", hvvendor::here(), nullptr)) {
        const int32_t kind = m_error.GetErrorKind();
        if (kind == hv::kErrBusy) {
            return hv::kOpDone;
        }
        return kind == 21 || kind == 23 ? failWith(kind, hvvendor::here(), "Operation", nullptr) : hv::kOpFailed;
    }
    return m_links.afterRelease(m_error);
}

bool CHvCapCaptureDustImage::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (!isOneOf(kDustTriggers, capabilityId)) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    const auto release = m_links.integer(kHvTROVCapability_MovieReleaseButton);
    const bool disabled = m_links.integerIs(kHvTROVCapability_LensInfo, kNoLens)
        || m_links.integerIs(kHvTROVCapability_ShutterSpeed, kShutterTime)
        || m_links.integer(kHvTROVCapability_LiveViewStatus).value_or(0) != 0
        || (m_links.integerIs(kHvTROVCapability_LiveViewSelector, 1) && (!release || *release == 1))
        || m_links.boolean(kHvTROVCapability_RetractableLensWarningStatus) == true
        || m_links.integerIs(kHvTROVCapability_MovieLogOutput, 1) || m_links.integerIs(kHvTROVCapability_SpotWBMode, 1)
        || m_links.integerIs(kHvTROVCapability_MirrorUpStatus, 1);
    allowOperation(hv::kOpStart, !disabled);
    reportOperations(operations, visibility, eventCall != 0, kEventCapChange);
    return true;
}

CHvCapResetMenuBank::CHvCapResetMenuBank()
    : CHvVendorCapability(kHvClassCHvCapResetMenuBank)
{
}

bool CHvCapResetMenuBank::initialize()
{
    auto manager = bindParent();
    if (!manager
        || !bindSiblingsAndSink(
            manager.get(), {{kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true, ""}})) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

int32_t CHvCapResetMenuBank::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    DevCommand reset {};
    reset.lValue = 1;
    return m_links.call(&IHvQK2DeviceControl::SetResetMenuBank, reset, m_error, "Operation", hvvendor::here(), nullptr)
        ? hv::kOpDone
        : hv::kOpFailed;
}

bool CHvCapResetMenuBank::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (capabilityId != kHvTROVCapability_MovRecInCardStatus) {
        return true;
    }
    const uint32_t operations = m_ulOperations;
    allowOperation(hv::kOpStart, !m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1));
    if (operations != m_ulOperations && eventCall != 0) {
        sendEvent(kEventCapChange);
    }
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/CameraCommands.def"
#undef HV_CLASS
#undef HV_CAPABILITY
