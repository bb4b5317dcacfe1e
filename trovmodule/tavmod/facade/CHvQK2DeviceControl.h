#pragma once
// The device-control facade: the one road from the module's objects and
// capabilities to the camera device. Instances share the process's device
// and source registry; each has its own error record, parent link, item
// cache and event binding. No lock of its own: the module's callers
// serialise every call.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "CHvError.h"
#include "CHvItemData.h"
#include "CHvParent.h"
#include "HvComPtr.h"
#include "HvFacadeDevice.h"
#include "HvRefCounted.h"
#include "IHvQK2DeviceControl.h"

class CHvQK2DeviceControl : public HvRefCounted<IHvQK2DeviceControl, IHvInitialize> {
public:
    CHvQK2DeviceControl();
    ~CHvQK2DeviceControl() override;

    int32_t QueryInterface(uint32_t iid, void** out) override;

    // Life cycle and sources.
    bool Initialize() override;
    void Uninitialize() override {}
    bool OpenController() override;
    void CloseController() override;
    void SetOpenParam(uint16_t value) override;
    bool EnumSources() override;
    IHvIDIterator* GetSourceIterator() override;
    bool GetSourceInfo(TrovSourceInfo* info) override;
    bool OpenSource(int32_t sourceId, uint32_t* openRecord) override;
    bool OpenData(uint32_t, uint32_t, uint32_t, uint32_t) override { return true; }
    void CloseData(uint32_t, uint32_t, uint32_t, uint32_t) override {}
    bool CloseSource(int32_t sourceId) override;
    bool IsSourceOpen(int32_t sourceId) override;
    bool IsSourceKnown(uint32_t sourceId, bool* gone) override;
    bool IsSourceUnknown(int32_t sourceId) override;
    bool OnSourceRemoved(uint32_t sourceId) override;
    bool SetInstance(uint32_t value) override;
    bool SetCallbacks(HvTROVLogProc flush, HvTROVLogProc writer) override;

    // Items, thumbnails and data reads.
    IHvIDIterator* GetItemIterator(int32_t sourceId) override;
    void ReleaseItem(uint32_t sourceId, uint32_t itemId) override;
    bool RemoveDRAMObject(ItemInfoRequest* request) override;
    bool MarkItemObjectRemoved(ItemInfoRequest* request) override;
    bool ReadThumbnail(HvReadRequest* request) override;
    bool StoreThumbnail(int32_t sourceId, int32_t itemId, const uint8_t* thumbnail) override;
    bool HasThumbnail(int32_t sourceId, int32_t itemId) override;
    bool ReadDeviceData(HvReadRequest* request) override;
    bool CheckItemID(ItemInfoRequest* request) override;
    bool ReadLiveViewImage(HvReadRequest* request) override;
    bool GetVideoImage(HvReadRequest* request) override;
    bool ReadDataType5(HvReadRequest* request) override;
    bool ReadDataType6(HvReadRequest* request) override;
    bool GetItemFileName(ItemInfoRequest* request, char* name264) override;
    bool GetItemFileInfo(ItemInfoRequest* request) override;
    bool GetItemRecordingInfo(ItemInfoRequest* request) override;
    bool GetItemDateTime(ItemInfoRequest* request, TrovItemDateTime* dateTime) override;
    bool HasItemChildren(ItemInfoRequest*) override { return true; }
    bool MarkItemTransferred(int32_t sourceId, int32_t itemId) override;

    // Events.
    bool CheckEvent(uint32_t sourceId) override;
    bool GetEvent(int32_t sourceId) override;

    // Composite reads and preset-indexed settings.
    bool GetExternalFlashStatus(DevCommand* command) override;
    bool GetLensAttributes(DevCommand* command) override;
    bool GetLensFocalRange(DevCommand* command) override;
    bool GetLensApertureRange(DevCommand* command) override;
    bool GetWarningStatus(DevCommand* command) override;
    bool GetUserComment(DevCommand* command) override;
    bool SetUserComment(DevCommand* command) override;
    bool SetWBPresetName(DevCommand* command, uint32_t presetNumber) override;
    bool GetWBPresetName(DevCommand* command, uint32_t presetNumber) override;
    bool GetWBGains(DevCommand* command, uint32_t presetNumber) override;
    bool GetExternalFlashSort(DevCommand* command) override;
    bool GetExternalFlashMode(DevCommand* command) override;
    bool SetArtistName(DevCommand* command) override;
    bool GetArtistName(DevCommand* command) override;
    bool SetCopyrightInfo(DevCommand* command) override;
    bool GetCopyrightInfo(DevCommand* command) override;
    bool SetMovieWBPresetData(int32_t sourceId, const HvPresetWBData* data) override;
    bool GetMovieWBGains(DevCommand* command, uint32_t presetNumber) override;
    bool SetMovieWBPresetName(DevCommand* command, uint32_t presetNumber) override;
    bool GetMovieWBPresetName(DevCommand* command, uint32_t presetNumber) override;
    bool GetTimeCodeOrigin(int32_t sourceId, HvTimeCodeOrigin* record) override;
    bool SetTimeCodeOrigin(int32_t sourceId, HvTimeCodeOrigin* record) override;
    bool SetSkinToneBalanceDataSet(DevCommand* command) override;

