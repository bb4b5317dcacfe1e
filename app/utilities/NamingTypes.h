/*
 * Turns raw integers from stored records into enum values, giving nothing for a number outside the
 * set.
 */
#pragma once

#include <cstdint>
#include <optional>

// Closed value sets with the raw values that records store.
namespace solvane::utilities {

enum class FileFormateType : int { Both = 1, HVR = 2, JPEG = 3, TIFF = 4 };
enum class SaveMediaTag : int { Card = 0, PC = 1, PC_Card = 2 };
enum class NamingRuleType : int { sequenceNumber = 0, date = 1, dateAndTime = 2, sameAsCamera = 3, none = 4 };

template <typename E, int Low, int High>
std::optional<E> enumFromRaw(std::int64_t raw)
{
    // The range test runs on the full 64-bit value, before the cast narrows it, so 4294967297 is
    // refused and does not wrap to 1.
    if (raw < Low || raw > High)
        return std::nullopt;
    return static_cast<E>(raw);
}

// The bounds repeat the enum's first and last values and must change with them.
inline std::optional<FileFormateType> fileFormateFromRaw(std::int64_t raw) { return enumFromRaw<FileFormateType, 1, 4>(raw); }
inline std::optional<SaveMediaTag> saveMediaFromRaw(std::int64_t raw) { return enumFromRaw<SaveMediaTag, 0, 2>(raw); }
inline std::optional<NamingRuleType> namingRuleFromRaw(std::int64_t raw) { return enumFromRaw<NamingRuleType, 0, 4>(raw); }

inline constexpr std::int64_t kStartNumberMax = 99999999; // Constants.start_number_Max

} // namespace solvane::utilities
