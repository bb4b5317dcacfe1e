/*
 * Calls the camera module through entry pointers looked up by name, and turns the module's
 * callbacks into console lines, notifications and live view frames. LoadModule has to come before
 * InitializeRefs, which looks the pointers up in the loaded bundle, and that before InitializeSDK,
 * which hands over the callback table filled at construction. An entry that was not found stays
 * null, and its wrapper then answers false or kEntryMissing, apart from DisConnectDevice, which
 * answers true regardless. Events then come in through SrcEventProc, frames through LVDataProc and
 * the ends of asynchronous calls through CompProc. The live view handoff is opened by
 * InitializeSDK and StartLiveView, and closed before the module is told to stop live view,
 * disconnect or shut down. Records received from the module are released here with std::free,
 * which matches the malloc-based allocator given to it.
 */
#include "app/bridge/HvManager.h"

#include "app/bridge/TrovNotifications.h"
#include "app/model/liveview/frames/FramePipeline.h"
#include "app/model/liveview/frames/RepeatStop.h"
#include "app/shared/AppLog.h"
#include "app/shared/Constants.h"
#include "platform/bundle/Bundle.h"
#include "platform/runloop/RunLoop.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace solvane::bridge {

// One slot shared by the asynchronous forms of EnumCapabilities, StartShooting and StartOperation:
// CompProc stores each result over the one before, so it tells only the latest completion. Cancels
// wait for their own result and therefore use CancelSlots instead.
std::atomic<std::int32_t> HvManager::ulErr {0};
std::ostream* HvManager::console = &applog::output();

