/*
 * Releases the shutter and asks the camera whether it is ready, each through one device command.
 * Three release classes hand a constant row to a shared base, which takes its command, triggers,
 * event kinds and error texts from it. initialize() binds the siblings whose values the rules
 * read, updateObserver() turns those values into the start bit, and Operation() refuses a start
 * while that bit is clear. The bit comes from the configured rules when the links are configured
 * and from blocked() otherwise. The readiness check has its own class, which binds no siblings and
 * adds no rules.
 */
#include "AsyncCapture.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

constexpr uint32_t kSpecialShootingMode = 0x8552;
constexpr uint32_t kShutterBulb = 555;
// This speed withdraws the start in blocked(), while kShutterBulb is compared in Operation() and
// fails there with an error kind of its own.
constexpr uint32_t kShutterTime = 777;
constexpr int32_t kErrBulb = 68;

// The trigger lists count on the built-in path only: a change of a capability outside the row's
// list leaves the start bit as it is.
constexpr uint32_t kCaptureTriggers[] = {
    kHvTROVCapability_ShutterSpeed,
    kHvTROVCapability_ShootingMode,
    kHvTROVCapability_LiveViewStatus,
    kHvTROVCapability_MovieScreenSize,
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_MovieReleaseButton,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_RetractableLensWarningStatus,
    kHvTROVCapability_MovieLogOutput,
    kSpecialShootingMode,
};
constexpr uint32_t kLiveViewAFTriggers[] = {
    kHvTROVCapability_ShutterSpeed,
    kHvTROVCapability_ShootingMode,
    kHvTROVCapability_LiveViewStatus,
    kHvTROVCapability_MovieScreenSize,
    kHvTROVCapability_LiveViewSelector,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_RetractableLensWarningStatus,
    kHvTROVCapability_MovieLogOutput,
    kSpecialShootingMode,
};
constexpr uint32_t kAFCaptureTriggers[] = {
    kHvTROVCapability_ShutterSpeed,
    kHvTROVCapability_ShootingMode,
    kHvTROVCapability_SpotWBMode,
    kHvTROVCapability_RetractableLensWarningStatus,
    kHvTROVCapability_MovieLogOutput,
    kSpecialShootingMode,
};

using K = SiblingKind;
// SaveMedia is bound although it is no trigger: Operation() reads it for the command's first
// parameter.
constexpr SiblingSpec kAsyncSiblings[] = {
    {kHvTROVCapability_ExternalFlashStatus, K::Integer, false},
    {kHvTROVCapability_BatteryLevel, K::Integer, false},
    {kHvTROVCapability_ShutterSpeed},
    {kHvTROVCapability_LensInfo, K::Integer, false},
    {kHvTROVCapability_SaveMedia, K::Integer, false},
    {kHvTROVCapability_RetractableLensWarningStatus, K::Boolean},
    {kHvTROVCapability_CompressionLevel, K::Integer, false},
    {kHvTROVCapability_RawJpegTransferStatus, K::Boolean, false},
    {kHvTROVCapability_SpotWBMode},
    {kHvTROVCapability_MovieLogOutput},
    {kHvTROVCapability_LiveViewStatus},
    {kHvTROVCapability_LiveViewSelector},
    {kHvTROVCapability_MovieScreenSize},
    {kHvTROVCapability_ShootingMode, K::Integer, true, true},
    {kSpecialShootingMode},
};
constexpr SiblingSpec kLiveViewAFSiblings[] = {
    {kHvTROVCapability_ExternalFlashStatus, K::Integer, false},
    {kHvTROVCapability_ShutterSpeed},
    {kHvTROVCapability_SaveMedia, K::Integer, false},
    {kHvTROVCapability_RetractableLensWarningStatus, K::Boolean},
    {kHvTROVCapability_SpotWBMode},
    {kHvTROVCapability_MovieLogOutput},
    {kHvTROVCapability_LiveViewStatus},
    {kHvTROVCapability_LiveViewSelector},
    {kHvTROVCapability_MovieScreenSize},
    {kHvTROVCapability_ShootingMode, K::Integer, true, true},
    {kSpecialShootingMode},
};

// This row skips the bulb check, so its two bulb texts stay null and a bulb speed does not stop
// Operation().
const HvCaptureRow kCaptureAsync {kHvClassCHvCapCaptureAsync, &IHvQK2DeviceControl::CaptureAsync,
    "Command/Operation Not supported.. ", "Error : DRAM Full. ", "Unexpacted Error in TakePictureAsync(). ", false,
    nullptr, nullptr, kEventOperationOnly, kEventOperationOnly, false, kHvTROVCapability_SpotWBMode, kCaptureTriggers,
    kAsyncSiblings, "CHvCapCaptureAsync", false, false};
