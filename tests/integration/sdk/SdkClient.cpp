/*
 * Drives the SDK module as a client application would, through entry points looked up by name in
 * the shared library. The order is load, initialize, find a device, connect, then reading,
 * setting, shooting or recording, and at the end disconnect and free. The module answers through
 * the callbacks given to initialize, which write into the one ClientLog under its mutex; tests
 * read that log through the accessors or wait on it with waitUntil, which turns the run loop
 * meanwhile. Most calls on a connected camera go through offMain, whereas those ending in Here run
 * on the calling thread.
 */
#include "SdkClient.h"

#include <dlfcn.h>

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <future>
#include <sstream>

#include "OffMain.h"
#include "SdkClientSupport.h"
#include "platform/runloop/RunLoop.h"

namespace sdkclient {
namespace {

// This pair is handed to the module in initialize, and what the module gives the client is
// released with clientFree, so both must stay on the same heap.
void* clientAlloc(size_t bytes)
{
    return std::malloc(bytes);
}

void clientFree(void* block, uint32_t)
{
    std::free(block);
}

// The event is logged first, then the hook runs without the mutex, so a hook may use the log's
// accessors. The saved name and the capture count follow under locks of their own. A waiter can
// therefore see ImageSaved in events a moment before savedImages grows, and should wait on the
// list it needs.
void eventProc(void*, uint32_t event, uint64_t datum)
{
    {
        std::lock_guard lock(log().mutex);
        log().events.push_back(event);
    }
    if (log().onEvent) {
        log().onEvent(event);
    }
    if (event == kHvTROVEvent_ImageSaved && datum != 0) {
        std::lock_guard lock(log().mutex);
        // Copies the text into a string. This has to happen before the end of the procedure, where
        // the datum's memory may be released.
        log().savedImages.emplace_back(reinterpret_cast<const char*>(datum));
        log().savedTimes.push_back(std::chrono::steady_clock::now());
    }
    if (event == kHvTROVEvent_CaptureComplete) {
        std::lock_guard lock(log().mutex);
        ++log().captureCompletes;
    }
    // Some events hand over a text that the client must release; for the others the datum is not
    // the client's to free.
    if (sdksupport::eventCarriesClientText(event, datum)) {
        clientFree(reinterpret_cast<void*>(datum), 0);
    }
}

// The hook sees the frame before it is released and must not keep the data pointer, because
// freeLiveView lets go of it at the end. The facts kept for the tests are copied out in between.
int32_t liveViewProc(void*, tagHvTROVLiveViewData* data)
{
    if (log().onFrame) {
        log().onFrame(*data);
    }
    {
        std::lock_guard lock(log().mutex);
        ++log().frames;
        log().frameTimes.push_back(std::chrono::steady_clock::now());
        log().lastFrameBytes = data->ulLvImageSize;
        // The size is tested first so that the two marker bytes are read just from a frame that
        // has them: a frame of 2 bytes or fewer counts as no JPEG without its data being touched.
        log().lastFrameJpeg = data->ulLvImageSize > 2 && data->pImageData[0] == 0xFF && data->pImageData[1] == 0xD8;
    }
    sdksupport::freeLiveView(data, &clientFree);
    return 0;
}

int32_t progressProc(uint32_t, uint32_t, void*, uint32_t, uint32_t)
{
    return 0;
}

// Appends and never replaces, so a test that shoots several times can compare the count before and
// after a shot.
void completion(void*, int32_t result)
{
    {
        std::lock_guard lock(log().mutex);
        log().completions.push_back(result);
    }
}

void freeValue(void* value, uint32_t dataType)
{
    sdksupport::freeValue(value, dataType, &clientFree);
}

using sdksupport::offMain;

// The type code with which the capability list names a data set.
constexpr uint32_t kTrovTypeDataSet = 14;

// Looks up one entry point and stores it with the type of the member it goes to. Nothing checks
// that type against the module, so the declarations have to match it. On failure error names the
// missing function.
template <class Fn>
bool bind(void* module, const char* name, Fn* out, std::string& error)
{
    *out = reinterpret_cast<Fn>(dlsym(module, name));
    if (*out == nullptr) {
        error = std::string("no ") + name + " in the module";
        return false;
    }
    return true;
}

} // namespace

// One log for the whole process, made at the first call. The callbacks reach it here rather than
// through a client pointer, so two clients at a time would share it.
ClientLog& log()
{
    static ClientLog instance;
    return instance;
}

// One failure to a line, and an empty text when nothing failed, ready to be streamed into an
// assertion message.
std::string ReadSweep::describe() const
{
    std::ostringstream out;
    for (const std::string& failure : failures) {
        out << failure << "\n";
    }
    return out.str();
}

// Acts only while an initialized session has not been freed. The disconnect has to come before the
// module is freed.
SdkClient::~SdkClient()
{
    if (m_open) {
        offMain([&] { return m_disconnect(); });
        free();
    }
}

// Must succeed before any other method that calls the module, as those use the pointers bound here
// unchecked. Without SOLVANE_STAGE_DIR the path is build/stage/lib/solvane/Tavmod.so, relative to
// the working directory. The chain of && stops at the first missing function, so error names that
// one.
bool SdkClient::load(std::string& error)
{
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    const std::string path = std::string(stage != nullptr ? stage : "build/stage") + "/lib/solvane/Tavmod.so";
    // Kept loaded for the process: the module's threads and state are the process's.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        error = path + ": " + (why != nullptr ? why : "cannot be loaded");
        return false;
    }
    return bind(module, "InitializeSDK", &m_initialize, error) && bind(module, "FreeSDK", &m_free, error) &&
           bind(module, "EnumDevices", &m_enumDevices, error) && bind(module, "ConnectDevice", &m_connect, error) &&
           bind(module, "DisconnectDevice", &m_disconnect, error) && bind(module, "GetCapability", &m_get, error) &&
           bind(module, "SetCapability", &m_set, error) && bind(module, "StartShooting", &m_shoot, error) &&
           bind(module, "StartLiveView", &m_startLiveView, error) &&
           bind(module, "StopLiveView", &m_stopLiveView, error) &&
           bind(module, "StartMovieRecording", &m_startMovie, error) &&
           bind(module, "StopMovieRecording", &m_stopMovie, error) &&
           bind(module, "SetImageVideoSavePath", &m_savePaths, error);
}

