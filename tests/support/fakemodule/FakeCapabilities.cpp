#include "FakeCapabilities.h"

#include <new>

namespace fakemodule {

bool FakeProperty::read(CHvError& error, uint32_t* value)
{
    ++world().reads;
    FakeFailure failure;
    auto it = world().failNextRead.find(m_capabilityId);
    if (it != world().failNextRead.end()) {
        failure = it->second;
        world().failNextRead.erase(it);
        error.SetError(failure.kind, 0xEE1000u, failure.subCode);
        return false;
    }
    auto property = world().properties.find(m_capabilityId);
    if (property != world().properties.end()) {
        *value = property->second;
    }
    return true;
}

bool FakeProperty::write(CHvError& error, uint32_t value)
{
    ++world().writes;
    auto it = world().failNextWrite.find(m_capabilityId);
    if (it != world().failNextWrite.end()) {
        FakeFailure failure = it->second;
        world().failNextWrite.erase(it);
        error.SetError(failure.kind, 0xEE2000u, failure.subCode);
        return false;
    }
    world().properties[m_capabilityId] = value;
    return true;
}

bool FakeUnsigned::Initialize()
{
    setIdentity(m_config.capabilityId, 1, m_config.operations, 1009);
    return true;
}

bool FakeUnsigned::ReadValue(IHvUnknown**)
{
    uint32_t value = m_value;
    if (!m_property.read(m_error, &value)) {
        return false;
    }
    m_value = value;
    return true;
}

bool FakeBoolean::Initialize()
{
    setIdentity(m_config.capabilityId, 1, m_config.operations, 1009);
    return true;
}

bool FakeBoolean::ReadValue(IHvUnknown**)
{
    uint32_t value = m_value ? 1 : 0;
    if (!m_property.read(m_error, &value)) {
        return false;
    }
    m_value = value == 1;
    return true;
}

bool FakeEnum::Initialize()
{
    setIdentity(m_config.capabilityId, 1, m_config.operations, 1009);
    m_values = m_config.values;
    m_ulIndex = 0;
    m_ulDefaultIndex = 0;
    return true;
}

bool FakeEnum::ReadValue(IHvUnknown**)
{
    uint32_t value = valueAt(m_ulIndex);
    if (!m_property.read(m_error, &value)) {
        return false;
    }
    uint32_t index = FindValueIndex(value);
    if (index < m_values.size()) {
        m_ulIndex = index;
    }
    return true;
}

bool FakeRange::Initialize()
{
    setIdentity(m_config.capabilityId, 1, m_config.operations, 1009);
    m_lfLower = m_config.lower;
    m_lfUpper = m_config.upper;
    m_ulSteps = m_config.steps;
    m_lfValue = m_lfLower;
    m_lfDefault = m_lfLower;
    return true;
}

bool FakeRange::ReadValue(IHvUnknown**)
{
    uint32_t index = indexOfValue(m_lfValue);
    if (!m_property.read(m_error, &index)) {
        return false;
    }
    m_lfValue = valueOfIndex(index);
    return true;
}

bool FakeRange::WriteValue(IHvUnknown**)
{
    return m_property.write(m_error, indexOfValue(m_lfValue));
}

bool FakeStart::Initialize()
{
    setIdentity(m_config.capabilityId, 1, m_config.operations, 1009);
    return true;
}

int32_t FakeStart::Operation(uint32_t command, uint32_t, void*, IHvUnknown**)
{
    if (int32_t refused = checkStart(command); refused != 0) {
        return refused;
    }
    if (!m_property.write(m_error, 1)) {
        return afterDeviceFailure();
    }
    return hv::kOpDone;
}

IHvUnknown* createConfiguredCapability(const FakeCapabilityConfig& config)
{
    switch (config.kind) {
    case FakeValueKind::unsignedValue:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeUnsigned(config));
    case FakeValueKind::boolean:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeBoolean(config));
    case FakeValueKind::enumeration:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeEnum(config));
    case FakeValueKind::range:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeRange(config));
    case FakeValueKind::start:
        return static_cast<IHvCapability*>(new (std::nothrow) FakeStart(config));
    }
    return nullptr;
}

} // namespace fakemodule
