#pragma once
// A block of equal-sized elements described by an array header (data type
// 15). Get hands out the header; get array and set move the block through a
// transfer buffer that exists only during the operation.
#include <vector>

#include "CHvCapValue.h"

class CHvCapArray : public CHvCapSerialValue<0, IHvTransGeneric> {
public:
    CHvCapArray();
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

    bool LoadData(const uint8_t*, uint32_t) override { return true; }
    bool SaveData(uint8_t*, uint32_t) override { return true; }
    virtual bool GetArrayHeader(tagHvTROVArray* record);
    bool SetValue(const void*) override { return true; }
    bool GetValue(void*, uint32_t*) override { return true; }

protected:
    uint64_t blockSize() const { return static_cast<uint64_t>(m_header.ulCount) * m_header.wPhysicalBytes; }

    tagHvTROVArray m_header{};          // pData unused
    uint8_t* m_pTransferBuffer = nullptr; // the block during one operation
};
