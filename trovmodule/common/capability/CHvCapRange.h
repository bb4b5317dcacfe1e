#pragma once
// A double between two bounds, continuous (step count 0) or on a fixed
// number of equal steps. Set takes a step index (data type 3 or the
// record's ulValueIndex) or, when continuous, the record's lfValue.
#include "CHvCapValue.h"

class CHvCapRange : public CHvCapSerialValue<12, IHvTransFloat> {
public:
    CHvCapRange();
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

    bool LoadData(const uint8_t* item, uint32_t size) override;
    bool SaveData(uint8_t* item, uint32_t size) override;

    double GetValue() override { return m_lfValue; }
    bool SetValue(double value) override;
    bool SetDeviceValue(uint32_t) override { return true; }

    // Step arithmetic; a range with fewer than two steps or equal bounds has
    // only its lower bound and index 0.
    double valueOfIndex(uint32_t index) const;
    uint32_t indexOfValue(double value) const;

protected:
    double m_lfUpper = 0.0;
    double m_lfLower = 0.0;
    uint32_t m_ulSteps = 0;
    double m_lfDefault = 0.0;
    double m_lfValue = 0.0;
};
