// Binding of the driver, the controller's table of connected cameras and the
// two System V lists that every process loading the module shares: the camera
// list (stable identifiers by serial number) and the device list (which
// process holds which camera). Both segments are created 0600, only our own
// user's segment is ever used, and every read-change-write of either segment
// runs under a flock on a file in the runtime folder, so that two processes
// never claim one camera.

#include "ptp/PtpCodes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "DcInternal.h"
#include "DcLog.h"
#include "HvDriverEntry.h"
#include "HvSharedSegment.h"
#include "TrovModuleState.h"

#include "platform/folders/Folders.h"
#include "platform/runloop/RunLoop.h"

namespace {

constexpr const char* kUnit = "Dc_DrvCtrl";
constexpr uint16_t kResponseOk = solvane::ptp::rc::PTPResponseCodeOK;
constexpr size_t kSegmentSize = 10248;
constexpr size_t kSharedCameraCount = 128;
constexpr int kMode = hvsegment::kSegmentMode;
constexpr key_t kDefaultCameraListKey = 2278;
constexpr key_t kDefaultDeviceListKey = 100;

#pragma pack(push, 1)
struct SharedCameraEntry {
    uint64_t deviceHandle;
    uint32_t identifier;
    uint8_t present;
    char key[67];
};
struct SharedCameraList {
    SharedCameraEntry entries[kSharedCameraCount];
    uint32_t lastIdentifier;
    uint32_t padding;
};
struct SharedDeviceEntry {
    uint64_t ulDeviceID;
    uint8_t zero1[72];
    uint8_t bAvailability;
    uint8_t zero2[71];
    uint32_t processID;
    uint8_t zero3[4];
};
struct SharedDeviceList {
    uint64_t count;
    SharedDeviceEntry entries[kDcMaxCameras];
};
#pragma pack(pop)
static_assert(sizeof(SharedCameraEntry) == 80);
static_assert(sizeof(SharedCameraList) == kSegmentSize);
static_assert(sizeof(SharedDeviceEntry) == 160);
static_assert(sizeof(SharedDeviceList) == kSegmentSize);

struct CameraSlot {
    uint32_t inUse = 0;
    uint64_t deviceHandle = 0;
    char name[64] = {};
    char serial[64] = {};
    char version[64] = {};
};

struct DriverBinding {
    HVD_CONTEXT* context = nullptr;
    uint32_t cameraCount = 0;
    CameraSlot slots[kDcMaxCameras];
    DriverEntry entry = nullptr;
};

DriverBinding g_binding;
uint32_t g_transferLimit = 0;
SharedCameraList* g_cameraList = nullptr;
SharedDeviceList* g_deviceList = nullptr;
std::recursive_mutex g_deviceListMutex;

key_t keyFromEnv(const char* name, key_t fallback)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return fallback;
    char* end = nullptr;
    errno = 0;
    const long key = std::strtol(value, &end, 0);
    if (errno != 0 || *end != '\0' || key < INT32_MIN || key > INT32_MAX)
        return fallback;
    return static_cast<key_t>(key);
}

key_t cameraListKey() { return keyFromEnv("SOLVANE_CAMERA_LIST_KEY", kDefaultCameraListKey); }
key_t deviceListKey() { return keyFromEnv("SOLVANE_CAMERA_LIST2_KEY", kDefaultDeviceListKey); }

// The inter-process lock of one segment: a flock on a file in the user's
// runtime folder, taken around every read-change-write.
class SegmentLock {
public:
    explicit SegmentLock(key_t key)
    {
        const auto folder = platform::folders::runtimeFolder();
        if (!folder)
            return;
        const std::string path = (*folder / ("solvane-cameralist-" + std::to_string(key) + ".lock")).string();
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kMode);
        if (m_fd < 0) {
            dclog::error(kUnit, "SegmentLock", __LINE__, "camera list lock unavailable");
            return;
        }
        while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~SegmentLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SegmentLock(const SegmentLock&) = delete;
    SegmentLock& operator=(const SegmentLock&) = delete;

private:
    int m_fd = -1;
};

