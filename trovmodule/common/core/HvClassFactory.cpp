#include "HvClassFactory.h"

#include <atomic>

#include "HvClassTable.h"
#include "HvFactoryTestSeam.h"

namespace {

std::atomic<HvFactoryOverride> g_testOverride{nullptr};

} // namespace

void hvSetFactoryOverrideForTesting(HvFactoryOverride hook)
{
    g_testOverride.store(hook);
}

int32_t HvCoCreateInstance(int32_t classId, uint32_t iid, void** out)
{
    if (out == nullptr) {
        return hv::kHvNoInterface;
    }
    *out = nullptr;
    if (HvFactoryOverride hook = g_testOverride.load()) {
        int32_t result = hv::kHvClassUnknown;
        if (hook(classId, iid, out, &result)) {
            return result;
        }
    }
    const HvClassEntry* entry = hvFindClass(classId);
    if (entry == nullptr || entry->create == nullptr) {
        return hv::kHvClassUnknown;
    }
    IHvUnknown* object = entry->create();
    if (object == nullptr) {
        return hv::kHvOutOfMemory;
    }
    int32_t result = object->QueryInterface(iid, out);
    if (result != hv::kHvOk) {
        // Never counted: destroy directly rather than through Release.
        delete object;
        *out = nullptr;
    }
    return result;
}
