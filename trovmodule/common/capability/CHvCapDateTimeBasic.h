#pragma once
// A calendar date and time of day (data type 12, month 0 to 11). No
// observers and no description text.
#include "CHvCapCommon.h"
#include "HvRefCounted.h"

class CHvCapDateTimeBasic : public HvRefCounted<IHvCapability, IHvInitialize, IHvTransDateTime, IHvDeviceValue>,
                            public CHvCapCommon {
public:
    CHvCapDateTimeBasic();
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    void Uninitialize() override {}

    void GetDate(uint32_t* year, uint32_t* month, uint32_t* day) override;
    void GetTime(uint32_t* hour, uint32_t* minute, uint32_t* second) override;
    void SetDate(uint32_t year, uint32_t month, uint32_t day) override;
    void SetTime(uint32_t hour, uint32_t minute, uint32_t second) override;

protected:
    tagHvTROVDateTime m_dateTime{};
};