// Attaches our own segment of the key, creating it 0600 when there is none.
void* attachSegment(key_t key)
{
    SegmentLock lock(key);
    int id = ::shmget(key, kSegmentSize, kMode);
    if (id < 0) {
        // The first process to open the list creates it.
        dclog::info(kUnit, "attachSegment", __LINE__, "shmget failed");
        id = ::shmget(key, kSegmentSize, kMode | IPC_CREAT);
        if (id < 0) {
            dclog::error(kUnit, "attachSegment", __LINE__, "shmget create failed");
            return nullptr;
        }
    }
    shmid_ds info{};
    if (!hvsegment::ownSegment(id, &info) || info.shm_segsz < kSegmentSize) {
        dclog::error(kUnit, "attachSegment", __LINE__, "camera list segment belongs to another user");
        // Another user's segment is left alone; this process keeps a list of its own.
        return hvsegment::attachPrivate(kSegmentSize);
    }
    dclog::format("%d %d %s %s %d %s %d", dclog::kInfo, dclog::kCatSession, kUnit, "attachSegment", __LINE__,
                  "shmget =====", id);
    void* address = ::shmat(id, nullptr, 0);
    if (address == nullptr) {
        dclog::error(kUnit, "attachSegment", __LINE__, "shmat failed 2");
        return nullptr;
    }
    if (address == reinterpret_cast<void*>(-1)) {
        dclog::error(kUnit, "attachSegment", __LINE__, "shmat failed");
        return nullptr;
    }
    return address;
}

void detachSegment(void* address)
{
    if (address != nullptr)
        ::shmdt(address);
}

HVD_RESULT CallDriverEntry(uint32_t command, HVD_REQUEST* request, HVD_CONTEXT* context)
{
    if (g_binding.entry == nullptr)
        return HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_NOINTERFACE);
    return g_binding.entry(command, request, context);
}

// Copies a text of a fixed field into another, always terminated.
void copyText(char* to, size_t size, const char* from, size_t fromSize)
{
    std::memset(to, 0, size);
    const size_t length = strnlen(from, std::min(fromSize, size - 1));
    std::memcpy(to, from, length);
}

const char* kCommandNames[] = {"", "OPEN_DRIVER", "GET_DEVLIST", "GET_DEVINFO", "OPEN_DEVICE", "EXECUTE_IO",
                               "CLOSE_DEVICE", "CLOSE_DRIVER", "RESET_SES", "ABORT_IO"};

const char* originName(uint32_t origin)
{
    switch (origin) {
    case HVD_CODE_NONE:
        return "NONE";
    case HVD_CODE_DRIVER:
        return "DRIVER";
    case HVD_CODE_INTERFACE:
        return "INTERFACE";
    case HVD_CODE_DEVICE:
        return "DEVICE";
    case HVD_CODE_NOTIFY:
        return "NOTIFY";
    default:
        return "";
    }
}

const char* codeName(uint32_t code)
{
    static const char* const kInfo[] = {"NONE", "BUSY", "OVERBUFFER", "ABORT", "DISCONNECT", "TIMEOUT", "STATCHANGE",
                                        "BUSRESET"};
    static const char* const kErrors[] = {"UNSUPPORT", "NOMEMORY", "SEQUENCE",   "INVALIDPARA",
                                          "NOINTERFACE", "VERSION", "UNEXPECTED", "NODEVICE"};
    if (code < std::size(kInfo))
        return kInfo[code];
    if (code >= HVD_ERR_UNSUPPORT && code <= HVD_ERR_NODEVICE)
        return kErrors[code - HVD_ERR_UNSUPPORT];
    if (code == HVD_ERR_NORESOURCE)
        return "NORESOURCE";
    if (code == HVD_ERR_SESSIONFAIL)
        return "SESSIONFAIL";
    return "";
}

const char* shortName(uint32_t opCode)
{
    struct Row {
        uint32_t code;
        const char* name;
    };
    static const Row kNames[] = {
#define PTP_SHORT_NAME(operation, name) {solvane::ptp::op::operation, name},
#include "PtpShortNames.def"
#undef PTP_SHORT_NAME
    };
    for (const Row& row : kNames)
        if (row.code == opCode)
            return row.name;
    return opCode == 0 ? "UNKNOWN???" : "";
}

void logResult(const char* function, HVD_RESULT result, uint16_t responseCode = kResponseOk, int level = dclog::kInfo,
               int category = dclog::kCatEvent)
{
    if (responseCode != kResponseOk)
        dclog::format("%d %d %s %s %d          HVD_ERR_%-18s (%-11s) Rsp:0x%04X ", level, category, kUnit, function,
                      __LINE__, codeName(result & 0xFFFF), originName(result >> 16), responseCode);
    else
        dclog::format("%d %d %s %s %d          HVD_ERR_%-18s (%-11s)", level, category, kUnit, function, __LINE__,
                      codeName(result & 0xFFFF), originName(result >> 16));
}

