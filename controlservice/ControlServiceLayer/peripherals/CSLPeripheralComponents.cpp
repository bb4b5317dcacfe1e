/*
 * Connects the peripheral components to the rest of the layer while the library loads: g_installed
 * runs installPeripheralComponents, which registers component creators, sets the log sink and
 * fills the hook table. The client list and configuration lambdas look their component up at call
 * time through withComponent, so they can be installed before it exists. Image data takes another
 * path: CSImageDataProc wraps the control service in a ServiceSaveContext and passes it to
 * SaveImageChunk, giving the saving code access to the service's state and event queue.
 */
#include "CSLPeripheralComponents.h"

#include "CHVConfigFileReadWrite.h"
#include "CHVControlService.h"
#include "CHVControlServiceUtility.h"
#include "CHVLogFileReadWrite.h"
#include "CHVObjectProcs.h"
#include "CHVOutputQueue.h"
#include "CHVSharedMemoryAccess.h"
#include "CHVTrovConfigFileReadWrite.h"
#include "CSLPeripherals.h"
#include "CSLog.h"
#include "ComponentRegistry.h"
#include "ImageSaver.h"
#include "WriteLogMessage.h"

#include <optional>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace csl {

namespace {

constexpr const char* kFile = "CSLayer.cpp";

int32_t ownProcess()
{
    return static_cast<int32_t>(::getpid());
}

// Runs `use` with a counted hold on an existing component.
template <class T, class Fn>
bool withComponent(uint32_t id, Fn&& use)
{
    // The hold lasts until this function returns, so the component stays alive while use runs; use
    // should copy out what it needs rather than keep a reference. The result tells whether the
    // component was there.
    ComponentRef<T> component(id);
    if (component)
        use(*component.get());
    return static_cast<bool>(component);
}

// The image side of saving, over the control service's state.
class ServiceSaveContext : public SaveContext {
public:
    // Keeps a plain reference, so the caller must hold the service for as long as the context
    // lives. The event methods rely on outputQueue being non-null, which CSImageDataProc checks
    // before it builds the context.
    explicit ServiceSaveContext(CHVControlService& service) : m_service(service) {}

