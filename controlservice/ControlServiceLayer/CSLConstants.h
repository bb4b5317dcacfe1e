#pragma once
// Numbers of the control-service layer: SDK call identifiers, component
// identifiers and the capabilities the layer reads or writes itself.
#include <cstdint>

namespace csl {

// SDK call identifiers (the state machine's lists and the input queue).
enum CallId : int32_t {
    kCallInitializeSDK = 1001,
    kCallFreeSDK = 1002,
    kCallConnectDevice = 1003,
    kCallDisconnectDevice = 1004,
    kCallStartLiveView = 1005,
    kCallStopLiveView = 1006,
    kCallEnumDevices = 1008,
    kCallSetLoggingLevel = 1010,
    kCallStartOperation = 1011,
    kCallGetCapability = 1012,
    kCallSetCapability = 1013,
    kCallStartShooting = 1014,
    kCallCancelShooting = 1015,
    kCallGetShootingStatus = 1016,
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

// Capabilities the layer uses itself.
inline constexpr uint32_t kCapProgressProc = 0x2;
inline constexpr uint32_t kCapEventProc = 0x3;
inline constexpr uint32_t kCapDataProc = 0x4;
inline constexpr uint32_t kCapUIRequestProc = 0x5;
inline constexpr uint32_t kCapDataTypes = 0x0C;
inline constexpr uint32_t kCapName = 0x9;
inline constexpr uint32_t kCapCapture = 0x11;
inline constexpr uint32_t kCapAcquire = 0x14;
inline constexpr uint32_t kCapShutterSpeed = 0x8112;
inline constexpr uint32_t kCapShootingLimit = 0x813E;
inline constexpr uint32_t kCapLockCamera = 0x8141;
inline constexpr uint32_t kCapShootingMode = 0x818D;
inline constexpr uint32_t kCapRemainContinuousShooting = 0x818F;
inline constexpr uint32_t kCapContinuousShootingNum = 0x81AE;
inline constexpr uint32_t kCapCameraType = 0x81D7;
inline constexpr uint32_t kCapAFCapture = 0x8225;
inline constexpr uint32_t kCapLookProfile = 0x822E;
inline constexpr uint32_t kCapLiveViewStatus = 0x823E;
inline constexpr uint32_t kCapGetLiveViewImage = 0x8247;
inline constexpr uint32_t kCapLiveViewProhibit = 0x825E;
inline constexpr uint32_t kCapRemainCountInMedia = 0x8295;
inline constexpr uint32_t kCapMovieRecording = 0x8298;
inline constexpr uint32_t kCapMovRecInCardProhibit = 0x8299;
inline constexpr uint32_t kCapSaveMedia = 0x8305;
inline constexpr uint32_t kCapTerminateCapture = 0x8318;
inline constexpr uint32_t kCapHDRMode = 0x8320;
inline constexpr uint32_t kCapRawJpegTransferStatus = 0x8454;
inline constexpr uint32_t kCapMovieLookProfile = 0x8482;
inline constexpr uint32_t kCapTestFlash = 0x84D2;
inline constexpr uint32_t kCapCaptureAsync = 0x84D8;
inline constexpr uint32_t kCapAFCaptureAsync = 0x84D9;
inline constexpr uint32_t kCapDeviceReady = 0x84DA;
inline constexpr uint32_t kCapMirrorUpReleaseShootingCount = 0x84F1;
inline constexpr uint32_t kCapLiveViewImageStatus = 0x8517;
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

inline constexpr int32_t kCameraTypeNone = 89;
// The queued flag of a completion entry while its result is not known yet.
inline constexpr int32_t kCompletionPending = 1;
// Result of a completion whose camera went away.
inline constexpr int32_t kResultCameraGone = -114;

} // namespace csl
