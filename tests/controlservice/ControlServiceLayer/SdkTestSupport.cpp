#include "SdkTestSupport.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CHVControlService.h"
#include "CHVControlServiceUtility.h"
#include "CHVStateMachine.h"
#include "CHVTROVInterface.h"
#include "CSLPeripheralComponents.h"
#include "CSLPeripherals.h"
#include "CSLSettings.h"
#include "CSLog.h"
#include "ComponentRegistry.h"
#include "SdkClientSupport.h"

namespace csltest {
namespace {

using fakemodule::FakeCapabilityConfig;
using fakemodule::FakeValueKind;

void recordLog(const char* format, va_list arguments)
{
    char line[1024];
    std::vsnprintf(line, sizeof line, format, arguments);
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(client().logMutex);
        client().logLines.emplace_back(line);
        hook = client().onLogLine;
    }
    if (hook) {
        hook(line);
    }
}

void eventProc(void*, uint32_t event, uint64_t datum)
{
    {
        std::lock_guard lock(client().mutex);
        client().events.emplace_back(event, datum);
        if (event == kHvTROVEvent_ImageSaved && datum != 0) {
            client().savedImages.emplace_back(reinterpret_cast<const char*>(datum));
        }
    }
    client().changed.notify_all();
    if (sdksupport::eventCarriesClientText(event, datum)) {
        clientFree(reinterpret_cast<void*>(datum), 0);
    }
}

int32_t liveViewProc(void*, tagHvTROVLiveViewData* data)
{
    {
        std::lock_guard lock(client().mutex);
        client().frames.emplace_back(data->pImageData, data->pImageData + data->ulLvImageSize);
        client().frameRecords.push_back(*data);
    }
    client().changed.notify_all();
    sdksupport::freeLiveView(data, &clientFree);
    std::function<void()> hook;
    {
        std::lock_guard lock(client().mutex);
        hook = client().onFrame;
    }
    if (hook) {
        hook();
    }
    return 0;
}

int32_t progressProc(uint32_t command, uint32_t, void*, uint32_t done, uint32_t total)
{
    // Image progress comes from inside an acquisition, under the module's entry lock.
    std::function<void()> hook;
    {
        std::lock_guard lock(client().logMutex);
        client().progress.push_back({command, done, total});
        hook = client().onProgress;
    }
    if (hook) {
        hook();
    }
    return 0;
}

FakeCapabilityConfig config(uint32_t id, FakeValueKind kind, uint32_t operations, std::vector<uint32_t> values = {})
{
    FakeCapabilityConfig c;
    c.capabilityId = id;
    c.kind = kind;
    c.operations = operations;
    c.values = std::move(values);
    return c;
}

constexpr uint32_t kGetSet = 0x06;
constexpr uint32_t kGetSetList = 0x0E;

} // namespace

ClientLog& client()
{
    static ClientLog log;
    return log;
}

bool waitFor(const std::function<bool(ClientLog&)>& predicate, std::chrono::milliseconds bound)
{
    // Polls as well: some conditions (states, camera values) change without
    // a client notification.
    auto deadline = std::chrono::steady_clock::now() + bound;
    std::unique_lock lock(client().mutex);
    while (!predicate(client())) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        client().changed.wait_for(lock, std::chrono::milliseconds(2));
    }
    return true;
}

bool hasEvent(uint32_t event)
{
    for (const auto& [id, datum] : client().events) {
        if (id == event) {
            return true;
        }
    }
    return false;
}

bool hasEventNow(uint32_t event)
{
    std::lock_guard lock(client().mutex);
    return hasEvent(event);
}

