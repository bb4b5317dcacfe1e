#include "CHvErrorFacade.h"

#include <utility>

#include "HvClassCreators.h"
#include "HvClassFactory.h"
#include "HvComPtr.h"
#include "HvTrovConstants.h"
#include "IHvQK2DeviceControl.h"

IHvUnknown* createCHvErrorFacade()
{
    return hvNewInstance<CHvErrorFacade, IHvErrorFacade>();
}

CHvErrorFacade::~CHvErrorFacade()
{
    if (m_pObjects != nullptr) {
        m_pObjects->Release();
    }
    if (m_pUIRequests != nullptr) {
        m_pUIRequests->Release();
    }
    if (m_pResources != nullptr) {
        m_pResources->Release();
    }
    for (Report& report : m_reports) {
        report.error->Release();
    }
}

int32_t CHvErrorFacade::QueryInterface(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_Self:
    case hv::kIID_ErrorFacade:
        return hvAnswer(static_cast<IHvErrorFacade*>(this), this, out);
    // The service objects are handed out counting on themselves, so that a
    // caller's release through them balances.
    case hv::kIID_ResourceManager:
        return m_pResources != nullptr ? hvAnswer(m_pResources, m_pResources, out) : hvRefuse(out);
    case hv::kIID_UIRequestMediator:
        return m_pUIRequests != nullptr ? hvAnswer(m_pUIRequests, m_pUIRequests, out) : hvRefuse(out);
    case hv::kIID_ObjectMediator:
        return m_pObjects != nullptr ? hvAnswer(m_pObjects, m_pObjects, out) : hvRefuse(out);
    default:
        return hvRefuse(out);
    }
}

bool CHvErrorFacade::Initialize()
{
    return HvCoCreateInstance(0x8003, hv::kIID_ResourceManager, reinterpret_cast<void**>(&m_pResources)) ==
               hv::kHvOk &&
           HvCoCreateInstance(0x8200, hv::kIID_UIRequestMediator, reinterpret_cast<void**>(&m_pUIRequests)) ==
               hv::kHvOk &&
           HvCoCreateInstance(0x8202, hv::kIID_ObjectMediator, reinterpret_cast<void**>(&m_pObjects)) == hv::kHvOk;
}

void CHvErrorFacade::LoadResources(int32_t value)
{
    if (m_pResources != nullptr) {
        m_pResources->SetUpTable(value);
    }
}

void CHvErrorFacade::HandleSourceError(IHvUnknown* error, uint32_t sourceId, uint32_t, uint32_t, uint32_t)
{
    auto record = hvQuery<IHvError>(error, hv::kIID_Error);
    if (!record || m_pObjects == nullptr) {
        return;
    }
    HvComPtr<IHvMutexControl> sourceMutex = hvQuery<IHvMutexControl>(m_pObjects->FindSource(sourceId),
                                                                     hv::kIID_MutexControl);
    // Each failing pass leaves kind 5 or 7, so the loop ends after two passes.
    for (;;) {
        int32_t kind = record->GetErrorKind();
        if (kind != hv::kErrDeviceGone && kind != hv::kErrDeviceLost && kind != 99) {
            break;
        }
        IHvUnknown* source = m_pObjects->FindSource(sourceId);
        if (source == nullptr) {
            record->SetError(hv::kErrUnexpected, 0x197, 0);
            continue;
        }
        IHvQK2DeviceControl* facade = nullptr;
        int32_t answer = source->QueryInterface(hv::kIID_DeviceControl, reinterpret_cast<void**>(&facade));
        if (answer == hv::kHvOk) {
            source->Release(); // the query counted on the source, not the facade
        }
        if (answer != hv::kHvOk || facade == nullptr) {
            record->SetError(hv::kErrUnexpected, 0x19D, 0);
            continue;
        }
        if (facade->OnSourceRemoved(sourceId)) {
            break;
        }
        record->CopyError(facade);
    }
}

void* CHvErrorFacade::DeferReport(IHvUnknown* error, uint32_t sourceId, uint32_t spareId, uint32_t itemId,
                                  uint32_t dataId)
{
    m_reports.push_back(Report{sourceId, spareId, itemId, dataId, error});
    return &m_reports.back();
}

void CHvErrorFacade::FlushDeferredReports()
{
    while (!m_reports.empty()) {
        Report report = m_reports.front();
        m_reports.pop_front();
        HandleSourceError(report.error, report.sourceId, report.spareId, report.itemId, report.dataId);
        report.error->Release();
    }
}
