#pragma once
// The three SDK calls a capability sweep needs beyond the shared client:
// get, set and the current capability list, bound by name from the module
// the client already loaded, made from a worker while this thread's run
// loop turns.
#include <cstdint>
#include <optional>
#include <string>

#include "HvTROVSdk.h"

namespace sdksweep {

// A value the SDK returned, freed with the client's free procedure.
class Value {
public:
    Value() = default;
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    ~Value();
    void* data = nullptr;
    uint32_t type = 0;
    int32_t result = kHvTROVResult_Failed;
    bool ok() const { return result == kHvTROVResult_OK && data != nullptr; }
};

class SweepCalls {
public:
    // Binds the calls in the staged module; false with the reason when it is not loaded.
    bool bind(std::string& error);
    void get(uint32_t capability, uint32_t request, Value& out);
    int32_t set(uint32_t capability, void* value, uint32_t dataType);
    // The operation bits the connected camera's capability allows now.
    std::optional<uint32_t> operationsNow(uint32_t capability);

private:
    GetCapabilityFn m_get = nullptr;
    SetCapabilityFn m_set = nullptr;
    EnumCapabilitiesFn m_enum = nullptr;
};

} // namespace sdksweep
