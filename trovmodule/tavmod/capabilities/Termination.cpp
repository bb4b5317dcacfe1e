#include "Termination.h"

#include <cstring>

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kCapability851E = 0x851E;
constexpr uint32_t kCapability8523 = 0x8523;
constexpr uint32_t kShutterBulb = 0x22B;
constexpr uint32_t kExposureManual = 3;

constexpr uint32_t kTerminationTriggers[] = {
    kHvTROVCapability_ExposureMode,
    kHvTROVCapability_ShutterSpeed,
    kHvTROVCapability_ShootingMode,
    kHvTROVCapability_MovRecInCardStatus,
    kHvTROVCapability_UserMode1,
    kHvTROVCapability_UserMode2,
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_UserMode3,
    kCapability851E,
    kCapability8523,
};

} // namespace

int32_t CHvCapGenericCommand::QueryInterface(uint32_t iid, void** out)
{
    auto* capability = static_cast<IHvCapability*>(this);
    if (iid == hv::kIID_TransGeneric) {
        return hvAnswer(static_cast<IHvTransGeneric*>(this), capability, out);
    }
    if (iid == hv::kIID_DeviceValue) {
        IHvDeviceValue* device = deviceValueFace();
        return device != nullptr ? hvAnswer(device, capability, out) : hvAnswer(capability, capability, out);
    }
    return answerCommon(iid, out, capability, static_cast<IHvInitialize*>(this));
}

bool CHvCapGenericCommand::GetInfo(tagHvTROVCapInfo* info)
{
    return fillInfo(info, hvCapabilityTypeCode(HvBaseType::Generic), true, {});
}

CHvCapTerminateCapture::CHvCapTerminateCapture()
    : CHvVendorCapability(kHvClassCHvCapTerminateCapture)
{
}

bool CHvCapTerminateCapture::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        return applyConfiguredRules(true);
    }
    if (!bindSiblingsAndSink(manager.get(),
            {{kHvTROVCapability_ShutterSpeed}, {kHvTROVCapability_MovRecInCardStatus}, {kHvTROVCapability_ShootingMode},
                {kCapability8523}, {kHvTROVCapability_LiveViewSelector}, {kCapability851E}})) {
        return false;
    }
    m_mode.Initialize(m_parent, m_error, this);
    detachFromEffectModeOnW71(manager.get());
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_ExposureMode, false);
}

bool CHvCapTerminateCapture::SetValue(const void* value)
{
    if (value != nullptr) {
        std::memcpy(m_aulParameters, value, sizeof(m_aulParameters));
    } else {
        m_aulParameters[0] = m_aulParameters[1] = 0;
    }
    return notifySelf(true);
}

int32_t CHvCapTerminateCapture::Operation(uint32_t command, uint32_t, void* data, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    // The cancel request of the control service gives no record: zeros then.
    SetValue(data);
    DevCommand request {};
    request.ulItemID = m_links.spareId();
    request.dwParam1 = m_aulParameters[0];
    request.dwParam2 = m_aulParameters[1];
    if (m_links.call(&IHvQK2DeviceControl::TerminateBulb, request, m_error, "Operation", hvvendor::here(), nullptr)) {
        return hv::kOpDone;
    }
    if (m_error.GetErrorKind() == hv::kErrBusy) {
        return hv::kOpDone;
    }
    m_links.logFailure("Operation", hvvendor::here(), " Error in  TerminateBulb(). ");
    return hv::kOpFailed;
}

bool CHvCapTerminateCapture::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpStart)) {
            return false;
        }
        reportOperations(operations, visibility, eventCall != 0, kEventCapChange);
        return true;
    }
    if (!isOneOf(kTerminationTriggers, capabilityId)) {
        return true;
    }
    // A sibling the camera lacks takes no part: it never matches.
    const auto shooting = m_links.integer(kHvTROVCapability_ShootingMode);
    const bool runningRelease = shooting == 1u || shooting == 2u || shooting == 10u || shooting == 11u;
    const bool bulbInManual = m_mode.GetExposureMode() == kExposureManual
        && m_links.integer(kHvTROVCapability_ShutterSpeed) == kShutterBulb;
    const bool startable
        = !m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1) && (runningRelease || bulbInManual);
    allowOperation(hv::kOpStart, startable);
    reportOperations(operations, visibility, eventCall != 0, kEventCapChange);
    return true;
}

CHvCapMirrorUpCancel::CHvCapMirrorUpCancel()
    : CHvVendorCapability(kHvClassCHvCapMirrorUpCancel)
{
}

bool CHvCapMirrorUpCancel::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        applyConfiguredRules(false);
        return true;
    }
    // A camera without the recording state fails without a line.
    if (!bindSiblingsAndSink(
            manager.get(), {{kHvTROVCapability_MovRecInCardStatus, SiblingKind::Integer, true, true, ""}})) {
        return false;
    }
    applyIdentity();
    return UpdateObserver(kHvTROVCapability_MovRecInCardStatus, false);
}

int32_t CHvCapMirrorUpCancel::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", nullptr);
    }
    DevCommand request {};
    request.ulItemID = m_links.spareId();
    return m_links.call(&IHvQK2DeviceControl::MirrorUpCancel, request, m_error, "Operation", hvvendor::here(), nullptr)
        ? hv::kOpDone
        : hv::kOpFailed;
}

bool CHvCapMirrorUpCancel::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    if (m_links.configured()) {
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpStart)) {
            return false;
        }
    } else if (capabilityId == kHvTROVCapability_MovRecInCardStatus) {
        allowOperation(hv::kOpStart, !m_links.integerIs(kHvTROVCapability_MovRecInCardStatus, 1));
    }
    reportOperations(operations, visibility, eventCall != 0);
    return true;
}

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/Termination.def"
#undef HV_CLASS
#undef HV_CAPABILITY
