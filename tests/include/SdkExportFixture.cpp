// Test fixture, not the SDK: two exported functions defined the way the
// module defines them, and one helper without the export macro.
#include "HvTROVSdk.h"

extern "C" int32_t FreeSDK(void)
{
    return kHvTROVResult_OK;
}

extern "C" int32_t GetLoggingLevel(int32_t* plLevel)
{
    if (plLevel == nullptr)
        return kHvTROVResult_InvalidArgument;
    *plLevel = kHvTROVLoggingLevel_Error;
    return kHvTROVResult_OK;
}

extern "C" int32_t hvtrovFixtureUnexported(void)
{
    return 0;
}
