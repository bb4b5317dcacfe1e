#pragma once
// The image side of CSImageDataProc: gathers the chunks of one image and,
// when the last has arrived, writes the image into the save folder as a new
// file and reports it saved. The data procedure itself (which finds the
// control service) wraps SaveImageChunk.
#include "SaveContext.h"
#include "SavingSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace csl {

// One per image transfer: created by the event handler and handed to the
// module as the data procedure's reference.
struct DataAccumulator {
    explicit DataAccumulator(uint32_t item = 0) : itemId(item) {}

    std::vector<uint8_t> buffer;  // empty until the first chunk
    uint64_t total = 0;           // bytes the image will have
    uint32_t received = 0;
    uint32_t itemId = 0;

    void reset()
    {
        buffer = {};
        total = 0;
        received = 0;
    }
};

inline constexpr int32_t kImageChunkOk = 0;
inline constexpr int32_t kImageNoMemory = -118;
inline constexpr int32_t kImageNotWritten = -117;

// The name prefix: "C<name>." / "S<name>." for image data (raw-plus-JPEG /
// single), "Thumb" for a thumbnail, "Unknown" otherwise. The image name is
// made a safe base name.
std::string imageNamePrefix(uint32_t dataKind, uint32_t rawJpegStatus, const std::string& currentImageName);

// Takes one chunk described by `dataInfo` (a file or image data-information
// record, by its first word). 0 while more data is expected and after the
// image was written, or dropped for lack of space; -118 when the image
// cannot be held in memory; -117 when the record is inconsistent or the file
// cannot be written. The accumulator is reset whenever an image ends.
int32_t SaveImageChunk(DataAccumulator& accumulator, const void* dataInfo, const void* chunk, SaveContext& context,
                       const SavingSettings& settings = SavingSettings::global());

} // namespace csl
