// Placeholder program: compiles the SDK boundary header into the application
// side; the application itself is not built yet.
#include "HvTROVSdk.h"

#include <cstdio>

int main()
{
    std::fprintf(stderr, "Solvane: the application is not built yet.\n");
    return 1;
}
