#pragma once
// A client of the SDK over the fake camera world: its memory, event,
// completion and live-view procedures record what they receive; a fake
// camera with the capabilities the layer reads and writes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "FakeModule.h"
#include "HvTROVSdk.h"

namespace csltest {

// Capability identifiers of the fake camera.
inline constexpr uint32_t kShutterSpeed = 0x8112;
inline constexpr uint32_t kShootingMode = 0x818D;
inline constexpr uint32_t kLockCamera = 0x8141;
inline constexpr uint32_t kSaveMedia = 0x8305;
inline constexpr uint32_t kHDRMode = 0x8320;
inline constexpr uint32_t kRemainContinuous = 0x818F;
inline constexpr uint32_t kContinuousNum = 0x81AE;
inline constexpr uint32_t kLiveViewStatus = 0x823E;
inline constexpr uint32_t kLiveViewProhibit = 0x825E;
inline constexpr uint32_t kLiveViewImageStatus = 0x8517;
inline constexpr uint32_t kLiveViewImage = 0x8247;
inline constexpr uint32_t kCapture = 0x11;
inline constexpr uint32_t kAFCapture = 0x8225;
inline constexpr uint32_t kCaptureAsync = 0x84D8;
inline constexpr uint32_t kAFCaptureAsync = 0x84D9;
inline constexpr uint32_t kDeviceReady = 0x84DA;
inline constexpr uint32_t kTerminateCapture = 0x8318;
inline constexpr uint32_t kMovieRecording = 0x8298;
inline constexpr uint32_t kMovieProhibit = 0x8299;
inline constexpr uint32_t kRemainInMedia = 0x8295;
inline constexpr uint32_t kCameraType = 0x81D7;
inline constexpr uint32_t kSpecialShootingMode = 0x8552;
inline constexpr uint32_t kMirrorUpCount = 0x84F1;
inline constexpr uint32_t kPreCapture = 0x8104;
inline constexpr uint32_t kPixelShiftMode = 0x8557;
inline constexpr uint32_t kFocusShiftCapture = 0x8554;
inline constexpr uint32_t kCameraId = 0x10;

// What the client's procedures received.
struct ClientLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<uint32_t, uint64_t>> events;
    std::vector<std::string> savedImages; // the texts of the image-saved events
    std::vector<std::pair<uintptr_t, int32_t>> completions; // (reference, result)
    std::vector<std::vector<uint8_t>> frames;
    std::vector<tagHvTROVLiveViewData> frameRecords;
    // Written from threads that hold the module's entry lock, so apart from
    // the mutex above (which waitFor holds while it asks the fake camera).
    std::mutex logMutex;
    std::vector<std::string> logLines;
    // Run on the logging thread for each line, as the layer writes it (set
    // under logMutex).
    std::function<void(const std::string&)> onLogLine;
    struct Progress {
        uint32_t command, done, total;
    };
    std::vector<Progress> progress; // the progress procedure's calls
    // Run by the progress procedure after each call is logged (a client
    // that takes its time over a movie's progress).
    std::function<void()> onProgress;
    std::atomic<int> blocksAlive{0};
    // The client's allocator refuses every block while set.
    std::atomic<bool> refuseBlocks{false};
    // Run by the live-view procedure for each frame (a client that calls
    // back into the SDK from there).
    std::function<void()> onFrame;
};
ClientLog& client();

// Waits (bounded) until the predicate holds over the client log.
bool waitFor(
    const std::function<bool(ClientLog&)>& predicate, std::chrono::milliseconds bound = std::chrono::seconds(5));
// Inside a waitFor predicate (which holds the log's mutex).
bool hasEvent(uint32_t event);
// Elsewhere: takes the log's mutex, as the response thread still adds events.
bool hasEventNow(uint32_t event);
bool logContains(const std::string& text);
// Whether a line of the client's log matches.
bool logMatches(const std::regex& line);

void completion(void* reference, int32_t result);
tagHvTROVCSCallback callbacks();
void* clientAlloc(size_t bytes);
void clientFree(void* block, uint32_t dataType);
// Frees a capability value the SDK returned.
void freeValue(void* value, uint32_t dataType);

// An empty folder of this process under the test's TMPDIR.
std::filesystem::path freshFolder(const std::string& name);

// A live-view frame as the camera sends it: a 512-byte header and a JPEG-like body.
std::vector<uint8_t> liveViewFrame(size_t bodyBytes, uint8_t fill);

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    int32_t initialize(tagHvTROVEnumDevices** devices = nullptr, tagHvTROVEnumCapInfo** caps = nullptr);
    int32_t connect(tagHvTROVEnumCapInfo** caps = nullptr);
    // The fake camera is changed under the module's entry lock, which every
    // module call of the layer's threads holds.
    void setProperty(uint32_t capability, uint32_t value);
    uint32_t property(uint32_t capability);
    // Makes the next start (or write) of a capability fail with an error kind.
    void failStart(uint32_t capability, int32_t kind);
    void queueModuleEvent(uint32_t event, uint64_t datum);
    size_t startsOf(uint32_t capability);

    fakemodule::ScopedFakeModule m_fakes;
};

} // namespace csltest
