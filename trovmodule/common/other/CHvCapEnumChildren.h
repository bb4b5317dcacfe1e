#pragma once
// The temporary capability that makes an object's children known to the
// client (object command 13): one child-added event per child.
#include "CHvError.h"
#include "CHvParent.h"
#include "HvRefCounted.h"

class CHvCapEnumChildren : public HvRefCounted<IHvCapability> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo*) override { return true; }
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return m_bRunning ? 0 : 1; }

private:
    int32_t fail(int32_t kind, uint32_t code);

    CHvParent m_parent{static_cast<IHvCapability*>(this)};
    CHvError m_error{static_cast<IHvCapability*>(this)};
    bool m_bRunning = false;
};
