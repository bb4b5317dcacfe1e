#pragma once
// Numbers of the control-service layer: SDK call identifiers, component
// identifiers and the capabilities the layer reads or writes itself.
#include <cstdint>

#include "HvTROVCapabilities.h"

namespace csl {

// SDK call identifiers (the state machine's lists and the input queue).
enum CallId : int32_t {
    kCallInitializeSDK = 1001,
    kCallFreeSDK = 1002,
    kCallConnectDevice = 1003,
    kCallDisconnectDevice = 1004,
    kCallStartLiveView = 1005,
    kCallStopLiveView = 1006,
    // 1007, 1009 and 1017 name no call; the state table lists them all the same.
    kCallReserved1007 = 1007,
    kCallEnumDevices = 1008,
    kCallReserved1009 = 1009,
    kCallSetLoggingLevel = 1010,
    kCallStartOperation = 1011,
    kCallGetCapability = 1012,
    kCallSetCapability = 1013,
    kCallStartShooting = 1014,
    kCallCancelShooting = 1015,
    kCallGetShootingStatus = 1016,
    kCallReserved1017 = 1017,
    kCallStartMovieRecording = 1018,
    kCallStopMovieRecording = 1019,
    kCallEnumCapabilities = 1020,
    kCallDropped = 1021,
    kHVCSAPI_CSLayerInternalShooting = 1022,
    kCallIsDeviceFullSupport = 1023,
};

// Component registry slots.
enum ComponentId : uint32_t {
    kCidControlService = 0,
    kCidTROVInterface = 1,
    kCidSharedMemoryAccess = 2,
    kCidPrefetchLiveviewThread = 3,
    kCidOutputQueue = 4,
    kCidInputQueue = 5,
    kCidObjectModuleProc = 6,
    kCidObjectGUIProc = 7,
    kCidFunProc = 8,
    kCidStateInfo = 9,
    kCidPrevStateInfo = 10,
    kCidStateMachine = 11,
    kCidCommandExecutionThread = 12,
    kCidResponseSubThread = 13,
    kCidResponseThread = 14,
    kCidConfigFileReadWrite = 15,
    kCidLogFileReadWrite = 16,
    kCidObjectItemProc = 17,
    kCidObjectSourceProc = 18,
    kCidObjectDataProc = 19,
    kCidTrovConfigFileReadWrite = 20,
    kComponentCount = 21,
};

// State machine states.
enum State : int32_t {
    kStateUninitialised = 0,
    kStateModuleOpen = 1,
    kStateConnected = 2,
    kStateShooting = 3,
    kStateUnused = 4,
    kStateMovie = 5,
    kStateCameraLost = 6,
    kStateShootingInMovie = 7,
};

// Capabilities the layer uses that have no constant in the module's table.
inline constexpr uint32_t kCapDataProc = 0x4;
inline constexpr uint32_t kCapUIRequestProc = 0x5;
inline constexpr uint32_t kCapAcquire = 0x14;
inline constexpr uint32_t kCapSpecialShootingMode = 0x8552;
inline constexpr uint32_t kCapCaptureFocusShiftAsync = 0x8554;
inline constexpr uint32_t kCapTerminateOpenCapture = 0x8555;
inline constexpr uint32_t kCapPixelShiftShootingMode = 0x8557;

// Shooting timers.
enum TimerId : uint32_t {
    kTimerInterval = 1001,
    kTimerSelfTimer = 1002,
    kTimerBulbEnd = 1003,
    kTimerDeviceReady = 1004,
    kTimerBulbInterval = 1005,
    kTimerBulbIntervalEnd = 1006,
};

// Answers of a release or of the device-ready poll: the camera has not
// finished yet (164), or is still working on the release and is asked
// again (165). Both count as an accepted release.
inline constexpr int32_t kResultNotReadyYet = 164;
inline constexpr int32_t kResultStillBusy = 165;
// A bulb exposure that ended without its own result (the camera became
// ready, or went away).
inline constexpr int32_t kResultBulbEnded = 148;
// StartLiveView refused by the state machine.
inline constexpr int32_t kResultLiveViewRefused = 164;
// A release the camera took: done (0), pending (1), or still in progress.
constexpr bool releaseAccepted(int32_t result)
{
    return result == 0 || result == 1 || result == kResultNotReadyYet || result == kResultStillBusy;
}
// A movie start answered 174 or 175 started a recording of its own kind
// (movie-recording result 1 or 2).
inline constexpr int32_t kResultMovieStartedTwo = 174;
inline constexpr int32_t kResultMovieStartedThree = 175;
// Movie-recording result after a successful stop.
inline constexpr int32_t kMovieRecordingStopped = 3;

// The mirror-up release mode of kHvTROVCapability_ShootingMode.
inline constexpr uint32_t kMirrorUpReleaseMode = 4;

inline constexpr int32_t kCameraTypeNone = 89;
// The queued flag of a completion entry while its result is not known yet.
inline constexpr int32_t kCompletionPending = 1;
// Result of a completion whose camera went away.
inline constexpr int32_t kResultCameraGone = -114;

} // namespace csl
