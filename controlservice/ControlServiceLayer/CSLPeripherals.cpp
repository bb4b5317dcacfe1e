#include "CSLPeripherals.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "CHVConfigFileReadWrite.h"
#include "CHVControlService.h"
#include "CHVLogFileReadWrite.h"
#include "CHVSharedMemoryAccess.h"
#include "CHVTrovConfigFileReadWrite.h"
#include "CSLConstants.h"
#include "CSLSaving.h"
#include "ComponentRegistry.h"
#include "ImageSaver.h"

namespace csl {
namespace {

int32_t self()
{
    return static_cast<int32_t>(getpid());
}

// Runs f on a peripheral component while holding it; fallback without it.
template <class T, class F, class R>
R with(uint32_t componentId, F f, R fallback)
{
    ComponentRef<T> component(componentId);
    return component ? f(*component.get()) : fallback;
}

RangeValueResult* rangeValues(const char* section, const char* subSection, uint32_t capabilityId)
{
    // The "Default" section asks for the connected camera when the
    // configuration knows it.
    std::string name;
    std::string version;
    if (section != nullptr && std::strcmp(section, "Default") == 0) {
        ComponentRef<CHVControlService> service(kCidControlService);
        if (service) {
            name = service->connectedCameraName();
            version = service->connectedCameraVersion();
        }
        if (!name.empty()) {
            section = name.c_str();
            subSection = version.c_str();
        }
    }
    return with<CHVConfigFileReadWrite>(
        kCidConfigFileReadWrite,
        [&](CHVConfigFileReadWrite& config) {
            return config.FindCapabilityValues(section, subSection, static_cast<int32_t>(capabilityId)).release();
        },
        static_cast<RangeValueResult*>(nullptr));
}

void* modelCapabilities()
{
    return with<CHVTrovConfigFileReadWrite>(
        kCidTrovConfigFileReadWrite,
        [](CHVTrovConfigFileReadWrite& config) {
            return const_cast<void*>(static_cast<const void*>(&config.GetModelCapList()));
        },
        static_cast<void*>(nullptr));
}

Peripherals wired()
{
    Peripherals p;
    p.addClient = [] {
        with<CHVSharedMemoryAccess>(
            kCidSharedMemoryAccess, [](auto& list) { return list.AddClient(self()); }, false);
    };
    p.removeClient = [] {
        with<CHVSharedMemoryAccess>(kCidSharedMemoryAccess, [](auto& list) { list.RemoveClient(self()); return 0; }, 0);
    };
    p.setClientDevice = [](uint32_t deviceId) {
        with<CHVSharedMemoryAccess>(
            kCidSharedMemoryAccess,
            [deviceId](auto& list) { return list.SetClientDevice(self(), static_cast<int32_t>(deviceId)); }, false);
    };
    p.signalDeviceInfoChanged = [](uint32_t factor) {
        with<CHVSharedMemoryAccess>(
            kCidSharedMemoryAccess,
            [factor](auto& list) {
                list.SignalDeviceInfoChanged(1, self(), static_cast<int32_t>(factor));
                return 0;
            },
            0);
    };
    p.takeDeviceInfoChanged = [](uint32_t* factor) {
        return with<CHVSharedMemoryAccess>(
            kCidSharedMemoryAccess,
            [factor](auto& list) {
                bool changed = false;
                int32_t value = 0;
                if (!list.GetClientEvent(self(), changed, value) || !changed) {
                    return false;
                }
                *factor = static_cast<uint32_t>(value);
                list.ClearClientEvent(self(), 0, 0);
                return true;
            },
            false);
    };
    p.raiseDeviceInfoChangedForAll = [] {
        with<CHVSharedMemoryAccess>(
            kCidSharedMemoryAccess, [](auto& list) { list.SignalDeviceInfoChanged(1, self(), 3); return 0; }, 0);
    };
    p.markConnectionFailed = [] {
        with<CHVSharedMemoryAccess>(kCidSharedMemoryAccess, [](auto& list) { return list.SetClientDevice(self(), 0); },
                                    false);
    };
    p.rangeValueProc = &rangeValues;
    p.modelCapListProc = &modelCapabilities;
    p.isDeviceInConfig = [](const std::string& name, const std::string& version) {
        return with<CHVConfigFileReadWrite>(
            kCidConfigFileReadWrite,
            [&](CHVConfigFileReadWrite& config) {
                return config.isDeviceExistsInConfig(name.c_str(), version.c_str());
            },
            false);
    };
    p.setConnectedCameraName = [](const std::string& name, const std::string& version) {
        with<CHVTrovConfigFileReadWrite>(
            kCidTrovConfigFileReadWrite,
            [&](CHVTrovConfigFileReadWrite& config) { config.setConnectedCameraName(name, version); return 0; }, 0);
    };
    p.liveViewHeaderSize = [] {
        return with<CHVTrovConfigFileReadWrite>(
            kCidTrovConfigFileReadWrite,
            [](CHVTrovConfigFileReadWrite& config) { return config.GetLiveViewHeaderSize(); },
            CHVTrovConfigFileReadWrite::kDefaultLiveViewHeaderSize);
    };
    p.supportLevel = [] {
        return with<CHVTrovConfigFileReadWrite>(
            kCidTrovConfigFileReadWrite, [](CHVTrovConfigFileReadWrite& config) { return config.GetSupportLevel(); },
            0);
    };
    p.setLogLevel = [](int32_t level) {
        CHVLogFileReadWrite::withInstance([level](CHVLogFileReadWrite& log) { log.SetLogLevel(level); }, false);
    };
    p.imageDataProc = &CSImageDataProc;
    p.dataProgressProc = &CSDataProgressProc;
    p.newImageAccumulator = [](uint32_t itemId) -> void* { return new DataAccumulator(itemId); };
    p.freeImageAccumulator = [](void* accumulator) { delete static_cast<DataAccumulator*>(accumulator); };
    p.saveMovie = &startMovieTransfer;
    return p;
}

} // namespace

Peripherals& peripherals()
{
    static Peripherals instance = wired();
    return instance;
}

void resetPeripherals()
{
    peripherals() = wired();
}

} // namespace csl