    std::string saveFolder() override { return m_service.imageFolder(); }
    void pushEvent(uint32_t event, uint64_t datum) override
    {
        m_service.outputQueue()->PushEvent(static_cast<int32_t>(event), datum);
    }
    void imageSaved(const std::string& fileName) override
    {
        // The event carries a bare address, so the name is copied into memory that outlives
        // fileName: "A.JPG" takes 6 bytes with its terminator. The copy is not freed here once
        // queued. If the allocation fails, no event is sent.
        auto* copy = static_cast<char*>(mem_alloc(fileName.size() + 1));
        if (copy == nullptr)
            return;
        std::memcpy(copy, fileName.c_str(), fileName.size() + 1);
        m_service.outputQueue()->PushEvent(kHvTROVEvent_ImageSaved, reinterpret_cast<uint64_t>(copy));
    }
    void setStorageFull() override { m_service.session().setStorageFull(true); }
    std::string currentImageName() override { return m_service.currentImageOriginalName(); }
    uint32_t rawJpegStatus() override { return m_service.currentImageRawJpegStatus(); }
    uint32_t shootingType() override { return static_cast<uint32_t>(m_service.shootingParam().lShootingType); }
    int32_t decrementRemainingImageCount() override { return m_service.session().takeImage(); }

private:
    CHVControlService& m_service;
};

void installClientListHooks(Peripherals& hooks)
{
    hooks.addClient = [] {
        withComponent<CHVSharedMemoryAccess>(kCidSharedMemoryAccess, [](auto& list) { list.AddClient(ownProcess()); });
    };
    hooks.removeClient = [] {
        withComponent<CHVSharedMemoryAccess>(kCidSharedMemoryAccess,
                                             [](auto& list) { list.RemoveClient(ownProcess()); });
    };
    hooks.setClientDevice = [](uint32_t deviceId) {
        withComponent<CHVSharedMemoryAccess>(kCidSharedMemoryAccess, [deviceId](auto& list) {
            list.SetClientDevice(ownProcess(), static_cast<int32_t>(deviceId));
        });
    };
    hooks.signalDeviceInfoChanged = [](uint32_t factor) {
        withComponent<CHVSharedMemoryAccess>(kCidSharedMemoryAccess, [factor](auto& list) {
            list.SignalDeviceInfoChanged(1, ownProcess(), static_cast<int32_t>(factor));
        });
    };
    // Reads the event of this process, stores its factor and then clears it. factor may be null,
    // and the event is still cleared. When nothing is raised *factor stays untouched, and a
    // missing list component answers false.
    hooks.takeDeviceInfoChanged = [](uint32_t* factor) {
        bool raised = false;
        withComponent<CHVSharedMemoryAccess>(kCidSharedMemoryAccess, [&](auto& list) {
            int32_t stored = 0;
            if (list.GetClientEvent(ownProcess(), raised, stored) && raised) {
                if (factor != nullptr)
                    *factor = static_cast<uint32_t>(stored);
                list.ClearClientEvent(ownProcess(), 0, 0);
            }
        });
        return raised;
    };
    hooks.raiseDeviceInfoChangedForAll = [] {
        withComponent<CHVSharedMemoryAccess>(kCidSharedMemoryAccess,
                                             [](auto& list) { list.SignalDeviceInfoChanged(1, ownProcess(), 3); });
    };
    // Signals with 0 in place of this process's id, unlike the two signalling hooks above, which
    // pass ownProcess.
    hooks.markConnectionFailed = [] {
        withComponent<CHVSharedMemoryAccess>(kCidSharedMemoryAccess,
                                             [](auto& list) { list.SignalDeviceInfoChanged(1, 0, 0); });
    };
}

void installConfigurationHooks(Peripherals& hooks)
{
    hooks.rangeValueProc = &getCapabilityValues;
    hooks.modelCapListProc = &getModelCapList;
    hooks.modelVariantProc = &isDeviceFullySupportedAnswer;
    hooks.isDeviceInConfig = [](const std::string& name, const std::string& version) {
        bool found = false;
        withComponent<CHVConfigFileReadWrite>(kCidConfigFileReadWrite, [&](auto& config) {
            found = config.isDeviceExistsInConfig(name.c_str(), version.c_str());
        });
        return found;
    };
    hooks.setConnectedCameraName = [](const std::string& name, const std::string& version) {
        withComponent<CHVTrovConfigFileReadWrite>(kCidTrovConfigFileReadWrite,
                                                  [&](auto& reader) { reader.setConnectedCameraName(name, version); });
    };
    hooks.connectedCameraName = [] {
        std::string name, version;
        withComponent<CHVTrovConfigFileReadWrite>(
            kCidTrovConfigFileReadWrite, [&](auto& reader) { reader.GetConnectedCameraNameAndVersion(name, version); });
        return name;
    };
    hooks.liveViewHeaderSize = [] {
        // Stays empty when the reader component is missing, so that case is not mistaken for a
        // size.
        std::optional<uint32_t> size;
        withComponent<CHVTrovConfigFileReadWrite>(kCidTrovConfigFileReadWrite,
                                                  [&](auto& reader) { size = reader.GetLiveViewHeaderSize(); });
        return size;
    };
    hooks.supportLevel = [] {
        int32_t level = 0;
        withComponent<CHVTrovConfigFileReadWrite>(kCidTrovConfigFileReadWrite,
                                                  [&](auto& reader) { level = reader.GetSupportLevel(); });
        return level;
    };
}

void installSavingHooks(Peripherals& hooks)
{
    hooks.imageDataProc = &CSImageDataProc;
    hooks.dataProgressProc = &CSDataProgressProc;
    // Ownership leaves as a bare void*: the caller must pass it to freeImageAccumulator once.
    hooks.newImageAccumulator = [](uint32_t itemId) -> void* {
        return std::make_unique<DataAccumulator>(itemId).release();
    };
    // The unique_ptr takes the object back and deletes it when the lambda ends; null deletes
    // nothing. The pointer must come from newImageAccumulator, as the cast checks nothing.
    hooks.freeImageAccumulator = [](void* accumulator) {
        std::unique_ptr<DataAccumulator> owned(static_cast<DataAccumulator*>(accumulator));
    };
}

// Installed when the library is loaded, before any SDK call.
const bool g_installed = (installPeripheralComponents(), true);

} // namespace

void installPeripheralComponents()
{
    // Components are objects of the registry, which deletes them on release.
    setComponentCreator(kCidSharedMemoryAccess, []() -> IHVRefrenceObj* { return new CHVSharedMemoryAccess(); });
    setComponentCreator(kCidConfigFileReadWrite, []() -> IHVRefrenceObj* { return new CHVConfigFileReadWrite(); });
    // Gives out the shared instance instead of a new object, since an earlier log line may already
    // have created it and both must use the same one. Its destructor empties the slot when the
    // registry deletes it.
    setComponentCreator(kCidLogFileReadWrite, []() -> IHVRefrenceObj* { return CHVLogFileReadWrite::instance(); });
    setComponentCreator(kCidTrovConfigFileReadWrite,
                        []() -> IHVRefrenceObj* { return new CHVTrovConfigFileReadWrite(); });
    cslog::setSink(&WriteLogMessageV);

    Peripherals& hooks = peripherals();
    installClientListHooks(hooks);
    installConfigurationHooks(hooks);
    hooks.setLogLevel = [](int32_t level) {
        // Creates the log if need be, so a level set before the file is opened is kept:
        // InitializeAllReferences leaves m_level alone.
        CHVLogFileReadWrite::withInstance([level](CHVLogFileReadWrite& log) { log.SetLogLevel(level); }, true);
    };
    installSavingHooks(hooks);
}

