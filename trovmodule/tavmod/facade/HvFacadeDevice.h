#pragma once
// The device object as the facade sees it: the process's one camera device
// (CHvDevice) behind a narrow contract, so that the facade's rules are
// tested over a fake device and the device's own records stay its own.
//
// Every operation that answers bool answers true when done; on false the
// device has stored (kind, code, sub-code), which lastError returns. No
// operation keeps a pointer it was given past its return.
#include <cstdint>
#include <memory>
#include <string>

#include "IHvQK2DeviceControl.h"

namespace hvfacade {

// The forwarding operations, numbered in table order.
enum class FacadeOp : uint16_t {
#define HV_FACADE_OP(operation, device, mode, form, conversion) operation,
#include "HvFacadeOperations.def"
#undef HV_FACADE_OP
    Count
};

// The other device properties the facade reads or writes.
enum class DeviceRead : uint16_t {
#define HV_DEVICE_READ(name, device, form, mode) name,
#include "HvFacadeDeviceReads.def"
#undef HV_DEVICE_READ
    Count
};

// An item's file information as the device reports it; the recording fields
// are filled for movies only.
struct ItemFileInfo {
    uint32_t dcId;
    uint32_t itemId;
    int32_t kind; // 1..8
    int32_t imageSizeIndex;
    int32_t dataSize;
    int32_t thumbnailSize;
    uint8_t rawJpegStatus;
    uint16_t dateTime[6];
    char fileName[64];
    int32_t recording1;
    int32_t recording2;
    uint64_t recording3;
};

// One queued camera event; kind 0 is none.
struct DeviceEvent {
    uint32_t kind;
    uint32_t param1;
    uint32_t param2;
};

using EnumProc = uint32_t (*)(uint32_t sourceId, const char* modelName, void* context);

class FacadeDevice {
public:
    // Closes every session the device holds and lets the controller go.
    virtual ~FacadeDevice() = default;

    virtual bool clearError() = 0;
    virtual bool openController(int16_t value) = 0;
    virtual void closeController() = 0;
    // Calls proc for each camera in id order; a non-zero answer stops the
    // walk and becomes the stored error kind.
    virtual bool enumSources(EnumProc proc, void* context) = 0;
    virtual bool enumInfo(int32_t sourceId, std::string* modelName, std::string* firmware) = 0;
    virtual bool getSourceInfo(TrovSourceInfo* info) = 0;
    virtual bool sourceOpen(int32_t sourceId, uint32_t* modelType) = 0;
    virtual bool sourceClose(int32_t sourceId) = 0;
    virtual bool isSessionOpen(int32_t sourceId) = 0;
    // The controller's id of the source's session, 0 when none.
    virtual uint32_t dcDeviceId(int32_t sourceId) = 0;
    virtual void lastError(int32_t* kind, uint32_t* code, int32_t* subCode) = 0;
    virtual bool setInstance(uint32_t value) = 0;
    virtual bool setCallbacks(HvTROVLogProc flush, HvTROVLogProc writer) = 0;

    virtual bool fileInfo(int32_t sourceId, uint32_t itemId, ItemFileInfo* info) = 0;
    // Fills the three recording fields of info.
    virtual bool recordingInfo(int32_t sourceId, uint32_t itemId, ItemFileInfo* info) = 0;
    // Reads into request->pBuffer at most request->lByteCount bytes and
    // writes the count it read back into the request.
    virtual bool readData(HvReadRequest* request) = 0;
    // Polls the camera and hands out the oldest queued event; true when
    // there was none (event->kind 0).
    virtual bool nextEvent(int32_t sourceId, DeviceEvent* event) = 0;
    // Polls the camera; true when nothing was queued by this poll.
    virtual bool pollEvents(int32_t sourceId) = 0;
    // The oldest queued event, zeros when none.
    virtual void popEvent(DeviceEvent* event) = 0;

    virtual bool getDateTime(int32_t sourceId, HvDeviceDateTime* dateTime) = 0;
    virtual bool setDateTime(int32_t sourceId, const HvDeviceDateTime* dateTime) = 0;
    virtual bool lockState(int32_t sourceId, uint32_t* state) = 0;
    // flag 0x10000 marks a movie preset.
    virtual bool presetWBData(int32_t sourceId, const HvPresetWBData* data, uint32_t flag) = 0;
    virtual bool liveViewSize(int32_t sourceId, uint32_t* size) = 0;
    virtual bool timeCodeOrigin(int32_t sourceId, HvTimeCodeOrigin* record, uint32_t mode) = 0;

    // The device operation of one forwarding row (mode 0 get, 1 set; ignored
    // where the device operation takes none). Reads only the tail of the
    // row's form and writes the record only on success.
    virtual bool forward(FacadeOp op, DevCommand* command, uint32_t mode) = 0;
    virtual bool read(DeviceRead property, DevCommand* command, uint32_t mode) = 0;
};

// Makes the process's device; null when it cannot be made. The maker is the
// device controller's; tests install their own.
using FacadeDeviceMaker = std::unique_ptr<FacadeDevice> (*)();
void setFacadeDeviceMaker(FacadeDeviceMaker maker);
// The control-service layer tells the event check whether client commands
// wait, so a long event burst yields to them. Unset: none wait.
void setPendingCommandsQuery(bool (*query)());
FacadeDeviceMaker facadeDeviceMaker();

} // namespace hvfacade