namespace {

constexpr std::size_t kModulePathLimit = 1024;

// Which notification function an event goes to, and with it how the datum is treated. For CapInfo
// and ImagePath the datum is the address of a block that SrcEventProc must free; for Data it is
// passed on as a plain number.
enum class Post { Nothing, Data, NoData, CapInfo, ImagePath, SkinTone };
// How eventLine reads the datum for the console text: not at all, as a 32-bit number, as the
// address of a parameter record, or as a small index. A row's text must hold the conversions its
// kind supplies, for example two %X for Fields8And12 and one %s for MovieComplete.
enum class Line { None, Text, CapId, Field8, Fields8And12, MovieComplete, MovieStart, LensData };

// How each module event is reported and re-posted.
struct EventRow {
    std::uint32_t code;
    Post post;
    // Empty for the rows that post nothing; the other rows post under this name.
    std::string_view name;
    Line line;
    // A printf format for the kinds that take values; for Line::Text it is written as it stands.
    const char* text;
};

// Rows are found by code, not by position, so their order is free, but a code should appear once:
// of two equal ones the later would win. A row with Nothing and None still has a use, as it keeps
// a known event from being reported as unknown.
constexpr EventRow kEvents[] = {
    {0, Post::Nothing, {}, Line::None, ""},
    {1, Post::Nothing, {}, Line::None, ""},
    {2, Post::Nothing, {}, Line::None, ""},
    {3, Post::Nothing, {}, Line::None, ""},
    {5, Post::Nothing, {}, Line::None, ""},
    {4, Post::CapInfo, Constants::capChangeEvent, Line::None, ""},
    {6, Post::Data, Constants::capChangeValueOnlyEvent, Line::CapId, "The value of Capability(CapID=0x%X) was changed.\n"},
    {7, Post::Data, Constants::callBack_kHvTROVEvent_DeviceInfoChanged, Line::None, ""},
    {8, Post::ImagePath, Constants::imageSavedEvent, Line::None, ""},
    {9, Post::NoData, Constants::imageSavedEvent, Line::Text, "kHvTROVEvent_ImageSavedInCard event received"},
    {10, Post::Data, Constants::storageFullImageNotSavedEvent, Line::Text, "kHvTROVEvent_StorageFull_ImageNotSaved event received"},
    {11, Post::Data, Constants::acquireFailedImageNotSavedEvent, Line::Text, "kHvTROVEvent_AcquireFailed_ImageNotSaved event received"},
    {12, Post::Data, Constants::changeSaveDestinationEvent, Line::Text, "kHvTROVEvent_ChangeSaveDestination event received"},
    {13, Post::Data, Constants::addImageInCardEvent, Line::Text, "kHvTROVEvent_AddImageInCard event received"},
    {263, Post::Nothing, {}, Line::Text, "Event_AddPreviewImage to Item object is not supported.\n"},
    {264, Post::Data, Constants::captureCompleteEvent, Line::Text, "\nkHvTROVEvent_CaptureComplete event.\n"},
    {265, Post::Data, Constants::movieRecordVideoTransferEvent, Line::CapId, "a Video object(ID=0x%X) added in card.\n"},
    {266, Post::Data, Constants::movieRecordingInterruptedNotif, Line::None, ""},
    {267, Post::CapInfo, Constants::capChangeOperationOnlyEvent, Line::None, ""},
    {268, Post::NoData, Constants::firstCaptureCompleteEvent, Line::None, ""},
    {270, Post::Nothing, {}, Line::Field8, "XF Added (0x%X).\n"},
    {271, Post::Nothing, {}, Line::Field8, "XF Removed (0x%X).\n"},
    {272, Post::Nothing, {}, Line::Fields8And12, "XF Attr Changed (XFHandle=0x%X, XFAttrID=0x%X).\n"},
    {273, Post::Nothing, {}, Line::Fields8And12, "XF Group Attr Changed (XFGroupID=0x%X, XFGroupAttrID=0x%X).\n"},
    {277, Post::Data, Constants::movieRecordCompleteEvent, Line::MovieComplete, "MovieRecordComplete Event(%s)\r\n"},
    {279, Post::Data, Constants::startMovieRecordNotif, Line::MovieStart, "MovieRecordComplete Event(%s)\r\n"},
    {281, Post::Nothing, {}, Line::Fields8And12, "LookProfile Adjust Changed (LookPrfItemID=0x%X, ShootingMode=0x%X).\n"},
    {282, Post::Nothing, {}, Line::LensData, "ManualSettingLensData Changed(%s)\r\n"},
    {285, Post::Data, Constants::openCaptureCompleteEvent, Line::Text, "kHvTROVEvent_OpenCaptureComplete event received"},
    {287, Post::Data, Constants::liveViewStateChangedNotif, Line::CapId, "The value of Capability(CapID=0x%X) was changed.\n"},
    {289, Post::SkinTone, Constants::skinToneAdjustChangedEvent, Line::Text, "kHvTROVEvent_SkinToneBalanceAdjustChanged event received"},
};

// Indexed directly by the event's datum, 0 to 2; eventLine checks the range first.
const char* const kMovieCompleteTexts[] = {"Card Recording", "ExternalDevice Recording", "Card and ExternalDevice Recording"};
const char* const kMovieStartTexts[] = {"Recording to Card", "Recording to External Recording Device",
    "Recording to Card and External Recording Device"};

// Formats into a string sized to the text, never a fixed buffer.
template <typename... Args>
std::string format(const char* fmt, Args... args)
{
    // The first call only measures and returns the length without the terminator. "No.%d" with 7
    // gives 4, so 5 bytes are allocated, the second call fills them, and the resize drops the
    // terminator again. A negative result is a formatting error and gives an empty string.
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    if (n <= 0)
        return {};
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt, args...);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// Builds the console text and frees nothing, so SrcEventProc can still use the datum afterwards.
// The record pointer is formed for every event but followed only for Field8 and Fields8And12,
// since for other events the datum may be a plain number.
std::string eventLine(const EventRow& row, std::uint64_t datum)
{
    // %X takes an unsigned int, so only the low 32 bits are printed: 0x100000501 appears as 0x501.
    const auto low = static_cast<unsigned>(datum & 0xFFFFFFFFu);
    const auto* param = reinterpret_cast<const tagHvTROVEventParam*>(static_cast<std::uintptr_t>(datum));
    switch (row.line) {
    case Line::None: return {};
    case Line::Text: return row.text;
    case Line::CapId: return format(row.text, low);
    case Line::Field8: return param ? format(row.text, param->ulParam1) : std::string();
    case Line::Fields8And12: return param ? format(row.text, param->ulParam1, param->ulParam2) : std::string();
    case Line::MovieComplete:
        return format(row.text, datum < 3 ? kMovieCompleteTexts[datum] : "Unknown parameter");
    case Line::MovieStart:
        return format(row.text, datum < 3 ? kMovieStartTexts[datum] : "Unknown parameter");
    case Line::LensData: {
        // The datum counts from zero and the text from one: 0 gives "No.1", 19 gives "No.20", and
        // 20 is already unknown.
        const std::string which = datum <= 19 ? format("No.%d", static_cast<int>(datum) + 1) : "Unknown parameter";
        return format(row.text, which.c_str());
    }
    }
    return {};
}

// The slots asynchronous cancels complete into. A slot lives for the
// process: a completion that comes after its caller stopped waiting still
// finds it, and only a slot whose completion has come is handed out again.
class CancelSlots {
public:
    // The slot is set to pending before the caller hands it to the module. Setting it afterwards
    // could wipe out a completion that came at once, and the waiter would then run to its time
    // limit.
    std::atomic<std::int32_t>& take()
    {
        std::lock_guard lock(mutex_);
        if (free_.empty())
            return slots_.emplace_back(kHvTROVResult_Pending);
        std::atomic<std::int32_t>& slot = *free_.back();
        free_.pop_back();
        slot = kHvTROVResult_Pending;
        return slot;
    }
    // To be called only once the completion has stored its result; given back earlier, the slot
    // could be handed to another cancel and receive the wrong result.
    void giveBack(std::atomic<std::int32_t>& slot)
    {
        std::lock_guard lock(mutex_);
        free_.push_back(&slot);
    }

private:
    std::mutex mutex_;
    std::deque<std::atomic<std::int32_t>> slots_; // never moved, so handed-out addresses stay
    std::vector<std::atomic<std::int32_t>*> free_;
};

CancelSlots& cancelSlots()
{
    static CancelSlots* pool = new CancelSlots; // never destroyed: completions may come late
    return *pool;
}

} // namespace

