// Placeholder program: Textpane is not built yet.
#include <cstdio>

int main()
{
    std::fprintf(stderr, "Textpane is not built yet\n");
    return 1;
}
