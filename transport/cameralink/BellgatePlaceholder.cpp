// Placeholder so that the library links; the camera-link classes are not built yet.
extern "C" __attribute__((visibility("default"))) int BellgateLinked() { return 1; }
