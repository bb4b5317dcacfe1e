#pragma once
// The state of one connection's shootings, live view and movie recording,
// shared by the SDK calls, the command thread, the timers and the event
// handler. Each value is read and written whole; the steps that read and
// change one value together (a shot taken, an image received) are methods.
#include <atomic>
#include <cstdint>

#include "CSLConstants.h"

class CHVShootingSession {
public:
    // --- live view
    int32_t liveViewStatus() const { return m_liveViewStatus.load(); }
    void setLiveViewStatus(int32_t status) { m_liveViewStatus = status; }
    // Stores the status and answers the one it replaces.
    int32_t exchangeLiveViewStatus(int32_t status) { return m_liveViewStatus.exchange(status); }
    // Live view that the layer started itself for a movie recording.
    bool liveViewStarted() const { return m_liveViewStarted.load(); }
    void setLiveViewStarted(bool started) { m_liveViewStarted = started; }
    bool takeLiveViewStarted() { return m_liveViewStarted.exchange(false); }

    // --- shooting progress
    int32_t shootingStatus() const { return m_shootingStatus.load(); }
    void setShootingStatus(int32_t status) { m_shootingStatus = status; }
    uint32_t remainingShootingCount() const { return m_remainingShootingCount.load(); }
    void setRemainingShootingCount(uint32_t count) { m_remainingShootingCount = count; }
    // One shot fewer, never below 0; the count left.
    uint32_t takeShot();
    int32_t remainingImageCount() const { return m_remainingImageCount.load(); }
    void setRemainingImageCount(int32_t count) { m_remainingImageCount = count; }
    // One image fewer, never below 0; the count left.
    int32_t takeImage();
    int32_t deviceReadyTimerCount() const { return m_deviceReadyTimerCount.load(); }
    void setDeviceReadyTimerCount(int32_t count) { m_deviceReadyTimerCount = count; }
    // The completion handle of the shooting whose readiness poll runs.
    uint64_t readinessOwner() const { return m_readinessOwner.load(); }
    void setReadinessOwner(uint64_t handle) { m_readinessOwner = handle; }
    int32_t deviceBusyCount() const { return m_deviceBusyCount.load(); }
    void setDeviceBusyCount(int32_t count) { m_deviceBusyCount = count; }
    // One more busy answer in a row; the count so far.
    int32_t countDeviceBusy() { return ++m_deviceBusyCount; }
    bool waiting2ndRelease() const { return m_waiting2ndRelease.load(); }
    void setWaiting2ndRelease(bool waiting) { m_waiting2ndRelease = waiting; }
    // Milliseconds of the system clock when the last bulb or time exposure began.
    uint64_t shootingStartTime() const { return m_shootingStartTime.load(); }
    void setShootingStartTime(uint64_t milliseconds) { m_shootingStartTime = milliseconds; }
    uint32_t saveMedium() const { return m_saveMedium.load(); }
    void setSaveMedium(uint32_t medium) { m_saveMedium = medium; }
    // A received image or movie was dropped for lack of space.
    bool storageFull() const { return m_storageFull.load(); }
    void setStorageFull(bool full) { m_storageFull = full; }
    bool takeStorageFull() { return m_storageFull.exchange(false); }
    bool openCaptureFailed() const { return m_openCaptureFailed.load(); }
    void setOpenCaptureFailed(bool failed) { m_openCaptureFailed = failed; }

    // --- what the layer changed on the camera for a shooting or a movie
    bool cameraLocked() const { return m_cameraLocked.load(); }
    void setCameraLocked(bool locked) { m_cameraLocked = locked; }
    bool shootingModeChanged() const { return m_shootingModeChanged.load(); }
    void setShootingModeChanged(bool changed) { m_shootingModeChanged = changed; }
    bool layerChangedCamera() const { return m_shootingModeChanged.load() || m_cameraLocked.load(); }
    void clearCameraPreparation()
    {
        m_cameraLocked = false;
        m_shootingModeChanged = false;
    }

    // --- the connection
    int32_t cameraType() const { return m_cameraType.load(); }
    void setCameraType(int32_t type) { m_cameraType = type; }
    uint32_t connectedDeviceId() const { return m_connectedDeviceId.load(); }
    void setConnectedDeviceId(uint32_t deviceId) { m_connectedDeviceId = deviceId; }
    int32_t movieRecordingResult() const { return m_movieRecordingResult.load(); }
    void setMovieRecordingResult(int32_t result) { m_movieRecordingResult = result; }

private:
    std::atomic<int32_t> m_liveViewStatus{0};
    std::atomic<bool> m_liveViewStarted{false};
    std::atomic<int32_t> m_shootingStatus{0};
    std::atomic<uint32_t> m_remainingShootingCount{0};
    std::atomic<int32_t> m_remainingImageCount{0};
    std::atomic<int32_t> m_deviceReadyTimerCount{0};
    std::atomic<uint64_t> m_readinessOwner{0};
    std::atomic<int32_t> m_deviceBusyCount{0};
    std::atomic<bool> m_waiting2ndRelease{false};
    std::atomic<uint64_t> m_shootingStartTime{0};
    std::atomic<uint32_t> m_saveMedium{1};
    std::atomic<bool> m_storageFull{false};
    std::atomic<bool> m_openCaptureFailed{false};
    std::atomic<bool> m_cameraLocked{false};
    std::atomic<bool> m_shootingModeChanged{false};
    std::atomic<int32_t> m_cameraType{csl::kCameraTypeNone};
    std::atomic<uint32_t> m_connectedDeviceId{0};
    std::atomic<int32_t> m_movieRecordingResult{0};
};
