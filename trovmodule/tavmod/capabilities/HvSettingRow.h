#pragma once
// The camera side of one member of a setting family: its class row, the
// facade's read and write and the texts logged when they fail.
#include "HvClassRows.h"
#include "HvModuleLog.h"
#include "HvVendorLinks.h"

struct HvSettingRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    const char* readFailureText;
    const char* writeFailureText;
    const char* missingListText = nullptr; // logged when the model layer has no list
    const char* valueTrace = nullptr; // a format with the value a read took, where the member traces it
    const char* notifyFailureText = nullptr; // logged when a watcher refuses a new value
    const char* writeTrace = nullptr; // a format with the value about to be written
};

// The member's value trace, where it has one.
inline void hvTraceSettingValue(
    const HvSettingRow& row, const HvVendorLinks& links, const char* method, uint32_t place, uint32_t value)
{
    if (row.valueTrace != nullptr) {
        hvlog::write(row.valueTrace, hvlog::kLevelError, hvlog::kCategoryFailure, links.unitName(), method,
            static_cast<int>(place), static_cast<int>(value));
    }
}

// Tells the watchers of a new value; a refusal is logged where the member
// names it.
inline bool hvNotifyOrLog(
    const HvSettingRow& row, const HvVendorLinks& links, const char* method, uint32_t place, bool notified)
{
    if (!notified && row.notifyFailureText != nullptr) {
        links.logFailure(method, place, row.notifyFailureText);
    }
    return notified;
}
