#pragma once
// The camera side of one member of a setting family: its class row, the
// facade's read and write and the texts logged when they fail.
#include "HvClassRows.h"
#include "HvVendorLinks.h"

struct HvSettingRow {
    const HvCapabilityIdentity& identity;
    HvVendorLinks::FacadeOp read;
    HvVendorLinks::FacadeOp write;
    const char* readFailureText;
    const char* writeFailureText;
    const char* missingListText = nullptr; // logged when the model layer has no list
};
