#pragma once
// A device-control facade over the fake camera world, keeping the facade's
// contract: a failing operation leaves kind and code in its own error record.
#include "CHvError.h"
#include "HvRefCounted.h"
#include "IHvQK2DeviceControl.h"

namespace fakemodule {

class FakeDeviceControl : public HvRefCounted<IHvQK2DeviceControl, IHvInitialize> {
public:
    FakeDeviceControl();
    ~FakeDeviceControl() override;

    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool Initialize() override;
    void Uninitialize() override {}
    bool OpenController() override;
    void CloseController() override;
    void SetOpenParam(uint16_t value) override;
    bool EnumSources() override;
    IHvIDIterator* GetSourceIterator() override;
    bool GetSourceInfo(TrovSourceInfo* info) override;
    bool OpenData(uint32_t, uint32_t, uint32_t, uint32_t) override { return true; }
    void CloseData(uint32_t sourceId, uint32_t itemId, uint32_t dataId, uint32_t objectType) override;
    bool IsSourceKnown(uint32_t sourceId, bool* gone) override;
    bool CheckEvent(uint32_t sourceId) override;
    bool OnSourceRemoved(uint32_t sourceId) override;
    bool GetItemFileName(ItemInfoRequest* request, char* name264) override;
    bool GetItemFileInfo(ItemInfoRequest* request) override;
    bool GetItemDateTime(ItemInfoRequest* request, TrovItemDateTime* dateTime) override;
    void ReleaseItem(uint32_t sourceId, uint32_t itemId) override;
    bool OpenItem(ItemInfoRequest* request) override;
    bool SetInstance(uint32_t value) override;
    bool SetCallbacks(HvTROVLogProc flush, HvTROVLogProc writer) override;

private:
    bool failed(const char* operation);
    bool fail(int32_t kind, uint32_t line);

    CHvError m_error{static_cast<IHvQK2DeviceControl*>(this)};
    bool m_bOpen = false;
};

} // namespace fakemodule
