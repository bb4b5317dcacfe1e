#pragma once
// Waiting for a usable save folder, and the free-space check before a write.
#include "SaveContext.h"
#include "SavingSettings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace csl {

// Reads the folder until it exists as a folder and is shorter than the
// limit, reporting event 12 once (datum 1 too long, 0 missing) and waiting
// settings.folderWaitStepMs between reads, at most folderWaitAttempts times.
// Nullopt when it never became usable: nothing is ever written elsewhere.
std::optional<std::string> waitForUsableFolder(SaveContext& context, const SavingSettings& settings);

struct SpaceCheck {
    bool known = false;  // the volume could be examined
    bool full = false;   // available bytes at most the settings' minimum (or unknown)
    uint64_t availableBytes = 0;
    uint64_t freeBytes = 0;
    uint64_t totalBytes = 0;
};

// Logs "available = %d, free = %d, total = %d" in MiB.
SpaceCheck checkFreeSpace(const std::string& folder, const SavingSettings& settings);

} // namespace csl