bool DRV_MakeCameraList()
{
    for (CameraSlot& slot : g_binding.slots)
        slot = CameraSlot{};
    HVD_REQUEST request{};
    request.Word[0] = HVD_INTERFACE_LEVEL;
    if (CallDriverEntry(HVD_SEL_GET_DEVICELIST, &request, g_binding.context) != 0) {
        g_binding.cameraCount = 0;
        return false;
    }
    uint32_t count = static_cast<uint32_t>(request.Word[1]);
    if (count == 0) {
        g_binding.cameraCount = 0;
        return false;
    }
    std::vector<uint64_t> handles(count);
    request = HVD_REQUEST{};
    request.Word[0] = HVD_INTERFACE_LEVEL;
    request.Word[1] = count;
    request.Word[2] = reinterpret_cast<uintptr_t>(handles.data());
    const HVD_RESULT listed = CallDriverEntry(HVD_SEL_GET_DEVICELIST, &request, g_binding.context);
    if (listed != 0) {
        g_binding.cameraCount = 0;
        dclog::format("%d %d %s %s %d         HVD_SEL_%-12s        ", dclog::kError, dclog::kCatDriver, kUnit,
                      "DRV_MakeCameraList", __LINE__, kCommandNames[HVD_SEL_GET_DEVICELIST]);
        return false;
    }
    uint32_t filled = 0;
    std::string models;
    for (uint64_t handle : handles) {
        request = HVD_REQUEST{};
        request.Word[0] = handle;
        if (CallDriverEntry(HVD_SEL_GET_DEVICEINFO, &request, g_binding.context) != 0)
            continue;
        char texts[HVD_DEVICEINFO_SIZE] = {};
        request.Word[1] = sizeof texts;
        request.Word[3] = reinterpret_cast<uintptr_t>(texts);
        const HVD_RESULT info = CallDriverEntry(HVD_SEL_GET_DEVICEINFO, &request, g_binding.context);
        if (info != 0 && info != HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_INF_OVERBUFFER))
            continue;
        for (uint32_t i = 0; i < kDcMaxCameras; ++i) {
            CameraSlot& slot = g_binding.slots[i];
            if (slot.inUse != 0)
                continue;
            slot.inUse = 1;
            slot.deviceHandle = handle;
            char model[62];
            copyText(model, sizeof model, texts + 64, 64);
            std::snprintf(slot.name, sizeof slot.name, "%02u%s", i % 100, model);
            copyText(slot.serial, sizeof slot.serial, texts + 192, 64);
            models += std::string(",") + model + "," + slot.serial;
            ++filled;
            break;
        }
    }
    g_binding.cameraCount = filled;
    dclog::format("%d %d %s %s %d Detected device count = %d %s", dclog::kInfo, dclog::kCatConfig, kUnit,
                  "DRV_MakeCameraList", __LINE__, filled, models.c_str());
    return true;
}

// The driver finds and connects cameras on a thread of its own, so the list
// fills whether or not this thread turns its loop: the pause between list
// reads only gives discovery time. It turns this thread's loop (without user
// input) for the pause, never longer.
void pauseBetweenListings()
{
    using namespace std::chrono;
    const auto until = steady_clock::now() + milliseconds(50);
    for (auto now = steady_clock::now(); now < until; now = steady_clock::now())
        platform::RunLoop::current().runOnce(until - now, false);
}

SharedCameraEntry* findSharedCamera(uint32_t identifier)
{
    if (g_cameraList == nullptr || identifier == 0)
        return nullptr;
    for (SharedCameraEntry& entry : g_cameraList->entries)
        if (entry.identifier == identifier)
            return &entry;
    return nullptr;
}

CameraSlot* findSlotBySerial(const char* key)
{
    for (CameraSlot& slot : g_binding.slots)
        if (std::strncmp(slot.serial, key, sizeof slot.serial) == 0)
            return &slot;
    return nullptr;
}

