#pragma once

// The device controller's one entry: a command number and its record in, a
// DcResult out. Runs the command's handler on the caller's thread.

#include "DcTypes.h"
#include "HvTROVExport.h"

extern "C" HVTROV_API uint32_t HvDevCtrlEntry(uint32_t command, void* record);
