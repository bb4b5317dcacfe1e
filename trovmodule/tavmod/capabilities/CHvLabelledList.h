#pragma once
// A labelled list (packed-string enumeration) of one camera property whose
// camera value is kept beside the index: one facade read and one write.
#include <limits>
#include <optional>

#include "CHvCapEnumPackedString.h"
#include "CHvVendorCapability.h"
#include "HvConfiguredList.h"

struct HvLabelledListAccess {
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    const char* readFailureText;
    const char* writeFailureText;
    // A camera value the list lacks: the camera's default.
    bool unlistedTakesDefault = false;
    // Only the first indexes may be written.
    uint32_t writableIndexes = std::numeric_limits<uint32_t>::max();
    // A default the list lacks too is kept as the value; the index stays
    // on an entry (the first).
    bool keepsUnlistedDefault = false;
    // A value the list lacks becomes 0; without 0 listed the index names no entry.
    bool unlistedNamesNoEntry = false;
    // A configured record with no values gives an empty list, not a failure.
    bool emptyListIsAList = false;
};

class CHvLabelledList : public CHvVendorCapability<CHvCapEnumPackedString> {
public:
    bool ReadValue(IHvUnknown** task) override;
    bool WriteValue(IHvUnknown** task) override;
    uint32_t GetValue() override { return m_ulValue; }

protected:
    CHvLabelledList(const HvCapabilityIdentity& row, const HvLabelledListAccess& access)
        : CHvVendorCapability(row)
        , m_access(access)
    {
    }

    // The list the range-value configuration gives the own id, labelled by
    // resource `firstResource + stride * value`, or with the model layer's
    // texts when `firstResource` is 0. Without a list the text is logged,
    // kind 6 recorded and the list left empty.
    std::optional<HvConfiguredList> takeConfiguredList(
        const char* method, const char* failureText, uint32_t firstResource = 0, int32_t stride = 1);

    const HvLabelledListAccess& m_access;
    uint32_t m_ulValue = 0;
};
