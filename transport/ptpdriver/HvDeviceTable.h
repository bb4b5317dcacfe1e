#pragma once

#include <cstdint>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "BGLCameraDevice.h"
#include "HvDriverEntry.h"
#include "PTPContainers.h"
#include "platform/runloop/TaskGroup.h"
#include "platform/runloop/WorkQueue.h"

namespace hvdriver {

struct HvSessionEntry {
    std::uint32_t handle = 0;
    HVD_NOTIFY_PROC notify = nullptr;
    std::uint64_t notifyValue = 0;
};

struct HvDeviceEntry {
    HVD_CONTEXT* context = nullptr;
    std::shared_ptr<bellgate::BGLCameraDevice> camera;
    char texts[HVD_DEVICEINFO_SIZE] = {};
    std::uint8_t present = 0;
    std::vector<HvSessionEntry> sessions;

    std::uint64_t handle() const { return std::uint64_t(reinterpret_cast<std::uintptr_t>(camera.get())); }
};

struct HvDeviceTable {
    std::vector<HvDeviceEntry> entries;
};

// The driver's per-process state behind HVD_CONTEXT.
struct HvDriverState {
    std::unique_ptr<HVD_CONTEXT> context;
    std::unique_ptr<HvDeviceTable> table;
    // Cameras that left: kept for the life of the process, so that no later
    // camera object takes the address (the handle) of one a caller knew.
    std::vector<std::shared_ptr<bellgate::BGLDevice>> departed;
    std::uint32_t openCount = 0;
    // Guards the table against the departures reported on the driver's loop.
    std::mutex mutex;
    // Session notices leave the driver's loop on a queue of their own: their
    // handler may wait for a lock whose holder waits for a transaction there.
    platform::WorkQueue notices{"solvane.driver.notify"};
    platform::TaskGroup noticesInFlight;
};

// Made before the driver's controller and its thread, so it outlives both.
HvDriverState& driverState();
HvDeviceEntry* findCameraEntry(std::uint64_t deviceHandle);
// The camera entry and index of the session with that handle.
std::pair<HvDeviceEntry*, std::size_t> findSessionEntry(std::uint64_t sessionHandle);

struct TransactionOutcome {
    bool failed = true;        // the camera link failed, went away or did not answer
    bool disconnected = false;
    std::optional<PTPOperationResponse> response;
    std::optional<Bytes> inData;
};
// inDataLimit: the most data-in bytes the caller can take.
TransactionOutcome runTransaction(const std::shared_ptr<bellgate::BGLCameraDevice>& camera,
                                  std::shared_ptr<PTPOperationRequest> request, std::optional<Bytes> outData,
                                  std::uint64_t inDataLimit = bellgate::BGLCameraDevice::kDefaultDataInLimit,
                                  std::shared_ptr<bellgate::BGLDataSink> sink = nullptr);
bool openCameraSession(const std::shared_ptr<bellgate::BGLCameraDevice>& camera);
void closeCameraSession(const std::shared_ptr<bellgate::BGLCameraDevice>& camera);
bool isInBrowserList(const bellgate::BGLDevice* device);
// The device's address as "%p" writes it; nothing in the program calls it.
std::string UUIDString(const bellgate::BGLDevice& device);

void refreshCameraList();
void cameraArrived();
void cameraDeparted(const std::shared_ptr<bellgate::BGLDevice>& device);
// The last close: the table and the context go, the cameras that left stay.
void forgetCameraList();
// Turns a DeviceInfo text into an identity slot of 64 bytes: ASCII, each
// control character or other code point as '?'. False when it had to be cut.
bool fillIdentityText(char* slot, const std::string& text);
// Waits (bounded) for the session notifications already handed out.
bool waitForNotifications(std::chrono::milliseconds bound);

} // namespace hvdriver
