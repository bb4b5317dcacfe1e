/*
 * Runs two start commands through one shared class, with a constant row saying which camera call
 * to make and whether the focus-shift steps apply. The configured rules keep the start bit in
 * m_ulOperations, and Operation refuses to run without it. It then fills a command record, makes
 * the row's call and sorts a failure by its error kind.
 */
#include "OpenCapture.h"

#include "HvTROVCapabilities.h"

using namespace hvvendor;

namespace {

using Dc = IHvQK2DeviceControl;

// The capability holds a reference to its row, so the rows have to live as long as the
// capabilities do.
const HvOpenCaptureRow kFocusShift{kHvClassCHvCapCaptureFocusShiftAsync, &Dc::CaptureFocusShift,
                                   "CaptureFocusShiftAsync Command/Operation Not supported.. ", true,
                                   "CHvCapCaptureAsync"};
const HvOpenCaptureRow kTerminate{kHvClassCHvCapTerminateOpenCaptureV, &Dc::TerminateOpenCaptureV,
                                  "CHvCapTerminateOpenCaptureV Command/Operation Not supported.. ", false,
                                  "CHvCapTerminateOpenCaptureV"};

// Warning bits that let a release go on although the check failed.
constexpr int32_t kWarningReleaseAnyway = 0x1 | 0x4000;
constexpr uint32_t kFocusShiftRun = 2;
// The camera's buffer is full.
constexpr int32_t kErrBufferFull = 21;
constexpr int32_t kErrBufferFullToo = 23;

} // namespace

#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, ...) HV_DEFINE_CAPABILITY_CREATOR(name)
#include "classes/OpenCapture.def"
#undef HV_CLASS
#undef HV_CAPABILITY

CHvCapCaptureFocusShiftAsync::CHvCapCaptureFocusShiftAsync() : CHvCapOpenCapture(kFocusShift) {}
CHvCapTerminateOpenCaptureV::CHvCapTerminateOpenCaptureV() : CHvCapOpenCapture(kTerminate) {}

// The external flash status is reached only where the model layer's entry
// observes it.
bool CHvCapOpenCapture::initialize()
{
    auto manager = bindConfigured();
    if (!manager) {
        return false;
    }
    if (m_open.focusShift && !bindObservedFlashStatus(manager.get())) {
        return false;
    }
    return applyConfiguredRules(true);
}

int32_t CHvCapOpenCapture::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    // Nothing is sent to the camera on a refusal; the row supplies the text.
    if (command != hv::kCmdStart || (m_ulOperations & hv::kOpStart) == 0) {
        return failAtSlot(hv::kErrNotSupported, hvvendor::kSlotStartRefused, hvvendor::here(), "Operation", m_open.refusedText);
    }
    DevCommand record{};
    if (m_open.focusShift) {
        // The check comes before an item id is taken, so a run it stops uses up no id and sends no
        // command.
        if (!m_links.warningLetsGo(kWarningReleaseAnyway, m_error, "Operation", hvvendor::here())) {
            return hv::kOpFailed;
        }
        record.dwParam1 = kFocusShiftRun;
    }
    record.ulItemID = m_links.nextItemId();
    if (m_links.call(m_open.command, record, m_error, "Operation", hvvendor::here(), nullptr)) {
        // For focus shift the result of the flash follow-up is the result of the whole operation;
        // the other command is done once the call succeeds.
        return m_open.focusShift ? m_links.afterRelease(m_error) : hv::kOpDone;
    }
    const int32_t kind = m_error.GetErrorKind();
    // A busy camera counts as done: the caller gets success and no failure is logged.
    if (kind == hv::kErrBusy) {
        return hv::kOpDone;
    }
    // Both kinds share one slot and text, but the kind passed on stays the camera's own, 21 or 23.
    if (kind == kErrBufferFull || kind == kErrBufferFullToo) {
        return failAtSlot(kind, hvvendor::kSlotMemoryFull, hvvendor::here(), "Operation", "Error : DRAM Full. ");
    }
    m_links.logFailure("Operation", hvvendor::here(), "Unexpacted Error in TakePictureAsync(). ");
    return hv::kOpFailed;
}

// The rules' trace names the bits before and after them; the event they
// cause follows the second line.
bool CHvCapOpenCapture::updateObserver(uint32_t capabilityId, int32_t eventCall)
{
    if (m_config.entry().capId != ownId()) {
        return false;
    }
    // The rules change the member bits in place, so the old ones are copied first; the trace and
    // the report below both need them.
    const uint32_t operations = m_ulOperations;
    const uint32_t visibility = m_ulVisibility;
    m_links.traceRulesStart(m_open.ruleTraceName, hvvendor::here(), operations);
    configuredUpdate(capabilityId, eventCall != 0, hv::kOpStart);
    m_links.traceRulesEnd(m_open.ruleTraceName, hvvendor::here(), m_ulOperations, eventCall != 0);
    reportOperations(operations, visibility, eventCall != 0);
    return true;
}
