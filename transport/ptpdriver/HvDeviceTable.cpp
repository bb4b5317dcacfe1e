#include "HvDeviceTable.h"
#include "ptp/PtpCodes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "DeviceInfo.h"
#include "HvICCDriverController.h"

namespace hvdriver {

using bellgate::BGLCameraDevice;
using bellgate::BGLDataSink;
using bellgate::BGLDevice;

namespace {

constexpr std::uint16_t kGetDeviceInfo = solvane::ptp::op::STC_GetDeviceInfo;
constexpr std::uint16_t kGetVendorCodes = solvane::ptp::op::VUC_GetVendorCodes;
constexpr std::uint32_t kVendorCodeList = 9;
constexpr std::uint32_t kNotifyDisconnect = HVD_RESULT_OF(HVD_CODE_NOTIFY, HVD_INF_DISCONNECT);

bool isMaker(const std::string& manufacturer)
{
    static constexpr char kMaker[] = "halvo";
    if (manufacturer.size() < 5)
        return false;
    for (std::size_t i = 0; i < 5; ++i)
        if (std::tolower(static_cast<unsigned char>(manufacturer[i])) != kMaker[i])
            return false;
    return true;
}

// Each text in its 64-byte slot, cut to 63 characters.
void fillTexts(char* texts, const DeviceInfo& info)
{
    std::memset(texts, 0, HVD_DEVICEINFO_SIZE);
    const std::string* fields[] = {&info.manufacturer, &info.model, &info.deviceVersion, &info.serialNumber};
    for (int i = 0; i < 4; ++i)
        fillIdentityText(texts + 64 * i, *fields[i]);
}

std::shared_ptr<PTPOperationRequest> operation(std::uint16_t code, std::vector<std::uint32_t> params = {})
{
    auto r = PTPOperationRequest::request();
    r->operationCode = code;
    r->numberOfParameters = std::uint16_t(std::min<std::size_t>(params.size(), 5));
    for (std::size_t i = 0; i < r->numberOfParameters; ++i)
        r->parameters[i] = params[i];
    return r;
}

} // namespace

bool fillIdentityText(char* slot, const std::string& text)
{
    std::size_t at = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        if (c >= 0x80 && c < 0xC0)
            continue; // the rest of a code point already written as '?'
        if (at == 63)
            return false;
        slot[at++] = char(c >= 0x20 && c < 0x7F ? c : '?');
    }
    return true;
}

HvDriverState& driverState()
{
    static HvDriverState state;
    return state;
}

HvDeviceEntry* findCameraEntry(std::uint64_t deviceHandle)
{
    auto& table = driverState().table;
    if (!driverState().context || !table)
        return nullptr;
    for (auto& entry : table->entries)
        if (entry.handle() == deviceHandle)
            return &entry;
    return nullptr;
}

std::pair<HvDeviceEntry*, std::size_t> findSessionEntry(std::uint64_t sessionHandle)
{
    auto& table = driverState().table;
    if (driverState().context && table)
        for (auto& entry : table->entries)
            for (std::size_t i = 0; i < entry.sessions.size(); ++i)
                if (std::uint64_t(entry.sessions[i].handle) == sessionHandle)
                    return {&entry, i};
    return {nullptr, 0};
}

bool isInBrowserList(const BGLDevice* device)
{
    const auto list = HvICCDriverController::sharedController().devices();
    return std::any_of(list.begin(), list.end(), [device](const auto& d) { return d.get() == device; });
}

std::string UUIDString(const BGLDevice& device)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<const void*>(&device));
    return text;
}

TransactionOutcome runTransaction(const std::shared_ptr<BGLCameraDevice>& camera,
                                  std::shared_ptr<PTPOperationRequest> request, std::optional<Bytes> outData,
                                  std::uint64_t inDataLimit, std::shared_ptr<BGLDataSink> sink)
{
    std::shared_ptr<DevicePTPOperationRequestAgent> agent;
    HvICCDriverController::sharedController().performSyncPTPOperationWithDevice(
        camera, std::move(request), std::move(outData), &agent, inDataLimit, std::move(sink));
    TransactionOutcome out;
    out.disconnected = agent->disconnected;
    out.response = agent->ptpOperationResponse;
    out.inData = std::move(agent->inData);
    out.failed = agent->disconnected || agent->hasFailed() || !agent->didSend || !out.response;
    return out;
}

bool openCameraSession(const std::shared_ptr<BGLCameraDevice>& camera)
{
    auto agent = DeviceOpenSessionRequestAgent::agentForDevice(camera);
    HvICCDriverController::sharedController().perform(agent);
    return agent->isReady() && !agent->hasFailed();
}

