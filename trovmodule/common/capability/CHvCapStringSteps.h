#pragma once
// A stepped value shown as a text, with a default text (data type 20).
#include <string>

#include "CHvCapValue.h"

class CHvCapStringSteps : public CHvCapValue<IHvTransInteger> {
public:
    CHvCapStringSteps();
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

    uint32_t GetValue() override { return m_ulValue; }
    // Stores nothing: tells the observers only.
    bool SetValue(uint32_t) override { return notifyObservers() == hv::kOpDone; }
    uint32_t GetDefaultValue() override { return m_ulDefaultValue; }
    virtual uint32_t LoadResourceText(uint32_t resourceId, char* buffer, uint32_t size);

protected:
    uint32_t m_ulValue = 0;
    uint32_t m_ulDefaultValue = 0;
    uint32_t m_ulStepValue = 0;
    uint32_t m_ulSetValue1 = 0;
    uint32_t m_ulSetValue2 = 0;
    std::string m_szCurrentText;
    std::string m_szDefaultText;
};
