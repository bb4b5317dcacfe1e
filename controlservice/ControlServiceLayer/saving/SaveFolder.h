#pragma once
// Waiting for a usable save folder, and the free-space check before a write.
#include "SaveContext.h"
#include "SavingSettings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace csl {

// Saving's lines are logged under this file name and the caller's function.
inline constexpr const char* kSavingLogFile = "CSLayer.cpp";

struct FolderWait {
    std::string folder;   // the save folder as last read
    bool usable = false;  // it exists as a folder shorter than the limit
};

// Reads the folder until it exists as a folder and is shorter than the
// limit, reporting event 12 once (datum 1 too long, 0 missing) and waiting
// settings.folderWaitStepMs between reads, at most folderWaitAttempts times.
// After the last read the caller goes on with whatever folder it has.
FolderWait waitForUsableFolder(SaveContext& context, const SavingSettings& settings);

// Where an image goes when it cannot be created in the save folder: the
// process's current folder when it is a folder of ours that only we can
// write into, else the user's Pictures folder (created when missing). A
// program started from the desktop often runs in "/" or in a folder
// shared with others, where the picture would be lost or exposed.
// Nullopt when neither can be used.
std::optional<std::string> fallbackFolder();

struct SpaceCheck {
    bool known = false;  // the volume could be examined
    bool full = false;   // known, and available bytes at most the settings' minimum
    uint64_t availableBytes = 0;
    uint64_t freeBytes = 0;
    uint64_t totalBytes = 0;
};

// Logs "available = %d, free = %d, total = %d" in MiB under `function`.
SpaceCheck checkFreeSpace(const std::string& folder, const SavingSettings& settings, const char* function);

} // namespace csl
