#pragma once

// What the controller's units share inside the module: the process-wide
// state of the entry, the session layer, the driver binding and the command
// handlers. Nothing here crosses HvDevCtrlEntry.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

#include "DcErrors.h"
#include "DcOperations.h"
#include "DcSession.h"
#include "DcTypes.h"

namespace solvane::ptp {
struct ObjectInfo;
}

struct DcPtpCommand {
    uint16_t usOpCode = 0;
    uint32_t aulParam[4] = {};
    uint32_t ulDataSize = 0;
    uint32_t aulRespParam[3] = {};
    void* pData = nullptr;
};

// Process-wide state of the entry. The locks are taken in the order
// NotifyLock, CommandLock, SessionLock.
struct DcControllerState {
    bool open = false;
    std::recursive_mutex NotifyLock;
    std::recursive_timed_mutex CommandLock;
    std::unique_ptr<DcSession> NormalSession;
    std::unique_ptr<DcSession> PreOpenSession;
    uint32_t connectedDeviceID = 0;
};
DcControllerState& dcState();

// Every PTP transaction of the handlers passes here (the CommandLock, one
// retry of a busy driver).
DcResult SendSyncCmd(DcSession* session, DcPtpCommand& command);
// Builds a command for a named operation.
DcPtpCommand makeCommand(PtpOp op, void* data = nullptr, uint32_t size = 0);
// The bytes a sent command's data phase brought in, never past its buffer.
inline std::span<const uint8_t> receivedData(const DcPtpCommand& command, size_t capacity)
{
    return {static_cast<const uint8_t*>(command.pData), std::min<size_t>(command.ulDataSize, capacity)};
}

// Session layer.
DcResult DS_Open(DcSession& session, uint32_t deviceID, bool preOpen);
DcResult DS_Close(DcSession& session, bool preOpen);
DcResult DS_SendCmd(DcSession& session, DcPtpCommand& command);
bool DS_ReadDeviceInfo(DcSession& session, bool preOpen);
uint32_t GetCameraModelBit(const char* modelName, bool preOpen);
// The model name of a DeviceInfo dataset, or empty when it cannot be read.
std::string deviceInfoModelName(const uint8_t* data, size_t size);

// Driver binding and shared lists.
using DriverEntry = HVD_RESULT (*)(uint32_t command, HVD_REQUEST* request, HVD_CONTEXT* context);
// Binds the driver: the module's own, or one a test stands in for it.
bool DRV_Initialize(DriverEntry entry = &HvDriverMacOSXEntry);
void DRV_CloseDriver();
bool DRV_GetCameraList(DcDevInfo& info);
bool DRV_GetCameraData(DcDevInfo& info);
bool DRV_SetCameraVersion(uint32_t deviceID, const char* text);
bool DRV_GetCameraVersion(uint32_t deviceID, char* buffer);
DcResult DRV_OpenSession(uint32_t deviceID, HVD_NOTIFY_PROC notify, uint32_t& sessionHandle);
DcResult DRV_CloseSession(uint32_t sessionHandle);
DcResult DRV_ExecIo(HVD_REQUEST& request);
HVD_RESULT DRV_Reset(uint32_t deviceID);
uint32_t DRV_TransferLimit();
DcResult CreateSharedMemoryMutex();
void CloseSharedDeviceList();
void UpdateSharedDeviceList(const DcDevInfo& info);
// Claims a free camera for this process; false when it is held or not listed.
bool ClaimSharedDevice(uint32_t deviceID);
void ReleaseSharedDevice(uint32_t deviceID);
// Gives the camera of the normal session back in the shared device list and
// forgets it; nothing when no camera is connected.
void ReleaseConnectedDevice();
bool getDeviceAvailabilityAndPID(uint32_t deviceID, uint8_t& availability, uint32_t& processID);

// The camera's events of one poll (VUC_GetEventEx data) into the session's
// queue; answers the failure of a read made for a deletion.
DcResult DecodeCameraEvents(DcSession& session, const uint8_t* data, size_t size);

// Driver notifications.
void CallBackNotify(uint32_t code, void* record);
// A session's slot changes (and its old session is freed) only under the
// NotifyLock: a loss notice never works on a session being freed.
void replaceSession(std::unique_ptr<DcSession>& slot, std::unique_ptr<DcSession> next = nullptr);

// Property handling.
struct DcPropConfigRecord;
const DcPropConfigRecord* getConfigPropInfoRec(uint16_t selector);
DcResult getSetPropOn(DcSession* session, DcPropParam& param);

// Pre-read unit.
void PreReadInitialize();
void PreReadStop();
bool PreReadRegister(uint32_t handle);
bool PreReadHeadComplete(bool* handedOutDiffers, uint32_t* handle);
// What the event check and the delete action keep of a pre-read request: a
// new copy has not started and knows no size.
struct PreReadRequestCopy {
    uint32_t handle = 0;
    bool started = false;
    uint32_t objectSize = 0;
    char fileName[64] = {};
};
// Takes the request of the copy's handle out of the queue into the copy; one
// that is not queued leaves a new copy.
bool PreReadTake(bool firstCall, PreReadRequestCopy& copy);
// Reads the object information into a started copy without a size; false when
// that read fails.
bool CheckFileInfo(PreReadRequestCopy& copy);
// Reads the object from the offset to its end and drops the data.
DcResult ReadAllDataForDelete(uint32_t handle, uint32_t objectSize, uint32_t offset);

// Command handlers, named in DcCommands.def.
#define DC_COMMAND(id, name, handler) DcResult handler(void* record);
#include "DcCommands.def"
#undef DC_COMMAND

// The camera's file name (UTF-8, cut whole characters) and capture time of
// an ObjectInfo dataset into the file information.
void FileNameAndDateOf(const solvane::ptp::ObjectInfo& set, DcFileInfo& info);

// Object commands routed past the pre-read unit.
DcResult TransferFileInfo(DcFileInfo& info);
DcResult TransferImage(DcGetPicture& picture);
DcResult AbortPreRead(uint32_t handle);
DcResult NextPreRead(uint32_t handle);
bool PreReadHasHead(bool* complete);

// Direct object readers (handle classes 11, 12, 14, and the pre-read worker).
DcResult CmdGetFileInfo(DcFileInfo& info);
DcResult CmdGetPicture(DcGetPicture& picture);
// The row of the built-in image-size table for a size (used when the model has
// no image-size list); -1 when no row has it.
int32_t FallbackImageSizeIndex(uint32_t width, uint32_t height);
DcResult CmdGetRecInfo(DcRecInfo& info);
// A normal session exists and the record names it.
bool validSession(uint32_t session);
