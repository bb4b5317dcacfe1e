/*
 * Keeps a counted list of observers and tells them of a capability's change. Attach takes a count,
 * and Detach or DetachAll gives it back. NotifySubject stops at the first observer that fails and
 * copies that observer's error into the subject's own record.
 */
#include "CHvIDObserverSubject.h"

#include <algorithm>
#include <cstdio>

#include "HvComPtr.h"
#include "HvModuleLog.h"

int32_t CHvIDObserverSubject::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_Self) {
        *out = static_cast<IHvIDObserverSubject*>(this);
    } else if (iid == hv::kIID_Error) {
        *out = static_cast<IHvError*>(&m_error);
    } else {
        *out = nullptr;
        return hv::kHvNoInterface;
    }
    // Both interfaces are parts of the outer object, so the count goes there.
    m_pOuter->AddRef();
    return hv::kHvOk;
}

bool CHvIDObserverSubject::Attach(IHvIDObserver* observer)
{
    if (observer != nullptr) {
        observer->AddRef();
        // Duplicates are kept: an observer attached twice is told twice and needs two Detach
        // calls.
        m_observers.push_back(observer);
    }
    return true;
}

void CHvIDObserverSubject::Detach(IHvIDObserver* observer)
{
    auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it != m_observers.end()) {
        IHvIDObserver* found = *it;
        m_observers.erase(it);
        // Released after leaving the list, since the release may destroy the observer.
        found->Release();
    }
}

void CHvIDObserverSubject::DetachAll()
{
    std::vector<IHvIDObserver*> observers;
    // The list is already empty when the releases run, so an observer that calls Detach meanwhile
    // finds nothing to remove.
    observers.swap(m_observers);
    for (IHvIDObserver* observer : observers) {
        observer->Release();
    }
}

bool CHvIDObserverSubject::NotifySubject(uint32_t capabilityId, bool flag)
{
    // Walk a counted copy: an observer may detach itself while it is told.
    std::vector<HvComPtr<IHvIDObserver>> observers;
    observers.reserve(m_observers.size());
    for (IHvIDObserver* observer : m_observers) {
        observer->AddRef();
        observers.push_back(HvComPtr<IHvIDObserver>::adopt(observer));
    }
    for (auto& observer : observers) {
        if (observer->UpdateObserver(capabilityId, flag ? 1 : 0)) {
            continue;
        }
        char message[1024];
        std::snprintf(message, sizeof message, " Error in NotifySubject for capability ID %lu",
                      static_cast<unsigned long>(capabilityId));
        hvlog::failure(hvlog::kUnitCapabilityBasic, "NotifySubject", 119, message);
        m_error.CopyError(observer.get());
        return false;
    }
    return true;
}
