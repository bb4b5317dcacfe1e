#pragma once
// The error record that every object, capability and command embeds.
#include "HvInterfaces.h"

class CHvError : public IHvError {
public:
    // A null outer object makes a free-standing record that never deletes itself.
    explicit CHvError(IHvUnknown* outer = nullptr) : m_pOuter(outer) {}
    CHvError(const CHvError&) = delete;
    CHvError& operator=(const CHvError&) = delete;

    int32_t QueryInterface(uint32_t iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    int32_t CopyError(IHvUnknown* source) override;
    void SetError(int32_t kind, uint32_t code, int32_t subCode) override;
    void GetError(int32_t* kind, uint32_t* code, int32_t* subCode) override;
    int32_t GetErrorKind() override { return m_lKind; }

    void setOuter(IHvUnknown* outer) { m_pOuter = outer; }
    IHvUnknown* outer() const { return m_pOuter; }
    uint32_t code() const { return m_dwCode; }
    int32_t subCode() const { return m_lSubCode; }

private:
    IHvUnknown* m_pOuter;
    int32_t m_lKind = 0;
    uint32_t m_dwCode = 0;
    int32_t m_lSubCode = 0;
};
