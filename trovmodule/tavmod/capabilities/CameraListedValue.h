#pragma once
// An exposure setting whose allowed values the camera lists with every read
// (shutter speed, aperture): texts for the client's packed-string list,
// special values by resource, the current camera value kept beside the
// index, and the list guarded while it is rebuilt or copied out.
#include <mutex>
#include <vector>

#include "CHvCapEnumPackedString.h"
#include "CHvReadOnlyTavmod.h"
#include "CHvVendorCapability.h"

// The camera values of a packed-string list, in list order.
std::vector<uint32_t> entryValues(const std::vector<CHvCapEnumPackedString::Entry>& entries);

class CHvCameraListedValue : public CHvVendorCapability<CHvCapEnumPackedStringEx> {
public:
    int32_t Operation(uint32_t command, uint32_t dataType, void* data, IHvUnknown** task) override;
    // The current value is read with the list.
    bool ReadValue(IHvUnknown**) override { return true; }
    uint32_t GetValue() override { return m_ulValue; }

protected:
    explicit CHvCameraListedValue(const HvCapabilityIdentity& row)
        : CHvVendorCapability(row)
    {
    }

    // Bytes of all texts with their NULs; a special entry's text comes from
    // the name table. A text it cannot give counts as empty: only the get
    // array, which needs the text itself, fails on it. False only without
    // the name table's manager.
    bool computePackedSize();
    // Selects the entry of the current value, else the first entry.
    void selectCurrent();
    // Writes the value at the current index; it becomes the current value.
    // A refused write logs `failureText` where the class has one of its
    // own, else the code it could not write.
    bool writeCurrent(HvVendorLinks::FacadeOp write, const char* what, const char* failureText = nullptr);
    // Lens status 0x30000: a lens without an aperture ring the camera can set.
    // `traced`: the status read is logged.
    bool readLensStatus(const char* failureText, bool traced = true);
    std::vector<uint32_t> values() const { return entryValues(m_entries); }

    std::mutex m_listMutex;
    uint32_t m_ulValue = 0;
    // The movie's lists refuse the get array of an empty list (error kind
    // 4); the still ones answer it done with nothing written.
    bool m_bArrayNeedsEntries = false;
    bool m_bLensStatus = false;
    CHvReadOnlyTavmod m_mode;
};
