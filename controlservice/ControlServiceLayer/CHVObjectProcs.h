#pragma once
// Holders of procedures: the client's (from InitializeSDK) and the layer's own
// that it registers with the module and source objects. Written under the SDK
// lock before the threads read them; the fields are atomic so a reader never
// sees a torn value.
#include <atomic>

#include "ComponentRegistry.h"
#include "HvTROVSdk.h"
#include "IHVRefrenceObj.h"

template <class Proc>
class ProcSlot {
public:
    Proc get() const { return m_proc.load(); }
    void set(Proc proc) { m_proc.store(proc); }
    void clear() { m_proc.store(nullptr); }

private:
    std::atomic<Proc> m_proc{nullptr};
};

class CHVObjectGUIProc : public IHVRefrenceObj {
public:
    ProcSlot<HvTROVUIRequestProc> uiRequest;
    ProcSlot<HvTROVEventProc> event;
    ProcSlot<HvTROVCSDataProc> data;
    ProcSlot<HvTROVProgressProc> progress;
    ProcSlot<HvTROVLiveViewDataProc> liveView;
    // Passed first to the client's event and live-view procedures; nothing
    // sets it, so the client receives none there.
    ProcSlot<void*> reference;

    void clearAll();
};

class CHVObjectModuleProc : public IHVRefrenceObj {
public:
    ProcSlot<HvTROVUIRequestProc> uiRequest;
    ProcSlot<HvTROVEventProc> event;
    ProcSlot<HvTROVProgressProc> progress;
};

class CHVObjectSourceProc : public IHVRefrenceObj {
public:
    ProcSlot<HvTROVEventProc> event;
    ProcSlot<HvTROVProgressProc> progress;
};

// Holders for item and data objects; nothing fills them.
class CHVObjectItemProc : public IHVRefrenceObj {
public:
    ProcSlot<HvTROVEventProc> event;
    ProcSlot<HvTROVProgressProc> progress;
};

class CHVObjectDataProc : public IHVRefrenceObj {
public:
    ProcSlot<HvTROVEventProc> event;
    ProcSlot<HvTROVProgressProc> progress;
    ProcSlot<HvTROVDataProc> data;
};

// Holds the five callback objects for as long as it lives.
class CHVFunProc : public IHVRefrenceObj {
public:
    CHVFunProc();
    ~CHVFunProc() override;

    CHVObjectModuleProc* module() const { return m_module.get(); }
    CHVObjectGUIProc* gui() const { return m_gui.get(); }
    CHVObjectSourceProc* source() const { return m_source.get(); }
    CHVObjectItemProc* item() const { return m_item.get(); }
    CHVObjectDataProc* data() const { return m_data.get(); }

private:
    OwnedComponent<CHVObjectModuleProc> m_module;
    OwnedComponent<CHVObjectGUIProc> m_gui;
    OwnedComponent<CHVObjectSourceProc> m_source;
    OwnedComponent<CHVObjectItemProc> m_item;
    OwnedComponent<CHVObjectDataProc> m_data;
};
