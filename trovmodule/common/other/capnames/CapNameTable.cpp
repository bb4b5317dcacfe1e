#include "CapNameTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr CapName kCapNames[] = {
#define HV_CAP_NAME(id, text) {id, text},
#include "CapNames.def"
#undef HV_CAP_NAME
};

// The lookup is a binary search and every identifier has one text: the data
// file must stay strictly ascending.
static_assert(std::adjacent_find(std::begin(kCapNames), std::end(kCapNames),
                                 [](const CapName& a, const CapName& b) { return a.id >= b.id; }) ==
              std::end(kCapNames));

} // namespace

CapNameTable& CapNameTable::shared()
{
    static CapNameTable table;
    return table;
}

std::span<const CapName> CapNameTable::entries()
{
    return kCapNames;
}

void CapNameTable::fill()
{
    m_filled.store(true, std::memory_order_release);
}

const char* CapNameTable::find(uint32_t id) const
{
    if (!m_filled.load(std::memory_order_acquire)) {
        return nullptr;
    }
    auto it = std::lower_bound(std::begin(kCapNames), std::end(kCapNames), id,
                               [](const CapName& e, uint32_t key) { return e.id < key; });
    return it != std::end(kCapNames) && it->id == id ? it->text : nullptr;
}

std::size_t CapNameTable::size() const
{
    return m_filled.load(std::memory_order_acquire) ? std::size(kCapNames) : 0;
}

bool CapNameTable::loadString(uint32_t id, char* buffer, uint32_t size) const
{
    if (buffer == nullptr || size == 0) {
        return false;
    }
    const char* text = find(id);
    if (text == nullptr) {
        text = kResourceStringNotFound;
    }
    const std::size_t length = std::min<std::size_t>(std::strlen(text), size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return true;
}