void closeCameraSession(const std::shared_ptr<BGLCameraDevice>& camera)
{
    auto agent = DeviceCloseSessionRequestAgent::agentForDevice(camera);
    HvICCDriverController::sharedController().perform(agent);
}

void refreshCameraList()
{
    HvDriverState& state = driverState();
    HVD_CONTEXT* context = state.context.get();
    std::vector<std::shared_ptr<HalvoCameraDeviceInfo>> candidates;
    bool failure = false;

    for (const auto& device : HvICCDriverController::sharedController().devices()) {
        auto camera = std::dynamic_pointer_cast<BGLCameraDevice>(device);
        if (!camera || !camera->isPTPType())
            continue;
        // Every camera is asked at every refresh, whatever it answered last.
        if (!camera->hasOpenSession() && !openCameraSession(camera)) {
            failure = true;
            continue;
        }
        if (!camera->hasOpenSession()) {
            failure = true;
            continue;
        }
        std::shared_ptr<DeviceInfo> info;
        const TransactionOutcome answer = runTransaction(camera, operation(kGetDeviceInfo), std::nullopt);
        if (answer.inData)
            info = DeviceInfo::deviceInfoWithData(*answer.inData);

        std::shared_ptr<HalvoCameraDeviceInfo> candidate;
        // A dataset that ended early gives the fields read before the end.
        if (info && isMaker(info->manufacturer)) {
            std::optional<std::vector<std::uint32_t>> codes;
            if (info->isGetVendorCodesSupported()) {
                const TransactionOutcome vendor =
                    runTransaction(camera, operation(kGetVendorCodes, {kVendorCodeList}), std::nullopt);
                codes = vendor.failed || !vendor.inData ? std::vector<std::uint32_t>{}
                                                        : readVendorCodes(*vendor.inData);
            }
            candidate = HalvoCameraDeviceInfo::infoWithDevice(camera, info, codes);
        }
        const bool markClose = !info || !candidate || !candidate->vendorCodes || candidate->vendorCodes->empty();
        if (markClose)
            failure = true;
        if (candidate && candidate->isChangeCameraModeSupported()) {
            candidates.push_back(candidate);
            continue;
        }
        if (markClose && camera->hasOpenSession())
            closeCameraSession(camera);
    }

    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [](const auto& c) { return !isInBrowserList(c->device.get()); }),
                     candidates.end());

    auto table = std::make_unique<HvDeviceTable>();
    table->entries.resize(candidates.size());
    std::unique_lock tableLock(state.mutex);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        HvDeviceEntry& entry = table->entries[i];
        const auto& candidate = candidates[i];
        HvDeviceEntry* old = nullptr;
        if (state.table)
            for (auto& e : state.table->entries)
                if (e.camera == candidate->device) {
                    old = &e;
                    break;
                }
        if (old)
            entry = std::move(*old);
        else
            fillTexts(entry.texts, *candidate->deviceInfo);
        entry.camera = candidate->device;
        entry.context = context;
        entry.present = 1;
    }
    // Entries that are not listed again are dropped with their session
    // entries; the camera keeps its PTP session.
    context->CameraCount = std::uint32_t(candidates.size());
    context->ListValid = failure ? 0 : 1;
    state.table = candidates.empty() ? nullptr : std::move(table);
    context->DeviceTable = state.table.get();
}

void cameraArrived()
{
    // Commands from other threads read and clear the flag under the same lock.
    HvDriverState& state = driverState();
    std::lock_guard lock(state.mutex);
    if (state.context)
        state.context->ListValid = 0;
}

void cameraDeparted(const std::shared_ptr<BGLDevice>& device)
{
    HvDriverState& state = driverState();
    std::vector<HvSessionEntry> sessions;
    {
        std::lock_guard lock(state.mutex);
        state.departed.push_back(device);
        HvDeviceEntry* entry = findCameraEntry(std::uint64_t(reinterpret_cast<std::uintptr_t>(device.get())));
        if (!entry)
            return;
        state.context->ListValid = 0;
        entry->present = 0;
        sessions = entry->sessions;
    }
    for (const HvSessionEntry& session : sessions) {
        if (!session.notify)
            continue;
        HVD_NOTIFY_RECORD record{session.handle, 0, 0, session.notifyValue};
        state.notices.async(state.noticesInFlight, [notify = session.notify, record]() mutable {
            notify(kNotifyDisconnect, &record);
        });
    }
}

void forgetCameraList()
{
    HvDriverState& state = driverState();
    std::lock_guard lock(state.mutex);
    state.table.reset();
    state.context.reset();
}

bool waitForNotifications(std::chrono::milliseconds bound) { return driverState().noticesInFlight.wait(bound); }

} // namespace hvdriver