// The slot of a listed camera identifier, or null (logged).
CameraSlot* slotOfIdentifier(uint32_t identifier, const char* function, const char* notShared)
{
    SharedCameraEntry* entry = findSharedCamera(identifier);
    if (entry == nullptr) {
        dclog::format("%d %d %s %s %d %s %u", dclog::kError, dclog::kCatFailure, kUnit, function, __LINE__, notShared,
                      identifier);
        return nullptr;
    }
    char key[sizeof entry->key + 1] = {};
    std::memcpy(key, entry->key, sizeof entry->key);
    CameraSlot* slot = findSlotBySerial(key);
    if (slot == nullptr) {
        dclog::format("%d %d %s %s %d %s %u", dclog::kError, dclog::kCatFailure, kUnit, function, __LINE__,
                      "Device not found in camera list. Device Id", identifier);
        return nullptr;
    }
    return slot->inUse ? slot : nullptr;
}

SharedDeviceEntry* findSharedDevice(uint32_t identifier)
{
    if (g_deviceList == nullptr)
        return nullptr;
    const uint64_t count = std::min<uint64_t>(g_deviceList->count, kDcMaxCameras);
    for (uint64_t i = 0; i < count; ++i)
        if (g_deviceList->entries[i].ulDeviceID == identifier)
            return &g_deviceList->entries[i];
    return nullptr;
}

} // namespace

uint32_t DRV_TransferLimit() { return g_transferLimit; }

bool DRV_Initialize(DriverEntry entry)
{
    g_binding.entry = entry;
    HVD_REQUEST request{};
    std::memcpy(&request.Word[0], HVD_VERSION_TEXT, 4);
    const HVD_RESULT opened = CallDriverEntry(HVD_SEL_OPEN_DRIVER, &request, nullptr);
    if (opened == HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_NOINTERFACE)) {
        // The module's entry point answers listings itself from now on.
        hvSetDriverUnavailable(true);
    } else if (opened != 0) {
        return false;
    }
    g_binding.context = reinterpret_cast<HVD_CONTEXT*>(static_cast<uintptr_t>(request.Word[4]));
    if (g_cameraList == nullptr)
        g_cameraList = static_cast<SharedCameraList*>(attachSegment(cameraListKey()));
    if (g_cameraList == nullptr)
        return false;
    dclog::info(kUnit, "DRV_Initialize", __LINE__, "Open Driver Success");
    g_transferLimit = static_cast<uint32_t>(request.Word[3]);
    dclog::info(kUnit, "DRV_Initialize", __LINE__, "Camera List Reset");
    for (CameraSlot& slot : g_binding.slots) {
        slot.inUse = 0;
        slot.deviceHandle = 0;
        std::memset(slot.name, 0, sizeof slot.name);
        std::memset(slot.serial, 0, sizeof slot.serial);
    }
    return true;
}

void DRV_CloseDriver()
{
    if (g_binding.entry != nullptr) {
        HVD_REQUEST request{};
        CallDriverEntry(HVD_SEL_CLOSE_DRIVER, &request, g_binding.context);
    }
    g_binding.entry = nullptr;
    g_binding.context = nullptr;
    detachSegment(g_cameraList);
    g_cameraList = nullptr;
}

HVD_RESULT DRV_Reset(uint32_t deviceID)
{
    HVD_REQUEST request{};
    request.Word[0] = deviceID;
    return CallDriverEntry(11, &request, g_binding.context);
}

bool DRV_GetCameraList(DcDevInfo& info)
{
    bool made = false;
    int calls = 0;
    while (calls < 10) {
        if (calls > 0)
            pauseBetweenListings();
        ++calls;
        made = DRV_MakeCameraList();
        if (made)
            break;
    }
    dclog::format("%d %d %s %s %d DRV_MakeCameraList Res = %s, count = %d", dclog::kError, dclog::kCatError, kUnit,
                  "DRV_GetCameraList", __LINE__, made ? "True" : "False", calls);
    info.ulCount = std::min(g_binding.cameraCount, kDcMaxCameras);
    std::memset(info.aulDevID, 0, sizeof info.aulDevID);
    if (g_cameraList == nullptr)
        return true;
    SegmentLock lock(cameraListKey());
    SharedCameraList list;
    std::memcpy(&list, g_cameraList, sizeof list);
    for (SharedCameraEntry& entry : list.entries)
        entry.present = 0;
    uint32_t next = 0;
    for (const CameraSlot& slot : g_binding.slots) {
        if (slot.inUse == 0 || next >= kDcMaxCameras)
            continue;
        SharedCameraEntry* found = nullptr;
        SharedCameraEntry* firstFree = nullptr;
        for (SharedCameraEntry& entry : list.entries) {
            if (found == nullptr && std::strncmp(entry.key, slot.serial, sizeof entry.key) == 0 && entry.identifier != 0)
                found = &entry;
            if (firstFree == nullptr && entry.present == 0)
                firstFree = &entry;
        }
        if (found == nullptr && firstFree != nullptr) {
            found = firstFree;
            found->deviceHandle = slot.deviceHandle;
            found->identifier = ++list.lastIdentifier;
            std::memset(found->key, 0, sizeof found->key);
            std::memcpy(found->key, slot.serial, std::min(sizeof found->key - 1, strnlen(slot.serial, 63)));
        }
        if (found == nullptr)
            continue;
        found->present = 1;
        info.aulDevID[next++] = found->identifier;
    }
    std::memcpy(g_cameraList, &list, sizeof list);
    return true;
}

