#pragma once

// Outcomes of a decoder built without the fuzzer's instrumentation (the
// system's libturbojpeg), as features of their own: its branches never show
// as coverage, so an input that takes it down a new path would look like
// nothing new. Marking the decoder's answer (the error or warning it stopped
// on, the header it read) keeps an input for each way it treats the bytes.
// One per fuzz target: the counters live in the target's only source.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace solvane::fuzz {

inline constexpr std::size_t kOutcomeSlots = 4096;
// Read by libFuzzer after each input.
__attribute__((section("__libfuzzer_extra_counters"))) inline std::uint8_t gOutcomes[kOutcomeSlots];

// Digits are left out, so that "5 extraneous bytes" and "6 extraneous
// bytes" are one outcome, not two.
inline std::uint32_t outcomeKey(std::uint32_t kind, std::string_view text = {}, std::uint32_t value = 0)
{
    std::uint32_t h = (kind * 2654435761u) ^ 2166136261u;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            continue;
        h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return (h ^ value) * 16777619u;
}

inline void markOutcome(std::uint32_t kind, std::string_view text = {}, std::uint32_t value = 0)
{
    gOutcomes[outcomeKey(kind, text, value) % kOutcomeSlots] = 1;
}

// Sides by their power of two: a new size class counts, not every size.
inline std::uint32_t sideClass(int side)
{
    std::uint32_t bits = 0;
    while (side > 0 && bits < 15) {
        side >>= 1;
        ++bits;
    }
    return bits;
}

} // namespace solvane::fuzz
