/*
 * Answers the device-control interface for tests in two ways. Opening, enumeration and item
 * operations have bodies of their own, while the camera operations are answered inline, mostly
 * through unsupported(), which passes kind 1 to fail(). A few inline ones give a fixed success or
 * a null iterator and leave the error record alone. The factory hook in FakeModule.cpp makes the
 * object for class 0x8302 and hands out whatever interface QueryInterface grants.
 */
#pragma once
// A device-control facade over the fake camera world, keeping the facade's
// contract: a failing operation leaves kind and code in its own error record.
#include "CHvError.h"
#include "HvRefCounted.h"
#include "IHvQK2DeviceControl.h"

namespace fakemodule {

// Both interfaces are bases of one object, so createFake() and m_error cast to IHvQK2DeviceControl
// first to name the base they mean.
class FakeDeviceControl : public HvRefCounted<IHvQK2DeviceControl, IHvInitialize> {
public:
    FakeDeviceControl();
    ~FakeDeviceControl() override;

    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool Initialize() override;
    // Changes nothing: m_bOpen and m_error keep their values, and closing remains the separate
    // CloseController() call.
    void Uninitialize() override {}
    bool OpenController() override;
    void CloseController() override;
    void SetOpenParam(uint16_t value) override;
    bool EnumSources() override;
    IHvIDIterator* GetSourceIterator() override;
    bool GetSourceInfo(TrovSourceInfo* info) override;
    // Succeeds for whatever identifiers it is given without looking them up, so a true answer does
    // not show that the item exists.
    bool OpenData(uint32_t, uint32_t, uint32_t, uint32_t) override { return true; }
    void CloseData(uint32_t sourceId, uint32_t itemId, uint32_t dataId, uint32_t objectType) override;
    bool IsSourceKnown(uint32_t sourceId, bool* gone) override;
    bool CheckEvent(uint32_t sourceId) override;
    bool OnSourceRemoved(uint32_t sourceId) override;
    bool GetItemFileName(ItemInfoRequest* request, char* name264) override;
    bool GetItemFileInfo(ItemInfoRequest* request) override;
    bool GetItemDateTime(ItemInfoRequest* request, TrovItemDateTime* dateTime) override;
    void ReleaseItem(uint32_t sourceId, uint32_t itemId) override;
    bool MarkItemObjectRemoved(ItemInfoRequest* request) override;
    bool SetInstance(uint32_t value) override;
    bool SetCallbacks(HvTROVLogProc flush, HvTROVLogProc writer) override;

