// Placeholder unit: compiles the SDK boundary header into the module until the
// module's own units include it.
#include "HvTROVSdk.h"
