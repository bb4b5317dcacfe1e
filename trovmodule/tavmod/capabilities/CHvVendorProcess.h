#pragma once
// A start command that also observes its siblings: the process value type
// with the observer entry (interface 9) on the same count.
#include "CHvCapProcess.h"
#include "HvTrovConstants.h"

class CHvVendorProcess : public CHvCapProcess, public IHvIDObserver {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        if (iid == hv::kIID_IDObserver) {
            return hvAnswer(static_cast<IHvIDObserver*>(this), static_cast<IHvCapability*>(this), out);
        }
        return CHvCapProcess::QueryInterface(iid, out);
    }
    uint32_t AddRef() override { return CHvCapProcess::AddRef(); }
    uint32_t Release() override { return CHvCapProcess::Release(); }
    bool UpdateObserver(uint32_t, int32_t) override { return true; }
    void Uninitialize() override { uninitializeObservers(); }

protected:
    // The information of a start command whose description the model layer
    // may give: a description text of 1 to 255 characters wins, as in the
    // value classes.
    bool infoWithDescription(tagHvTROVCapInfo* info) { return fillInfo(info, hv::kCapTypeProcess, true, {}); }
};
