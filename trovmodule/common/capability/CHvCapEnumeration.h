#pragma once
// The index protocol shared by the enumeration value types: Operation works
// with indexes into the list, the value interface with camera values, and
// the serialised item holds the camera value of the current entry.
#include "CHvCapValue.h"

class CHvCapEnumeration : public CHvCapSerialValue<8, IHvTransInteger> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

    bool LoadData(const uint8_t* item, uint32_t size) override;
    bool SaveData(uint8_t* item, uint32_t size) override;

    uint32_t GetValue() override { return valueAt(m_ulIndex); }
    bool SetValue(uint32_t cameraValue) override;
    uint32_t GetDefaultValue() override { return valueAt(m_ulDefaultIndex); }

    // Index of the first entry holding the value; the list length when none.
    virtual uint32_t FindValueIndex(uint32_t cameraValue);

    uint32_t currentIndex() const { return m_ulIndex; }
    uint32_t defaultIndex() const { return m_ulDefaultIndex; }

protected:
    CHvCapEnumeration(uint32_t locationBase, const LogTexts& logs);

    virtual size_t entryCount() const = 0;
    virtual uint32_t entryValue(size_t index) const = 0;
    // What get reports: element type, count (list length or packed bytes), element size.
    virtual uint32_t elementType() const = 0;
    virtual uint32_t reportedCount() const { return static_cast<uint32_t>(entryCount()); }
    virtual uint16_t elementBytes() const = 0;
    virtual bool hasDescription() const { return true; }
    // Fills the caller's buffer of reportedCount() elements; 1 or 2.
    virtual int32_t fillArray(tagHvTROVEnum* record) = 0;

    // Camera value at an index; 0xFFFFFFFF past the end of the list.
    uint32_t valueAt(uint32_t index) const
    {
        return index < entryCount() ? entryValue(index) : 0xFFFFFFFFu;
    }

    uint32_t m_ulIndex = 0;
    uint32_t m_ulDefaultIndex = 0;

private:
    LogTexts m_logs;
};
