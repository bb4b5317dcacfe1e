/*
 * Gives the simulator tests their camera tables, byte readers and a short way to run commands on a
 * CameraCore. The readers index without checking bounds, so a test has to establish the buffer's
 * size first. Event polling builds on the same pieces: it runs a command and decodes the reply
 * with the little-endian reader.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulator/core/CameraCore.h"
#include "simulator/core/PtpCodes.h"

namespace simtest {

// Without the environment variable, paths are relative to the working directory, so the tests then
// have to run from the source root.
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

// Width may be up to 8 bytes; shorter fields come back zero-extended, so B3 FE reads as 0xFEB3 and
// not as a negative number.
inline std::uint64_t le(std::span<const std::uint8_t> b, std::size_t at, int width)
{
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= static_cast<std::uint64_t>(b[at + i]) << (8 * i);
    return v;
}

// The result has 32 bits, which limits width to 4.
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
    // The count includes the terminator. With n = 3 two characters are kept, but the cursor moves
    // 1 + 3 * 2 = 7 bytes. Just the low byte of each character is kept, which is enough for ASCII.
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
    // Each command uses transaction ID 1, so tests that depend on the ID must call handle
    // themselves.
    sim::Reply r = core.handle(sim::Command{code, 1, std::move(params)}, dataOut);
    if (r.object) // the tests read every answer's bytes in one place
        r.data = *r.object;
    return r;
}


struct Event {
    std::uint16_t code;
    std::vector<std::uint32_t> params;
    bool operator==(const Event&) const = default;
};

// Decodes the vendor event list of a GetEventEx answer.
inline std::vector<Event> polled(sim::CameraCore& core)
{
    const sim::Reply r = run(core, sim::code::kGetEventEx);
    EXPECT_EQ(r.code, sim::code::kOk);
    std::vector<Event> out;
    const std::uint32_t count = simtest::le(r.data, 0, 2);
    std::size_t at = 2;
    for (std::uint32_t i = 0; i < count; ++i) {
        Event e{static_cast<std::uint16_t>(simtest::le(r.data, at, 2)), {}};
        const std::uint32_t n = simtest::le(r.data, at + 2, 2);
        at += 4;
        for (std::uint32_t k = 0; k < n; ++k, at += 4)
            e.params.push_back(simtest::le(r.data, at, 4));
        out.push_back(e);
    }
    // Catches a wrong event or parameter count, which would leave bytes over or run past the end.
    EXPECT_EQ(at, r.data.size());
    return out;
}

} // namespace simtest
