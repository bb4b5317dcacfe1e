#pragma once
// A list of doubles with a current and a default index (data types 3 and 16,
// element type 3, 8 bytes each); serialised as a 12-byte item.
#include <vector>

#include "CHvCapValue.h"

class CHvCapEnumFloat : public CHvCapSerialValue<12, IHvTransFloat> {
public:
    CHvCapEnumFloat();
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

    bool LoadData(const uint8_t* item, uint32_t size) override;
    bool SaveData(uint8_t* item, uint32_t size) override;

    double GetValue() override;
    bool SetValue(double value) override;
    bool SetDeviceValue(uint32_t) override { return true; }
    virtual uint32_t IndexOfValue(double value);

protected:
    uint32_t m_ulIndex = 0;
    uint32_t m_ulDefaultIndex = 0;
    std::vector<double> m_values;
};