HvManager::HvManager()
{
    SetCallbacks();
}

HvManager::~HvManager() = default;

// `path` is written only when true is returned; on failure it keeps what it held.
bool HvManager::SearchModule(std::string& path) const
{
    auto bundle = platform::bundle::moduleBundlePath();
    // With an error code, exists answers false for a path it cannot examine instead of throwing.
    std::error_code ec;
    if (!bundle || !std::filesystem::exists(*bundle, ec))
        return false;
    const std::string text = bundle->string();
    // The limit counts the terminating zero, so 1023 characters are accepted and 1024 refused.
    if (text.size() + 1 > kModulePathLimit)
        return false;
    path = text;
    return true;
}

// Only opens the library. The entry pointers are not touched, so InitializeRefs has to follow
// before a call can reach the newly loaded module.
bool HvManager::LoadModule(const std::string& path)
{
    bundle_ = platform::DynamicLibrary();
    bundle_ = platform::DynamicLibrary::open(path);
    if (!bundle_.isLoaded())
        return false;
    // A loaded module stays loaded for the life of the process: its threads
    // may outlive this object, and unloading it under them would crash.
    static auto* kept = new std::vector<platform::DynamicLibrary>;
    // A second open of the same path gives the process a handle of its own, independent of
    // bundle_. Each successful load adds one.
    kept->push_back(platform::DynamicLibrary::open(path));
    return true;
}

