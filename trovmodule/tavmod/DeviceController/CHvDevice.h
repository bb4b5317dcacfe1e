#pragma once

// The device object: turns each device request into one HvDevCtrlEntry
// command, keeps the open source sessions and the cameras of the last
// enumeration, and turns the controller's events into device events. It has no
// lock: its one caller (the facade) serialises calls.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "IHvDevice.h"

struct DeviceSession {
    uint8_t valid = 1;
    uint32_t statusWord = 0;
    int32_t openCount = 1;
    int32_t sourceID = 0;
    uint32_t sessionHandle = 0;
    uint32_t modelBit = 0;
};

struct DeviceSourceInfo {
    int32_t deviceID = 0;
    std::string modelName;
    std::string version;
    uint8_t availability = 0;
    uint32_t processID = 0;
};

struct DeviceEvent {
    uint32_t kind = 0;
    uint32_t param1 = 0;
    uint32_t param2 = 0;
};

class CHvDevice : public IHvDevice {
public:
    static int32_t Create(IHvDevice** device);

    ~CHvDevice() override;

    void DeviceRelease() override;
    bool DeviceClearError() override;
    bool DeviceOpenController(int16_t value) override;
    int32_t DeviceCloseController() override;
    bool DeviceEnumSources(DeviceEnumProc proc, void* context) override;
    bool DeviceEnumInfo(DcDevInfo* info) override;
    bool DeviceRemoveSourceInfo(int32_t deviceID) override;
    bool DeviceClearSourceInfo() override;
    bool DeviceGetSourceInfo(DeviceSourceInfoRecord* info) override;
    bool DeviceSourceOpen(int32_t sourceID, uint32_t* modelBit, uint8_t preOpen) override;
    bool DeviceSourceClose(int32_t sourceID, uint8_t preOpen) override;
    bool DeviceGetEvent(int32_t sourceID, uint32_t wantedEvent) override;
    bool DeviceGetNextEvent(int32_t sourceID, DcDeviceEvent* event) override;

    bool DeviceGetFileInfo(DeviceRequestHeader* header, DcFileInfo* info) override;
    bool DeviceGetRecordingInfo(DeviceRequestHeader* header, DcRecInfo* info) override;
    bool DeviceReadData(DeviceReadRecord* record) override;
    bool DeviceGetDateTime(int32_t sourceID, DcDateTime* record) override;
    bool DeviceSetDateTime(int32_t sourceID, DcDateTime* record) override;
    bool DeviceGetLockCamera(int32_t sourceID, DcGetLock* record) override;
    bool DeviceSetPresetWBData(int32_t sourceID, DcPresetWB* record) override;
    bool DeviceGetLookPrfData(DeviceDataRecord* record) override;
    bool DeviceSetLookPrfData(DeviceDataRecord* record) override;
    bool DeviceGetLookPrfInfo(DeviceDataRecord* record) override;
    bool DevicePreCapture(DeviceRangeRecord* record) override;
    bool DeviceGetMovieLookPrfInfo(DeviceDataRecord* record) override;
    bool DeviceGetXFHandles(DeviceDataRecord* record) override;
    bool DeviceGetXFAttrDesc(DeviceDataRecord* record) override;
    bool DeviceGetXFAttrValue(DeviceDataRecord* record) override;
    bool DeviceSetXFAttrValue(DeviceDataRecord* record) override;
    bool DeviceGetXFGroupAttrDesc(DeviceDataRecord* record) override;
    bool DeviceGetXFGroupAttrValue(DeviceDataRecord* record) override;
    bool DeviceSetXFGroupAttrValue(DeviceDataRecord* record) override;
    bool DeviceGetManualSettingLensData(DeviceDataRecord* record) override;
    bool DeviceGetLiveViewSize(int32_t sourceID, DcLiveViewSize* record) override;

    bool DeviceIsSessionOpen(int32_t sourceID) override;
    uint32_t DeviceGetDcDeviceId(int32_t sourceID) override;
    void DeviceGetLastError(int32_t* kind, uint32_t* code, int32_t* detail) override;
    void DeviceSetLastDcError(const uint32_t* classAndDetail, uint32_t location) override;
    void DeviceSetLastError(int32_t kind, uint32_t location, int32_t detail) override;
    int32_t DeviceSetLastDcErrorCode(DcResult result, uint32_t location) override;
    void DevicePushEvent(uint32_t kind, uint32_t param1, uint32_t param2) override;
    void DevicePopEvent(uint32_t* kind, uint32_t* param1, uint32_t* param2) override;