    // The fake world has no camera settings: every camera operation answers
    // "not supported" (kind 1) in the facade's error record.
    IHvIDIterator* GetItemIterator(int32_t) override { return nullptr; }
    bool OpenSource(int32_t, uint32_t*) override { return unsupported(); }
    bool CloseSource(int32_t) override { return unsupported(); }
    // For this and the other yes-or-no questions refused here, false means "not supported", not
    // "no"; only the error record tells the two apart.
    bool IsSourceOpen(int32_t) override { return unsupported(); }
    bool IsSourceUnknown(int32_t) override { return unsupported(); }
    // Reports success without recording anything, so an error left by an earlier operation is
    // still in the record afterwards.
    bool GetEvent(int32_t) override { return true; }
    bool RemoveDRAMObject(ItemInfoRequest*) override { return unsupported(); }
    // The request is neither read nor filled, so a caller must look at the result before using its
    // buffer.
    bool ReadThumbnail(HvReadRequest*) override { return unsupported(); }
    bool StoreThumbnail(int32_t, int32_t, const uint8_t*) override { return unsupported(); }
    bool HasThumbnail(int32_t, int32_t) override { return unsupported(); }
    bool ReadDeviceData(HvReadRequest*) override { return unsupported(); }
    bool CheckItemID(ItemInfoRequest*) override { return unsupported(); }
    bool ReadLiveViewImage(HvReadRequest*) override { return unsupported(); }
    bool GetVideoImage(HvReadRequest*) override { return unsupported(); }
    bool ReadDataType5(HvReadRequest*) override { return unsupported(); }
    bool ReadDataType6(HvReadRequest*) override { return unsupported(); }
    bool GetItemRecordingInfo(ItemInfoRequest*) override { return unsupported(); }
    // True for whatever request comes in, null included, because the parameter is not read.
    bool HasItemChildren(ItemInfoRequest*) override { return true; }
    bool MarkItemTransferred(int32_t, int32_t) override { return unsupported(); }
    bool GetExternalFlashStatus(DevCommand*) override { return unsupported(); }
    bool GetLensAttributes(DevCommand*) override { return unsupported(); }
    bool GetLensFocalRange(DevCommand*) override { return unsupported(); }
    bool GetLensApertureRange(DevCommand*) override { return unsupported(); }
    bool GetWarningStatus(DevCommand*) override { return unsupported(); }
    bool GetUserComment(DevCommand*) override { return unsupported(); }
    bool SetUserComment(DevCommand*) override { return unsupported(); }
    bool SetWBPresetName(DevCommand*, uint32_t) override { return unsupported(); }
    bool GetWBPresetName(DevCommand*, uint32_t) override { return unsupported(); }
    bool GetWBGains(DevCommand*, uint32_t) override { return unsupported(); }
    bool GetExternalFlashSort(DevCommand*) override { return unsupported(); }
    bool GetExternalFlashMode(DevCommand*) override { return unsupported(); }
    bool SetArtistName(DevCommand*) override { return unsupported(); }
    bool GetArtistName(DevCommand*) override { return unsupported(); }
    bool SetCopyrightInfo(DevCommand*) override { return unsupported(); }
    bool GetCopyrightInfo(DevCommand*) override { return unsupported(); }
    bool SetMovieWBPresetData(int32_t, const HvPresetWBData*) override { return unsupported(); }
    bool GetMovieWBGains(DevCommand*, uint32_t) override { return unsupported(); }
    bool SetMovieWBPresetName(DevCommand*, uint32_t) override { return unsupported(); }
    bool GetMovieWBPresetName(DevCommand*, uint32_t) override { return unsupported(); }
    bool GetTimeCodeOrigin(int32_t, HvTimeCodeOrigin*) override { return unsupported(); }
    bool SetTimeCodeOrigin(int32_t, HvTimeCodeOrigin*) override { return unsupported(); }
    bool SetSkinToneBalanceDataSet(DevCommand*) override { return unsupported(); }
    // The caller's date record stays as it was; a test that prints it after the refusal sees its
    // own initial values.
    bool GetDateTime(int32_t, HvDeviceDateTime*) override { return unsupported(); }
    bool SetDateTime(int32_t, const HvDeviceDateTime*) override { return unsupported(); }
    bool SetPresetWBData(int32_t, const HvPresetWBData*) override { return unsupported(); }
// Each entry of the included list becomes one override that refuses. Only the operation's name is
// used and the other four arguments are dropped. Because of "override", an entry the interface
// does not declare with this signature stops the build, and so does one already written out above.
#define HV_FACADE_OP(operation, device, mode, form, conversion) \
    bool operation(DevCommand*) override { return unsupported(); }
#include "HvFacadeOperations.def"
#undef HV_FACADE_OP

private:
    bool failed(const char* operation);
    // The bool result lets an operation record its failure and return in a single statement.
    bool fail(int32_t kind, uint32_t line);
    // Passes 0 as the line for each refused operation, so the arguments do not tell which one
    // refused; a test has to know which call it made.
    bool unsupported() { return fail(1, 0); }

    // Bases are constructed before members, so the interface pointer can already be formed here.
    CHvError m_error{static_cast<IHvQK2DeviceControl*>(this)};
    // A new object starts closed, and none of the inline answers changes this.
    bool m_bOpen = false;
};

} // namespace fakemodule
