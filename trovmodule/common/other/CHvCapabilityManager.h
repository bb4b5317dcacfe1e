#pragma once
// The capabilities of one object, created through the factory and kept by
// capability identifier. The object class supplies RegisterCapabilities.
#include <map>
#include <utility>
#include <vector>

#include "HvInterfaces.h"

class CHvCapabilityManager : public IHvCapabilityManager {
public:
    CHvCapabilityManager(IHvUnknown* outer, IHvError* errorSink) : m_pOuter(outer), m_pErrorSink(errorSink) {}
    CHvCapabilityManager(const CHvCapabilityManager&) = delete;
    CHvCapabilityManager& operator=(const CHvCapabilityManager&) = delete;
    // Capabilities still held (an object destroyed without Uninitialize)
    // are released rather than leaked; the owner is already going away, so
    // they are not asked to uninitialise.
    ~CHvCapabilityManager() override;

    int32_t QueryInterface(uint32_t iid, void** out) override { return m_pOuter->QueryInterface(iid, out); }
    uint32_t AddRef() override { return m_pOuter->AddRef(); }
    uint32_t Release() override { return m_pOuter->Release(); }

    IHvIDIterator* NewIDMapIterator() override;
    IHvUnknown* FindCapability(uint32_t capabilityId) override;
    int32_t GetModelMask() override { return m_lModelMask; }
    void SetModelMask(int32_t mask) override { m_lModelMask = mask; }
    bool Initialize() override;
    void Uninitialize() override;
    void AddCapability(uint32_t classId, uint32_t capabilityId, int32_t exclusionMask) override;

    const std::vector<std::pair<uint32_t, uint32_t>>& registrations() const { return m_registrations; }

protected:
    IHvUnknown* m_pOuter;
    IHvError* m_pErrorSink;
    std::map<uint32_t, IHvUnknown*> m_capabilities;
    std::vector<std::pair<uint32_t, uint32_t>> m_registrations; // (class, capability)
    int32_t m_lModelMask = static_cast<int32_t>(0xCDCDCDCDu);
};