int32_t SdkClient::initialize()
{
    {
        // The log is emptied before the module gets the callbacks, so entries of an earlier
        // session are not taken for this one's. The onEvent and onFrame hooks are left alone and
        // may be set beforehand.
        std::lock_guard lock(log().mutex);
        log().savedImages.clear();
        log().savedTimes.clear();
        log().completions.clear();
        log().captureCompletes = 0;
        log().frameTimes.clear();
        log().frames = 0;
        log().events.clear();
    }
    tagHvTROVCSCallback procedures{&sdksupport::ignoreUiRequest, &eventProc,           &progressProc,
                                    &sdksupport::ignoreData,      &liveViewProc,         nullptr};
    const int32_t result = m_initialize(&clientAlloc, &clientFree, &procedures, nullptr, nullptr);
    // Set just on success, so the destructor does not disconnect or free a module that failed to
    // initialize.
    m_open = result == kHvTROVResult_OK;
    return result;
}

// Returns the module's result beside the count, which is 0 when no list came back. The device
// array is released before the list that points to it.
std::pair<int32_t, uint32_t> SdkClient::enumerate()
{
    tagHvTROVEnumDevices* devices = nullptr;
    const int32_t result = m_enumDevices(&devices, nullptr, nullptr);
    uint32_t count = 0;
    if (devices != nullptr) {
        count = devices->ulCount;
        clientFree(devices->pDevices, 0);
        clientFree(devices, 0);
    }
    return {result, count};
}