    bool GetDateTime(int32_t sourceId, HvDeviceDateTime* dateTime) override;
    bool SetDateTime(int32_t sourceId, const HvDeviceDateTime* dateTime) override;
    bool SetPresetWBData(int32_t sourceId, const HvPresetWBData* data) override;

#define HV_FACADE_OP(operation, device, mode, form, conversion) bool operation(DevCommand* command) override;
#include "HvFacadeOperations.def"
#undef HV_FACADE_OP

    // The value conversion rules of the forwarding rows.
    enum class Conversion {
        None, DramDelete, LockState, LiveViewSize, WBMode, Sensitivity, ExposureMode, ShutterSpecial,
        ShutterIndex, SingleValue, FlashMode, FocusMode, ExposureDelay, ShootingMode, FocalLength, FNumber,
        NoiseReduction, Vignette, ScreenSizeSite, WBAutoTypeStrict, ReverseList, MovieSensitivity,
        MovieIsoHiLimit, MovieIsoHiLimitKeep, MovieIsoHiLimitValue, MovieWBMode, WBAutoTypeLenient,
        MovieNoiseReduction, EffectMode,
    };
    enum class Mode { None, Get, Set };

    // Forgets the process's sources and device (tests, module unload).
    static void resetProcessState();

private:
    struct ItemData {
        CHvItemData cache;
        // Its item object let go of it without a transfer; kept for a
        // reopen, but no longer holding back the camera's later events.
        bool released = false;
    };

    bool forwardRow(hvfacade::FacadeOp op, Mode mode, Conversion conversion, int line, DevCommand* command);
    bool convertBefore(Conversion conversion, DevCommand* command);
    bool convertAfterGet(Conversion conversion, DevCommand* command);
    void turnBackAfterSet(Conversion conversion, DevCommand* command);

    static hvfacade::FacadeDevice* sharedDevice();
    bool fail(int32_t kind, uint32_t site);
    bool copyDeviceError();
    bool copyErrorOf(IHvUnknown* object);
    bool deviceResult(bool ok) { return ok ? true : copyDeviceError(); }
    bool sourceKnown(int32_t sourceId) const;
    bool checkSource(int32_t sourceId, uint32_t site);
    bool readProperty(hvfacade::DeviceRead property, DevCommand* command, uint32_t mode);
    bool presetIndexed(DevCommand* command, uint32_t presetNumber, hvfacade::DeviceRead first, uint32_t mode,
                       uint32_t site);
    bool plainText(hvfacade::DeviceRead property, DevCommand* command, uint32_t mode, uint32_t site);

    ItemData* findItem(int32_t itemId);
    bool hasPendingItems() const;
    CHvItemEntry* findEntry(int32_t itemId);
    bool readItemFileInfo(int32_t sourceId, int32_t itemId);
    IHvUnknown* findOpenSource(int32_t sourceId, uint32_t site);
    IHvUnknown* findItemObject(int32_t sourceId, int32_t itemId, uint32_t site);
    bool markObjectRemoved(IHvUnknown* item, uint32_t site);
    bool markItemRemoved(int32_t sourceId, int32_t itemId, uint32_t site);
    bool readWith(int32_t dataType, HvReadRequest* request, uint32_t site);
    // The item's cached data and a copy of its file information.
    bool itemLookup(int32_t sourceId, int32_t itemId, uint32_t site, ItemData** data,
                    hvfacade::ItemFileInfo* info = nullptr);

    HvComPtr<IHvCapabilityManager> sourceManager(int32_t sourceId, int32_t missingKind, uint32_t site);
    bool addSourceChild(int32_t sourceId, int32_t itemId, uint32_t site);
    bool hasEventProcedure(int32_t sourceId);
    bool raiseEvent(IHvUnknown* object, uint32_t event, uint64_t datum);
    bool raiseOnSource(int32_t sourceId, uint32_t event, uint64_t datum, uint32_t site);
    bool raiseRecord(int32_t sourceId, uint32_t event, uint32_t count, uint32_t first, uint32_t second,
                     uint32_t site);
    bool dispatch(int32_t sourceId, const hvfacade::DeviceEvent& event, bool newer);
    bool itemAdded(int32_t sourceId, int32_t itemId);
    bool cardItemAdded(int32_t sourceId, int32_t itemId);
    bool refreshCapability(int32_t sourceId, uint32_t kind, uint32_t capabilityId, uint32_t value);
    bool refreshGeneric(IHvUnknown* capability, IHvTransGeneric* generic);
    bool setRecordingInCard(int32_t sourceId, uint32_t value);
    bool refreshStorage(int32_t sourceId, uint32_t event, uint32_t datum);
    bool convertEventValue(uint32_t capabilityId, uint32_t kind, int32_t* value);

    CHvError m_error;
    CHvParent m_parent;
    int32_t m_lModelType = 0;
    std::map<int32_t, ItemData> m_items;
    std::list<CHvItemEntry> m_itemList;
    bool m_bControllerOpen = false;
    IHvObjectMediator* m_pMediator = nullptr; // not owned
};
