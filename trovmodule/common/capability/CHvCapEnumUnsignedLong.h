#pragma once
// A list of unsigned 32-bit camera values, one of them selected.
#include <vector>

#include "CHvCapEnumeration.h"

class CHvCapEnumUnsignedLong : public CHvCapEnumeration {
public:
    CHvCapEnumUnsignedLong();

protected:
    size_t entryCount() const override { return m_values.size(); }
    uint32_t entryValue(size_t index) const override { return m_values[index]; }
    uint32_t elementType() const override { return 2; }
    uint16_t elementBytes() const override { return 4; }
    int32_t fillArray(tagHvTROVEnum* record) override;

    std::vector<uint32_t> m_values;
};