bool DRV_GetCameraData(DcDevInfo& info)
{
    CameraSlot* slot = slotOfIdentifier(info.ulDcDevID, "DRV_GetCameraData", "Device not found. Device Id");
    if (slot == nullptr)
        return false;
    copyText(info.achName, sizeof info.achName, slot->name, sizeof slot->name);
    copyText(info.achVersion, sizeof info.achVersion, slot->version, sizeof slot->version);
    info.ulCount = g_binding.cameraCount;
    dclog::format("%d %d %s %s %d %s %s", dclog::kInfo, dclog::kCatSession, kUnit, "DRV_GetCameraData", __LINE__,
                  "Device Name", info.achName);
    return true;
}

static void logVersion(const char* function, uint32_t deviceID, const CameraSlot& slot)
{
    char name[sizeof slot.name + 1] = {};
    char version[sizeof slot.version + 1] = {};
    copyText(name, sizeof name, slot.name, sizeof slot.name);
    copyText(version, sizeof version, slot.version, sizeof slot.version);
    dclog::format("%d %d %s %s %d Device Id = %d, name = %s, version = %s", dclog::kInfo, dclog::kCatSession, kUnit,
                  function, __LINE__, deviceID, name, version);
}

bool DRV_SetCameraVersion(uint32_t deviceID, const char* text)
{
    if (text == nullptr)
        return false;
    CameraSlot* slot = slotOfIdentifier(deviceID, "DRV_SetCameraVersion", "Given camera not found. Device Id");
    if (slot == nullptr)
        return false;
    copyText(slot->version, sizeof slot->version, text, sizeof slot->version);
    logVersion("DRV_SetCameraVersion", deviceID, *slot);
    return true;
}

bool DRV_GetCameraVersion(uint32_t deviceID, char* buffer)
{
    if (buffer == nullptr)
        return false;
    CameraSlot* slot = slotOfIdentifier(deviceID, "DRV_GetCameraVersion", "Given camera not found. Device Id");
    if (slot == nullptr)
        return false;
    copyText(buffer, 64, slot->version, sizeof slot->version);
    logVersion("DRV_GetCameraVersion", deviceID, *slot);
    return true;
}

DcResult DRV_OpenSession(uint32_t deviceID, HVD_NOTIFY_PROC notify, uint32_t& sessionHandle)
{
    if (deviceID == 0) {
        dclog::text(dclog::kInfo, dclog::kCatConfig, kUnit, "DRV_OpenSession", __LINE__, "INVALID_PARAM, ulDcDevID = 0");
        return 0x02F20301u;
    }
    SharedCameraEntry* entry = findSharedCamera(deviceID);
    if (entry == nullptr) {
        dclog::format("%d %d %s %s %d %s %u", dclog::kError, dclog::kCatFailure, kUnit, "DRV_OpenSession", __LINE__,
                      "INVALID_DEVICE ID, ulDcDevID", deviceID);
        return 0x02F20337u;
    }
    char key[sizeof entry->key + 1] = {};
    std::memcpy(key, entry->key, sizeof entry->key);
    CameraSlot* slot = findSlotBySerial(key);
    if (slot == nullptr || slot->inUse == 0) {
        dclog::format("%d %d %s %s %d %s %u", dclog::kError, dclog::kCatFailure, kUnit, "DRV_OpenSession", __LINE__,
                      "Device not present in camera list, ulDcDevID", deviceID);
        return 0x02F2032Fu;
    }
    HVD_REQUEST request{};
    request.Word[0] = slot->deviceHandle;
    request.Word[3] = reinterpret_cast<uintptr_t>(notify);
    dclog::format("%d %d %s %s %d         HVD_SEL_%-12s        Dev:0x%08lX ", dclog::kInfo, dclog::kCatEvent, kUnit,
                  "DRV_OpenSession", __LINE__, kCommandNames[HVD_SEL_OPEN_DEVICE],
                  static_cast<unsigned long>(slot->deviceHandle));
    const HVD_RESULT result = CallDriverEntry(HVD_SEL_OPEN_DEVICE, &request, g_binding.context);
    logResult("DRV_OpenSession", result);
    sessionHandle = static_cast<uint32_t>(request.Word[1]);
    return GetDcError(result);
}

