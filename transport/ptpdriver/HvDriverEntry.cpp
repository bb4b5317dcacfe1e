#include "HvDriverEntry.h"

#include <cstring>
#include <new>

#include "HvDeviceTable.h"
#include "HvICCDriverController.h"

namespace hvdriver {
namespace {

constexpr HVD_RESULT kOk = 0;
constexpr HVD_RESULT kOverBuffer = HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_INF_OVERBUFFER);
constexpr HVD_RESULT kUnsupported = HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_UNSUPPORT);
constexpr HVD_RESULT kNoMemory = HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_NOMEMORY);
constexpr HVD_RESULT kSequence = HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_SEQUENCE);
constexpr HVD_RESULT kInvalidParam = HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_INVALIDPARAM);
constexpr HVD_RESULT kVersion = HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_VERSION);
constexpr HVD_RESULT kUnexpected = HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_UNEXPECTED);
constexpr HVD_RESULT kNoDevice = HVD_RESULT_OF(HVD_CODE_INTERFACE, HVD_ERR_NODEVICE);
constexpr HVD_RESULT kSessionFail = HVD_RESULT_OF(HVD_CODE_DEVICE, HVD_ERR_SESSIONFAIL);
constexpr std::size_t kBlockSize = sizeof(HVD_PTP_BLOCK);
constexpr auto kCloseDeviceSettle = std::chrono::milliseconds(500);
constexpr auto kNotificationDrain = std::chrono::milliseconds(5000);

// Word n of the request, numbered from 1 as the command tables do.
std::uint64_t& word(HVD_REQUEST* r, int n) { return r->Word[n - 1]; }

template <typename T>
T* pointer(std::uint64_t value)
{
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(value));
}

HVD_RESULT openDriver(HVD_REQUEST* r)
{
    if (std::memcmp(r, HVD_VERSION_TEXT, 4) != 0)
        return kVersion;
    HvDriverState& state = driverState();
    HvICCDriverController& controller = HvICCDriverController::sharedController();
    // The level is answered before the context is made, also when it cannot be.
    word(r, 2) = HVD_INTERFACE_LEVEL;
    word(r, 3) = 0;
    word(r, 4) = 0;
    if (!state.context) {
        state.context.reset(new (std::nothrow) HVD_CONTEXT{});
        if (!state.context)
            return kNoMemory;
        controller.onArrival = cameraArrived;
        controller.onDeparture = cameraDeparted;
        controller.start();
        state.context->Started = 1;
        // Local enumeration is reported even without a USB bus; still, never wait without end.
        // A network camera still connecting is listed by a later listing.
        controller.waitForLocalEnumeration(controller.waitTimeout());
    }
    word(r, 5) = reinterpret_cast<std::uintptr_t>(state.context.get());
    ++state.openCount;
    return kOk;
}

HVD_RESULT getDeviceList(HVD_REQUEST* r)
{
    HvDriverState& state = driverState();
    if (!state.context)
        return kSequence;
    if (word(r, 1) != HVD_INTERFACE_LEVEL)
        return kUnsupported;
    refreshCameraList();
    const std::uint32_t count = state.context->CameraCount;
    if (word(r, 2) == 0 && word(r, 3) == 0) {
        word(r, 2) = count;
        return kOk;
    }
    if (word(r, 3) == 0 || word(r, 2) != count)
        return kInvalidParam;
    auto* handles = pointer<std::uint64_t>(word(r, 3));
    for (std::uint32_t i = 0; i < count; ++i)
        handles[i] = state.table->entries[i].handle();
    return kOk;
}

HVD_RESULT getDeviceInfo(HVD_REQUEST* r)
{
    HvDeviceEntry* entry = findCameraEntry(word(r, 1));
    if (!entry)
        return kInvalidParam;
    const std::uint64_t size = word(r, 2);
    char* buffer = pointer<char>(word(r, 4));
    if (size == 0 && !buffer) {
        word(r, 2) = HVD_DEVICEINFO_SIZE;
        return kOk;
    }
    if (size == 0 || !buffer)
        return kInvalidParam;
    std::memset(buffer, 0, size);
    for (std::uint64_t i = 0; i < 4; ++i) {
        const std::uint64_t offset = 64 * i;
        const char* text = entry->texts + offset;
        const std::uint64_t length = std::strlen(text);
        if (offset + length <= size) {
            std::memcpy(buffer + offset, text, length);
            continue;
        }
        if (size > offset)
            std::memcpy(buffer + offset, text, size - offset);
        return kOverBuffer;
    }
    // A camera text longer than its slot was cut when the list was read: it fits.
    return kOk;
}

