#pragma once
// A list of camera values whose labels go to the caller as one block of
// consecutive NUL-terminated texts; labels come from resource strings or
// from configured text lists with conditions.
#include <string>
#include <vector>

#include "CHvCapEnumeration.h"
#include "TrovCapabilityEntry.h"

class CHvReadOnlyCommonConfig;

class CHvCapEnumPackedString : public CHvCapEnumeration {
public:
    struct Entry {
        uint32_t value = 0;
        uint32_t resourceId = 0;
        std::string label;
    };
    CHvCapEnumPackedString();

    virtual uint32_t GetPackedStringSize();
    virtual uint32_t GetPackedStringSizeConfig(const std::vector<TrovResourceString>& texts,
                                               CHvReadOnlyCommonConfig* mixin);
    virtual uint32_t GetPackedStringSizeConfigMovie(const std::vector<TrovResourceString>& texts,
                                                    CHvReadOnlyCommonConfig* mixin);
    // The condition of a configured text on an observed capability's value.
    static bool CheckVal(CHvReadOnlyCommonConfig* mixin, uint32_t capId, int32_t wanted);

    uint32_t packedSize() const { return m_ulPackedSize; }

protected:
    size_t entryCount() const override { return m_entries.size(); }
    uint32_t entryValue(size_t index) const override { return m_entries[index].value; }
    uint32_t elementType() const override { return 7; }
    uint32_t reportedCount() const override { return m_ulPackedSize; }
    uint16_t elementBytes() const override { return 1; }
    int32_t fillArray(tagHvTROVEnum* record) override;

    uint32_t totalLabelBytes() const;

    std::vector<Entry> m_entries;
    uint32_t m_ulPackedSize = 0;
};

// Adds the loading of one resource string.
class CHvCapEnumPackedStringEx : public CHvCapEnumPackedString {
public:
    virtual uint32_t LoadEntryString(uint32_t resourceId, char* buffer, uint32_t size);
};
