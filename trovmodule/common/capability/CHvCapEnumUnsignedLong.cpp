#include "CHvCapEnumUnsignedLong.h"

#include <cstring>

CHvCapEnumUnsignedLong::CHvCapEnumUnsignedLong() : CHvCapEnumeration(0x0C00, {}) {}

int32_t CHvCapEnumUnsignedLong::fillArray(tagHvTROVEnum* record)
{
    if (!m_values.empty()) {
        std::memcpy(record->pData, m_values.data(), m_values.size() * sizeof(uint32_t));
    }
    return hv::kOpDone;
}
