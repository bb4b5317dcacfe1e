// A tiny loadable module for the dynamic-library tests.
extern "C" __attribute__((visibility("default"))) int solvaneTestModuleAnswer()
{
    return 42;
}
