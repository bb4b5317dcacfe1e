#include "ComponentRegistry.h"

#include <array>
#include <mutex>
#include <new>

#include "CHVCommandExecutionThread.h"
#include "CHVControlService.h"
#include "CHVInputQueue.h"
#include "CHVObjectProcs.h"
#include "CHVOutputQueue.h"
#include "CHVPrefetchLiveviewThread.h"
#include "CHVResponseThread.h"
#include "CHVStateMachine.h"
#include "CHVTROVInterface.h"
#include "CSLog.h"

using namespace csl;

namespace {

template <class T>
IHVRefrenceObj* create()
{
    return new (std::nothrow) T();
}

// Components built elsewhere (client list, configuration files, log file)
// have no creator here: their library installs one.
const std::array<ComponentCreate, kComponentCount> kBuiltIn = {
    &create<CHVControlService>,         // 0
    &create<CHVTROVInterface>,          // 1
    nullptr,                            // 2 shared client list
    &create<CHVPrefetchLiveviewThread>, // 3
    &create<CHVOutputQueue>,            // 4
    &create<CHVInputQueue>,             // 5
    &create<CHVObjectModuleProc>,       // 6
    &create<CHVObjectGUIProc>,          // 7
    &create<CHVFunProc>,                // 8
    &create<CHVStateInfo>,              // 9
    &create<CHVPrevStateInfo>,          // 10
    &create<CHVStateMachine>,           // 11
    &create<CHVCommandExecutionThread>, // 12
    &create<CHVResponseSubThread>,      // 13
    &create<CHVResponseThread>,         // 14
    nullptr,                            // 15 range-value configuration
    nullptr,                            // 16 log file
    &create<CHVObjectItemProc>,         // 17
    &create<CHVObjectSourceProc>,       // 18
    &create<CHVObjectDataProc>,         // 19
    nullptr,                            // 20 model-layer configuration
};

struct Registry {
    std::recursive_mutex mutex;
    std::array<IHVRefrenceObj*, kComponentCount> slots{};
    std::array<ComponentCreate, kComponentCount> overrides{};
    std::array<ComponentDestroy, kComponentCount> destroyers{};
    // How the component in each slot is destroyed (fixed when it was made).
    std::array<ComponentDestroy, kComponentCount> slotDestroyers{};
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

// The slot's component, made when asked and missing; the caller holds r.mutex.
int32_t lookUp(Registry& r, uint32_t componentId, bool create)
{
    if (r.slots[componentId] == nullptr) {
        if (!create) {
            return 1;
        }
        ComponentCreate creator =
            r.overrides[componentId] != nullptr ? r.overrides[componentId] : kBuiltIn[componentId];
        IHVRefrenceObj* created = creator != nullptr ? creator() : nullptr;
        if (created == nullptr) {
            return 2;
        }
        r.slotDestroyers[componentId] = r.overrides[componentId] != nullptr ? r.destroyers[componentId] : nullptr;
        // A constructor may have acquired this slot meanwhile (it cannot: no
        // component holds itself), so the slot is still empty here.
        r.slots[componentId] = created;
    }
    return 0;
}

int32_t find(uint32_t componentId, IHVRefrenceObj** component, bool create, bool addRef)
{
    if (componentId >= kComponentCount) {
        return 1;
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (int32_t result = lookUp(r, componentId, create); result != 0) {
        return result;
    }
    if (addRef) {
        r.slots[componentId]->AddRef();
    }
    if (component != nullptr) {
        *component = r.slots[componentId];
    }
    return 0;
}

} // namespace

int32_t AcquireComponent(uint32_t componentId, IHVRefrenceObj** component)
{
    return find(componentId, component, true, false);
}

int32_t GetComponent(uint32_t componentId, IHVRefrenceObj** component)
{
    return find(componentId, component, false, false);
}

int32_t HoldComponent(uint32_t componentId, IHVRefrenceObj** component, bool create)
{
    return find(componentId, component, create, true);
}

int32_t ReleaseComponent(uint32_t componentId)
{
    if (componentId >= kComponentCount) {
        return 1;
    }
    Registry& r = registry();
    IHVRefrenceObj* doomed = nullptr;
    ComponentDestroy destroy = nullptr;
    {
        std::lock_guard lock(r.mutex);
        doomed = r.slots[componentId];
        if (doomed == nullptr) {
            return 0;
        }
        if (doomed->GetRefCount() != 0) {
            return 1;
        }
        // Emptied first: threads that look the component up during its
        // destruction find nothing.
        r.slots[componentId] = nullptr;
        destroy = r.slotDestroyers[componentId];
    }
    if (destroy != nullptr) {
        destroy(doomed);
    } else {
        delete doomed;
    }
    return 0;
}

void setComponentCreator(uint32_t componentId, ComponentCreate create, ComponentDestroy destroy)
{
    if (componentId >= kComponentCount) {
        return;
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.overrides[componentId] = create;
    r.destroyers[componentId] = destroy;
}
