#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "simulator/core/CameraCore.h"

namespace simtest {

inline std::string sourceDir()
{
    const char* dir = std::getenv("SOLVANE_SOURCE_DIR");
    return dir ? dir : ".";
}

inline sim::CameraModel model(const std::string& file)
{
    return sim::CameraModel::load(sourceDir() + "/simulator/models/" + file);
}

inline sim::CameraModel y20() { return model("Y20.json"); }

// Every camera table the simulator ships.
inline const std::vector<std::string>& modelFiles()
{
    static const std::vector<std::string> files = {"Y20.json", "Y5.json", "Q700.json"};
    return files;
}

inline std::uint64_t le(std::span<const std::uint8_t> b, std::size_t at, int width)
{
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= static_cast<std::uint64_t>(b[at + i]) << (8 * i);
    return v;
}

inline std::uint32_t be(std::span<const std::uint8_t> b, std::size_t at, int width)
{
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i)
        v = v << 8 | b[at + i];
    return v;
}

// Reads a PTP string at `at` and moves `at` past it.
inline std::string ptpString(std::span<const std::uint8_t> b, std::size_t& at)
{
    const std::size_t n = b[at++];
    std::string s;
    for (std::size_t i = 0; i < n; ++i, at += 2)
        if (i + 1 < n)
            s.push_back(static_cast<char>(b[at]));
    return s;
}

inline sim::Reply run(sim::CameraCore& core, std::uint16_t code, std::vector<std::uint32_t> params = {},
                      const std::vector<std::uint8_t>* dataOut = nullptr)
{
    return core.handle(sim::Command{code, 1, std::move(params)}, dataOut);
}

} // namespace simtest
