#include "CHvMainObjectMediator.h"

#include <map>
#include <mutex>

#include "HvClassCreators.h"
#include "IHvQK2DeviceControl.h"

namespace {

// Shared by every mediator object; guarded because the SDK layer may reach
// it from its threads.
struct Registry {
    std::mutex mutex;
    std::map<int32_t, IHvMainObjectMediator::ModuleRecord> records;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

IHvUnknown* createCHvMainObjectMediator()
{
    return hvNewInstance<CHvMainObjectMediator, IHvMainObjectMediator>();
}

int32_t CHvMainObjectMediator::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_Self || iid == hv::kIID_MainObjectMediator) {
        return hvAnswer(static_cast<IHvMainObjectMediator*>(this), this, out);
    }
    return hvRefuse(out);
}

IHvUnknown* CHvMainObjectMediator::GetErrorFacade(int32_t key)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.records.find(key);
    return it != r.records.end() ? it->second.errorFacade : nullptr;
}

IHvQK2DeviceControl* CHvMainObjectMediator::GetDeviceControl(int32_t key)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.records.find(key);
    return it != r.records.end() ? it->second.deviceControl : nullptr;
}

bool CHvMainObjectMediator::AddModuleRecord(int32_t key, const ModuleRecord& record)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.records.emplace(key, record).second;
}

bool CHvMainObjectMediator::RemoveModuleRecord(int32_t key)
{
    ModuleRecord record;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.records.find(key);
        if (it == r.records.end()) {
            return false;
        }
        record = it->second;
        r.records.erase(it);
    }
    // Released outside the lock: a facade's destructor may come back here.
    if (record.deviceControl != nullptr) {
        record.deviceControl->Release();
    }
    if (record.errorFacade != nullptr) {
        record.errorFacade->Release();
    }
    return true;
}

bool CHvMainObjectMediator::IsEmpty()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.records.empty();
}
