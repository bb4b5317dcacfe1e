// Placeholder so that the libraries link; the record functions are not built yet.
extern "C" __attribute__((visibility("default"))) int PRQRecLinked() { return 1; }