HVD_RESULT openDevice(HVD_REQUEST* r)
{
    HvDeviceEntry* entry = findCameraEntry(word(r, 1));
    if (!entry)
        return kInvalidParam;
    if (!isInBrowserList(entry->camera.get()))
        return kNoDevice;
    const auto camera = entry->camera;
    if (!camera->hasOpenSession())
        openCameraSession(camera);
    // The wait ran the loop: the table may have changed under it.
    entry = findCameraEntry(word(r, 1));
    if (!camera->hasOpenSession() || !entry)
        return kSessionFail;
    HVD_CONTEXT* context = driverState().context.get();
    const std::uint32_t handle = context->LastSessionHandle + 1;
    context->LastSessionHandle = handle;
    entry->sessions.push_back({handle, pointer<void(std::uint32_t, void*)>(word(r, 4)), word(r, 5)});
    word(r, 2) = handle;
    return kOk;
}

HVD_RESULT transaction(HvDeviceEntry& entry, HVD_REQUEST* r)
{
    const auto* command = pointer<const HVD_PTP_BLOCK>(word(r, 7));
    if (!command)
        return kInvalidParam;
    const std::uint64_t phase = word(r, 2);
    auto request = PTPOperationRequest::request();
    request->operationCode = command->Code;
    request->numberOfParameters = std::uint16_t(command->Count);
    // Slots past the block size the caller gave are not its block: they are not read.
    const std::uint64_t slots = word(r, 6) >= kBlockSize ? 5 : word(r, 6) > 8 ? (word(r, 6) - 8) / 4 : 0;
    const std::uint32_t count = std::uint32_t(std::min<std::uint64_t>({command->Count, 5, slots}));
    if (count < std::min<std::uint32_t>(command->Count, 5))
        request->numberOfParameters = std::uint16_t(count);
    for (std::uint32_t i = 0; i < count; ++i)
        request->parameters[i] = command->Param[i];
    std::optional<Bytes> outData;
    if (phase == HVD_DATA_OUT) {
        const auto* data = pointer<const std::uint8_t>(word(r, 9));
        outData = data ? Bytes(data, data + word(r, 8)) : Bytes{};
    }
    // The data-in phase is received straight into the caller's buffer; what does
    // not fit is counted (a longer answer is an error) but not kept.
    std::shared_ptr<bellgate::BGLDataSink> sink;
    if (phase == HVD_DATA_IN) {
        sink = std::make_shared<bellgate::BGLDataSink>();
        sink->data = pointer<std::uint8_t>(word(r, 9));
        sink->capacity = sink->data ? std::size_t(word(r, 8)) : 0;
    }
    const TransactionOutcome answer = runTransaction(entry.camera, request, std::move(outData),
                                                     bellgate::BGLCameraDevice::kDefaultDataInLimit, sink);

    if (auto* response = pointer<HVD_PTP_BLOCK>(word(r, 11)); response && word(r, 10) >= kBlockSize && answer.response) {
        response->Code = answer.response->responseCode;
        for (std::uint32_t i = 0; i < std::min<std::uint32_t>(response->Count, 5); ++i)
            response->Param[i] = answer.response->parameters[i];
    }
    bool longer = false;
    if (phase == HVD_DATA_IN) {
        const std::lock_guard guard(sink->mutex);
        longer = sink->received > word(r, 8);
        word(r, 8) = sink->written;
        // The caller has its buffer back once we return, whatever the camera still sends.
        sink->data = nullptr;
        sink->capacity = sink->written = 0;
    }
    if (answer.failed)
        return kNoDevice;
    if (longer)
        return kUnexpected;
    if (word(r, 6) < kBlockSize)
        return kInvalidParam;
    return kOk;
}

