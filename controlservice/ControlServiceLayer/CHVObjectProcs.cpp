#include "CHVObjectProcs.h"

#include "CSLConstants.h"
#include "ComponentRegistry.h"

namespace {

template <class T>
T* hold(uint32_t componentId)
{
    T* component = acquireComponentAs<T>(componentId);
    if (component != nullptr) {
        component->AddRef();
    }
    return component;
}

template <class T>
void drop(T*& component, uint32_t componentId)
{
    if (component != nullptr) {
        component->Release();
        component = nullptr;
        ReleaseComponent(componentId);
    }
}

} // namespace

void CHVObjectGUIProc::clearAll()
{
    uiRequest.clear();
    event.clear();
    data.clear();
    progress.clear();
    liveView.clear();
}

CHVFunProc::CHVFunProc()
{
    m_module = hold<CHVObjectModuleProc>(csl::kCidObjectModuleProc);
    m_gui = hold<CHVObjectGUIProc>(csl::kCidObjectGUIProc);
    m_source = hold<CHVObjectSourceProc>(csl::kCidObjectSourceProc);
    m_item = hold<CHVObjectItemProc>(csl::kCidObjectItemProc);
    m_data = hold<CHVObjectDataProc>(csl::kCidObjectDataProc);
}

CHVFunProc::~CHVFunProc()
{
    drop(m_module, csl::kCidObjectModuleProc);
    drop(m_gui, csl::kCidObjectGUIProc);
    drop(m_source, csl::kCidObjectSourceProc);
    drop(m_item, csl::kCidObjectItemProc);
    drop(m_data, csl::kCidObjectDataProc);
}
