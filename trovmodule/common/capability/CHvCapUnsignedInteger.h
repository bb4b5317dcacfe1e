#pragma once
// Unsigned 32-bit capabilities (set with 3 or 6, get with 6) and signed
// ones (set with 2 or 5, get with 5).
#include "CHvCapScalar.h"

struct HvUnsignedTraits {
    using Value = uint32_t;
    static constexpr uint32_t kCapabilityType = hv::kCapTypeUnsigned;
    static constexpr uint32_t kSetArgumentType = hv::kDataUInt32Value;
    static constexpr uint32_t kPointerType = hv::kDataUInt32Ptr;
    static constexpr uint16_t kTag = hvserial::kTagUnsigned;
    static constexpr bool kHasDescription = true;
    static constexpr uint32_t kLocationBase = 0x0400;
    static uint32_t fromArgument(void* data) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data)); }
    static uint32_t fromPointer(void* data) { return *static_cast<const uint32_t*>(data); }
    static void toPointer(void* data, uint32_t v) { *static_cast<uint32_t*>(data) = v; }
    static bool equal(uint32_t a, uint32_t b) { return a == b; }
    static uint32_t fromItem(uint32_t v) { return v; }
    static uint32_t toItem(uint32_t v) { return v; }
    static CHvCapCommon::LogTexts logs()
    {
        return {" NO INTERFACE FOUND.", " Error in creating Instance .", " Error in loading resource string .",
                " Error : UnexpectedDataType ."};
    }
    static CHvCapCommon::SerialLogs serialLogs() { return {" version not supported.", " Invalid Value."}; }
};

class CHvCapUnsignedInteger : public CHvCapScalar<HvUnsignedTraits, IHvTransInteger> {
public:
    // Serialisation stays reachable as operations, not through 0x1018.
    int32_t QueryInterface(uint32_t iid, void** out) override;
    uint32_t GetValue() override { return m_value; }
    bool SetValue(uint32_t value) override { return storeValue(value); }
    uint32_t GetDefaultValue() override { return m_defaultValue; }
};

struct HvIntegerTraits {
    using Value = int32_t;
    static constexpr uint32_t kCapabilityType = hv::kCapTypeInteger;
    static constexpr uint32_t kSetArgumentType = hv::kDataInt32Value;
    static constexpr uint32_t kPointerType = hv::kDataInt32Ptr;
    static constexpr uint16_t kTag = 0;
    static constexpr bool kHasDescription = false;
    static constexpr uint32_t kLocationBase = 0x0600;
    static int32_t fromArgument(void* data) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(data)); }
    static int32_t fromPointer(void* data) { return *static_cast<const int32_t*>(data); }
    static void toPointer(void* data, int32_t v) { *static_cast<int32_t*>(data) = v; }
    static bool equal(int32_t a, int32_t b) { return a == b; }
    static int32_t fromItem(uint32_t v) { return static_cast<int32_t>(v); }
    static uint32_t toItem(int32_t v) { return static_cast<uint32_t>(v); }
    static CHvCapCommon::LogTexts logs()
    {
        return {" Error : NO INTERFACE Found.", " Error : NO INTERFACE Found.", " Error in Loading resource string .",
                " Error : UnexpectedDataType "};
    }
    static CHvCapCommon::SerialLogs serialLogs() { return {}; }
};

// No serialisation: it answers neither 0x1018 nor a description text.
class CHvCapInteger : public CHvCapScalar<HvIntegerTraits, IHvTransInteger> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    uint32_t GetValue() override { return static_cast<uint32_t>(m_value); }
    bool SetValue(uint32_t value) override { return storeValue(static_cast<int32_t>(value)); }
    uint32_t GetDefaultValue() override { return static_cast<uint32_t>(m_defaultValue); }
};
