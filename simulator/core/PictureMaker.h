#pragma once

#include <cstdint>
#include <vector>

namespace sim {

// Makes the simulator's pictures: a generated scene that differs for every
// sequence number, encoded as baseline JPEG.
class PictureMaker {
public:
    // A JPEG of width x height showing the scene for `sequence`.
    static std::vector<std::uint8_t> jpeg(int width, int height, std::uint32_t sequence, int quality = 85);
    // A baseline JPEG thumbnail that fits 160 x 120, for the same scene.
    static std::vector<std::uint8_t> thumbnail(std::uint32_t sequence);
    // Sensor-like 16-bit samples behind a small header, standing in for a RAW file.
    static std::vector<std::uint8_t> raw(int width, int height, std::uint32_t sequence);
    // A small movie file: a container header followed by JPEG frames.
    static std::vector<std::uint8_t> movie(int width, int height, int frames, std::uint32_t sequence);

    static constexpr int kThumbWidth = 160;
    static constexpr int kThumbHeight = 120;
};

} // namespace sim
