/*
 * Turns one movie transfer from the camera into a file in the save folder. The transfer waits for
 * the folder, checks its space, opens a temporary file through NewFileInFolder and copies chunks
 * until the announced total is reached or a chunk or write fails. Only then is the name chosen, by
 * handing movieFileName to commit, which tries numbers until one is free. Returning before commit
 * leaves no file, because the destructor removes the temporary one.
 */
#include "MovieSaver.h"

#include "NewFileInFolder.h"
#include "SafeFileName.h"
#include "SaveFolder.h"
#include "WriteLogMessage.h"

#include "HvTROVSdk.h"

#include <cstdio>
#include <memory>
#include <new>

namespace csl {

namespace {

constexpr size_t kMaxExtension = 15;

} // namespace

MovieName splitMovieName(const std::string& cameraName)
{
    MovieName movie;
    // The split is at the first dot and later dots are dropped, so "A.B.MOV" gives the name "A"
    // and the extension "BMOV".
    const size_t dot = cameraName.find('.');
    movie.name = safeBaseName(cameraName.substr(0, dot), 100);
    if (dot != std::string::npos) {
        std::string extension;
        for (size_t i = dot + 1; i < cameraName.size() && extension.size() < kMaxExtension; ++i)
            if (cameraName[i] != '.')
                extension += cameraName[i];
        movie.extension = safeBaseName(extension, kMaxExtension);
    }
    return movie;
}

void logMovieName(const std::string& cameraName)
{
    if (cameraName.empty())
        return;
    const MovieName movie = splitMovieName(cameraName);
    WriteLogMessage("%d %d %s %s %d video name = %s Ext = %s", kLogLevelInfo, kLogCategoryInfo, kSavingLogFile,
                    "saveVedio", __LINE__, movie.name.c_str(), movie.extension.c_str());
}

std::string movieFileName(const MovieName& movie, uint32_t fileTypeIndex, uint32_t number)
{
    char digits[16];
    if (!movie.name.empty()) {
        // commit counts from 1, and the first candidate carries no number: 1 gives "A.MOV", 2
        // gives "A_001.MOV", 3 gives "A_002.MOV".
        const std::string dotExtension = "." + movie.extension;
        if (number <= 1)
            return movie.name + dotExtension;
        std::snprintf(digits, sizeof digits, "_%03u", number - 1);
        return movie.name + digits + dotExtension;
    }
    // The empty string makes commit stop its search.
    if (fileTypeIndex > 1)
        return {};
    std::snprintf(digits, sizeof digits, "%03u", number);
    return std::string("MovieData") + digits + (fileTypeIndex == 0 ? ".mov" : ".mp4");
}

void progressIn32Bits(uint64_t delivered, uint64_t total, uint32_t& done32, uint32_t& total32)
{
    // Both values are halved together until the total fits: 3 GiB of 6 GiB becomes 1.5 GiB of 3
    // GiB after one step.
    while (total > UINT32_MAX) {
        total >>= 1;
        delivered >>= 1;
    }
    total32 = static_cast<uint32_t>(total);
    done32 = static_cast<uint32_t>(delivered > total ? total : delivered);
}

MovieSaveOutcome saveMovieFile(SaveContext& context, MovieSource& source, const std::string& cameraFileName,
                               uint32_t fileTypeIndex, const MovieProgress& progress, const SavingSettings& settings)
{
    MovieSaveOutcome outcome;
    const MovieName movie = splitMovieName(cameraFileName);
    // After the wait the movie goes on regardless: a folder that is only too
    // long still takes it, a missing one fails the creation below.
    const FolderWait wait = waitForUsableFolder(context, settings);
    if (checkFreeSpace(wait.folder, settings, "saveVedio").full) {
        context.pushEvent(kHvTROVEvent_StorageFull_ImageNotSaved, 0);
        context.setStorageFull();
        outcome.result = MovieSaveResult::StorageFull;
        return outcome;
    }
    // movieFileName would return an empty name for every number here, so the transfer ends before
    // a temporary file exists.
    if (movie.name.empty() && fileTypeIndex > 1) {
        outcome.result = MovieSaveResult::NoName;
        return outcome;
    }
    auto file = NewFileInFolder::create(wait.folder);
    if (!file) {
        outcome.result = MovieSaveResult::FolderUnusable;
        return outcome;
    }
    // A chunk size of 0 would leave no room for any data and end the transfer at its first chunk.
    const size_t capacity = settings.movieChunkBytes ? settings.movieChunkBytes : 1;
    // Without memory the result stays Failed, and leaving the function removes the temporary file.
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[capacity]);
    if (!buffer)
        return outcome;
    const uint64_t total = source.totalSize();
    uint64_t delivered = 0;
    while (delivered < total) {
        const std::optional<size_t> length = source.nextChunk(buffer.get(), capacity);
        // An empty chunk would never end the loop; a longer one than asked is a lie.
        if (!length || *length == 0 || *length > capacity || *length > total - delivered)
            break;
        if (!file->write(buffer.get(), *length))
            break;
        delivered += *length;
        if (progress)
            progress(delivered, total);
    }
    // Set before the commit, so a Failed result after the transfer still tells how much arrived.
    outcome.bytes = delivered;
    // A partial movie stays on disk with the bytes that arrived, none at all
    // included: the camera's copy may be gone, and the file is the sign.
    const std::optional<std::string> name =
        file->commit([&](uint32_t n) { return movieFileName(movie, fileTypeIndex, n); });
    if (!name)
        return outcome;
    outcome.fileName = *name;
    // A total of 0 skips the loop and counts as Saved, with an empty file.
    outcome.result = delivered == total ? MovieSaveResult::Saved : MovieSaveResult::Partial;
    return outcome;
}

} // namespace csl