// The result is released from its smart pointer, so the caller owns it. Null comes back for a null
// argument or when the configuration component is missing.
RangeValueResult* getCapabilityValues(const char* section, const char* subSection, uint32_t capabilityId)
{
    if (section == nullptr || subSection == nullptr)
        return nullptr;
    // "Default" stands for the connected camera when the file has a section
    // for it; that section alone answers then.
    std::string model = section;
    std::string version = subSection;
    std::string name, firmware;
    if (model == "Default") {
        // name and firmware stay empty unless "Default" was asked for, the service exists and a
        // device is connected.
        ComponentRef<CHVControlService> service(kCidControlService);
        if (service && service->session().connectedDeviceId() != 0)
            withComponent<CHVTrovConfigFileReadWrite>(kCidTrovConfigFileReadWrite, [&](auto& reader) {
                reader.GetConnectedCameraNameAndVersion(name, firmware);
            });
    }
    RangeValueResult* result = nullptr;
    withComponent<CHVConfigFileReadWrite>(kCidConfigFileReadWrite, [&](auto& config) {
        const auto& sections = config.sections();
        // Both name and version must match one section. With "Default" requested and camera "A" at
        // "1.0" connected, a section for that pair makes the lookup use it; without one the lookup
        // keeps "Default" and the given subSection.
        if (!name.empty() && std::any_of(sections.begin(), sections.end(), [&](const RangeValueSection& known) {
                return known.modelName == name && known.versionName == firmware;
            })) {
            model = name;
            version = firmware;
        }
        result = config.FindCapabilityValues(model.c_str(), version.c_str(), static_cast<int32_t>(capabilityId)).release();
    });
    return result;
}

void* getModelCapList()
{
    CHVTrovConfigFileReadWrite* reader = acquireComponentAs<CHVTrovConfigFileReadWrite>(kCidTrovConfigFileReadWrite);
    if (reader == nullptr) {
        WriteLogMessage("%d %d %s %s %d %s", kLogLevelError, kLogCategoryError, kFile, "getModelCapList", __LINE__,
                        "Unable to get instance");
        return nullptr;
    }
    // Points at the reader's own list, not a copy, so it is valid while that component lives and
    // must not be freed by the caller. The const_cast serves the void* return type.
    return const_cast<std::vector<TrovCapabilityEntry>*>(&reader->GetModelCapList());
}

uint64_t isDeviceFullySupportedAnswer()
{
    ComponentRef<CHVControlService> service(kCidControlService);
    return service && service->IsDeviceFullySupported() ? 1 : 0;
}

int32_t CSImageDataProc(void* accumulator, void* dataInfo, void* data, uint32_t, uint32_t, uint32_t)
{
    if (accumulator == nullptr)
        return kImageNotWritten;
    auto& gathered = *static_cast<DataAccumulator*>(accumulator);
    ComponentRef<CHVControlService> service(kCidControlService);
    if (!service || service->outputQueue() == nullptr) {
        WriteLogMessage("%d %d %s %s %d %s", kLogLevelError, kLogCategoryError, kFile, "CSImageDataProc", __LINE__,
                        "Error:Unable to get CS layer refrence");
        gathered.reset();
        return kImageNotWritten;
    }
    // Declared after service, so the context is gone before the hold on the service ends.
    ServiceSaveContext context(*service.get());
    return SaveImageChunk(gathered, dataInfo, data, context);
}

int32_t CSDataProgressProc(uint32_t command, uint32_t parameter, void* reference, uint32_t done, uint32_t total)
{
    ComponentRef<CHVControlService> service(kCidControlService);
    if (!service || service->funProc() == nullptr) {
        WriteLogMessage("%d %d %s %s %d %s", kLogLevelError, kLogCategoryError, kFile, "CSDataProgressProc", __LINE__,
                        "Error:Unable to get CS layer refrence");
        return 0;
    }
    // The callback is read once, so the test and the call see the same pointer, and service stays
    // held while it runs. A missing callback is no error: the result is 0 either way.
    if (HvTROVProgressProc progress = service->funProc()->gui()->progress.get())
        progress(command, parameter, reference, done, total);
    return 0;
}

} // namespace csl