const HvCaptureRow kAFCaptureAsync {kHvClassCHvCapAFCaptureAsync, &IHvQK2DeviceControl::AFCaptureAsync,
    "Command/Opeartion not supported. ", "Error : DRAM is full. ", "unxpacted Error in AFTakePictureAsync(). ", true,
    "Error : Shutter speed not found in observer cap list. ", "Error : Shutter speed is set to Bulb. ", kEventCapChange,
    kEventOperationOnly, false, kHvTROVCapability_ShutterSpeed, kAFCaptureTriggers, kAsyncSiblings, nullptr, false,
    false};
// The live-view AF release waits for the camera's answer.
const HvCaptureRow kAFCapture {kHvClassCHvCapAFCapture, &IHvQK2DeviceControl::AFTakePicture, nullptr, nullptr, nullptr,
    true, "Error: Shutter speed not found in observer cap list.", "Error: Shutter speed is set to Bulb.",
    kEventCapChange, kEventCapChange, true, kHvTROVCapability_ShutterSpeed, kLiveViewAFTriggers, kLiveViewAFSiblings,
    nullptr, true, true};

// A warning word with both bits lets a release go on though the check failed.
constexpr int32_t kWarningReleaseAnyway = 0x1 | 0x4000;

} // namespace

CHvCapCaptureAsync::CHvCapCaptureAsync()
    : CHvCaptureRelease(kCaptureAsync)
{
}
CHvCapAFCaptureAsync::CHvCapAFCaptureAsync()
    : CHvCaptureRelease(kAFCaptureAsync)
{
}
CHvCapAFCapture::CHvCapAFCapture()
    : CHvCaptureRelease(kAFCapture)
{
}

// The row is kept by reference and must outlive the object; the rows passed in this file are
// constants with static storage.
CHvCaptureRelease::CHvCaptureRelease(const HvCaptureRow& row)
    : CHvVendorCapability(row.identity)
    , m_capture(row)
{
}

bool CHvCaptureRelease::initialize()
{
    auto manager = bindForInitialize();
    if (!manager) {
        return false;
    }
    if (m_links.configured()) {
        return bindObservedFlashStatus(manager.get()) && applyConfiguredRules(m_capture.refusedStartRuleFails);
    }
    // The siblings are bound before the rule run below because blocked() reads their values. If
    // either binding fails, initialization ends before the identity is applied.
    if (!m_links.bindSiblings(manager.get(), m_capture.siblings, this, m_error)
        || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    applyIdentity();
    // Sets the start bit for the first time. The row's first rule id has to be in its own trigger
    // list, or updateObserver() would return without touching the bit.
    UpdateObserver(m_capture.firstRuleId, false);
    return true;
}

// Any one condition is enough to withdraw the start. A sibling without a value gives an empty
// optional, which equals none of the numbers compared here, so the equality tests do not block on
// a missing value.
bool CHvCaptureRelease::blocked()
{
    const auto mode = siblingInteger(kHvTROVCapability_ShootingMode);
    if (mode == 241u || mode == 242u || mode == 243u || mode == 244u) {
        return true;
    }
    const auto special = siblingInteger(kSpecialShootingMode);
    // The live-view condition needs all its parts at once: model bit 4096, a nonzero status,
    // selector 1 and screen size 22 or 23. With size 21 it does not block, whatever the other
    // parts hold. The 30-second test joins in only for a row that asks for it.
    return special == 1u || special == 2u || siblingInteger(kHvTROVCapability_ShutterSpeed) == kShutterTime
        || siblingBoolean(kHvTROVCapability_RetractableLensWarningStatus) == true
        || siblingInteger(kHvTROVCapability_SpotWBMode) == 1u || siblingInteger(kHvTROVCapability_MovieLogOutput) == 1u
        || (m_links.modelBit() == 4096 && siblingInteger(kHvTROVCapability_LiveViewStatus).value_or(0) != 0
            && siblingInteger(kHvTROVCapability_LiveViewSelector) == 1u
            && (siblingInteger(kHvTROVCapability_MovieScreenSize) == 22u
                || siblingInteger(kHvTROVCapability_MovieScreenSize) == 23u))
        || (m_capture.longExposureBlocks && longerThan30Seconds(siblingInteger(kHvTROVCapability_ShutterSpeed), true));
}

bool CHvCaptureRelease::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    // Both words are saved before a rule can change them, so that reportOperations() receives the
    // state from before this update.
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    if (m_links.configured()) {
        // A configuration entry that carries another capability's id is not applied here, and the
        // update fails.
        if (m_config.entry().capId != ownId()) {
            return false;
        }
        m_links.traceRulesStart(m_capture.ruleTraceName, hvvendor::here(), m_ulOperations);
        if (!configuredUpdate(capabilityId, eventCall != 0, hv::kOpStart)) {
            return false;
        }
        // The exposure limit comes after the configured rules and has the last word: above 30
        // seconds the start ends up withdrawn even if a rule allowed it. The renewed offer has to
        // precede the test, or a start withdrawn for a long exposure would stay withdrawn once a
        // shorter speed is chosen and no rule decides.
        if (m_capture.longExposureBlocks) {
            // No configured rule decided: the start is offered again.
            if (!m_bConfiguredRuleApplied) {
                allowOperation(hv::kOpStart, true);
            }
            if (longerThan30Seconds(siblingInteger(kHvTROVCapability_ShutterSpeed), true)) {
                allowOperation(hv::kOpStart, false);
            }
        }
        m_links.traceRulesEnd(m_capture.ruleTraceName, hvvendor::here(), m_ulOperations, eventCall != 0);
        reportOperations(operations, visibility, eventCall != 0, m_capture.configuredEvent);
        return true;
    }
    if (!isOneOf(m_capture.triggers, capabilityId)) {
        return true;
    }
    // The bit is worked out afresh from the siblings' values and not from the one that changed, so
    // the order in which changes arrive does not matter.
    allowOperation(hv::kOpStart, !blocked());
    reportOperations(operations, visibility, eventCall != 0, m_capture.blockedEvent);
    return true;
}

