#pragma once
// The picture sizes (JPEG or TIFF, RAW, and JPEG on the second card slot):
// the allowed sizes are the list the camera reports, their labels and
// dependencies come from the model configuration on every model. The
// camera is read when the list is rebuilt (Initialize, a refresh through
// the value interface's set, a configured list rule); a get answers what
// the last rebuild found.
#include "CHvCapEnumPackedString.h"
#include "CHvVendorCapability.h"
#include "HvSettingRow.h"

struct HvImageSizeRow {
    HvSettingRow camera;
    // A refresh that changes only the operations is reported as such (event
    // 267) and a change of the visibility is not watched; otherwise any
    // change of list, operations or visibility is event 4.
    bool operationsApart;
    // The text of the trace of the value and count each read gives (null: none).
    const char* readTrace = nullptr;
};

class CHvImageSizeList : public CHvVendorCapability<CHvCapEnumPackedString> {
public:
    bool initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown** task) override;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override;
    uint32_t GetValue() override { return m_ulValue; }
    // The camera changed the size: the value given is ignored, the camera re-read.
    bool SetValue(uint32_t ignored) override;

    // Reads list and value from the camera; a failed read changes nothing.
    virtual bool SetupEnumData();
    // Read-only when the camera offers a single size, then the configured rules.
    virtual bool SetupReadOnly();

protected:
    explicit CHvImageSizeList(const HvImageSizeRow& row)
        : CHvVendorCapability(row.camera.identity)
        , m_size(row)
    {
    }

private:
    std::vector<uint32_t> listValues() const;
    void reportRefresh(bool listChanged, bool operationsChanged, bool visibilityChanged, bool valueChanged) const;

    const HvImageSizeRow& m_size;
    uint32_t m_ulValue = 0;
};

#define HV_IMAGE_SIZE_MEMBER(name)               \
    class name : public CHvImageSizeList {       \
    public:                                      \
        name();                                  \
    };
HV_IMAGE_SIZE_MEMBER(CHvCapImageSize)
HV_IMAGE_SIZE_MEMBER(CHvCapRawImageSize)
HV_IMAGE_SIZE_MEMBER(CHvCapSlot2JpegImageSize)
#undef HV_IMAGE_SIZE_MEMBER
