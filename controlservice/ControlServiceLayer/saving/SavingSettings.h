#pragma once
// Limits and waits of image and movie saving. The defaults are the
// product's; tests shorten the folder wait, in code or through
//   SOLVANE_CSL_FOLDER_WAIT_MS=<ms>        one step of the folder wait (100)
//   SOLVANE_CSL_FOLDER_WAIT_ATTEMPTS=<n>   steps before giving up (100)
//   SOLVANE_CSL_MIN_FREE_BYTES=<bytes>     at most this much free is "full" (100 MiB)
#include <cstddef>
#include <cstdint>

namespace csl {

struct SavingSettings {
    uint32_t folderWaitAttempts = 100;
    uint32_t folderWaitStepMs = 100;
    uint64_t minFreeBytes = 100ull * 1024 * 1024;
    size_t maxFolderLength = 960;     // a folder path this long or longer is unusable
    uint32_t movieChunkBytes = 5u * 1024 * 1024;
    uint64_t maxImageBytes = 2ull * 1024 * 1024 * 1024;  // one image is held whole in memory

    // Read once from the environment; tests may change the returned values.
    static SavingSettings& global();
    static void reload();
};

} // namespace csl