// Asks again and again until a device is listed or the bound has passed. Id 0 stands for none,
// both inside the loop and as the return value.
uint32_t SdkClient::firstDevice(std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        tagHvTROVEnumDevices* devices = nullptr;
        uint32_t id = 0;
        if (m_enumDevices(&devices, nullptr, nullptr) == kHvTROVResult_OK && devices != nullptr) {
            if (devices->ulCount > 0 && devices->pDevices != nullptr) {
                id = devices->pDevices[0].ulDeviceID;
            }
            clientFree(devices->pDevices, 0);
            clientFree(devices, 0);
        }
        if (id != 0) {
            return id;
        }
        // Turning the run loop between attempts lets work queued on this thread go on, which a
        // plain sleep would hold up.
        platform::RunLoop::current().runOnce(std::chrono::milliseconds(50));
    }
    return 0;
}

// Copies the capabilities into caps and releases the module's list. When no list or no array comes
// back, caps keeps what it held, so judge by the result and not by its content.
int32_t SdkClient::connect(uint32_t device, std::vector<tagHvTROVCapInfo>* caps)
{
    tagHvTROVEnumCapInfo* list = nullptr;
    const int32_t result = m_connect(static_cast<int32_t>(device), &list);
    if (list != nullptr) {
        if (list->pCapInfo != nullptr) {
            caps->assign(list->pCapInfo, list->pCapInfo + list->ulCapCount);
        }
        clientFree(list->pCapInfo, 0);
        clientFree(list, 0);
    }
    return result;
}

// Initializes, waits up to 20 seconds for a device and connects to it. Unexpected is returned when
// none turned up; the session is then still initialized, and the destructor or free() ends it.
int32_t SdkClient::openFirstCamera(std::vector<tagHvTROVCapInfo>* caps)
{
    const int32_t opened = initialize();
    if (opened != kHvTROVResult_OK) {
        return opened;
    }
    const uint32_t device = firstDevice(std::chrono::seconds(20));
    return device == 0 ? kHvTROVResult_Unexpected : connect(device, caps);
}

namespace {
// The custom look-profile deletions and the manual-focus move show the
// operations their configuration gives (get among them on the Y 20), yet a
// get is refused: a deletion or a move has nothing to read.
constexpr uint32_t kGetRefused[] = {0x825a, 0x8487, 0x8249};
} // namespace

bool SdkClient::getIsRefused(uint32_t id)
{
    return std::find(std::begin(kGetRefused), std::end(kGetRefused), id) != std::end(kGetRefused);
}

// Reads each capability that offers get, except procedures and those known to refuse it. Data sets
// are read into a record supplied by the client, other types into memory the module hands out. An
// entry ends as read, skipped or failed, and one failure does not stop the sweep.
ReadSweep SdkClient::readAll(const std::vector<tagHvTROVCapInfo>& caps)
{
    ReadSweep sweep;
    for (const tagHvTROVCapInfo& cap : caps) {
        if ((cap.ulOperations & kHvTROVOperation_Get) == 0 || cap.ulType == kHvTROVCapType_Procedure ||
            getIsRefused(cap.ulID)) {
            continue;
        }
        int32_t result = kHvTROVResult_OK;
        void* value = nullptr;
        uint32_t type = 0;
        const bool dataSet = cap.ulType == kTrovTypeDataSet;
        if (dataSet) {
            const std::optional<int32_t> read = readDataSetZeroed(cap.ulID);
            // No value means that a zeroed record is no valid request for this data set. It is
            // counted as skipped, not as a failure.
            if (!read.has_value()) {
                ++sweep.skipped;
                continue;
            }
            result = *read;
        } else {
            result = offMain([&] { return m_get(cap.ulID, kHvSDKGetSetting_Current, &value, &type); });
        }
        // For a data set the result alone decides, since value stays null on that path. Any other
        // type that reports success but delivers no value counts as a failure.
        if (result == kHvTROVResult_OK && (dataSet || value != nullptr)) {
            ++sweep.read;
        } else {
            std::ostringstream why;
            // The id is written in hexadecimal, then std::dec switches back so that type and
            // result come out in decimal.
            why << "0x" << std::hex << cap.ulID << std::dec << " (" << cap.szDescription << ", type " << cap.ulType
                << "): " << result;
            sweep.failures.push_back(why.str());
        }
        freeValue(value, type);
    }
    return sweep;
}

