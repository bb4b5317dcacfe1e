#pragma once
// The picture size: the allowed sizes are the list the camera reports, their
// labels and dependencies come from the model configuration on every model.
// The camera is read when the list is rebuilt (Initialize, a refresh through
// the value interface's set, a configured list rule); a get answers what
// the last rebuild found.
#include "CHvCapEnumPackedString.h"
#include "CHvVendorCapability.h"

class CHvCapImageSize : public CHvVendorCapability<CHvCapEnumPackedString> {
public:
    CHvCapImageSize();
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

private:
    std::vector<uint32_t> listValues() const;

    uint32_t m_ulValue = 0;
};
