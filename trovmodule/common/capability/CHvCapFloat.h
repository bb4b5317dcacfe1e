#pragma once
// Double-valued capabilities: set, get and get default with data type 7.
#include <cmath>

#include "CHvCapScalar.h"

// Equal when neither is less than the other and neither is a NaN.
inline bool hvSameDouble(double a, double b)
{
    return !std::isnan(a) && !std::isnan(b) && !(a < b) && !(b < a);
}

struct HvFloatTraits {
    using Value = double;
    static constexpr uint32_t kCapabilityType = hv::kCapTypeFloat;
    static constexpr uint32_t kSetArgumentType = 0;
    static constexpr uint32_t kPointerType = hv::kDataDoublePtr;
    static constexpr uint16_t kTag = 0;
    static constexpr bool kHasDescription = true;
    static constexpr uint32_t kLocationBase = 0x0800;
    static double fromArgument(void*) { return 0.0; }
    static double fromPointer(void* data) { return *static_cast<const double*>(data); }
    static void toPointer(void* data, double v) { *static_cast<double*>(data) = v; }
    static bool equal(double a, double b) { return hvSameDouble(a, b); }
    static double fromItem(uint32_t v) { return v; }
    static uint32_t toItem(double v) { return static_cast<uint32_t>(v); }
    static CHvCapCommon::LogTexts logs()
    {
        return {" Error : No interface found ", nullptr, " Error in loading resource string .",
                " Error: UnexpectedDataType"};
    }
    static CHvCapCommon::SerialLogs serialLogs() { return {}; }
};

class CHvCapFloat : public CHvCapScalar<HvFloatTraits, IHvTransFloat> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    double GetValue() override { return m_value; }
    bool SetValue(double value) override { return storeValue(value); }
    // Derived classes that follow camera events convert and store here.
    bool SetDeviceValue(uint32_t) override { return true; }
};
