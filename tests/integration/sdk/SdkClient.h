#pragma once
// A client of the staged module as an application would be one: Tavmod.so
// loaded by path with dlopen and every SDK function bound by name. Its
// memory, event, completion and live-view procedures record what they
// receive. One client at a time per process: the procedures are plain
// functions over one log.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HvTROVFunctions.h"
#include "HvTROVSdk.h"

namespace sdkclient {

struct ClientLog {
    std::mutex mutex;
    std::vector<std::string> savedImages;
    std::vector<std::chrono::steady_clock::time_point> savedTimes;
    std::vector<int32_t> completions;
    std::vector<std::chrono::steady_clock::time_point> frameTimes;
    size_t captureCompletes = 0;
    size_t frames = 0;
    size_t lastFrameBytes = 0;
    bool lastFrameJpeg = false;
    // Sees each frame before it is freed; set it before live view starts.
    std::function<void(const tagHvTROVLiveViewData&)> onFrame;
    // Every event the client received, in order.
    std::vector<uint32_t> events;
    // Runs on the layer's thread for each event, outside the log's mutex (a
    // client that answers an event with a call of its own).
    std::function<void(uint32_t event)> onEvent;
};
ClientLog& log();

// What a sweep over the listed capabilities read, and what it could not.
struct ReadSweep {
    size_t read = 0;
    // Data sets the SDK reads through no record of the caller's, or only
    // through one that names what to read.
    size_t skipped = 0;
    std::vector<std::string> failures;
    std::string describe() const;
};

struct EnumState {
    uint32_t index = 0;
    uint32_t count = 0;
    // The entries' texts, for a list of packed strings.
    std::vector<std::string> texts;
};

struct FrameFacts {
    size_t bytes = 0;
    bool jpeg = false;
};

class SdkClient {
public:
    SdkClient() = default;
    SdkClient(const SdkClient&) = delete;
    SdkClient& operator=(const SdkClient&) = delete;
    // A client that stops early still lets the camera and the SDK go.
    ~SdkClient();

    // Loads $SOLVANE_STAGE_DIR/lib/solvane/Tavmod.so and binds the SDK.
    bool load(std::string& error);

    int32_t initialize();
    // One synchronous listing: its result and the number of cameras listed.
    std::pair<int32_t, uint32_t> enumerate();
    // The first listed device, asked for until `bound`; 0 when none appears.
    uint32_t firstDevice(std::chrono::milliseconds bound);
    int32_t connect(uint32_t device, std::vector<tagHvTROVCapInfo>* caps);
    // Opens the SDK and connects the first camera listed within 20 s: the
    // first failing call's result, or kHvTROVResult_Unexpected when none is listed.
    int32_t openFirstCamera(std::vector<tagHvTROVCapInfo>* caps);
    // The current value of every capability that can be read (operation
    // bit 0x02); a data set through a zeroed record of the caller's.
    ReadSweep readAll(const std::vector<tagHvTROVCapInfo>& caps);
    // True for a capability whose operations list a get that it refuses by design.
    static bool getIsRefused(uint32_t id);
    // One read of a data set into the caller's record (data type 19).
    int32_t readDataSet(uint32_t capability, void* record);
    // One read of a data set through a zeroed record; nothing when the SDK
    // reads it through no record, or only through one that names what to read.
    std::optional<int32_t> readDataSetZeroed(uint32_t capability);
    std::optional<EnumState> enumIndex(uint32_t capability);
    // The result of one read of a capability, its data type in `type`.
    int32_t probe(uint32_t capability, uint32_t request, uint32_t* type);
    int32_t setEnumIndex(uint32_t capability, uint32_t index);
    // The same read and write made on the calling thread, which turns no loop meanwhile.
    int32_t readHere(uint32_t capability);
    int32_t setEnumIndexHere(uint32_t capability, uint32_t index);
    // A single release with the completion procedure, files into `folder`.
    int32_t shootSingle(const std::filesystem::path& folder);
    // A bulb exposure of `seconds`, ended by the layer's timer.
    int32_t shootBulb(const std::filesystem::path& folder, uint32_t seconds);
    // The same after choosing the shutter speed listed as "Bulb".
    int32_t startBulb(const std::filesystem::path& folder, uint32_t seconds);
    bool waitForCompletion(std::chrono::milliseconds bound);
    int32_t completionResult();
    size_t completionCount();
    bool waitUntil(const std::function<bool(ClientLog&)>& predicate, std::chrono::milliseconds bound);
    std::vector<std::string> savedImages();
    // A 32-bit setting written as the application writes one (data type 6).
    int32_t setUnsigned(uint32_t capability, uint32_t value);
    int32_t setBoolean(uint32_t capability, bool value);
    int32_t setSavePaths(const std::filesystem::path& images, const std::filesystem::path& movies);
    // Movie recording into `folder`, without completion procedures.
    int32_t startMovie(const std::filesystem::path& folder);
    int32_t stopMovie();
    int32_t startLiveView();
    int32_t stopLiveView();
    size_t frameCount();
    size_t captureCompletes();
    FrameFacts lastFrame();
    int32_t disconnect();
    int32_t free();
    int32_t freeOffMain();

private:
    int32_t shoot(tagHvTROVShootingParam request, const std::filesystem::path& folder);

    bool m_open = false;
    InitializeSDKFn m_initialize = nullptr;
    FreeSDKFn m_free = nullptr;
    EnumDevicesFn m_enumDevices = nullptr;
    ConnectDeviceFn m_connect = nullptr;
    DisconnectDeviceFn m_disconnect = nullptr;
    GetCapabilityFn m_get = nullptr;
    SetCapabilityFn m_set = nullptr;
    StartShootingFn m_shoot = nullptr;
    StartLiveViewFn m_startLiveView = nullptr;
    StopLiveViewFn m_stopLiveView = nullptr;
    StartMovieRecordingFn m_startMovie = nullptr;
    SetImageVideoSavePathFn m_savePaths = nullptr;
    StopMovieRecordingFn m_stopMovie = nullptr;
};

// An empty folder of this process under TMPDIR.
std::filesystem::path freshFolder(const std::string& name);

} // namespace sdkclient
