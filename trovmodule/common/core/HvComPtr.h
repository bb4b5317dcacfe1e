#pragma once
// Holds one count of an interface and gives it back on scope exit.
#include <utility>

#include "HvInterfaces.h"

template <class T>
class HvComPtr {
public:
    HvComPtr() = default;
    HvComPtr(const HvComPtr&) = delete;
    HvComPtr& operator=(const HvComPtr&) = delete;
    HvComPtr(HvComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    HvComPtr& operator=(HvComPtr&& other) noexcept
    {
        if (this != &other) {
            reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    ~HvComPtr() { reset(); }

    // Takes over a count that the caller already holds.
    static HvComPtr adopt(T* p)
    {
        HvComPtr r;
        r.p_ = p;
        return r;
    }
    void reset()
    {
        if (p_ != nullptr) {
            std::exchange(p_, nullptr)->Release();
        }
    }
    T* detach() { return std::exchange(p_, nullptr); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Out-parameter for QueryInterface-style calls.
    void** out()
    {
        reset();
        return reinterpret_cast<void**>(&p_);
    }

private:
    T* p_ = nullptr;
};

// Asks an object for an interface; empty on refusal or a null object.
template <class T>
HvComPtr<T> hvQuery(IHvUnknown* object, uint32_t iid)
{
    HvComPtr<T> r;
    if (object != nullptr && object->QueryInterface(iid, r.out()) != hv::kHvOk) {
        r.reset();
    }
    return r;
}

// Asks a parent link for an interface of the parent.
template <class T>
HvComPtr<T> hvQueryParent(IHvParent& parent, uint32_t iid)
{
    HvComPtr<T> r;
    if (parent.QueryParent(iid, r.out()) != hv::kHvOk) {
        r.reset();
    }
    return r;
}