DcResult DRV_CloseSession(uint32_t sessionHandle)
{
    HVD_REQUEST request{};
    request.Word[1] = sessionHandle;
    dclog::format("%d %d %s %s %d         HVD_SEL_%-12s        Ses:%02lu ", dclog::kInfo, dclog::kCatEvent, kUnit,
                  "DRV_CloseSession", __LINE__, kCommandNames[HVD_SEL_CLOSE_DEVICE],
                  static_cast<unsigned long>(sessionHandle));
    const HVD_RESULT result = CallDriverEntry(HVD_SEL_CLOSE_DEVICE, &request, g_binding.context);
    logResult("DRV_CloseSession", result);
    return GetDcError(result);
}

DcResult DRV_ExecIo(HVD_REQUEST& request)
{
    const auto* block = reinterpret_cast<const HVD_PTP_BLOCK*>(static_cast<uintptr_t>(request.Word[6]));
    const uint16_t op = block ? block->Code : 0;
    namespace code = solvane::ptp::op;
    const bool property = op == code::STC_GetDevicePropDesc || op == code::STC_GetDevicePropValue ||
                          op == code::STC_SetDevicePropValue || op == code::VUC_GetDevicePropDescEx ||
                          op == code::VUC_GetDevicePropValueEx || op == code::VUC_SetDevicePropValueEx;
    if (property)
        dclog::format("%d %d %s %s %d         HVD_SEL_EXEC[%-12s]%1c Prop:0x%08X ", dclog::kInfo, dclog::kCatEvent,
                      kUnit, "DRV_ExecIo", __LINE__, shortName(op), request.Word[3] != 0 ? '*' : ' ',
                      block->Param[0]);
    else
        dclog::format("%d %d %s %s %d         HVD_SEL_EXEC[%-12s]%1c ", dclog::kInfo, dclog::kCatEvent, kUnit,
                      "DRV_ExecIo", __LINE__, shortName(op), request.Word[3] != 0 ? '*' : ' ');
    const HVD_RESULT result = CallDriverEntry(HVD_SEL_EXECUTE_IO, &request, g_binding.context);
    const auto* response = reinterpret_cast<const HVD_PTP_BLOCK*>(static_cast<uintptr_t>(request.Word[10]));
    const uint16_t responseCode = result == 0 && response ? response->Code : kResponseOk;
    logResult("DRV_ExecIo", result, responseCode);
    return GetDcError(result);
}

DcResult CreateSharedMemoryMutex()
{
    std::lock_guard lock(g_deviceListMutex);
    if (g_deviceList == nullptr)
        g_deviceList = static_cast<SharedDeviceList*>(attachSegment(deviceListKey()));
    return g_deviceList == nullptr ? 0x1D000000u : 0;
}

void CloseSharedDeviceList()
{
    std::lock_guard lock(g_deviceListMutex);
    detachSegment(g_deviceList);
    g_deviceList = nullptr;
}

