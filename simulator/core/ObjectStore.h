#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sim {

struct CameraObject {
    std::uint32_t handle = 0;
    std::uint32_t storageId = 0; // 0 for an object held in camera memory only
    std::uint16_t format = 0;
    std::string filename;
    std::string captureDate; // "YYYYMMDDThhmmss"
    // Built once and shared by every answer that sends the whole object, so a
    // download does not copy it.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes = std::make_shared<const std::vector<std::uint8_t>>();
    // Zeros after `bytes`, made only as a read asks for them: a movie of
    // gigabytes costs the camera no memory.
    std::uint64_t zeros = 0;
    std::uint64_t size() const { return bytes->size() + zeros; }
    // The bytes from `offset` (at most `length` of them), stored or made.
    std::vector<std::uint8_t> range(std::uint64_t offset, std::uint64_t length) const;
    std::vector<std::uint8_t> thumbnail; // baseline JPEG, empty when the object has none
    std::uint32_t width = 0, height = 0;
    std::uint32_t sequence = 0;
    std::uint32_t readOffset = 0; // where the next fast partial read continues
};

// Objects on the card and in camera memory. The top five bits of a handle give
// its class: 5 a JPEG in camera memory (0x2B...), 1 a RAW in camera memory
// (0x0B...), 11 a JPEG on the card, 12 a RAW on the card, 14 a movie on the
// card. In camera memory bit 26 marks the two files of a RAW+JPEG shot
// (0x2F..., 0x0F...): the host names such a pair alike.
class ObjectStore {
public:
    static constexpr std::uint32_t kSdramJpeg = 0x2B000000, kSdramRaw = 0x0B000000, kSdramPair = 0x04000000;
    static constexpr std::uint32_t kCardJpeg = 0x58000000, kCardRaw = 0x60000000, kCardMovie = 0x70000000;

    // The handle of number n in a class.
    static std::uint32_t handle(std::uint32_t classBase, std::uint32_t number) { return classBase | (number & 0x00FFFFFF); }
    static std::uint32_t sdramBase(bool raw, bool pair) { return (raw ? kSdramRaw : kSdramJpeg) | (pair ? kSdramPair : 0); }

    void add(CameraObject object);
    CameraObject* find(std::uint32_t handle);
    bool remove(std::uint32_t handle);
    // Card objects of one storage (0xFFFFFFFF: every storage), optionally of one format.
    std::vector<std::uint32_t> handles(std::uint32_t storageId, std::uint16_t format) const;
    std::uint64_t bytesOn(std::uint32_t storageId) const;

private:
    std::map<std::uint32_t, CameraObject> objects_;
};

} // namespace sim