// The refusals run in a fixed order, start bit, warning check, then bulb, and the camera is called
// only when all of them pass.
int32_t CHvCaptureRelease::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return failAtSlot(hv::kErrNotSupported, kSlotStartRefused, hvvendor::here(), "Operation", m_capture.refusedText);
    }
    if (!m_links.warningLetsGo(kWarningReleaseAnyway, m_error, "Operation", hvvendor::here())) {
        return hv::kOpFailed;
    }
    if (m_capture.refusesBulb) {
        const auto speed = siblingInteger(kHvTROVCapability_ShutterSpeed);
        // A missing speed is an error in itself, since bulb cannot be ruled out without it.
        if (!speed) {
            return failWith(hv::kErrUnexpected, hvvendor::here(), "Operation", m_capture.missingShutterText);
        }
        if (*speed == kShutterBulb) {
            return failWith(
                kErrBulb, hvvendor::here(), "Operation", m_links.configured() ? m_capture.bulbText : nullptr);
        }
    }
    DevCommand capture {};
    capture.ulItemID = m_capture.sendsSpareId ? m_links.spareId() : m_links.nextItemId();
    // Without a value from the sibling the parameter goes out as 0.
    capture.dwParam1 = siblingInteger(kHvTROVCapability_SaveMedia).value_or(0);
    if (!m_links.call(m_capture.capture, capture, m_error, "Operation", hvvendor::here(), nullptr)) {
        const int32_t kind = m_error.GetErrorKind();
        // A busy camera counts as done, but this return skips afterRelease(), which runs only
        // after a successful call.
        if (kind == hv::kErrBusy) {
            return hv::kOpDone;
        }
        // Both kinds share the memory-full slot, and the camera's own kind is passed on, so 21 and
        // 23 stay distinguishable.
        if (kind == 21 || kind == 23) {
            return failAtSlot(kind, kSlotMemoryFull, hvvendor::here(), "Operation", m_capture.bufferFullText);
        }
        // A row may leave this text null; the release then fails without a log line from here.
        if (m_capture.unexpectedText != nullptr) {
            m_links.logFailure("Operation", hvvendor::here(), m_capture.unexpectedText);
        }
        return hv::kOpFailed;
    }
    return m_links.afterRelease(m_error);
}

CHvCapDeviceReady::CHvCapDeviceReady()
    : CHvVendorCapability(kHvClassCHvCapDeviceReady)
{
}

bool CHvCapDeviceReady::initialize()
{
    auto manager = bindParent();
    if (!manager || !m_links.bindEventSink(manager.get(), m_error)) {
        return false;
    }
    applyIdentity();
    return true;
}

// A camera that answers busy gives the same result as one that is ready. Any other error kind is
// logged and fails the operation.
int32_t CHvCapDeviceReady::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return failWith(hv::kErrNotSupported, hvvendor::here(), "Operation", "Command/Operation not supported. ");
    }
    DevCommand ready {};
    ready.ulItemID = m_links.nextItemId();
    if (m_links.call(&IHvQK2DeviceControl::CheckReady, ready, m_error, "Operation", hvvendor::here(), nullptr)) {
        return hv::kOpDone;
    }
    if (m_error.GetErrorKind() == hv::kErrBusy) {
        return hv::kOpDone;
    }
    m_links.logFailure("Operation", hvvendor::here(), "Error in DeviceReady(). ");
    return hv::kOpFailed;
}

// HV_CLASS expands to nothing and HV_CAPABILITY to a creator, so the included list defines one
// creator for each of its capability entries.
#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/AsyncCapture.def"
#undef HV_CLASS
#undef HV_CAPABILITY
