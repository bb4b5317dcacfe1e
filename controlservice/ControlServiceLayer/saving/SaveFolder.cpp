/*
 * Finds out where a picture or movie can be written and whether the volume has room. The wait
 * polls the save folder through the context and returns the last one read even when it is
 * unusable, leaving that decision to the caller. The fallback and the space check keep no state
 * and can be called on their own.
 */
#include "SaveFolder.h"

#include "WriteLogMessage.h"

#include "platform/folders/Folders.h"
#include "platform/sysinfo/SystemInfo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace csl {

namespace {

constexpr uint32_t kChangeSaveDestination = 12;

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

FolderWait waitForUsableFolder(SaveContext& context, const SavingSettings& settings)
{
    FolderWait wait;
    // At least one read takes place, so a setting of 0 still yields a folder.
    const uint32_t attempts = settings.folderWaitAttempts ? settings.folderWaitAttempts : 1;
    for (uint32_t attempt = 0; attempt < attempts; ++attempt) {
        // Read anew on each turn, so a folder changed after the event ends the wait.
        wait.folder = context.saveFolder();
        // The limit itself is already too long: with 960, a path of 959 bytes is the longest
        // accepted.
        const bool tooLong = wait.folder.size() >= settings.maxFolderLength;
        if (!tooLong && !wait.folder.empty() && isFolder(wait.folder)) {
            wait.usable = true;
            return wait;
        }
        if (attempt == 0)
            context.pushEvent(kChangeSaveDestination, tooLong ? 1 : 0);
        // No sleep follows the last read; 100 attempts of 100 ms wait about 9.9 seconds.
        if (attempt + 1 < attempts)
            std::this_thread::sleep_for(std::chrono::milliseconds(settings.folderWaitStepMs));
    }
    return wait;
}

std::optional<std::string> fallbackFolder()
{
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    struct stat info {};
    // The folder must belong to the effective user, without write permission for group or others;
    // "/" is refused even when that user is root. If any test fails, the Pictures folder is tried.
    if (!error && current.is_absolute() && current != "/" && ::stat(current.c_str(), &info) == 0 &&
        S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
        ::access(current.c_str(), W_OK | X_OK) == 0)
        return current.string();
    const std::filesystem::path pictures = platform::folders::picturesFolder();
    if (pictures.is_absolute() && platform::folders::createFolders(pictures, 0700, error) &&
        ::access(pictures.c_str(), W_OK | X_OK) == 0)
        return pictures.string();
    return std::nullopt;
}

SpaceCheck checkFreeSpace(const std::string& folder, const SavingSettings& settings, const char* function)
{
    SpaceCheck check;
    const auto space = platform::sysinfo::volumeSpace(folder);
    if (space) {
        check.known = true;
        check.availableBytes = space->availableBytes;
        check.freeBytes = space->freeBytes;
        check.totalBytes = space->totalBytes;
    }
    // Shifting by 20 turns bytes into MiB, so 104857600 is logged as 100. An unknown volume logs
    // zeros.
    WriteLogMessage("%d %d %s %s %d available = %llu, free = %llu, total = %llu", kLogLevelInfo, kLogCategoryInfo,
                    kSavingLogFile, function, __LINE__,
                    static_cast<unsigned long long>(check.availableBytes >> 20),
                    static_cast<unsigned long long>(check.freeBytes >> 20),
                    static_cast<unsigned long long>(check.totalBytes >> 20));
    // A volume that cannot be examined is not known to be full: the write tells.
    check.full = check.known && check.availableBytes <= settings.minFreeBytes;
    return check;
}

} // namespace csl
