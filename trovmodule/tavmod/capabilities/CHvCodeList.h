#pragma once
// A list of camera codes whose selected code is kept beside the index: the
// shared steps of the lists that the camera or the model layer gives.
#include <vector>

#include "CHvCapEnumUnsignedLong.h"
#include "CHvVendorCapability.h"
#include "HvSettingRow.h"

class CHvCodeList : public CHvVendorCapability<CHvCapEnumUnsignedLong> {
public:
    uint32_t GetValue() override { return m_ulCameraValue; }

protected:
    using CHvVendorCapability::CHvVendorCapability;

    uint32_t inside(uint32_t index) const { return index < m_values.size() ? index : 0; }

    // Reads the camera through `op`; the list becomes the camera's (cut to
    // the record's values). A failure copies the facade's error.
    bool readCameraList(HvVendorLinks::FacadeOp op, DevCommand& command, uint32_t place, const char* failureText);

    // The model layer's list, which the capability cannot do without: a
    // missing one is logged and fails with kind 6.
    bool takeRequiredList(uint32_t place, const char* missingText);

    // Reads the camera's code through `op`; a code the list lacks selects
    // the entry at `fallbackIndex` (kept inside the list).
    bool readSelected(HvVendorLinks::FacadeOp op, uint32_t fallbackIndex, uint32_t place);

    // Writes the entry at the current index; the kept code follows only a
    // write the camera took.
    bool writeSelected(HvVendorLinks::FacadeOp op, uint32_t place, const char* failureText = nullptr);

    // What a refresh compares with: the value the watchers read, and the list.
    struct Snapshot {
        uint32_t value;
        std::vector<uint32_t> list;
    };
    Snapshot snapshot() { return {GetValue(), m_values}; }
    // After a refresh: the watchers hear of a new code; the client gets
    // event 4 for a new list (or new operations), else 6 for a new code.
    bool tellRefresh(const Snapshot& before, bool operationsChanged = false);

    uint32_t m_ulCameraValue = 0;
};

using HvCodeListRow = HvSettingRow;

// A code list of a family row whose camera reads happen at refreshes only:
// a get reports the last refresh.
class CHvRowCodeList : public CHvCodeList {
public:
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override;

    virtual bool SetupEnumData() = 0;

protected:
    explicit CHvRowCodeList(const HvCodeListRow& row)
        : CHvCodeList(row.identity)
        , m_row(row)
    {
    }

    // The model layer's list, else `builtIn`; then the camera's current and
    // default codes, `fallback` for a code the list lacks. A failed read
    // keeps the list and every index inside it.
    bool setupConfiguredList(const std::vector<uint32_t>& builtIn, uint32_t fallback);

    // The configuration path on every model: the entry, the event sink, the
    // list (a camera that cannot answer yet leaves the list's defaults),
    // the entry's rules, then the watchers hear of the first value.
    bool initializeConfigured();

    const HvCodeListRow& m_row;
    // The camera's value and element count at the last successful read.
    int32_t m_lCameraRead = 0;
    int32_t m_lCameraCount = 0;
};

// The camera's list; a code the list lacks selects 0, and a camera that
// cannot be read offers 0 alone.
class CHvCameraCodeList : public CHvRowCodeList {
public:
    // Ignores its argument: reads list and code again.
    bool SetValue(uint32_t ignored) override;
    bool SetupEnumData() override;

protected:
    using CHvRowCodeList::CHvRowCodeList;

    // The configuration path's update: a matching rule reads the camera
    // again (with `onListRuleOnly`, only a rule that changes the list); a
    // caller that asks for events hears of new operations (267) and of a
    // new code (6); with `notifyChange` the watchers hear of a new code too.
    bool configuredRefresh(uint32_t capabilityId, int32_t eventCall, bool notifyChange, bool onListRuleOnly = false);
    // What a caller that asks for events hears after an update.
    void tellUpdate(uint32_t operationsBefore, uint32_t valueBefore, int32_t eventCall);
};

// A camera list on the configuration path whatever the model: read again at
// every refresh and matching rule; the watchers hear of the first value.
class CHvConfiguredCameraList : public CHvCameraCodeList {
public:
    bool initialize() override;

protected:
    using CHvCameraCodeList::CHvCameraCodeList;
    bool updateObserver(uint32_t capabilityId, int32_t eventCall) override
    {
        return configuredRefresh(capabilityId, eventCall, false);
    }
};