// Here value goes in already pointing at the caller's record, with type Generic, and the module is
// to fill it. The memory stays the caller's, so freeValue is not called.
int32_t SdkClient::readDataSet(uint32_t capability, void* record)
{
    void* value = record;
    uint32_t type = kHvTROVDataType_Generic;
    return offMain([&] { return m_get(capability, kHvSDKGetSetting_Current, &value, &type); });
}

std::optional<int32_t> SdkClient::readDataSetZeroed(uint32_t capability)
{
    sdksupport::DataSetRecord record(capability, &clientFree);
    if (!record.readableZeroed()) {
        return std::nullopt;
    }
    return readDataSet(capability, record.data());
}

// Returns the current index, the count and, for packed strings, the texts. Empty when the read
// fails, gives no value or gives something other than an enumeration. Texts are copied before
// freeValue releases the record.
std::optional<EnumState> SdkClient::enumIndex(uint32_t capability)
{
    void* value = nullptr;
    uint32_t type = 0;
    std::optional<EnumState> state;
    if (offMain([&] { return m_get(capability, kHvSDKGetSetting_Current, &value, &type); }) == kHvTROVResult_OK && value != nullptr &&
        type == kHvTROVDataType_Enum) {
        const auto* record = static_cast<const tagHvTROVEnum*>(value);
        state = EnumState{record->ulIndex, record->ulCount, {}};
        if (record->ulType == kHvTROVEnumType_PackedString && record->pData != nullptr && record->wElementBytes > 0) {
            const auto* text = static_cast<const char*>(record->pData);
            // Entries have a fixed width here: with 8 bytes each, entry 2 starts at byte 16.
            // strnlen stops at the width, so an entry that fills it without a terminator does not
            // run into the next.
            for (uint32_t i = 0; i < record->ulCount; ++i, text += record->wElementBytes) {
                state->texts.emplace_back(text, strnlen(text, record->wElementBytes));
            }
        }
    }
    freeValue(value, type);
    return state;
}

// Makes a get with a request of the caller's choice and reports the type delivered. type must not
// be null, and should be set beforehand, because *type is read for freeValue even if the module
// did not write it.
int32_t SdkClient::probe(uint32_t capability, uint32_t request, uint32_t* type)
{
    void* value = nullptr;
    const int32_t result = offMain([&] { return m_get(capability, request, &value, type); });
    freeValue(value, *type);
    return result;
}

// Calls the module directly on the calling thread, without offMain, and keeps just the result.
int32_t SdkClient::readHere(uint32_t capability)
{
    void* value = nullptr;
    uint32_t type = 0;
    const int32_t result = m_get(capability, kHvSDKGetSetting_Current, &value, &type);
    freeValue(value, type);
    return result;
}

