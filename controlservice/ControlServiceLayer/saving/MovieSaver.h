#pragma once
// The file side of saveVedio: chooses the movie's name in the save folder
// and writes the chunks that the camera delivers into a new file, which
// gets its name when the transfer ends (whole or cut short).
#include "SaveContext.h"
#include "SavingSettings.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace csl {

// The movie on the camera, read chunk by chunk (the video object's transfer).
class MovieSource {
public:
    virtual ~MovieSource() = default;
    virtual uint64_t totalSize() = 0;
    // Fills up to `capacity` bytes; the length delivered, or nullopt on failure.
    virtual std::optional<size_t> nextChunk(uint8_t* buffer, size_t capacity) = 0;
};

struct MovieName {
    std::string name;       // before the first dot, made a safe base name
    std::string extension;  // the rest without dots, at most 15 characters
};

// Splits the camera's file name ("A.MOV"); both parts empty when it has none.
MovieName splitMovieName(const std::string& cameraName);
// Logs the parts of a camera's non-empty movie name.
void logMovieName(const std::string& cameraName);

// Candidate file names: "<name>.<ext>", then "<name>_001.<ext>", ... (the dot
// stays when the extension is empty); or
// "MovieData001.<mov|mp4>", ... without a name. Empty when the file type is
// neither 0 (mov) nor 1 (mp4) and there is no name.
std::string movieFileName(const MovieName& movie, uint32_t fileTypeIndex, uint32_t number);

enum class MovieSaveResult {
    Saved,
    FolderUnusable,  // the folder never became usable, so the file could not be created
    StorageFull,     // event 10 pushed, storage-full flag set
    NoName,          // no name and an unknown file type: nothing written
    Partial,         // a chunk or a write failed: the bytes before it (maybe none) are kept under the movie's name
    Failed,          // the buffer or the name could not be had: no file is left
};

struct MovieSaveOutcome {
    MovieSaveResult result = MovieSaveResult::Failed;
    std::string fileName;  // when saved
    uint64_t bytes = 0;
};

// Progress after every chunk: bytes delivered and the total.
using MovieProgress = std::function<void(uint64_t delivered, uint64_t total)>;

// Waits for a usable folder, checks its space and transfers the movie.
MovieSaveOutcome saveMovieFile(SaveContext& context, MovieSource& source, const std::string& cameraFileName,
                               uint32_t fileTypeIndex, const MovieProgress& progress,
                               const SavingSettings& settings = SavingSettings::global());

// The client's progress procedure counts in 32 bits: larger sizes are
// scaled down together so that the ratio stays.
void progressIn32Bits(uint64_t delivered, uint64_t total, uint32_t& done32, uint32_t& total32);

} // namespace csl
