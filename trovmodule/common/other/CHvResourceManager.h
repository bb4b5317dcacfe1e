#pragma once
// A handle over the process-wide capability name table. Users create one
// through the factory (class 0x8003, interface 4), look texts up and release
// it; all managers share the one table.
#include "CHvError.h"
#include "HvRefCounted.h"

class CHvResourceManager : public HvRefCounted<IHvResourceManager> {
public:
    CHvResourceManager() = default;
    CHvResourceManager(const CHvResourceManager&) = delete;
    CHvResourceManager& operator=(const CHvResourceManager&) = delete;

    // 0 and 4: the manager; 1: its error part. Both count on the manager.
    int32_t QueryInterface(uint32_t iid, void** out) override;

    // The identifier's text, or "Resource String not found", with its NUL;
    // never more than size bytes (a text that does not fit is shortened).
    bool LoadResourceString(uint32_t resourceId, char* buffer, uint32_t size) override;

    // Fills the table; the instance value does not change it.
    void LoadResourceTable(int16_t instance) override;

private:
    // Never set by the manager: callers that copy it after a failure get 0s.
    CHvError m_error{this};
};
