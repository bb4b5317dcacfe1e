#pragma once
// The identity of every vendor capability class, as its row in the class
// list gives it: kHvClass<class name> (kHvClassCHvCapExposureMode).
#include <cstdint>
#include <new>

#include "HvInterfaces.h"
#include "HvTrovConstants.h"

// The value type a capability class builds on.
enum class HvBaseType : uint8_t {
    Process,
    Boolean,
    BooleanEx,
    Integer,
    UnsignedInteger,
    Float,
    Point,
    String,
    DateTime,
    Array,
    EnumUnsignedLong,
    EnumFloat,
    EnumString,
    EnumPackedString,
    EnumPackedStringEx,
    Range,
    StringSteps,
    Generic, // a record of the client's through the generic value interface
};

// The capability type code that GetInfo reports for a base type.
constexpr uint32_t hvCapabilityTypeCode(HvBaseType base)
{
    switch (base) {
    case HvBaseType::Process:
        return 0;
    case HvBaseType::Boolean:
    case HvBaseType::BooleanEx:
        return 1;
    case HvBaseType::Integer:
        return 2;
    case HvBaseType::UnsignedInteger:
        return 3;
    case HvBaseType::Float:
        return 4;
    case HvBaseType::Point:
        return 5;
    case HvBaseType::String:
        return 8;
    case HvBaseType::DateTime:
        return 9;
    case HvBaseType::Array:
        return 11;
    case HvBaseType::Range:
        return 13;
    case HvBaseType::StringSteps:
        return 16;
    case HvBaseType::Generic:
        return 14;
    default:
        return 12; // every enumerated type
    }
}

struct HvCapabilityIdentity {
    int32_t classId;
    uint32_t subsystem;
    uint32_t capabilityId;
    HvBaseType base;
    uint32_t visibility;
    uint32_t operations;
    uint32_t resourceId;
};

#define HV_FAMILY_BEGIN(family)
#define HV_FAMILY_END(family)
#define HV_CLASS(id, subsystem, name)
#define HV_CAPABILITY(id, subsystem, name, capabilityId, base, visibility, operations, resourceId) \
    inline constexpr HvCapabilityIdentity kHvClass##name{id, subsystem, capabilityId, HvBaseType::base, visibility, operations, \
                                                         resourceId};
#include "HvClassList.def"
#undef HV_FAMILY_BEGIN
#undef HV_FAMILY_END
#undef HV_CLASS
#undef HV_CAPABILITY

// A new instance with count 0, answered as its first interface; null when
// memory runs out.
template <class T, class Primary>
IHvUnknown* hvNewInstance()
{
    T* object = new (std::nothrow) T();
    return object != nullptr ? static_cast<Primary*>(object) : nullptr;
}

// Defines the create function of a capability class named in the list.
#define HV_DEFINE_CAPABILITY_CREATOR(name) \
    IHvUnknown* create##name() { return hvNewInstance<name, IHvCapability>(); }
