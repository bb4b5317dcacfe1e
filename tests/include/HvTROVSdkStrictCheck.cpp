// Compiles the boundary header on its own with -Wpedantic and -Wpadded as
// errors: a record that needs implicit padding fails the build.
#include "HvTROVSdk.h"
