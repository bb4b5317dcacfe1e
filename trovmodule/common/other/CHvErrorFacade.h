#pragma once
// Per module instance: holds the resource manager and the two mediators,
// reacts to a lost camera after a failed operation, and keeps deferred reports.
#include <list>

#include "HvRefCounted.h"

class CHvErrorFacade : public HvRefCounted<IHvErrorFacade> {
public:
    ~CHvErrorFacade() override;
    int32_t QueryInterface(uint32_t iid, void** out) override;
    bool Initialize() override;
    void Reserved() override {}
    void HandleSourceError(IHvUnknown* error, uint32_t sourceId, uint32_t spareId, uint32_t itemId,
                           uint32_t dataId) override;
    void FlushDeferredReports() override;
    void* DeferReport(IHvUnknown* error, uint32_t sourceId, uint32_t spareId, uint32_t itemId,
                      uint32_t dataId) override;
    void LoadResources(int32_t value) override;
    bool HasDeferredReports() override { return !m_reports.empty(); }

private:
    struct Report {
        uint32_t sourceId;
        uint32_t spareId;
        uint32_t itemId;
        uint32_t dataId;
        IHvUnknown* error; // counted
    };

    std::list<Report> m_reports;
    IHvResourceManager* m_pResources = nullptr;
    IHvUIRequestMediator* m_pUIRequests = nullptr;
    IHvObjectMediator* m_pObjects = nullptr;
};
