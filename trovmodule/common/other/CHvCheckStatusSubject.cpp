#include "CHvCheckStatusSubject.h"

#include <algorithm>

CHvCheckStatusSubject::~CHvCheckStatusSubject()
{
    DetachAllStatusObservers();
}

int32_t CHvCheckStatusSubject::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_Self) {
        *out = static_cast<IHvCheckStatusSubject*>(this);
    } else if (iid == hv::kIID_Error) {
        *out = static_cast<IHvError*>(&m_error);
    } else {
        *out = nullptr;
        return hv::kHvNoInterface;
    }
    AddRef();
    return hv::kHvOk;
}

bool CHvCheckStatusSubject::AttachStatusObserver(IHvCheckStatusObserver* observer)
{
    if (observer != nullptr) {
        observer->AddRef();
        m_observers.push_back(observer);
    }
    return true;
}

void CHvCheckStatusSubject::DetachStatusObserver(IHvCheckStatusObserver* observer)
{
    auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it != m_observers.end()) {
        IHvCheckStatusObserver* found = *it;
        m_observers.erase(it);
        found->Release();
    }
}

void CHvCheckStatusSubject::DetachAllStatusObservers()
{
    std::vector<IHvCheckStatusObserver*> observers;
    observers.swap(m_observers);
    for (IHvCheckStatusObserver* observer : observers) {
        observer->Release();
    }
}

bool CHvCheckStatusSubject::CheckAll()
{
    for (IHvCheckStatusObserver* observer : m_observers) {
        if (!observer->CheckStatus()) {
            m_error.CopyError(observer);
            return false;
        }
    }
    return true;
}
