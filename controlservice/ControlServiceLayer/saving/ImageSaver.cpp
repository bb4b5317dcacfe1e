#include "ImageSaver.h"

#include "NewFileInFolder.h"
#include "SafeFileName.h"
#include "SaveFolder.h"
#include "WriteLogMessage.h"

#include "HvTROVSdk.h"

#include <cstdio>
#include <filesystem>
#include <cstring>
#include <new>

namespace csl {

namespace {

constexpr uint32_t kShootingTypeInterval = 3;
constexpr uint32_t kFileDataTypeRaw = 4;

struct Chunk {
    bool fileData = false;
    uint32_t dataKind = 0;
    uint32_t fileDataType = 0;
    uint64_t total = 0;
    uint64_t length = 0;
};

// Reads the record by its kind word; false when it cannot describe a chunk.
bool describe(const void* dataInfo, Chunk& chunk)
{
    if (dataInfo == nullptr)
        return false;
    std::memcpy(&chunk.dataKind, dataInfo, sizeof chunk.dataKind);
    if (chunk.dataKind & kHvTROVDataKind_File) {
        tagHvTROVFileDataInfo info;
        std::memcpy(&info, dataInfo, sizeof info);
        chunk.fileData = true;
        chunk.fileDataType = info.ulFileDataType;
        chunk.total = info.ulTotalLength;
        chunk.length = info.ulChunkLength;
        return true;
    }
    if (chunk.dataKind & (kHvTROVDataKind_Image | kHvTROVDataKind_Thumbnail)) {
        tagHvTROVImageDataInfo info;
        std::memcpy(&info, dataInfo, sizeof info);
        chunk.total = uint64_t {info.ulTotalHeight} * info.ulBytesPerRow;
        chunk.length = uint64_t {info.ulHeight} * info.ulBytesPerRow;
        return true;
    }
    return false;
}

std::string numbered(const std::string& prefix, uint32_t number, const char* extension)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03u", number);
    return prefix + digits + extension;
}

} // namespace

std::string imageNamePrefix(uint32_t dataKind, uint32_t rawJpegStatus, const std::string& currentImageName)
{
    if (dataKind & kHvTROVDataKind_Image)
        return (rawJpegStatus == 1 ? "C" : "S") + safeBaseName(currentImageName, 100) + ".";
    return (dataKind & kHvTROVDataKind_Thumbnail) ? "Thumb" : "Unknown";
}

int32_t SaveImageChunk(DataAccumulator& accumulator, const void* dataInfo, const void* data, SaveContext& context,
                       const SavingSettings& settings)
{
    Chunk chunk;
    if (!describe(dataInfo, chunk) || chunk.total == 0 || chunk.total > settings.maxImageBytes ||
        (chunk.length > 0 && data == nullptr)) {
        accumulator.reset();
        return kImageNotWritten;
    }
    // 1. Gather: the first chunk fixes the size; a chunk that does not fit is refused.
    if (accumulator.buffer.empty()) {
        try {
            accumulator.buffer.resize(chunk.total);
        } catch (const std::bad_alloc&) {
            accumulator.reset();
            return kImageNoMemory;
        }
        accumulator.total = chunk.total;
        accumulator.received = 0;
    }
    if (chunk.total != accumulator.total || chunk.length > accumulator.total - accumulator.received) {
        accumulator.reset();
        return kImageNotWritten;
    }
    if (chunk.length > 0)
        std::memcpy(accumulator.buffer.data() + accumulator.received, data, chunk.length);
    accumulator.received += static_cast<uint32_t>(chunk.length);
    if (accumulator.received < accumulator.total)
        return kImageChunkOk;

    // 2. Complete: file data waits for the folder; after the wait it goes on regardless.
    const FolderWait wait = chunk.fileData ? waitForUsableFolder(context, settings) : FolderWait{};
    // 3. and 4. Name prefix and the interval shooting's count.
    const uint32_t rawJpeg = context.rawJpegStatus();
    // Image data that is not a file has no name of its own.
    const std::string prefix =
        imageNamePrefix(chunk.dataKind, rawJpeg, chunk.fileData ? context.currentImageName() : "Image");
    WriteLogMessage("%d %d %s %s %d ulCurrentImageRawJpegStatus = %d,ulFileDataType = %d,ShootingType = %d",
                    kLogLevelInfo, kLogCategoryInfo, kSavingLogFile, "CSImageDataProc", __LINE__, rawJpeg,
                    chunk.fileDataType, context.shootingType());
    if (context.shootingType() == kShootingTypeInterval && (rawJpeg != 1 || chunk.fileDataType == kFileDataTypeRaw)) {
        // A raw-plus-JPEG pair counts once, by its raw half.
        int32_t left = context.decrementRemainingImageCount();
        WriteLogMessage(rawJpeg == 1 ? "%d %d %s %s %d raw jpeg ulRemainingImageCount = %d"
                                     : "%d %d %s %s %d other ulRemainingImageCount = %d",
                        kLogLevelInfo, kLogCategoryInfo, kSavingLogFile, "CSImageDataProc", __LINE__, left);
    }

    // Image data that is not a file goes where the process runs, or to the safe
    // place that stands in for it; a relative save folder is the working folder's.
    std::optional<std::string> target;
    if (!chunk.fileData)
        target = fallbackFolder();
    else if (wait.usable)
        target = std::filesystem::absolute(wait.folder).lexically_normal().string();
    // 5. Space.
    if (target && checkFreeSpace(*target, settings, "CSImageDataProc").full) {
        accumulator.reset();
        context.setStorageFull();
        context.pushEvent(kHvTROVEvent_StorageFull_ImageNotSaved, 0);
        return kImageChunkOk;
    }
    // 6. and 7. Write under a temporary name; the final name is the first free number.
    const char* extension = chunk.fileData ? extensionForFileDataType(chunk.fileDataType) : ".raw";
    std::optional<NewFileInFolder> file;
    if (target)
        file = NewFileInFolder::create(*target);
    if (!file && chunk.fileData) {
        // Never lose a picture: it goes where it can be written.
        if (const std::optional<std::string> fallback = fallbackFolder())
            file = NewFileInFolder::create(*fallback);
    }
    const bool written = file && file->write(accumulator.buffer.data(), accumulator.buffer.size());
    const std::optional<std::string> name =
        written ? file->commit([&](uint32_t n) { return numbered(prefix, n, extension); }) : std::nullopt;
    accumulator.reset();
    if (!name) {
        WriteLogMessage("%d %d %s %s %d Unable to create new file Ext %s", kLogLevelError, kLogCategoryError,
                        kSavingLogFile, "CSImageDataProc", __LINE__, extension);
        return kImageNotWritten;
    }
    // 8. Report.
    WriteLogMessage("%d %d %s %s %d kHvTROVEvent_ImageSaved Ext %s", kLogLevelInfo, kLogCategoryInfo, kSavingLogFile,
                    "CSImageDataProc", __LINE__, extension);
    context.imageSaved(*name);
    return kImageChunkOk;
}

} // namespace csl