void HvManager::InitializeRefs()
{
// The included list expands this once for each entry. For an entry named EnumDevices it sets
// g_pTROVEnumDevices, typed from EnumDevicesFn, to the symbol "EnumDevices". A missing symbol is
// only reported and the rest are still looked up, which is why the wrappers test their pointer
// before calling.
#define HV_SDK_ENTRY(name, reported)                                                                                   \
    g_pTROV##name = bundle_.isLoaded() ? bundle_.function<std::remove_pointer_t<name##Fn>>(#name) : nullptr;        \
    if (!g_pTROV##name)                                                                                                \
        *console << reported << " API not available\n";
#include "app/bridge/HvSdkEntries.def"
}

HvManager& HvManager::SetCallbacks()
{
    // Everything is zeroed first, so a field not assigned below is null rather than leftover data.
    callbacks_ = tagHvTROVCSCallback{};
    callbacks_.pfnUIRequestProc = &UIRequestProc;
    callbacks_.pfnEventProc = &SrcEventProc;
    callbacks_.pfnProgressProc = &ProgressProc;
    callbacks_.pfnDataProc = &DataProc;
    callbacks_.pfnLiveViewDataProc = &LVDataProc;
    callbacks_.pfnReserved = nullptr;
    return *this;
}

bool HvManager::InitializeSDK(tagHvTROVEnumDevices** devices)
{
    // An earlier FreeSDK or disconnection left the handoff closed; it is opened before the module
    // can deliver anything.
    reopenLiveViewHandoff();
    if (!g_pTROVInitializeSDK || moduleCall(g_pTROVInitializeSDK, &AllocateMemory, &FreeMemory, &callbacks_, devices, nullptr) != 0) {
        *console << "Unable to Initialize SDK.\n";
        return false;
    }
    return true;
}

bool HvManager::FreeSDK()
{
    // Closed before the module is asked to shut down, so that no frame is left waiting for the
    // main thread meanwhile.
    closeLiveViewHandoff();
    if (g_pTROVFreeSDK && moduleCall(g_pTROVFreeSDK) == 0) {
        *console << "\nSDK is now closed.\n";
        return true;
    }
    *console << "\nUnable to close SDK.\n";
    return false;
}

bool HvManager::EnumDevices(tagHvTROVEnumDevices*& devices)
{
    if (!g_pTROVEnumDevices || moduleCall(g_pTROVEnumDevices, &devices, nullptr, nullptr) != 0) {
        *console << "Unable to Enumerate Devices.\n";
        return false;
    }
    return true;
}

// `result` is set on both outcomes: the module's own code, or kEntryMissing when the entry was not
// found. Only 0 counts as connected.
bool HvManager::ConnectDevice(std::int32_t deviceId, tagHvTROVEnumCapInfo** capabilities, std::int32_t& result)
{
    result = g_pTROVConnectDevice ? moduleCall(g_pTROVConnectDevice, deviceId, capabilities) : kEntryMissing;
    if (result != 0) {
        *console << "Unable to Connect with Device.\n";
        return false;
    }
    return true;
}

bool HvManager::DisConnectDevice()
{
    closeLiveViewHandoff(); // the disconnection ends the module's frame thread
    if (g_pTROVDisconnectDevice)
        moduleCall(g_pTROVDisconnectDevice);
    return true;
}

// In the asynchronous form true means only that the module accepted the request; the outcome
// arrives later through CompProc in ulErr. The synchronous form passes neither procedure nor slot.
bool HvManager::EnumCapabilities(tagHvTROVEnumCapInfo*& capabilities, bool asynchronous)
{
    if (!g_pTROVEnumCapabilities)
        return false;
    return moduleCall(g_pTROVEnumCapabilities, &capabilities, asynchronous ? &CompProc : nullptr,
               asynchronous ? &ulErr : nullptr)
        == 0;
}

bool HvManager::GetDeviceFullSupport()
{
    // Only the low byte of the answer counts: 0x100 reads as false, 0x101 as true.
    return g_pTROVIsDeviceFullSupport && (moduleCall(g_pTROVIsDeviceFullSupport) & 0xFF) != 0;
}

// The answer tells whether the level was set. Reading it back serves the console line only, so a
// failure there is reported but still returns true.
bool HvManager::SetLogLevel(std::int32_t level)
{
    if (!g_pTROVSetLoggingLevel || moduleCall(g_pTROVSetLoggingLevel, level) != 0) {
        *console << "SetLoggingLevel API failed\n";
        return false;
    }
    std::int32_t current = 1;
    if (!g_pTROVGetLoggingLevel || moduleCall(g_pTROVGetLoggingLevel, &current) != 0) {
        *console << "GetLoggingLevel API failed\n";
        return true;
    }
    *console << "Logging Level = " << (current == 1 ? "SystemError" : current == 2 ? "Error" : "Debug") << "\n";
    return true;
}

// Returns the module's code unchanged, or kEntryMissing when there is no entry; the thin wrappers
// below follow the same pattern.
std::int32_t HvManager::GetCapability(std::uint32_t id, std::uint32_t request, void** value, std::uint32_t* dataType)
{
    return g_pTROVGetCapability ? moduleCall(g_pTROVGetCapability, id, request, value, dataType) : kEntryMissing;
}

std::int32_t HvManager::SetCapability(std::uint32_t id, void* value, std::uint32_t dataType)
{
    return g_pTROVSetCapability ? moduleCall(g_pTROVSetCapability, id, value, dataType) : kEntryMissing;
}

// In the asynchronous form the returned code covers only the start. A later failure is stored in
// ulErr and posted as a notification by CompProc.
std::int32_t HvManager::StartShooting(tagHvTROVShootingParam* param, bool asynchronous)
{
    if (!g_pTROVStartShooting)
        return kEntryMissing;
    // The slot goes with either form; only the asynchronous one has a completion to fill it.
    return moduleCall(g_pTROVStartShooting, param, asynchronous ? &CompProc : nullptr, &ulErr);
}

std::int32_t HvManager::CancelShooting(bool asynchronous)
{
    // The asynchronous form still blocks the caller, for up to kCancelWait, because it waits here
    // for the completion.
    if (asynchronous)
        return CancelShootingAndWait(kCancelWait);
    if (!g_pTROVCancelShooting)
        return kEntryMissing;
    // No completion procedure is passed, so CompProc never sees this slot and a local is enough;
    // the result is the call's own return value.
    std::int32_t slot = kHvTROVResult_Pending;
    return moduleCall(g_pTROVCancelShooting, nullptr, &slot);
}

// Starts an asynchronous cancel and waits for its completion. It returns the module's code when
// the start is refused, the completion's result when that comes in time, and kEntryMissing both
// when the entry is absent and when the time runs out.
std::int32_t HvManager::CancelShootingAndWait(std::chrono::milliseconds limit)
{
    if (!g_pTROVCancelShooting)
        return kEntryMissing;
    CancelSlots& pool = cancelSlots();
    std::atomic<std::int32_t>& slot = pool.take();
    const std::int32_t immediate = moduleCall(g_pTROVCancelShooting, &CompProc, &slot);
    if (immediate != 0) {
        // A refused start may or may not have been completed as well. Only a slot already filled
        // returns to the pool; one still pending is left out, as a late completion could otherwise
        // land in another cancel's wait.
        if (slot != kHvTROVResult_Pending)
            pool.giveBack(slot);
        return immediate;
    }
    // The completion only stores into the slot, so it is looked at now and then.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::int32_t result;
    // The slot is read once per turn into `result`, so the value tested is the value returned.
    while ((result = slot) == kHvTROVResult_Pending) {
        if (std::chrono::steady_clock::now() >= deadline)
            return kEntryMissing; // the slot stays taken: the completion may still come
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    pool.giveBack(slot);
    return result;
}

std::int32_t HvManager::StartOperation(std::uint32_t id, bool asynchronous)
{
    if (!g_pTROVStartOperation)
        return kEntryMissing;
    return moduleCall(g_pTROVStartOperation, id, asynchronous ? &CompProc : nullptr, asynchronous ? &ulErr : nullptr);
}

std::int32_t HvManager::GetShootingStatus(eHvTROVShootingStatus* status)
{
    return g_pTROVGetShootingStatus ? moduleCall(g_pTROVGetShootingStatus, status) : kEntryMissing;
}

std::int32_t HvManager::GetRemainingShootCount(std::int32_t* count)
{
    return g_pTROVGetRemainingShootCount ? moduleCall(g_pTROVGetRemainingShootCount, count) : kEntryMissing;
}

std::int32_t HvManager::StartLiveView()
{
    // Opened before the start, so that the first frames already find the handoff open.
    reopenLiveViewHandoff();
    return g_pTROVStartLiveView ? moduleCall(g_pTROVStartLiveView, nullptr, nullptr) : kEntryMissing;
}

std::int32_t HvManager::StopLiveView()
{
    // A frame waiting for the main thread is let go first: the module's stop
    // waits for its frame thread, and this may be the main thread.
    closeLiveViewHandoff();
    return g_pTROVStopLiveView ? moduleCall(g_pTROVStopLiveView, nullptr, nullptr) : kEntryMissing;
}

std::int32_t HvManager::GetLiveViewStatus(std::int32_t* status)
{
    return g_pTROVGetLiveViewStatus ? moduleCall(g_pTROVGetLiveViewStatus, status) : kEntryMissing;
}

std::int32_t HvManager::StartMovieRecording(const char* folder)
{
    return g_pTROVStartMovieRecording ? moduleCall(g_pTROVStartMovieRecording, folder, nullptr, nullptr) : kEntryMissing;
}

std::int32_t HvManager::StopMovieRecording()
{
    return g_pTROVStopMovieRecording ? moduleCall(g_pTROVStopMovieRecording, nullptr, nullptr) : kEntryMissing;
}

std::int32_t HvManager::SetImageVideoPath(const char* imageFolder, const char* movieFolder)
{
    return g_pTROVSetImageVideoSavePath ? moduleCall(g_pTROVSetImageVideoSavePath, imageFolder, movieFolder) : kEntryMissing;
}

// Frees a value according to its data type, which alone tells whether a second buffer hangs from
// it. A type not listed is reported and not freed.
void HvManager::freeByDataType(void* value, std::uint32_t dataType)
{
    switch (dataType) {
    // These types are a single block, with nothing else to release.
    case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
    case 14: case 17: case 18: case 19: case 20:
        std::free(value);
        return;
    case 15:
    case 16: {
        // Array and enumeration records: the element buffer at byte 24, then the record.
        if (value) {
            void* elements = nullptr;
            // The buffer's address is copied out of the raw record before the record is freed. A
            // null address is fine, since free ignores it.
            std::memcpy(&elements, static_cast<const char*>(value) + 24, sizeof elements);
            std::free(elements);
        }
        std::free(value);
        return;
    }
    default:
        *console << "ERROR: Invalid pointer passed" << std::flush;
        return;
    }
}

// Given to the module together with FreeMemory. Both sides use the C heap, so a block allocated
// here may be released with std::free elsewhere; changing one of the pair means changing every
// such place.
void* HvManager::AllocateMemory(std::size_t bytes)
{
    return std::malloc(bytes);
}

void HvManager::FreeMemory(void* block, std::uint32_t)
{
    std::free(block);
}

// Answers the module's questions without asking anyone: the texts go to the console, and the reply
// comes from the request's kind and its default.
std::uint32_t HvManager::UIRequestProc(void*, tagHvTROVUIRequestInfo* info)
{
    if (!info)
        return kHvTROVUIAnswer_None;
    for (const char* text : {info->pszPrompt, info->pszDetail})
        if (text)
            *console << "\n" << text << "\n";
    // The application has no console to ask on: the module's default answer
    // stands where it is one the request allows, otherwise the safe one.
    const std::uint32_t def = info->ulDefaultAnswer;
    // A default is used only if the request offers it. An OK/Cancel request whose default is Yes
    // is answered with Cancel, and a Yes/No request whose default is Cancel with No.
    switch (info->ulRequestKind) {
    case kHvTROVUIRequest_OK:
        return kHvTROVUIAnswer_OK;
    case kHvTROVUIRequest_OKCancel:
        return def == kHvTROVUIAnswer_OK ? kHvTROVUIAnswer_OK : kHvTROVUIAnswer_Cancel;
    case kHvTROVUIRequest_YesNo:
        return def == kHvTROVUIAnswer_Yes ? kHvTROVUIAnswer_Yes : kHvTROVUIAnswer_No;
    case kHvTROVUIRequest_YesNoCancel:
        return (def == kHvTROVUIAnswer_Yes || def == kHvTROVUIAnswer_No) ? def : kHvTROVUIAnswer_Cancel;
    default:
        return kHvTROVUIAnswer_None;
    }
}

// Looks the event up in kEvents, writes its console line, then posts it the way the row says.
// Whatever the datum points to for CapInfo and ImagePath is freed here, so the notifications carry
// copies.
void HvManager::SrcEventProc(void*, std::uint32_t event, std::uint64_t datum)
{
    const EventRow* row = nullptr;
    for (const EventRow& r : kEvents)
        if (r.code == event)
            row = &r;
    if (!row) {
        *console << "Detected unknown Event to the Source object.\n";
        return;
    }
    *console << eventLine(*row, datum);
    switch (row->post) {
    case Post::Nothing:
        return;
    case Post::Data:
        applog::toSystemLog("Msg " + std::string(row->name));
        PostTrovNotification(std::string(row->name), datum);
        return;
    case Post::NoData:
        PostTrovImageCardNotification(std::string(row->name));
        return;
    case Post::SkinTone:
        PostTrovSkinToneBalanceAdjustChangedNotification(std::string(row->name));
        return;
    case Post::CapInfo: {
        // The module hands over its copy; ours is posted and the module's freed here.
        auto* info = reinterpret_cast<tagHvTROVCapInfo*>(static_cast<std::uintptr_t>(datum));
        if (!info)
            return;
        auto copy = std::make_shared<tagHvTROVCapInfo>(*info);
        // The description is printed as a C string below, so the copy is terminated even if the
        // module filled the whole array.
        copy->szDescription[sizeof copy->szDescription - 1] = '\0';
        // From here on only the copy may be used.
        std::free(info);
        const std::string name(row->name);
        applog::toSystemLog("Msg " + name);
        *console << name << " for " << copy->szDescription << " received.\n";
        // Both capability-info rows pass through here, and just the event posted under this name
        // gets the two extra lines.
        if (name == "kHvTROVEvent_CapChange")
            *console << name << " for ID--> " << copy->ulID << " received.\n"
                     << name << " for Opreation " << copy->ulOperations << " received.\n";
        PostTrovCapabilityNotification(name, std::move(copy));
        return;
    }
    case Post::ImagePath: {
        auto* path = reinterpret_cast<char*>(static_cast<std::uintptr_t>(datum));
        // The text is copied before the module's buffer is freed. A null path is still posted, as
        // an empty string.
        const std::string text = path ? std::string(path) : std::string();
        *console << "kHvTROVEvent_ImageSaved event received " << text;
        std::free(path);
        PostTrovImageNotification(std::string(row->name), text);
        return;
    }
    }
}

std::int32_t HvManager::ProgressProc(std::uint32_t, std::uint32_t, void*, std::uint32_t done, std::uint32_t total)
{
    *console << done << " / " << total << "\n";
    return 0;
}

std::int32_t HvManager::DataProc(void*, void*, void*)
{
    return 0;
}

namespace {

// Frames are decoded on threads of their own, two at once, and shown in the
// order they came, so the module's frame thread waits only while two frames
// before are still on their way. Never destroyed: a thread may still be
// finishing a frame at exit.
liveview::FramePipeline& liveViewFramePipeline()
{
    // The argument is the number of frames decoded at once.
    static auto* pipeline = new liveview::FramePipeline(2);
    return *pipeline;
}

// A frame that repeats the last one is stopped as it arrives; one still goes
// through at the module's shipped pace between passes.
liveview::RepeatStop& liveViewRepeats()
{
    static auto* stop = new liveview::RepeatStop(std::chrono::milliseconds(30)); // never destroyed, as the pipeline
    return *stop;
}

// Does the costly work on one frame before it is shown, and marks it prepared last. LVDataProc
// runs it directly on the main thread, otherwise on one of the pipeline's threads.
void prepareLiveViewFrame(LiveViewFrame& frame)
{
    frame.shown = liveview::prepareFrame(frame.image);
    frame.header = liveview::readLiveViewHeader(frame.record, frame.image).snapshot;
    frame.prepared = true;
}

} // namespace

// Takes over the record and its image buffer and frees both on every path past the null check.
// What goes on to be shown is a frame with its own copy of the bytes.
std::int32_t HvManager::LVDataProc(void*, tagHvTROVLiveViewData* data)
{
    if (!data)
        return 0;
    // The record's bytes up to, but not including, the image pointer. The buffer's address can
    // change from frame to frame, and comparing it would make equal frames look different.
    const std::span<const std::uint8_t> fields(
        reinterpret_cast<const std::uint8_t*>(data), offsetof(tagHvTROVLiveViewData, pImageData));
    // Without an image buffer the span is empty, whatever size the record states.
    const std::span<const std::uint8_t> jpeg = data->pImageData
        ? std::span<const std::uint8_t>(data->pImageData, data->ulLvImageSize)
        : std::span<const std::uint8_t>();
    // Asked before anything is copied, so a repeated frame costs neither a copy nor a decode. Both
    // spans look into the module's memory and must not be used once it is freed.
    if (liveViewRepeats().stops(fields, jpeg, std::chrono::steady_clock::now())) {
        std::free(data->pImageData);
        std::free(data);
        return 0;
    }
    // The bytes' buffer goes back to the frame bytes' kept ones with the frame.
    std::shared_ptr<LiveViewFrame> frame(new LiveViewFrame, [](LiveViewFrame* done) {
        liveview::giveBackFrameBytes(std::move(done->image));
        delete done;
    });
    frame->record = *data;
    if (!jpeg.empty())
        frame->image = liveview::takeFrameBytes(jpeg);
    // The record copy still holds the address of the buffer freed next, so it is cleared.
    frame->record.pImageData = nullptr;
    std::free(data->pImageData);
    std::free(data);
    // Called on the main thread (not by the module), the frame is shown before this returns.
    if (platform::RunLoop::isMainThread()) {
        prepareLiveViewFrame(*frame);
        SendLVData(std::move(frame));
    } else {
        // Two steps: the outer function prepares the frame on a pipeline thread, and the one it
        // returns sends it when its turn comes. The frame is moved from one to the other, hence
        // the mutable lambdas.
        liveViewFramePipeline().handInTurn([frame = std::move(frame)]() mutable {
            prepareLiveViewFrame(*frame);
            return std::function<void()>([frame = std::move(frame)]() mutable { SendLVData(std::move(frame)); });
        });
    }
    return 0;
}

// Ends every asynchronous call made here. `reference` is the slot passed with the call, either
// ulErr or a cancel slot, and must be an atomic 32-bit integer that still exists. The result is
// stored before a failure is posted, so a waiting cancel may return before the notification goes
// out. Any nonzero result is posted, whichever call it came from.
void HvManager::CompProc(void* reference, std::int32_t result)
{
    if (reference)
        static_cast<std::atomic<std::int32_t>*>(reference)->store(result);
    if (result != 0)
        PostShootindFailedTrovNotification(result);
}

} // namespace solvane::bridge
