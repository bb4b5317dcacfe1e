#pragma once
// A text capability (data type 11: a 256-byte buffer).
#include <string>

#include "CHvCapValue.h"

class CHvCapString : public CHvCapValue<IHvTransString> {
public:
    CHvCapString();
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;

    // Stores the text and tells every observer, also when it did not change.
    bool SetText(const char* text) override;
    bool GetText(char* destination, uint32_t* length) override;

    // 32 to 125 except the backslash, caret, backquote and vertical bar.
    virtual bool IsValidChar(uint32_t character);
    // 32 to 126.
    virtual bool IsPrintableChar(uint32_t character);

    const std::string& text() const { return m_szText; }

protected:
    std::string m_szText;
};
