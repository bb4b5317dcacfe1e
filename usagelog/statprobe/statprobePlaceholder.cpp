// Placeholder program: statprobe is not built yet.
#include <cstdio>

int main()
{
    std::fprintf(stderr, "statprobe is not built yet\n");
    return 1;
}
