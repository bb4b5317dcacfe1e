#pragma once

#include <cstdint>

// The operation, response and event codes the simulator answers, named once.
namespace sim::code {

// Standard operations
inline constexpr std::uint16_t kGetDeviceInfo = 0x1001, kOpenSession = 0x1002, kCloseSession = 0x1003,
                               kGetStorageIDs = 0x1004, kGetStorageInfo = 0x1005, kGetNumObjects = 0x1006,
                               kGetObjectHandles = 0x1007, kGetObjectInfo = 0x1008, kGetObject = 0x1009,
                               kGetThumb = 0x100A, kDeleteObject = 0x100B, kInitiateCapture = 0x100E,
                               kGetDevicePropDesc = 0x1014, kGetDevicePropValue = 0x1015,
                               kSetDevicePropValue = 0x1016, kGetPartialObject = 0x101B;
// Vendor operations
inline constexpr std::uint16_t kAfDrive = 0x90C1, kChangeCameraMode = 0x90C2, kDelImagesInSdram = 0x90C3,
                               kDeviceReady = 0x90C8, kStartLiveView = 0x9201, kEndLiveView = 0x9202,
                               kGetLiveViewImage = 0x9203, kMfDrive = 0x9204, kChangeAfArea = 0x9205,
                               kAfDriveCancel = 0x9206, kInitCaptureMedia = 0x9207, kGetVendorStorageIDs = 0x9209,
                               kStartMovieRecInCard = 0x920A, kEndMovieRec = 0x920B, kTerminateCapture = 0x920C,
                               kGetPartialObjectHighSpeed = 0x9400, kCancelImagesInSdram = 0x940C,
                               kGetEventEx = 0x941C, kMirrorUpCancel = 0x941D, kSaveCameraSetting = 0x9420,
                               kGetObjectSize = 0x9421, kGetLiveViewCompressedSize = 0x9423,
                               kStartTracking = 0x9424, kEndTracking = 0x9425, kChangeAELock = 0x9426,
                               kGetLiveViewImageEx = 0x9428, kChangeApplicationMode = 0x9435,
                               kGetVendorCodes = 0x9439, kGetDevicePropDescEx = 0x943A,
                               kGetDevicePropValueEx = 0x943B, kSetDevicePropValueEx = 0x943C;
// Responses
inline constexpr std::uint16_t kOk = 0x2001, kGeneralError = 0x2002, kSessionNotOpen = 0x2003,
                               kOperationNotSupported = 0x2005, kParameterNotSupported = 0x2006,
                               kInvalidStorageId = 0x2008, kInvalidObjectHandle = 0x2009,
                               kDevicePropNotSupported = 0x200A, kAccessDenied = 0x200F,
                               kNoThumbnailPresent = 0x2010, kDeviceBusy = 0x2019,
                               kInvalidDevicePropFormat = 0x201B, kInvalidDevicePropValue = 0x201C,
                               kInvalidParameter = 0x201D, kSessionAlreadyOpen = 0x201E;
// Events
inline constexpr std::uint16_t kObjectAdded = 0x4002, kObjectRemoved = 0x4003, kStoreAdded = 0x4004,
                               kStoreRemoved = 0x4005, kDevicePropChanged = 0x4006, kCaptureComplete = 0x400D,
                               kObjectAddedInSdram = 0xC101, kCaptureCompleteRecInSdram = 0xC102,
                               kRecordingInterrupted = 0xC105, kMovieRecordComplete = 0xC108,
                               kStartMovieRecord = 0xC10A, kLiveViewStateChanged = 0xC10C;
// Object formats
inline constexpr std::uint16_t kFormatUndefined = 0x3000, kFormatMovie = 0x300D, kFormatJpeg = 0x3801;

} // namespace sim::code
