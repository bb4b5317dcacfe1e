#include "SaveFolder.h"

#include "WriteLogMessage.h"

#include "platform/sysinfo/SystemInfo.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace csl {

namespace {

constexpr const char* kSourceFile = "controlservice/ControlServiceLayer/saving/SaveFolder.cpp";
constexpr uint32_t kChangeSaveDestination = 12;

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::optional<std::string> waitForUsableFolder(SaveContext& context, const SavingSettings& settings)
{
    const uint32_t attempts = settings.folderWaitAttempts ? settings.folderWaitAttempts : 1;
    for (uint32_t attempt = 0; attempt < attempts; ++attempt) {
        const std::string folder = context.saveFolder();
        const bool tooLong = folder.size() >= settings.maxFolderLength;
        // Only absolute folders: a relative one would land in the working folder.
        if (!tooLong && !folder.empty() && folder.front() == '/' && isFolder(folder))
            return folder;
        if (attempt == 0)
            context.pushEvent(kChangeSaveDestination, tooLong ? 1 : 0);
        if (attempt + 1 < attempts)
            std::this_thread::sleep_for(std::chrono::milliseconds(settings.folderWaitStepMs));
    }
    WriteLogMessage("%d %d %s %s %d %s", kLogLevelError, kLogCategoryError, kSourceFile, "waitForUsableFolder",
                    __LINE__, "Save folder not usable");
    return std::nullopt;
}

SpaceCheck checkFreeSpace(const std::string& folder, const SavingSettings& settings)
{
    SpaceCheck check;
    const auto space = platform::sysinfo::volumeSpace(folder);
    if (space) {
        check.known = true;
        check.availableBytes = space->availableBytes;
        check.freeBytes = space->freeBytes;
        check.totalBytes = space->totalBytes;
    }
    WriteLogMessage("%d %d %s %s %d available = %llu, free = %llu, total = %llu", kLogLevelInfo, kLogCategoryInfo,
                    kSourceFile, "checkFreeSpace", __LINE__,
                    static_cast<unsigned long long>(check.availableBytes >> 20),
                    static_cast<unsigned long long>(check.freeBytes >> 20),
                    static_cast<unsigned long long>(check.totalBytes >> 20));
    check.full = !check.known || check.availableBytes <= settings.minFreeBytes;
    return check;
}

} // namespace csl
