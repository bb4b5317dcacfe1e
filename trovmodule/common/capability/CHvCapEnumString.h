#pragma once
// A list of camera values whose labels are resource strings of 256 bytes.
#include <vector>

#include "CHvCapEnumeration.h"

class CHvCapEnumString : public CHvCapEnumeration {
public:
    struct Entry {
        uint32_t value;
        uint32_t resourceId;
    };
    CHvCapEnumString();

protected:
    size_t entryCount() const override { return m_entries.size(); }
    uint32_t entryValue(size_t index) const override { return m_entries[index].value; }
    uint32_t elementType() const override { return 8; }
    uint16_t elementBytes() const override { return 256; }
    bool hasDescription() const override { return false; }
    int32_t fillArray(tagHvTROVEnum* record) override;

    std::vector<Entry> m_entries;
};