HVD_RESULT executeIo(HVD_REQUEST* r)
{
    HvDriverState& state = driverState();
    if (!state.context)
        return kInvalidParam;
    if (state.context->CameraCount == 0)
        return kNoDevice;
    auto [entry, index] = findSessionEntry(std::uint64_t(std::uint32_t(word(r, 1))));
    if (!entry || word(r, 1) > 0xFFFFFFFFu)
        return kInvalidParam;
    (void)index;
    if (word(r, 3) != 0)
        return kUnsupported;
    std::shared_ptr<bellgate::BGLCameraDevice> camera;
    {
        // The driver's loop marks a departed camera absent under the table's lock.
        std::lock_guard lock(state.mutex);
        if (!entry->present) {
            state.context->ListValid = 0;
            return kNoDevice;
        }
        camera = entry->camera;
    }
    const HVD_RESULT result = transaction(*entry, r);
    // Whatever failed, the camera answers 0x21008 from now on until a refresh lists it again.
    if (result != kOk) {
        std::lock_guard lock(state.mutex);
        if (HvDeviceEntry* again = findCameraEntry(reinterpret_cast<std::uintptr_t>(camera.get())))
            again->present = 0;
        state.context->ListValid = 0;
    }
    if (auto completion = pointer<void(HVD_RESULT, HVD_REQUEST*)>(word(r, 4)))
        completion(result, r);
    return result;
}

HVD_RESULT closeDevice(HVD_REQUEST* r)
{
    HvDriverState& state = driverState();
    if (!state.context)
        return kInvalidParam;
    auto [entry, index] = findSessionEntry(word(r, 2));
    if (!entry)
        return kInvalidParam;
    const std::uint32_t handle = entry->sessions[index].handle;
    entry->sessions.erase(entry->sessions.begin() + std::ptrdiff_t(index));
    if (entry->sessions.empty() && isInBrowserList(entry->camera.get()))
        closeCameraSession(entry->camera);
    HVD_CONTEXT* context = state.context.get();
    if (context && handle == context->LastSessionHandle)
        --context->LastSessionHandle;
    HvICCDriverController::sharedController().waitDuration(kCloseDeviceSettle);
    return kOk;
}

HVD_RESULT closeDriver()
{
    HvDriverState& state = driverState();
    if (!state.context)
        return kSequence;
    if (state.openCount == 1) {
        HvICCDriverController& controller = HvICCDriverController::sharedController();
        for (const auto& device : controller.devices()) {
            auto camera = std::dynamic_pointer_cast<bellgate::BGLCameraDevice>(device);
            if (camera && camera->hasOpenSession())
                closeCameraSession(camera);
        }
        controller.stop();
        controller.onArrival = nullptr;
        controller.onDeparture = nullptr;
        // A notification handed out before the stop still reaches its caller, never after the close.
        waitForNotifications(kNotificationDrain);
        state.context->Started = 0;
        forgetCameraList();
    }
    if (state.openCount > 0)
        --state.openCount;
    return kOk;
}

HVD_RESULT notSupported(HVD_REQUEST* r) { return findCameraEntry(word(r, 1)) ? kUnsupported : kInvalidParam; }

} // namespace
} // namespace hvdriver

extern "C" HVD_RESULT HvDriverMacOSXEntry(uint32_t command, HVD_REQUEST* request, HVD_CONTEXT*)
{
    using namespace hvdriver;
    if (command < HVD_SEL_OPEN_DRIVER || command > HVD_SEL_ABORT_IO)
        return kUnsupported;
    // The close reads no word of the request: without one it still answers its own checks.
    if (!request)
        return command == HVD_SEL_CLOSE_DRIVER ? closeDriver() : kInvalidParam;
    // Whatever a command asks of its cameras, it ends within the driver's wait.
    const HvICCDriverController::CommandBound bound(HvICCDriverController::sharedController().waitTimeout());
    try {
        switch (command) {
        case HVD_SEL_OPEN_DRIVER:
            return openDriver(request);
        case HVD_SEL_GET_DEVICELIST:
            return getDeviceList(request);
        case HVD_SEL_GET_DEVICEINFO:
            return getDeviceInfo(request);
        case HVD_SEL_OPEN_DEVICE:
            return openDevice(request);
        case HVD_SEL_EXECUTE_IO:
            return executeIo(request);
        case HVD_SEL_CLOSE_DEVICE:
            return closeDevice(request);
        case HVD_SEL_CLOSE_DRIVER:
            return closeDriver();
        default:
            return notSupported(request);
        }
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    } catch (...) {
        return kUnexpected;
    }
}
