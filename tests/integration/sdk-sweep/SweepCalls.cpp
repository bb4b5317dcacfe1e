#include "SweepCalls.h"

#include <dlfcn.h>

#include <cstdlib>
#include <future>

#include "OffMain.h"
#include "SdkClientSupport.h"
#include "platform/runloop/RunLoop.h"

namespace sdksweep {
namespace {

// The shared client allocates with malloc on the SDK's behalf.
void clientFree(void* block, uint32_t)
{
    std::free(block);
}

using sdksupport::offMain;

} // namespace

Value::~Value()
{
    sdksupport::freeValue(data, type, &clientFree);
}

bool SweepCalls::bind(std::string& error)
{
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    const std::string path = std::string(stage != nullptr ? stage : "build/stage") + "/lib/solvane/Tavmod.so";
    // Only the module the client loaded: a second copy would be a second SDK.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr) {
        error = path + " is not loaded";
        return false;
    }
    m_get = reinterpret_cast<GetCapabilityFn>(dlsym(module, "GetCapability"));
    m_set = reinterpret_cast<SetCapabilityFn>(dlsym(module, "SetCapability"));
    m_enum = reinterpret_cast<EnumCapabilitiesFn>(dlsym(module, "EnumCapabilities"));
    // Drops only the count NOLOAD added; the client's own reference keeps it.
    dlclose(module);
    if (m_get == nullptr || m_set == nullptr || m_enum == nullptr) {
        error = "the module lacks a capability call";
        return false;
    }
    return true;
}

void SweepCalls::get(uint32_t capability, uint32_t request, Value& out)
{
    out.result = offMain([&] { return m_get(capability, request, &out.data, &out.type); });
}

int32_t SweepCalls::set(uint32_t capability, void* value, uint32_t dataType)
{
    return offMain([&] { return m_set(capability, value, dataType); });
}

std::optional<uint32_t> SweepCalls::operationsNow(uint32_t capability)
{
    tagHvTROVEnumCapInfo* list = nullptr;
    const int32_t result = offMain([&] { return m_enum(&list, nullptr, nullptr); });
    std::optional<uint32_t> operations;
    if (list != nullptr) {
        for (uint32_t i = 0; result == kHvTROVResult_OK && list->pCapInfo != nullptr && i < list->ulCapCount; ++i) {
            if (list->pCapInfo[i].ulID == capability) {
                operations = list->pCapInfo[i].ulOperations;
            }
        }
        clientFree(list->pCapInfo, 0);
        clientFree(list, 0);
    }
    return operations;
}

} // namespace sdksweep
