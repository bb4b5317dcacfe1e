#include "CRegistry.h"

#include "CUniqueNaming.h"
#include "UlixTypes.h"

void CRegistry::CreateRegistry(int* status)
{
    if (status)
        *status = kUlixNothing;
}

void CRegistry::GetRegistry(int* status, const char*, int*, char*)
{
    if (status)
        *status = kUlixNothing;
}

void CRegistry::SetRegistry(int* status, const char*, int, char*)
{
    if (status)
        *status = kUlixNothing;
}

int do_registry_read_write(int operation, unsigned productId, int* size, char* data)
{
    int status = 0;
    int pathSize = 0;
    CUniqueNaming().GetFilePath(&status, "", productId, kKindRegistry, &pathSize, nullptr);
    if (status != 0)
        return status;
    // Unreachable while kind 5 has no path: the registry is not available.
    CRegistry registry;
    if (operation == 4)
        registry.SetRegistry(&status, "", size ? *size : 0, data);
    else
        registry.GetRegistry(&status, "", size, data);
    return status;
}
