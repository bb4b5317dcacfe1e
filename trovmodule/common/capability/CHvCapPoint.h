#pragma once
// A pair of 32-bit coordinates (data type 8); get default hands out the
// current point.
#include "CHvCapCommon.h"
#include "HvRefCounted.h"

class CHvCapPoint : public HvRefCounted<IHvCapability, IHvInitialize, IHvTransPoint, IHvIDObserver, IHvDeviceValue>,
                    public CHvCapCommon {
public:
    CHvCapPoint();
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    void Uninitialize() override { uninitializeObservers(); }

    void GetValue(int32_t* x, int32_t* y) override
    {
        *x = m_point.x;
        *y = m_point.y;
    }
    bool SetValue(int32_t x, int32_t y) override;
    bool UpdateObserver(uint32_t, int32_t) override { return true; }

protected:
    tagHvTROVPoint m_point{0, 0};
};
