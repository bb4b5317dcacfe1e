/*
 * Declares pure virtual operations only, so a caller works through a pointer to this interface and
 * the implementing class supplies all behaviour. Requests name their camera by a source ID, passed
 * directly or inside the record's header. The property, action and AE-lock methods are generated
 * from DeviceOperations.def, so a new row there also adds a method that each concrete
 * implementation must define. Because a bool carries no reason, a caller that gets false asks the
 * last-error record before another operation can overwrite it.
 */
#pragma once

// The device object's interface: the one way from the facade to the device
// controller. Every operation answers true on success and records a failure
// in the last-error record (DeviceGetLastError).

#include <cstdint>

#include "DeviceRecords.h"

class IHvDevice {
public:
    // Virtual so that deleting through an IHvDevice pointer runs the implementing class's
    // destructor.
    virtual ~IHvDevice() = default;

    virtual void DeviceRelease() = 0;
    virtual bool DeviceClearError() = 0;
    virtual bool DeviceOpenController(int16_t value) = 0;
    virtual int32_t DeviceCloseController() = 0;
    virtual bool DeviceEnumSources(DeviceEnumProc proc, void* context) = 0;
    virtual bool DeviceEnumInfo(DcDevInfo* info) = 0;
    virtual bool DeviceRemoveSourceInfo(int32_t deviceID) = 0;
    virtual bool DeviceClearSourceInfo() = 0;
    virtual bool DeviceGetSourceInfo(DeviceSourceInfoRecord* info) = 0;
    virtual bool DeviceSourceOpen(int32_t sourceID, uint32_t* modelBit, uint8_t preOpen) = 0;
    virtual bool DeviceSourceClose(int32_t sourceID, uint8_t preOpen) = 0;
    virtual bool DeviceGetEvent(int32_t sourceID, uint32_t wantedEvent) = 0;
    // Fills the caller's whole DcDeviceEvent, whereas DeviceGetEvent above takes only the wanted
    // event number and has no output parameter.
    virtual bool DeviceGetNextEvent(int32_t sourceID, DcDeviceEvent* event) = 0;

    virtual bool DeviceGetFileInfo(DeviceRequestHeader* header, DcFileInfo* info) = 0;
    virtual bool DeviceGetRecordingInfo(DeviceRequestHeader* header, DcRecInfo* info) = 0;
    virtual bool DeviceReadData(DeviceReadRecord* record) = 0;
    virtual bool DeviceGetDateTime(int32_t sourceID, DcDateTime* record) = 0;
    virtual bool DeviceSetDateTime(int32_t sourceID, DcDateTime* record) = 0;
    virtual bool DeviceGetLockCamera(int32_t sourceID, DcGetLock* record) = 0;
    virtual bool DeviceSetPresetWBData(int32_t sourceID, DcPresetWB* record) = 0;
    virtual bool DeviceGetLookPrfData(DeviceDataRecord* record) = 0;
    virtual bool DeviceSetLookPrfData(DeviceDataRecord* record) = 0;
    virtual bool DeviceGetLookPrfInfo(DeviceDataRecord* record) = 0;
    // Takes a range record, unlike the table's actions, which all take a DeviceActionRecord; that
    // is why it is declared by hand.
    virtual bool DevicePreCapture(DeviceRangeRecord* record) = 0;
    virtual bool DeviceGetMovieLookPrfInfo(DeviceDataRecord* record) = 0;
    virtual bool DeviceGetXFHandles(DeviceDataRecord* record) = 0;
    virtual bool DeviceGetXFAttrDesc(DeviceDataRecord* record) = 0;
    virtual bool DeviceGetXFAttrValue(DeviceDataRecord* record) = 0;
    virtual bool DeviceSetXFAttrValue(DeviceDataRecord* record) = 0;
    virtual bool DeviceGetXFGroupAttrDesc(DeviceDataRecord* record) = 0;
    virtual bool DeviceGetXFGroupAttrValue(DeviceDataRecord* record) = 0;
    virtual bool DeviceSetXFGroupAttrValue(DeviceDataRecord* record) = 0;
    virtual bool DeviceGetManualSettingLensData(DeviceDataRecord* record) = 0;
    virtual bool DeviceGetLiveViewSize(int32_t sourceID, DcLiveViewSize* record) = 0;

    virtual bool DeviceIsSessionOpen(int32_t sourceID) = 0;
    virtual uint32_t DeviceGetDcDeviceId(int32_t sourceID) = 0;
    // Hands back three values. The location that the setters below take is not among them.
    virtual void DeviceGetLastError(int32_t* kind, uint32_t* code, int32_t* detail) = 0;
    virtual void DeviceSetLastDcError(const uint32_t* classAndDetail, uint32_t location) = 0;
    virtual void DeviceSetLastError(int32_t kind, uint32_t location, int32_t detail) = 0;
    // Takes a packed result as built by dcResult, so class, origin and detail arrive in one word.
    virtual int32_t DeviceSetLastDcErrorCode(DcResult result, uint32_t location) = 0;
    virtual void DevicePushEvent(uint32_t kind, uint32_t param1, uint32_t param2) = 0;
    // Returns nothing, so any sign of an empty queue has to come through the three outputs.
    virtual void DevicePopEvent(uint32_t* kind, uint32_t* param1, uint32_t* param2) = 0;

    virtual bool DeviceSetInstance(uint32_t instance) = 0;
    virtual bool DeviceSetCallbacks(DcNotifyProc notify, DcLogProc log) = 0;
    virtual bool DeviceGetSkinToneBalanceDataSet(DeviceDataRecord* record) = 0;
    virtual bool DeviceSetSkinToneBalanceDataSet(DeviceDataRecord* record) = 0;
    virtual bool DeviceGetSpecialShootingInfo(DeviceDataRecord* record) = 0;
    virtual bool DeviceGetStorageInfo(DeviceDataRecord* record) = 0;
    virtual bool DeviceGetStorageIDs(DeviceDataRecord* record) = 0;

    // Property, action and AE-lock operations, one per row of the table.
#define DEVICE_PROPERTY_GetSet(name, rec) virtual bool name(rec* record, uint32_t mode) = 0;
// Has no mode parameter, so a caller that tries to pass one for a read-only property fails to
// compile.
#define DEVICE_PROPERTY_GetOnly(name, rec) virtual bool name(rec* record) = 0;
#define DEVICE_RECORD_R DeviceRangeRecord
#define DEVICE_RECORD_E DeviceEnumRecord
#define DEVICE_RECORD_T DeviceTextRecord
#define DEVICE_RECORD_A DeviceArrayRecord
// Token pasting picks both the signature and the record type. A row with kind R and mode GetSet
// becomes a method taking a DeviceRangeRecord pointer and a uint32_t mode; with T and GetOnly it
// takes just a DeviceTextRecord pointer. The selector column is not used here.
#define DEVICE_PROPERTY(name, kind, sel, mode) DEVICE_PROPERTY_##mode(name, DEVICE_RECORD_##kind)
// Only the name matters for the declaration; the other columns are listed so that the argument
// count matches the rows.
#define DEVICE_ACTION(name, action, p1, p2, p3, log) virtual bool name(DeviceActionRecord* record) = 0;
#define DEVICE_AE_LOCK(name, p1, p2, p1Other) virtual bool name(DeviceActionRecord* record) = 0;
#include "DeviceOperations.def"
#undef DEVICE_ACTION
#undef DEVICE_AE_LOCK
#undef DEVICE_PROPERTY
};
