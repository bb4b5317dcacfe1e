#pragma once
// The external flash units the camera controls. A client reads in two gets
// with the same keys: the first (size 0) fetches the camera's answer and
// reports its size, the second copies the kept answer into the client's
// buffer. The descriptor and value blocks are the camera's; the module
// passes them through.
#include <vector>

#include "CHvVendorDataSet.h"

// The client's record: two keys, the size of the data and its buffer.
// Handles: group selector, count of handles. Unit attributes: unit handle
// (0 all units), attribute id (0 all). Group attributes: group selector
// (0 all groups), group attribute id (0 all).
struct HvXFRecord {
    uint32_t ulFirstKey;
    uint32_t ulSecondKey;
    uint32_t ulDataSize;
    void* pData;
};

class CHvCapGetXFHandles : public CHvVendorDataSet<HvXFRecord> {
public:
    CHvCapGetXFHandles();
    bool initialize() override;

protected:
    // Follows no rule of the model layer.
    bool updateObserver(uint32_t, int32_t) override { return true; }
    bool ReadValue() override;

private:
    std::vector<uint32_t> m_handles;
    uint32_t m_ulGroup = 0;
};

struct HvXFAttributeRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write; // null: read only
    bool groups; // the first key is a group selector, not a unit handle
    // Bytes the camera may answer: (all-units count or 1) × (bytes of all
    // attributes or of one) + 4.
    uint32_t allFirstKeys;
    uint32_t allAttributesBytes;
    uint32_t oneAttributeBytes;
    const char* keyCheckText;
    const char* copyCheckText;
    const char* readFailureText;
    const char* outOfMemoryText;
    const char* emptyWriteText;
    const char* writeFailureText;
};

class CHvCapXFAttributes : public CHvVendorDataSet<HvXFRecord> {
public:
    bool initialize() override;
    void Uninitialize() override;

protected:
    explicit CHvCapXFAttributes(const HvXFAttributeRow& row);
    // Only the values follow the model layer's rules; the descriptors take every change.
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    bool ReadValue() override;
    bool WriteValue() override;

private:
    bool validKeys() const;

    const HvXFAttributeRow& m_xf;
    std::vector<uint8_t> m_kept;
    uint32_t m_ulKeptFirst = 0;
    uint32_t m_ulKeptSecond = 0;
};

#define HV_XF_MEMBER(name)                       \
    class name : public CHvCapXFAttributes {     \
    public:                                      \
        name();                                  \
    };
HV_XF_MEMBER(CHvCapGetXFAttrDesc)
HV_XF_MEMBER(CHvCapXFAttrValue)
HV_XF_MEMBER(CHvCapGetXFGroupAttrDesc)
HV_XF_MEMBER(CHvCapXFGroupAttrValue)
#undef HV_XF_MEMBER
