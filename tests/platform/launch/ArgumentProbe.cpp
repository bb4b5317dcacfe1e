// Test fixture: writes each argument after the first, one per line, into the
// file named by the first argument; exits with the status given by
// $LAUNCH_PROBE_EXIT (0 when unset).
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 100;
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 101;
    for (int i = 2; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    std::fclose(out);
    const char* code = std::getenv("LAUNCH_PROBE_EXIT");
    return code ? std::atoi(code) : 0;
}
