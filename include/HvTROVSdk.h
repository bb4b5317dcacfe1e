#pragma once

// The module boundary between Tavmod and Solvane: every record, constant and
// exported function that crosses it.
//   HvTROVConstants.h  result codes, data types, commands, operation bits, events
//   HvTROVProcs.h      procedure types of the client and of the module objects
//   HvTROVRecords.h    object, device, capability, shooting and value records
//   HvTROVLiveView.h   the live-view frame record and its decoded header
//   HvTROVFunctions.h  exported functions and their pointer types
//   HvTROVCapabilityIds.h  the capability identifiers by name
#include "HvTROVCapabilityIds.h"
#include "HvTROVConstants.h"
#include "HvTROVFunctions.h"
#include "HvTROVLiveView.h"
#include "HvTROVProcs.h"
#include "HvTROVRecords.h"