    bool DeviceSetInstance(uint32_t instance) override;
    bool DeviceSetCallbacks(DcNotifyProc notify, DcLogProc log) override;
    bool DeviceGetSkinToneBalanceDataSet(DeviceDataRecord* record) override;
    bool DeviceSetSkinToneBalanceDataSet(DeviceDataRecord* record) override;
    bool DeviceGetSpecialShootingInfo(DeviceDataRecord* record) override;
    bool DeviceGetStorageInfo(DeviceDataRecord* record) override;
    bool DeviceGetStorageIDs(DeviceDataRecord* record) override;

#undef DEVICE_PROPERTY_GetSet
#undef DEVICE_PROPERTY_GetOnly
#define DEVICE_PROPERTY_GetSet(name, rec) bool name(rec* record, uint32_t mode) override;
#define DEVICE_PROPERTY_GetOnly(name, rec) bool name(rec* record) override;
#define DEVICE_PROPERTY(name, kind, sel, mode) DEVICE_PROPERTY_##mode(name, DEVICE_RECORD_##kind)
#define DEVICE_ACTION(name, action, p1, p2, p3, log) bool name(DeviceActionRecord* record) override;
#define DEVICE_AE_LOCK(name, p1, p2, p1Other) bool name(DeviceActionRecord* record) override;
#include "DeviceOperations.def"
#undef DEVICE_ACTION
#undef DEVICE_AE_LOCK
#undef DEVICE_PROPERTY

    // The filter given to the controller with every event check; the user
    // data is the device.
    static bool IsCapGetRequired(uint32_t propSel, void* userData);
    // The capability that a change of the selector reports, or 0.
    uint32_t ConvertCapabilityType(uint32_t propSel) const;
    // The module error kind of a controller result class.
    static int32_t DcErrorKind(uint32_t resultClass);
    // Whether the lens information of a camera with this primary model bit
    // takes in the lens group word (selector 260).
    static bool LensInfoReadsGroupWord(uint32_t modelBit);

private:
    CHvDevice() = default;

    DeviceSession* findSession(int32_t sourceID, uint32_t location);
    bool sendCommand(uint32_t command, void* record, uint32_t location);
    bool rangeProperty(DeviceRangeRecord* record, uint16_t selector, uint32_t mode, uint32_t location);
    bool enumProperty(DeviceEnumRecord* record, uint16_t selector, uint32_t mode, uint32_t location);
    bool textProperty(DeviceTextRecord* record, uint16_t selector, uint32_t mode, uint32_t location);
    bool arrayProperty(DeviceArrayRecord* record, uint16_t selector, uint32_t mode, uint32_t location);
    bool action(const DeviceActionRecord* record, uint32_t action, uint32_t p1, uint32_t p2, uint32_t p3,
                const char* log, const char* function, uint32_t location);
    bool propertyCommand(int32_t sourceID, DcPropParam& param, uint16_t selector, uint32_t mode, uint32_t location);
    bool DeviceDateTime(int32_t sourceID, DcDateTime* record, uint32_t set);
    bool ownRecordCommand(int32_t sourceID, uint32_t& sessionField, uint32_t command, void* record,
                          uint32_t location, const char* function, const char* failure);
    template <class Make>
    bool dataCommand(DeviceDataRecord* record, uint32_t command, uint32_t location, bool copySize, Make make);
    void queuePropertyChange(DeviceSession& session, uint32_t kind, const DcPropData& prop);
    void queueLastError();
    bool hasCapability(uint32_t capability) const;

    int32_t m_lastErrorKind = 0;
    int32_t m_lastErrorDetail = 0;
    uint32_t m_lastErrorCode = 0;
    std::deque<DeviceEvent> m_events;
    std::map<int32_t, std::unique_ptr<DeviceSession>> m_sessions;
    std::map<int32_t, std::unique_ptr<DeviceSourceInfo>> m_sourceInfo;
    uint32_t m_primaryModelBit = 0;
    int32_t m_primarySourceID = 0;
};
