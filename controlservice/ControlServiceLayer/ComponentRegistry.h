#pragma once
// The component registry: one singleton per component identifier, created on
// first acquisition and destroyed only when its reference count is 0.
#include <cstdint>

#include "CSLConstants.h"
#include "IHVRefrenceObj.h"

using ComponentCreate = IHVRefrenceObj* (*)();
// Destroys what a creator made (the default deletes it).
using ComponentDestroy = void (*)(IHVRefrenceObj*);

// 0 found or created; 1 identifier above 20; 2 the component cannot be created.
// Adds no reference.
int32_t AcquireComponent(uint32_t componentId, IHVRefrenceObj** component);
// 0 and the component when it exists; 1 otherwise. Never creates.
int32_t GetComponent(uint32_t componentId, IHVRefrenceObj** component);
// As AcquireComponent (create) or GetComponent, with a reference added under
// the registry's lock: a release on another thread cannot destroy the
// component between the lookup and the reference.
int32_t HoldComponent(uint32_t componentId, IHVRefrenceObj** component, bool create);
// 0 when the slot was empty or the component was destroyed; 1 when the
// identifier is above 20 or references remain.
int32_t ReleaseComponent(uint32_t componentId);

// Replaces the creator of a slot (components built elsewhere, and tests);
// null restores the built-in one.
void setComponentCreator(uint32_t componentId, ComponentCreate create, ComponentDestroy destroy = nullptr);

// The component as its class, or null.
template <class T>
T* acquireComponentAs(uint32_t componentId)
{
    IHVRefrenceObj* component = nullptr;
    return AcquireComponent(componentId, &component) == 0 ? dynamic_cast<T*>(component) : nullptr;
}
template <class T>
T* getComponentAs(uint32_t componentId)
{
    IHVRefrenceObj* component = nullptr;
    return GetComponent(componentId, &component) == 0 ? dynamic_cast<T*>(component) : nullptr;
}

// The component as its class with a reference taken, or null (no reference).
template <class T>
T* heldComponentAs(uint32_t componentId, bool create)
{
    IHVRefrenceObj* component = nullptr;
    if (HoldComponent(componentId, &component, create) != 0) {
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(component);
    if (typed == nullptr && component != nullptr) {
        component->Release();
    }
    return typed;
}

// A component that its holder acquires (creating it on first use) and
// counts on; letting it go also gives the registry the chance to destroy it.
template <class T>
class OwnedComponent {
public:
    explicit OwnedComponent(uint32_t componentId) : m_id(componentId), m_component(heldComponentAs<T>(componentId, true))
    {
    }
    ~OwnedComponent() { reset(); }
    OwnedComponent(const OwnedComponent&) = delete;
    OwnedComponent& operator=(const OwnedComponent&) = delete;

    void reset()
    {
        if (m_component != nullptr) {
            m_component->Release();
            m_component = nullptr;
            ReleaseComponent(m_id);
        }
    }
    T* get() const { return m_component; }
    T* operator->() const { return m_component; }
    explicit operator bool() const { return m_component != nullptr; }

private:
    uint32_t m_id;
    T* m_component;
};

// A counted hold on an existing component (never creates it).
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    explicit ComponentRef(uint32_t componentId) { hold(componentId); }
    ~ComponentRef() { reset(); }
    // Holds the component when it exists (and nothing otherwise), giving
    // up the previous hold; true when held.
    bool hold(uint32_t componentId)
    {
        reset();
        m_component = heldComponentAs<T>(componentId, false);
        return m_component != nullptr;
    }
    void reset()
    {
        if (m_component != nullptr) {
            m_component->Release();
            m_component = nullptr;
        }
    }
    ComponentRef(const ComponentRef&) = delete;
    ComponentRef& operator=(const ComponentRef&) = delete;
    T* get() const { return m_component; }
    T* operator->() const { return m_component; }
    explicit operator bool() const { return m_component != nullptr; }

private:
    T* m_component = nullptr;
};