void UpdateSharedDeviceList(const DcDevInfo& info)
{
    std::lock_guard lock(g_deviceListMutex);
    if (g_deviceList == nullptr)
        return;
    SegmentLock shared(deviceListKey());
    SharedDeviceList fresh{};
    const uint32_t count = std::min(info.ulCount, kDcMaxCameras);
    fresh.count = count;
    if (count != 0) {
        const uint64_t oldCount = std::min<uint64_t>(g_deviceList->count, kDcMaxCameras);
        dclog::format("%d %d %s %s %d %s %u", dclog::kInfo, dclog::kCatSession, kUnit, "UpdateSharedDeviceList",
                      __LINE__, "Device count ", static_cast<uint32_t>(g_deviceList->count));
        for (uint32_t i = 0; i < count; ++i) {
            fresh.entries[i].ulDeviceID = info.aulDevID[i];
            fresh.entries[i].bAvailability = 1;
            // Each old entry looked at is named, up to the first of the same camera.
            for (uint64_t j = 0; j < oldCount; ++j) {
                const SharedDeviceEntry& old = g_deviceList->entries[j];
                dclog::format("%d %d %s %s %d %s %u", dclog::kInfo, dclog::kCatSession, kUnit,
                              "UpdateSharedDeviceList", __LINE__, "Device Availability ",
                              static_cast<uint32_t>(old.bAvailability));
                dclog::format("%d %d %s %s %d %s %u", dclog::kInfo, dclog::kCatSession, kUnit,
                              "UpdateSharedDeviceList", __LINE__, "devList.stDeviceList[i].ulDeviceID = ",
                              info.aulDevID[i]);
                if (old.ulDeviceID == info.aulDevID[i]) {
                    fresh.entries[i] = old;
                    break;
                }
            }
        }
    }
    std::memcpy(g_deviceList, &fresh, sizeof fresh);
}

// A claim outlives a holder that crashed or was killed; such a claim must not
// keep the camera from every later process.
static bool heldByTheLiving(const SharedDeviceEntry& entry)
{
    if (entry.bAvailability != 0)
        return false;
    const auto pid = static_cast<pid_t>(entry.processID);
    return pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH;
}

bool ClaimSharedDevice(uint32_t deviceID)
{
    std::lock_guard lock(g_deviceListMutex);
    SegmentLock shared(deviceListKey());
    SharedDeviceEntry* entry = findSharedDevice(deviceID);
    if (entry == nullptr || heldByTheLiving(*entry))
        return false;
    entry->bAvailability = 0;
    entry->processID = static_cast<uint32_t>(::getpid());
    return true;
}

void ReleaseSharedDevice(uint32_t deviceID)
{
    std::lock_guard lock(g_deviceListMutex);
    SegmentLock shared(deviceListKey());
    if (SharedDeviceEntry* entry = findSharedDevice(deviceID)) {
        entry->bAvailability = 1;
        entry->processID = 0;
    }
}

bool getDeviceAvailabilityAndPID(uint32_t deviceID, uint8_t& availability, uint32_t& processID)
{
    std::lock_guard lock(g_deviceListMutex);
    const SharedDeviceEntry* entry = findSharedDevice(deviceID);
    if (entry == nullptr)
        return false;
    const bool held = heldByTheLiving(*entry);
    availability = held ? 0 : 1;
    processID = held ? entry->processID : 0;
    dclog::format("%d %d %s %s %d Device id = %u bAvailability = %s %u", dclog::kInfo, dclog::kCatSession, kUnit,
                  "getDeviceAvailabilityAndPID", __LINE__, deviceID, availability ? "True" : "False", processID);
    return true;
}

DcResult CmdGetDevInfo(void* record)
{
    auto* info = static_cast<DcDevInfo*>(record);
    if (info == nullptr)
        return dcResult(DC_ERR_INVALID_PARAM, Dc_Selector, __LINE__);
    if (info->ulDcDevID == 0) {
        if (!DRV_GetCameraList(*info)) {
            dclog::error(kUnit, "CmdGetDevInfo", __LINE__, "DC_ERR_NO_INTERFACE");
            return 0x04F5012Fu;
        }
        dclog::format("%d %d %s %s %d %s %u", dclog::kInfo, dclog::kCatSession, kUnit, "CmdGetDevInfo", __LINE__,
                      "Device count ", info->ulCount);
        UpdateSharedDeviceList(*info);
        return 0;
    }
    if (!DRV_GetCameraData(*info)) {
        dclog::error(kUnit, "CmdGetDevInfo", __LINE__, "DC_ERR_INVALID_PARAM");
        return 0x02F50147u;
    }
    info->bAvailability = 1;
    info->ulProcessID = 0;
    uint8_t availability = 1;
    uint32_t processID = 0;
    if (getDeviceAvailabilityAndPID(info->ulDcDevID, availability, processID)) {
        info->bAvailability = availability;
        info->ulProcessID = processID;
    }
    return 0;
}
