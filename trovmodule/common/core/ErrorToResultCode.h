#pragma once
// Turns the kind of an error record into the SDK result code.
#include <cstdint>

#include "HvInterfaces.h"

// The plain table: kinds that are camera events or the busy condition give 0,
// kinds 64 and 75 give the record's sub-code, unknown kinds -117. A null
// record gives -117.
int32_t ErrorToResultCode(IHvError* error);

// For an operation that is known to have failed: as above, except that only
// the busy kind (112) may still answer 0; every other 0 becomes -117 so that
// a failure is never reported as done.
int32_t FailureToResultCode(IHvError* error);

// The table's answer for a kind; sub-code only used for kinds 64 and 75.
int32_t resultCodeForKind(int32_t kind, int32_t subCode);