// Reads the current record, changes its index and sends it back, so the other fields stay as the
// module gave them. The index is not compared with the count here; the module's answer to the set
// decides. If the read succeeds but yields no enumeration, Unexpected is returned and nothing is
// set.
int32_t SdkClient::setEnumIndexHere(uint32_t capability, uint32_t index)
{
    void* value = nullptr;
    uint32_t type = 0;
    int32_t result = m_get(capability, kHvSDKGetSetting_Current, &value, &type);
    if (result != kHvTROVResult_OK || value == nullptr || type != kHvTROVDataType_Enum) {
        freeValue(value, type);
        return result != kHvTROVResult_OK ? result : kHvTROVResult_Unexpected;
    }
    tagHvTROVEnum record = *static_cast<const tagHvTROVEnum*>(value);
    freeValue(value, type);
    record.ulIndex = index;
    // The copied pointer belonged to the value just given to freeValue, so it must not travel on
    // to the module.
    record.pData = nullptr;
    return m_set(capability, &record, kHvTROVDataType_Enum);
}

int32_t SdkClient::setEnumIndex(uint32_t capability, uint32_t index)
{
    // The read and the write go over in one piece, so both run in the same place.
    return offMain([&] { return setEnumIndexHere(capability, index); });
}

int32_t SdkClient::shootSingle(const std::filesystem::path& folder)
{
    tagHvTROVShootingParam request{};
    request.lShootingType = kHvTROVShootingType_Single;
    request.ulNumberOfShots = 1;
    return shoot(request, folder);
}

int32_t SdkClient::shootBulb(const std::filesystem::path& folder, uint32_t seconds)
{
    tagHvTROVShootingParam request{};
    request.lShootingType = kHvTROVShootingType_Bulb;
    request.ulBulbTime = seconds;
    return shoot(request, folder);
}

int32_t SdkClient::startBulb(const std::filesystem::path& folder, uint32_t seconds)
{
    // The list of shutter speeds is consecutive NUL-terminated texts (an
    // empty one ends them); the layer knows Bulb by its text, and so does
    // the client.
    constexpr uint32_t kShutterSpeed = 0x8112;
    void* value = nullptr;
    uint32_t type = 0;
    std::optional<uint32_t> bulb;
    if (offMain([&] { return m_get(kShutterSpeed, kHvSDKGetSetting_List, &value, &type); }) == kHvTROVResult_OK &&
        value != nullptr && type == kHvTROVDataType_Enum) {
        const auto* record = static_cast<const tagHvTROVEnum*>(value);
        const char* text = static_cast<const char*>(record->pData);
        // Steps from text to text by length plus one: in "1/2", "BULB" the first takes 3 + 1 = 4
        // bytes, so index 1 begins at byte 4. The walk ends at an empty text, at ulCount or at the
        // first match, whichever comes first.
        for (uint32_t i = 0; text != nullptr && *text != '\0' && i < record->ulCount && !bulb;
             ++i, text += std::strlen(text) + 1) {
            if (strcasecmp(text, "BULB") == 0) {
                bulb = i;
            }
        }
    }
    freeValue(value, type);
    // Without a Bulb entry nothing is set and no shot is started.
    if (!bulb.has_value()) {
        return kHvTROVResult_WrongShootingMode;
    }
    const int32_t chosen = setEnumIndex(kShutterSpeed, *bulb);
    return chosen != kHvTROVResult_OK ? chosen : shootBulb(folder, seconds);
}

// The request is a copy, so filling in the folder leaves the caller's record alone. A text as long
// as the field is refused already, as the terminating NUL needs the last byte. The return value
// tells whether the shot was accepted; its outcome comes later through completion.
int32_t SdkClient::shoot(tagHvTROVShootingParam request, const std::filesystem::path& folder)
{
    const std::string text = folder.string();
    if (text.size() >= sizeof request.szSaveFolder) {
        return kHvTROVResult_InvalidArgument;
    }
    std::memcpy(request.szSaveFolder, text.c_str(), text.size() + 1);
    return offMain([&] { return m_shoot(&request, &completion, nullptr); });
}

// Satisfied by any completion since initialize. For a second shot, take completionCount()
// beforehand and wait with waitUntil for a larger one.
bool SdkClient::waitForCompletion(std::chrono::milliseconds bound)
{
    return waitUntil([](ClientLog& l) { return !l.completions.empty(); }, bound);
}

