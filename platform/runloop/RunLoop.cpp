// Placeholder: the run loop is not built yet; this unit only lets the core link.
#include "platform/PlatformExport.h"

namespace platform {
SLV_PLATFORM_API int coreLinked() { return 1; }
}
