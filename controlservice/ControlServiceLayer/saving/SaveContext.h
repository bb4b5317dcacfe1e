#pragma once
// What image and movie saving needs of the control service: the save folder
// and the shooting state it names files by, and the events it reports.
#include <cstdint>
#include <string>

namespace csl {

class SaveContext {
public:
    virtual ~SaveContext() = default;

    // The save folder as the command control keeps it (read under its lock).
    virtual std::string saveFolder() = 0;
    // Pushes a client event (10 storage full, 12 save destination) on the output queue.
    virtual void pushEvent(uint32_t event, uint64_t datum) = 0;
    // Pushes event 8 with a copy of the saved file's name in the client's memory.
    virtual void imageSaved(const std::string& fileName) = 0;
    // Marks the storage as full (the next capture completion carries 100).
    virtual void setStorageFull() = 0;

    virtual std::string currentImageName() = 0;
    virtual uint32_t rawJpegStatus() = 0;
    virtual uint32_t shootingType() = 0;
    // The remaining image count of an interval shooting, one less (not
    // below 0); the count left.
    virtual int32_t decrementRemainingImageCount() = 0;
};

} // namespace csl