bool logContains(const std::string& text)
{
    std::lock_guard lock(client().logMutex);
    for (const std::string& line : client().logLines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool logMatches(const std::regex& line)
{
    std::lock_guard lock(client().logMutex);
    return std::any_of(client().logLines.begin(), client().logLines.end(),
                       [&](const std::string& each) { return std::regex_search(each, line); });
}

void completion(void* reference, int32_t result)
{
    {
        std::lock_guard lock(client().mutex);
        client().completions.emplace_back(reinterpret_cast<uintptr_t>(reference), result);
    }
    client().changed.notify_all();
}

tagHvTROVCSCallback callbacks()
{
    return {&sdksupport::ignoreUiRequest, &eventProc, &progressProc, &sdksupport::ignoreData, &liveViewProc, nullptr};
}

void* clientAlloc(size_t bytes)
{
    if (client().refuseBlocks.load()) {
        return nullptr;
    }
    ++client().blocksAlive;
    return std::malloc(bytes);
}

void clientFree(void* block, uint32_t)
{
    if (block == nullptr) {
        return;
    }
    --client().blocksAlive;
    std::free(block);
}

void freeValue(void* value, uint32_t dataType)
{
    sdksupport::freeValue(value, dataType, &clientFree);
}

std::filesystem::path freshFolder(const std::string& name)
{
    return sdksupport::freshFolder(name);
}

std::vector<uint8_t> liveViewFrame(size_t bodyBytes, uint8_t fill)
{
    std::vector<uint8_t> frame(512 + bodyBytes, fill);
    std::memset(frame.data(), 0, 512);
    frame[0] = 0;
    frame[1] = 2; // major version 2
    frame[28] = 0x02;
    frame[29] = 0x80; // JPEG width 640
    frame[42] = 0;    // not focused
    frame[41] = 2;    // AF driving: delivered as focused
    return frame;
}

void SdkTest::SetUp()
{
    csl::settings().threadStopMs = 3000;
    csl::settings().prefetchStopMs = 3000;
    csl::settings().idleMs = 5;
    csl::settings().liveViewPassMs = 5;
    csl::settings().sourceFreeWaitMs = 50;
    // The peripheral components as the module installs them, then the
    // test's own log sink.
    csl::resetPeripherals();
    csl::installPeripheralComponents();
    cslog::setSink(&recordLog);
    {
        std::lock_guard lock(client().mutex);
        client().events.clear();
        client().savedImages.clear();
        client().completions.clear();
        client().frames.clear();
        client().frameRecords.clear();
        client().blocksAlive = 0;
        client().onFrame = nullptr;
    }
    {
        std::lock_guard lock(client().logMutex);
        client().logLines.clear();
        client().progress.clear();
        client().onLogLine = nullptr;
        client().onProgress = nullptr;
    }
    auto& world = fakemodule::world();
    world.cameras = {{kCameraId, "XXY40", "1.00", 1, 0}, {0x20, "AACam B", "2.00", 1, 0}};
    int32_t classId = 0x7F000;
    auto add = [&](const FakeCapabilityConfig& c) { world.sourceCapabilities[classId++] = c; };
    add(config(kShutterSpeed, FakeValueKind::packedStrings, kGetSetList));
    world.labels[kShutterSpeed] = {"1/100", "bulb", "Time"};
    add(config(kShootingMode, FakeValueKind::enumeration, kGetSetList, {0, 1, 4, 8}));
    add(config(kLockCamera, FakeValueKind::boolean, kGetSet));
    add(config(kSaveMedia, FakeValueKind::unsignedValue, kGetSet));
    add(config(kHDRMode, FakeValueKind::unsignedValue, kGetSet));
    add(config(kRemainContinuous, FakeValueKind::unsignedValue, kGetSet));
    add(config(kContinuousNum, FakeValueKind::unsignedValue, kGetSet));
    add(config(kLiveViewStatus, FakeValueKind::unsignedValue, kGetSet));
    add(config(kLiveViewProhibit, FakeValueKind::unsignedValue, kGetSet));
    add(config(kLiveViewImageStatus, FakeValueKind::enumeration, kGetSetList, {0, 1}));
    add(config(kLiveViewImage, FakeValueKind::array, 0x0A));
    add(config(kMovieRecording, FakeValueKind::unsignedValue, kGetSet));
    add(config(kMovieProhibit, FakeValueKind::unsignedValue, kGetSet));
    add(config(kRemainInMedia, FakeValueKind::unsignedValue, kGetSet));
    add(config(kCameraType, FakeValueKind::unsignedValue, kGetSet));
    add(config(kSpecialShootingMode, FakeValueKind::enumeration, kGetSetList, {0, 2}));
    add(config(kMirrorUpCount, FakeValueKind::unsignedValue, kGetSet));
    add(config(kPixelShiftMode, FakeValueKind::enumeration, kGetSetList, {0, 1}));
    for (uint32_t start : {kCapture, kAFCapture, kCaptureAsync, kAFCaptureAsync, kDeviceReady, kTerminateCapture,
                           kPreCapture, 0x8555u, 0x8554u}) {
        add(config(start, FakeValueKind::start, 0x01));
    }
    // Every property exists from the start, so that later changes never
    // reshape the map while a layer thread reads it.
    for (uint32_t id : {kShutterSpeed, kShootingMode, kLockCamera, kSaveMedia, kHDRMode, kRemainContinuous,
                        kContinuousNum, kLiveViewStatus, kLiveViewProhibit, kLiveViewImageStatus, kLiveViewImage,
                        kMovieRecording, kMovieProhibit, kRemainInMedia, kCameraType, kSpecialShootingMode,
                        kMirrorUpCount, kPixelShiftMode}) {
        world.properties[id] = 0;
    }
    world.properties[kSaveMedia] = 1;
    world.properties[kRemainContinuous] = 10;
    world.properties[kContinuousNum] = 5;
    world.properties[kRemainInMedia] = 100;
    world.properties[kCameraType] = 7;
    world.arrays[kLiveViewImage] = liveViewFrame(64, 0xAB);
}

void SdkTest::TearDown()
{
    // Whatever the test left, the process must come back to no SDK.
    tagHvTROVEnumDevices* none = nullptr;
    if (EnumDevices(&none, nullptr, nullptr) != kHvTROVResult_Unexpected) {
        if (none != nullptr) {
            clientFree(none->pDevices, 0);
            clientFree(none, 0);
        }
        // A test that ends mid-shooting or mid-recording is brought back to
        // a connected camera first, as the camera's events would.
        if (CHVControlService* service = controlService()) {
            StopAllShootingTimers();
            for (int i = 0; i < 3; ++i) {
                int32_t state = service->stateMachine()->GetState();
                if (state == csl::kStateShooting || state == csl::kStateMovie || state == csl::kStateShootingInMovie) {
                    service->stateMachine()->SetCurrentStateOnly(csl::kStateUninitialised);
                    service->stateMachine()->SetCurrentStateOnly(csl::kStateConnected);
                }
            }
            // A service without a module (SetLoggingLevel alone) goes only
            // with the module that the next InitializeSDK opens.
            if (service->stateMachine()->GetState() == csl::kStateUninitialised) {
                EXPECT_EQ(initialize(), 0);
            }
        }
        EXPECT_EQ(FreeSDK(), 0);
    }
    // FreeSDK takes every component with the control service.
    for (uint32_t id = 0; id < csl::kComponentCount; ++id) {
        IHVRefrenceObj* component = nullptr;
        EXPECT_NE(GetComponent(id, &component), 0) << "component " << id << " outlived FreeSDK";
    }
    // Every thread left when asked: no stop ran into its bound.
    EXPECT_FALSE(logContains("did not stop in time"));
    {
        std::lock_guard lock(client().mutex);
        client().onFrame = nullptr; // it may refer to the finished test's locals
    }
    csl::resetPeripherals();
    csl::installPeripheralComponents();
    csl::reloadSettings();
}

void SdkTest::setProperty(uint32_t capability, uint32_t value)
{
    std::lock_guard lock(CHVTROVInterface::entryMutex());
    fakemodule::world().properties[capability] = value;
}

uint32_t SdkTest::property(uint32_t capability)
{
    std::lock_guard lock(CHVTROVInterface::entryMutex());
    return fakemodule::world().properties[capability];
}

void SdkTest::failStart(uint32_t capability, int32_t kind)
{
    std::lock_guard lock(CHVTROVInterface::entryMutex());
    fakemodule::world().failNextWrite[capability] = {kind, 0};
}

void SdkTest::queueModuleEvent(uint32_t event, uint64_t datum)
{
    std::lock_guard lock(CHVTROVInterface::entryMutex());
    fakemodule::world().moduleEvents[kCameraId].push_back({event, datum});
}

size_t SdkTest::startsOf(uint32_t capability)
{
    std::lock_guard lock(CHVTROVInterface::entryMutex());
    size_t count = 0;
    for (uint32_t id : fakemodule::world().starts) {
        count += id == capability ? 1 : 0;
    }
    return count;
}

int32_t SdkTest::initialize(tagHvTROVEnumDevices** devices, tagHvTROVEnumCapInfo** caps)
{
    tagHvTROVCSCallback procedures = callbacks();
    return InitializeSDK(&clientAlloc, &clientFree, &procedures, devices, caps);
}

int32_t SdkTest::connect(tagHvTROVEnumCapInfo** caps)
{
    return ConnectDevice(static_cast<int32_t>(kCameraId), caps);
}

} // namespace csltest
