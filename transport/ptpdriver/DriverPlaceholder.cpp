// Placeholder so that the library links; the driver entry is not built yet.
extern "C" __attribute__((visibility("default"))) int HvPTPDriver2Linked() { return 1; }
