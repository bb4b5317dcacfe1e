// Instance bookkeeping of the module bundle. This unit is Tavmod's own
// source; everything else comes from the static libraries linked whole.
#include <mutex>

#include "HvTROVSdk.h"

namespace {

std::mutex g_instanceMutex;
int32_t g_attachCount = 0;
int32_t g_hinstance = 0;

} // namespace

extern "C" HVTROV_API int32_t SetHinstance(int32_t lInstance, int32_t lReason, void*)
{
    std::lock_guard lock(g_instanceMutex);
    if (lReason == 1) {
        if (g_attachCount++ == 0) {
            g_hinstance = lInstance;
        }
    } else if (lReason == 0) {
        --g_attachCount;
    }
    return 1;
}
