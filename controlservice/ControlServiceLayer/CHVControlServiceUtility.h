#pragma once
// Free functions through which every part of the layer reaches shared state:
// the client's memory functions, the shooting and live-view status kept by
// the control service, the shooting timers and the completion procedures.
#include <cstdint>
#include <functional>

#include "HvTROVSdk.h"

// --- Client memory ----------------------------------------------------------
void setClientMemoryFunctions(HvTROVAllocProc alloc, HvTROVFreeProc free);
// Null without an allocation function or for 0 bytes.
void* mem_alloc(size_t bytes);
// Zeroed.
void* mem_calloc(size_t bytes);
void mem_free(void* block, uint32_t dataType = 0);
// Releases a value that GetCapability returned, by its data type.
void FreeValue(void* value, uint32_t dataType);

// --- Status kept by the control service -------------------------------------
void setLiveViewStatus(int32_t status);
int32_t getLiveViewStatus();
void setShootingStatus(int32_t status);
int32_t getShootingStatus();
void setRemainingShootingCount(uint32_t count);
uint32_t getRemainingShootingCount();
void setRemainingImageCount(int32_t count);
int32_t getRemainingImageCount();
void setDeviceReadyTimerCount(int32_t count);
int32_t getDeviceReadyTimerCount();
void SetDeviceBusyCount(int32_t count);
int32_t GetDeviceBusyCount();
void SetIsWaiting2ndRelease(bool waiting);
bool IsWaiting2ndRelease();
void setShootingStartTime(uint64_t milliseconds);
uint64_t getShootingStartTime();
void saveShootingParam(const tagHvTROVShootingParam* param);
tagHvTROVShootingParam getShootingParam();
// The completion handle kept in the saved shooting parameters.
uint64_t pendingShootingHandle(const tagHvTROVShootingParam& param);
void setPendingShootingHandle(tagHvTROVShootingParam& param, uint64_t handle);
uint64_t nowMilliseconds();

// --- Shooting timers --------------------------------------------------------
// Replaces a running timer of the same identifier; false when it cannot start.
bool StartShootingTimer(uint32_t timerId, uint32_t firstDelayMs, uint32_t periodMs);
// Stops a timer without waiting for a tick in progress.
void StopShootingTimer(uint32_t timerId);
// The camera-readiness poll (timer 1004) of the shooting now pending: its
// ticks end that shooting only, never one started after it.
bool StartReadinessPoll(uint32_t firstDelayMs, uint32_t periodMs);
// Stops every timer and waits for their ticks (no layer lock may be held).
bool IsShootingTimerRunning(uint32_t timerId);
void StopAllShootingTimers();
void TimerProc(uint32_t timerId, int32_t flag);

// --- Completion procedures handed to the module -----------------------------
void CSLayerCompletetionProc(tagHvTROVObject* object, uint32_t command, uint32_t parameter, uint32_t dataType,
                             void* data, uint64_t reference, int32_t result);
void EmptyCompletionProc(tagHvTROVObject* object, uint32_t command, uint32_t parameter, uint32_t dataType,
                         void* data, uint64_t reference, int32_t result);

// --- Small helpers ----------------------------------------------------------
int32_t ShootingStatusFromResult(int32_t result);
// While the answer is 165 (the camera took the release and is still busy
// with it), asks again whether it is ready, 50 us apart, for at most ten
// seconds; the last answer.
int32_t AskReadyWhileStillBusy(int32_t result, const std::function<int32_t()>& askReady);
// Index of value in sorted[low..high], or 0xFFFFFFFF.
uint32_t FindSortedIndex(const uint32_t* sorted, int64_t low, int64_t high, uint32_t value);
// True while the control service's input queue holds commands.
bool HasPendingCommands();
