// Placeholder program: ULGLS001 is not built yet.
#include <cstdio>

int main()
{
    std::fprintf(stderr, "ULGLS001 is not built yet\n");
    return 1;
}
