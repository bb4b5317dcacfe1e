#pragma once
// The standard capabilities that describe an object: asynchronous rate,
// alive flag, children, name, data types, module type and version.
#include "CHvCapString.h"
#include "CHvCapUnsignedInteger.h"
#include "CHvError.h"
#include "CHvParent.h"
#include "HvRefCounted.h"
#include "HvStandardCapability.h"

// Base of the module's asynchronous rate (the derived class sets the rate).
class CHvCapAsyncRate : public HvRefCounted<IHvCapability> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }

protected:
    CHvError m_error{static_cast<IHvCapability*>(this)};
    uint32_t m_ulRate = 0;
};

class CHvCapIsAlive : public HvRefCounted<IHvCapability, IHvInitialize> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    bool Initialize() override { return true; }
    void Uninitialize() override {}

private:
    CHvError m_error{static_cast<IHvCapability*>(this)};
    CHvParent m_parent{static_cast<IHvCapability*>(this)};
};

// The owner's child identifiers; a get array fills 140-byte device entries.
class CHvCapChildren : public HvRefCounted<IHvCapability> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }

private:
    bool fillDevices(IHvIDIterator& iterator, tagHvTROVDeviceInfo* entries);

    CHvError m_error{static_cast<IHvCapability*>(this)};
    CHvParent m_parent{static_cast<IHvCapability*>(this)};
};

// Data-type bits of an object; the derived class reads them.
class CHvCapDataTypes : public HvRefCounted<IHvCapability, IHvInitialize, IHvIDObserver, IHvDeviceValue> {
public:
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool AbortTask(IHvUnknown*) override { return true; }
    bool GetInfo(tagHvTROVCapInfo* info) override;
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    uint32_t GetTaskProgress(IHvUnknown*) override { return 1; }
    void Uninitialize() override {}
    bool UpdateObserver(uint32_t, int32_t) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }

protected:
    CHvError m_error{static_cast<IHvCapability*>(this)};
    CHvParent m_parent{static_cast<IHvCapability*>(this)};
    uint32_t m_ulValue = 0;
    uint32_t m_ulResourceID = 1012;
};

class CHvCapName : public CHvCapString {
public:
    bool Initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }
};

class CHvCapModuleType : public CHvCapUnsignedInteger {
public:
    bool Initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }
};

class CHvCapVersion : public CHvCapUnsignedInteger {
public:
    bool Initialize() override;
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }
};