// The latest result, or Unexpected while there is none, so a missing completion cannot pass for
// success.
int32_t SdkClient::completionResult()
{
    std::lock_guard lock(log().mutex);
    return log().completions.empty() ? kHvTROVResult_Unexpected : log().completions.back();
}

size_t SdkClient::completionCount()
{
    std::lock_guard lock(log().mutex);
    return log().completions.size();
}

// The predicate runs with the log's mutex held: it should read the log it is given and not call
// accessors that lock it again. It is tested before the deadline, so even a bound of 0 tests it
// once. A predicate that returns false turns this into a plain wait that keeps the run loop going.
bool SdkClient::waitUntil(const std::function<bool(ClientLog&)>& predicate, std::chrono::milliseconds bound)
{
    // The wait turns this thread's run loop, as an application's main loop would.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        {
            std::lock_guard lock(log().mutex);
            if (predicate(log())) {
                return true;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // The mutex is free by now, so callbacks run by this turn can write to the log.
        platform::RunLoop::current().runOnce(std::chrono::milliseconds(5));
    }
}

std::vector<std::string> SdkClient::savedImages()
{
    std::lock_guard lock(log().mutex);
    return log().savedImages;
}

// The value is passed by address, unlike in setBoolean. The local lives long enough because
// offMain returns the call's result.
int32_t SdkClient::setUnsigned(uint32_t capability, uint32_t value)
{
    return offMain([&] { return m_set(capability, &value, kHvTROVDataType_UnsignedIntegerPtr); });
}

int32_t SdkClient::setBoolean(uint32_t capability, bool value)
{
    // The flag travels in the pointer itself, 1 or 0, and points at nothing.
    void* flag = reinterpret_cast<void*>(uintptr_t{value ? 1u : 0u});
    return offMain([&] { return m_set(capability, flag, kHvTROVDataType_Boolean); });
}

int32_t SdkClient::setSavePaths(const std::filesystem::path& images, const std::filesystem::path& movies)
{
    // Named strings keep the characters behind c_str() alive until the call has returned.
    const std::string imageText = images.string();
    const std::string movieText = movies.string();
    return offMain([&] { return m_savePaths(imageText.c_str(), movieText.c_str()); });
}

int32_t SdkClient::startMovie(const std::filesystem::path& folder)
{
    const std::string text = folder.string();
    return offMain([&] { return m_startMovie(text.c_str(), nullptr, nullptr); });
}

int32_t SdkClient::stopMovie()
{
    return offMain([&] { return m_stopMovie(nullptr, nullptr); });
}

int32_t SdkClient::startLiveView()
{
    return offMain([&] { return m_startLiveView(nullptr, nullptr); });
}

int32_t SdkClient::stopLiveView()
{
    return offMain([&] { return m_stopLiveView(nullptr, nullptr); });
}

size_t SdkClient::frameCount()
{
    std::lock_guard lock(log().mutex);
    return log().frames;
}

size_t SdkClient::captureCompletes()
{
    std::lock_guard lock(log().mutex);
    return log().captureCompletes;
}

FrameFacts SdkClient::lastFrame()
{
    std::lock_guard lock(log().mutex);
    return {log().lastFrameBytes, log().lastFrameJpeg};
}

// Ends the connection but not the session: m_open stays set, and free() is still due.
int32_t SdkClient::disconnect()
{
    return offMain([&] { return m_disconnect(); });
}

// Clears m_open first, so the destructor does not disconnect and free a second time. Calls the
// module on the calling thread; freeOffMain does the same through offMain.
int32_t SdkClient::free()
{
    m_open = false;
    return m_free();
}

int32_t SdkClient::freeOffMain()
{
    m_open = false;
    return offMain([&] { return m_free(); });
}

std::filesystem::path freshFolder(const std::string& name)
{
    return sdksupport::freshFolder(name);
}

} // namespace sdkclient
