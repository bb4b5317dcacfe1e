#pragma once
// Iterators over an identifier map or set. They hold no count on the
// container's owner and must not outlive it.
#include <map>
#include <set>

#include "HvRefCounted.h"

template <class Container>
class CHvIDIterator : public HvRefCounted<IHvIDIterator> {
public:
    explicit CHvIDIterator(const Container& container) : m_pContainer(&container), m_pos(container.begin())
    {
        AddRef();
    }

    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        if (iid == hv::kIID_Self || iid == hv::kIID_IDIterator) {
            return hvAnswer(static_cast<IHvIDIterator*>(this), this, out);
        }
        return hvRefuse(out);
    }
    void First() override { m_pos = m_pContainer->begin(); }
    void Next() override
    {
        if (!m_pContainer->empty() && m_pos != m_pContainer->end()) {
            ++m_pos;
        }
    }
    bool IsDone() override { return m_pos == m_pContainer->end(); }
    uint32_t GetID() override { return key(*m_pos); }
    uint32_t GetCount() override { return static_cast<uint32_t>(m_pContainer->size()); }

private:
    template <class V>
    static uint32_t key(const std::pair<const uint32_t, V>& entry)
    {
        return entry.first;
    }
    static uint32_t key(uint32_t entry) { return entry; }

    const Container* m_pContainer;
    typename Container::const_iterator m_pos;
};

using CHvIDMapIterator = CHvIDIterator<std::map<uint32_t, IHvUnknown*>>;
using CHvIDListIterator = CHvIDIterator<std::set<uint32_t>>;
