#include "CHvCapabilityManager.h"

#include "CHvIDIterator.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvModuleLog.h"
#include "HvTrovConstants.h"

namespace {

constexpr const char* kUnit = hvlog::kUnitObjectUtility;

} // namespace

CHvCapabilityManager::~CHvCapabilityManager()
{
    for (auto& [capabilityId, capability] : m_capabilities) {
        capability->Release();
    }
}

IHvIDIterator* CHvCapabilityManager::NewIDMapIterator()
{
    return new (std::nothrow) CHvIDMapIterator(m_capabilities);
}

IHvUnknown* CHvCapabilityManager::FindCapability(uint32_t capabilityId)
{
    auto it = m_capabilities.find(capabilityId);
    return it != m_capabilities.end() ? it->second : nullptr;
}

void CHvCapabilityManager::AddCapability(uint32_t classId, uint32_t capabilityId, int32_t exclusionMask)
{
    if (exclusionMask != -1 && (exclusionMask & m_lModelMask) != 0) {
        return;
    }
    m_registrations.emplace_back(classId, capabilityId);
}

bool CHvCapabilityManager::Initialize()
{
    if (!RegisterCapabilities()) {
        return false;
    }
    for (const auto& [classId, capabilityId] : m_registrations) {
        IHvUnknown* capability = nullptr;
        int32_t result =
            HvCoCreateInstance(static_cast<int32_t>(classId), hv::kIID_Self, reinterpret_cast<void**>(&capability));
        if (result != hv::kHvOk || capability == nullptr) {
            hvlog::write("%d %d %s %s %d HvCoCreateInstance failed for Cap = %d, ULID = %d", hvlog::kLevelError,
                         hvlog::kCategoryFailure, kUnit, "Initialize", 75, capabilityId, classId);
            m_pErrorSink->SetError(result == hv::kHvOutOfMemory ? hv::kErrOutOfMemory : hv::kErrUnexpected,
                                   hv::errCode(2, 0x4D), 0);
            Uninitialize();
            return false;
        }
        auto [it, inserted] = m_capabilities.emplace(capabilityId, capability);
        if (!inserted) {
            // A later registration replaces the entry; the replaced one is let go.
            std::swap(it->second, capability);
            capability->Release();
        }
    }
    for (auto& [capabilityId, capability] : m_capabilities) {
        if (auto parent = hvQuery<IHvParent>(capability, hv::kIID_Parent)) {
            parent->SetParent(static_cast<IHvCapabilityManager*>(this));
        }
        auto init = hvQuery<IHvInitialize>(capability, hv::kIID_Initialize);
        if (!init) {
            continue;
        }
        hvlog::write("%d %d %s %s %d Initializing for Cap = %d", hvlog::kLevelError, hvlog::kCategoryFailure, kUnit,
                     "Initialize", 100, capabilityId);
        if (init->Initialize()) {
            hvlog::write("%d %d %s %s %d Initialize Successful for Cap = %d", hvlog::kLevelError,
                         hvlog::kCategoryFailure, kUnit, "Initialize", 116, capabilityId);
            continue;
        }
        m_pErrorSink->CopyError(capability);
        int32_t kind = m_pErrorSink->GetErrorKind();
        hvlog::write("%d %d %s %s %d Initialize failed for Cap = %d, m_dwCode = %d", hvlog::kLevelError,
                     hvlog::kCategoryFailure, kUnit, "Initialize", 106, capabilityId, kind);
        if (kind == hv::kErrDeviceLost) {
            init.reset();
            Uninitialize();
            return false;
        }
    }
    return true;
}

void CHvCapabilityManager::Uninitialize()
{
    for (auto& [capabilityId, capability] : m_capabilities) {
        if (auto init = hvQuery<IHvInitialize>(capability, hv::kIID_Initialize)) {
            init->Uninitialize();
        }
    }
    std::map<uint32_t, IHvUnknown*> capabilities;
    capabilities.swap(m_capabilities);
    for (auto& [capabilityId, capability] : capabilities) {
        capability->Release();
    }
}
