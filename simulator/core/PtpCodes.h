#pragma once

#include <cstdint>

#include "ptp/PtpCodes.h"

// Short names for the codes the simulator answers; the values come from the
// codec's code tables, a few that the controller does not name are added here.
namespace sim::code {

namespace op = solvane::ptp::op;
namespace rc = solvane::ptp::rc;
namespace ev = solvane::ptp::ev;
namespace ofc = solvane::ptp::ofc;

// Standard operations
inline constexpr std::uint16_t kGetDeviceInfo = op::STC_GetDeviceInfo, kOpenSession = op::STC_OpenSession,
                               kCloseSession = op::STC_CloseSession, kGetStorageIDs = op::STC_GetStorageIDs,
                               kGetStorageInfo = op::STC_GetStorageInfo, kGetNumObjects = op::STC_GetNumObjects,
                               kGetObjectHandles = op::STC_GetObjectHandles, kGetObjectInfo = op::STC_GetObjectInfo,
                               kGetObject = op::STC_GetObject, kGetThumb = op::STC_GetThumb,
                               kDeleteObject = op::STC_DeleteObject, kInitiateCapture = op::STC_InitiateCapture,
                               kGetDevicePropDesc = op::STC_GetDevicePropDesc,
                               kGetDevicePropValue = op::STC_GetDevicePropValue,
                               kSetDevicePropValue = op::STC_SetDevicePropValue,
                               kGetPartialObject = op::STC_GetPartialObject;
// Vendor operations
inline constexpr std::uint16_t kAfDrive = op::VUC_AfDrive, kChangeCameraMode = op::VUC_ChangeCameraMode,
                               kDelImagesInSdram = op::VUC_DelImagesInSdram, kDeviceReady = op::VUC_DeviceReady,
                               kStartLiveView = op::VUC_StartLiveView, kEndLiveView = op::VUC_EndLiveView,
                               kGetLiveViewImage = op::VUC_GetLiveViewImage, kMfDrive = op::VUC_MfDrive,
                               kChangeAfArea = op::VUC_ChangeAfArea, kAfDriveCancel = op::VUC_AfDriveCancel,
                               kInitCaptureMedia = op::VUC_InitCaptureMedia,
                               kGetVendorStorageIDs = op::VUC_GetVendorStorageIDs,
                               kStartMovieRecInCard = op::VUC_StartMovieRecInCard, kEndMovieRec = op::VUC_EndMovieRec,
                               kTerminateCapture = op::VUC_TerminateCapture,
                               kGetPartialObjectHighSpeed = op::VUC_GetPartialObjectHighSpeed,
                               kCancelImagesInSdram = op::VUC_CancelImagesInSdram, kGetEventEx = op::VUC_GetEventEx,
                               kMirrorUpCancel = op::VUC_MirrorUpCancel, kSaveCameraSetting = op::VUC_SaveCameraSetting,
                               kGetObjectSize = op::VUC_GetObjectSize,
                               kGetLiveViewCompressedSize = op::VUC_GetLiveViewCompressedSize,
                               kStartTracking = op::VUC_StartTracking, kEndTracking = op::VUC_EndTracking,
                               kChangeAELock = op::VUC_ChangeAELock, kGetLiveViewImageEx = op::VUC_GetLiveViewImageEx,
                               kStartSpotWb = op::VUC_StartSpotWb, kEndSpotWb = op::VUC_EndSpotWb,
                               kChangeSpotWbArea = op::VUC_ChangeSpotWbArea, kMeasureSpotWb = op::VUC_MeasureSpotWb,
                               kEndSpotWbResultDisp = op::VUC_EndSpotWbResultDisp,
                               kChangeApplicationMode = op::VUC_ChangeApplicationMode,
                               kGetVendorCodes = op::VUC_GetVendorCodes,
                               kGetDevicePropDescEx = op::VUC_GetDevicePropDescEx,
                               kGetDevicePropValueEx = op::VUC_GetDevicePropValueEx,
                               kSetDevicePropValueEx = op::VUC_SetDevicePropValueEx,
                               kInitiateOpenCaptureV = op::VUC_InitiateOpenCaptureV,
                               kTerminateOpenCaptureV = op::VUC_TerminateOpenCaptureV,
                               kGetOpenCaptureInfo = op::VUC_GetOpenCaptureInfo, kTestFlash = op::VUC_TestFlash,
                               kChangeMonitorOff = op::VUC_ChangeMonitorOff,
                               kPowerZoomDrive = op::VUC_PowerZoomDrive,
                               kDeleteCustomLookPrf = op::VUC_DeleteCustumLookPrf;
// Responses
inline constexpr std::uint16_t kOk = rc::PTPResponseCodeOK, kGeneralError = rc::PTPResponseCodeGeneralError,
                               kSessionNotOpen = rc::PTPResponseCodeSessionNotOpen,
                               kOperationNotSupported = rc::PTPResponseCodeOperationNotSupported,
                               kInvalidStorageId = rc::PTPResponseCodeInvalidStorageID,
                               kInvalidObjectHandle = rc::PTPResponseCodeInvalidObjectHandle,
                               kDevicePropNotSupported = rc::PTPResponseCodeDevicePropNotSupported,
                               kAccessDenied = rc::PTPResponseCodeAccessDenied,
                               kNoThumbnailPresent = rc::PTPResponseCodeNoThumbnailPresent,
                               kDeviceBusy = rc::PTPResponseCodeDeviceBusy,
                               kInvalidDevicePropFormat = rc::PTPResponseCodeInvalidDevicePropFormat,
                               kInvalidDevicePropValue = rc::PTPResponseCodeInvalidDevicePropValue,
                               kInvalidParameter = rc::PTPResponseCodeInvalidParameter,
                               kSessionAlreadyOpen = rc::PTPResponseCodeSessionAlreadyOpen,
                               kStoreFull = rc::PTPResponseCodeStoreFull;
// Vendor answer to a readiness poll: the release is still under way (an open
// bulb shutter).
inline constexpr std::uint16_t kReleaseInProgress = 0xA200;
// Events
inline constexpr std::uint16_t kObjectAdded = ev::SEV_ObjectAdded, kObjectRemoved = ev::SEV_ObjectRemoved,
                               kDevicePropChanged = ev::SEV_DevicePropChange, kCaptureComplete = ev::SEV_CaptureComplete,
                               kCaptureCompleteInSdram = ev::VEV_CaptureCompRecInSdram,
                               kObjectAddedInSdram = ev::VEV_ObjectAddedInSdramNew,
                               kMovieRecordComplete = ev::VEV_MovieRecordComplete,
                               kStartMovieRecord = ev::VEV_StartMovieRecord,
                               kLiveViewStateChanged = ev::VEV_LiveViewStateChanged,
                               kOpenCaptureComplete = ev::VEV_OpenCaptureComplete;
// Object formats
inline constexpr std::uint16_t kFormatUndefined = ofc::OFC_Undefined, kFormatMovie = ofc::OFC_QuickTime,
                               kFormatJpeg = ofc::OFC_EXIF_JPEG;

} // namespace sim::code
