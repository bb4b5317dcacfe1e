#pragma once
// Boolean capabilities: set with data type 1 or 4, get and get default with 4.
#include "CHvCapScalar.h"

struct HvBooleanTraits {
    using Value = bool;
    static constexpr uint32_t kCapabilityType = hv::kCapTypeBoolean;
    static constexpr uint32_t kSetArgumentType = hv::kDataBoolValue;
    static constexpr uint32_t kPointerType = hv::kDataBoolPtr;
    static constexpr uint16_t kTag = hvserial::kTagBoolean;
    static constexpr bool kHasDescription = true;
    static constexpr uint32_t kLocationBase = 0x0000;
    static bool fromArgument(void* data) { return (reinterpret_cast<uintptr_t>(data) & 0xFF) == 1; }
    static bool fromPointer(void* data) { return *static_cast<const uint8_t*>(data) == 1; }
    static void toPointer(void* data, bool v) { *static_cast<uint8_t*>(data) = v ? 1 : 0; }
    static bool equal(bool a, bool b) { return a == b; }
    static bool fromItem(uint32_t v) { return v == 1; }
    static uint32_t toItem(bool v) { return v ? 1 : 0; }
    static CHvCapCommon::LogTexts logs()
    {
        CHvCapCommon::LogTexts t;
        t.noResourceManager = "Error : OutOfMemory.";
        t.resourceNotLoaded = "Error : Error in Loading resource string.";
        return t;
    }
    static CHvCapCommon::SerialLogs serialLogs() { return {" verssion not supported.", " Error : InvalidValue."}; }
};

class CHvCapBoolean : public CHvCapScalar<HvBooleanTraits, IHvTransBoolean> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetValue() override { return m_value; }
    bool SetValue(uint32_t value) override { return storeValue(value != 0); }
};

// Adds the device flag: the setting as the camera last reported or accepted it.
struct HvBooleanExTraits : HvBooleanTraits {
    static constexpr uint32_t kLocationBase = 0x0200;
    static CHvCapCommon::LogTexts logs() { return {}; }
    static CHvCapCommon::SerialLogs serialLogs() { return {" version not supported.", " InvalidValue."}; }
};

class CHvCapBooleanEx : public CHvCapScalar<HvBooleanExTraits, IHvTransBooleanEx> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool GetValue() override { return m_value; }
    bool SetValue(uint32_t value) override { return storeValue(value != 0); }
    bool GetDeviceFlag() override { return m_bDeviceFlag; }

protected:
    bool m_bDeviceFlag = false;
};
