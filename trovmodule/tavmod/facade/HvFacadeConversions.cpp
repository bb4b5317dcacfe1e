/*
 * Translates setting codes between the module's numbering and the camera's, using constant tables
 * and small range rules, with no state kept between calls. Each converter takes a Direction, and
 * many also take a model type that selects overrides searched before the common table. Some
 * converters return the new number. Others rewrite `value` in place and return whether the code
 * was known, so their callers must look at both. When such a converter refuses a code going to the
 * camera, `value` stays as it was; going to the module, a refusal often leaves a fallback in it
 * instead.
 */
#include "HvFacadeConversions.h"

#include <array>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <cstddef>
#include <span>
#include <utility>

namespace hvfacade {
namespace {

using Pair = std::pair<int32_t, int32_t>;

// Module sensitivity index -> ISO as the camera codes it.
constexpr Pair kSensitivity[] = {
    {1, 50}, {2, 200}, {3, 250}, {4, 280}, {5, 320}, {6, 400}, {7, 500}, {8, 560}, {9, 640}, {10, 800},
    {11, 1000}, {12, 1100}, {13, 1250}, {14, 1600}, {15, 2000}, {16, 2200}, {17, 2500}, {18, 3200},
    {19, 4000}, {20, 4500}, {21, 5000}, {22, 6400}, {23, 64000}, {24, 72000}, {25, 81200}, {26, 102400},
    {27, 204800}, {28, 80}, {29, 72}, {30, 64}, {31, 100}, {32, 125}, {33, 140}, {34, 160}, {35, 8000},
    {36, 9000}, {37, 10000}, {38, 12800}, {42, 16000}, {43, 18000}, {44, 20000}, {45, 25600}, {46, 64},
    {47, 72}, {48, 80}, {53, 32000}, {54, 36000}, {55, 40000}, {56, 51200}, {57, 64000}, {58, 72000},
    {59, 81200}, {60, 102400}, {62, 90}, {63, 110}, {64, 180}, {65, 220}, {66, 360}, {67, 450}, {68, 720},
    {69, 900}, {70, 1400}, {71, 1800}, {72, 2800}, {73, 3600}, {74, 5600}, {75, 7200}, {76, 11400},
    {77, 14400}, {78, 22800},
};

// Camera ISO -> module index beyond the first index that the table gives.
constexpr Pair kSensitivityToModuleExtra[] = {
    {32, 1}, {40, 30}, {45, 29}, {128000, 23}, {144000, 24}, {162000, 25}, {409600, 27},
    {820000, 39}, {1640000, 40}, {3280000, 61},
};

// Per-model differences, module -> camera (a value equal to the key stays).
constexpr Pair kSensitivityToCamera0[] = {{23, 23}, {24, 24}, {25, 25}, {26, 26}, {27, 27}};
// Listing an index with itself still matters: without {23, 23} the lookup would go on to the
// common table and return 64000.
constexpr Pair kSensitivityToCamera128[] = {{23, 23}, {24, 24}, {25, 25}};
constexpr Pair kSensitivityToCamera16384[] = {{24, 24}};
constexpr Pair kSensitivityToCamera4096[] = {{1, 32}, {23, 32000}, {24, 36000}, {25, 40000}, {26, 51200},
                                             {27, 102400}, {28, 50}, {29, 45}, {30, 40}};
constexpr Pair kSensitivityToCamera8192[] = {{1, 32}, {23, 32000}, {24, 36000}, {25, 40000}, {26, 51200},
                                             {27, 102400}, {28, 50}, {29, 72}, {30, 40}};

// Per-model differences, camera -> module.
constexpr Pair kSensitivityToModule0[] = {{64, 46}, {72, 47}, {80, 48}, {64000, 57}, {72000, 58},
                                          {81200, 59}, {102400, 60}, {204800, 26}};
constexpr Pair kSensitivityToModule128[] = {{64, 46}, {72, 47}, {80, 48}, {64000, 57}, {72000, 58}, {81200, 59}};
constexpr Pair kSensitivityToModule16384[] = {{64, 46}, {72, 47}, {80, 48}, {72000, 58}};
// Needed because the common table would turn 32000 into 53, while the to-camera tables of models
// 4096 and 8192 pair 32000 with index 23.
constexpr Pair kSensitivityToModule4096[] = {{50, 28}, {64, 46}, {72, 47}, {80, 48}, {32000, 23}, {36000, 24},
                                             {40000, 25}, {51200, 26}, {64000, 57}, {72000, 58}, {81200, 59},
                                             {102400, 27}, {204800, 26}};

// Linear search in which the first match wins. The result points into the table itself, and an
// empty table gives nullptr, so callers can pass a model without differences.
const Pair* find(std::span<const Pair> table, int32_t key)
{
    for (const Pair& pair : table) {
        if (pair.first == key) {
            return &pair;
        }
    }
    return nullptr;
}

std::span<const Pair> sensitivityToCameraDiff(int32_t modelType)
{
    switch (modelType) {
    case 0: return kSensitivityToCamera0;
    case 128: return kSensitivityToCamera128;
    case 16384: return kSensitivityToCamera16384;
    case 4096: return kSensitivityToCamera4096;
    case 8192: return kSensitivityToCamera8192;
    // An empty span makes find return nullptr, so every other model falls through to the common
    // table.
    default: return {};
    }
}

std::span<const Pair> sensitivityToModuleDiff(int32_t modelType)
{
    switch (modelType) {
    case 0: return kSensitivityToModule0;
    case 128: return kSensitivityToModule128;
    case 16384: return kSensitivityToModule16384;
    case 4096:
    case 8192: return kSensitivityToModule4096;
    default: return {};
    }
}

// The model's own entries are tried first, then the common table. An index in neither passes
// through unchanged: 39 stays 39.
int32_t sensitivityToCamera(int32_t value, int32_t modelType)
{
    if (const Pair* diff = find(sensitivityToCameraDiff(modelType), value)) {
        return diff->second;
    }
    const Pair* pair = find(kSensitivity, value);
    return pair != nullptr ? pair->second : value;
}

// Three lookups in a fixed order: model differences, extra values, then the common table read
// backwards. The order matters for repeated values: 64 sits at indices 30 and 46, so the common
// table gives 30, while model 0 gets 46 from its own entry.
int32_t sensitivityToModule(int32_t value, int32_t modelType)
{
    if (const Pair* diff = find(sensitivityToModuleDiff(modelType), value)) {
        return diff->second;
    }
    if (const Pair* extra = find(kSensitivityToModuleExtra, value)) {
        return extra->second;
    }
    // The first module index that gives the camera value.
    for (const Pair& pair : kSensitivity) {
        if (pair.second == value) {
            return pair.first;
        }
    }
    // A camera value found nowhere becomes index 31, which the common table pairs with 100. The
    // caller gets no sign that this happened.
    return 31;
}

// Shared body of the photo and movie converters. It returns true on every path, so the result says
// nothing about whether the value was found in a table.
bool sensitivity(int32_t& value, Direction direction, int32_t modelType, bool movie)
{
    switch (modelType) {
    case 1: case 2: case 4: case 64: case 512: case 1024:
        // These models use the same number on both sides, so the value is left alone.
        return true;
    case 8192:
        // For this model only the movie setting passes through; the photo setting goes on to the
        // tables.
        if (movie) {
            return true;
        }
        break;
    default:
        break;
    }
    value = direction == Direction::ToCamera ? sensitivityToCamera(value, modelType)
                                             : sensitivityToModule(value, modelType);
    return true;
}

// Shutter-speed index 1..65 -> exposure time in 1/10000 s.
constexpr int32_t kShutterTimes[] = {
    300000, 250000, 200000, 150000, 130000, 100000, 80000, 60000, 50000, 40000, 30000, 25000, 20000,
    16000, 15000, 13000, 10000, 7692, 6666, 6250, 5000, 4000, 3333, 2500, 2000, 1666, 1250, 1000, 769,
    666, 500, 400, 333, 250, 222, 200, 166, 125, 111, 100, 80, 62, 55, 50, 40, 31, 28, 25, 20, 15, 13,
    12, 10, 8, 6, 6, 5, 4, 3, 3, 2, 2, 1, 1, 1,
};

// Position in this list is the code: 50 is the 14th entry, so it pairs with number 14. Inserting
// or reordering entries renumbers those after them.
constexpr int32_t kFocalLengths[] = {6, 8, 13, 15, 16, 18, 20, 24, 25, 28, 35, 43, 45, 50, 55, 58, 70, 80, 85, 86,
                                     100, 105, 135, 180, 200, 300, 360, 400, 500, 600, 800, 1000, 1200, 1400,
                                     1600, 2000, 2400, 2800, 3200, 4000};

// Also numbered by position, so 56, the 12th entry, pairs with number 12. No entry repeats, which
// lets each one survive a round trip.
constexpr int32_t kFNumbers[] = {12, 14, 18, 20, 25, 28, 33, 35, 40, 45, 50, 56, 63, 71, 80, 95, 110, 130, 150, 160,
                                 190, 220};

// Number 1..N <-> entry of a list; anything else is 0.
int32_t numbered(std::span<const int32_t> list, int32_t value, Direction direction)
{
    if (direction == Direction::ToModule) {
        // The test for 1 comes before the cast, since a negative value cast to size_t would turn
        // into a huge number.
        return value >= 1 && static_cast<size_t>(value) <= list.size() ? list[static_cast<size_t>(value) - 1] : 0;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value) {
            return static_cast<int32_t>(i + 1);
        }
    }
    return 0;
}

bool inRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// A small index table: module value i <-> camera value table[i]. A value with
// no partner becomes `fallback` and is refused.
bool indexTable(int32_t& value, Direction direction, std::span<const int32_t> table, int32_t fallback)
{
    if (direction == Direction::ToCamera) {
        // A negative table entry marks a module value without a camera partner. The refusal leaves
        // `value` untouched; only the other direction writes the fallback.
        if (value < 0 || static_cast<size_t>(value) >= table.size() || table[static_cast<size_t>(value)] < 0) {
            return false;
        }
        value = table[static_cast<size_t>(value)];
        return true;
    }
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i] == value) {
            value = static_cast<int32_t>(i);
            return true;
        }
    }
    value = fallback;
    return false;
}

// A run of values that a code table moves together: kept, shifted so that
// `low` becomes `target`, or all sent to `target`; `known` tells whether the
// value counts as one the table knows.
struct Span {
    enum Kind { Keep, Shift, Fixed };
    int32_t low;
    int32_t high;
    Kind kind;
    int32_t target;
    bool known;
};

// As an upper bound this can never be exceeded by an int32_t, so such a span is open at the top.
constexpr int32_t kNoEnd = INT32_MAX;

// The first span that holds the value decides, a model's own before the
// common ones; a value no span holds is refused unchanged.
bool applySpans(int32_t& value, std::initializer_list<std::span<const Span>> tables)
{
    // Tables are searched in the order given, so callers must list the model's own spans ahead of
    // the common ones.
    for (std::span<const Span> table : tables) {
        for (const Span& span : table) {
            if (value < span.low || value > span.high) {
                continue;
            }
            if (span.kind == Span::Shift) {
                // With shift(31, 35, 33), the value 32 becomes 33 + (32 - 31) = 34.
                value = span.target + (value - span.low);
            } else if (span.kind == Span::Fixed) {
                value = span.target;
            }
            // The search ends here even for a refused value, so a later table cannot accept it
            // after all.
            return span.known;
        }
    }
    return false;
}

// The target of 0 is a filler, because applySpans does not read it for Keep.
constexpr Span keep(int32_t low, int32_t high) { return {low, high, Span::Keep, 0, true}; }
// Leaves the value as it is but stops the search. In a model's table this blocks codes that the
// common table would accept.
constexpr Span refuse(int32_t low, int32_t high) { return {low, high, Span::Keep, 0, false}; }
constexpr Span shift(int32_t low, int32_t high, int32_t target) { return {low, high, Span::Shift, target, true}; }
// Every value from `low` up becomes `target` and is refused.
constexpr Span fixedFrom(int32_t low, int32_t target) { return {low, kNoEnd, Span::Fixed, target, false}; }

// 2 becomes 0, 31 becomes 33 and 36 becomes 29. Codes 0 and 1 lie in no span and are refused
// unchanged.
constexpr Span kOffsetToCamera[] = {shift(2, 30, 0), shift(31, 35, 33), shift(36, 39, 29)};
// Undoes the table above span by span, so 36 goes to 29 and back to 36. The two must be changed
// together. From 38 up the value becomes 39 and is refused; negative values are refused unchanged.
constexpr Span kOffsetToModule[] = {shift(0, 28, 2), shift(29, 32, 36), shift(33, 37, 31), fixedFrom(38, 39)};

// Module codes 21 and 26 both give camera code 21, because the first four shifted codes land
// inside the kept range.
constexpr Span kModelListToCamera[] = {keep(0, 25), shift(26, 29, 21), keep(30, 31), shift(32, 43, 25), keep(44, 44)};
// Camera code 21 comes back as 26, not 21, so module codes 21 to 24 do not survive a round trip
// through the common tables.
constexpr Span kModelListToModule[] = {keep(0, 20), shift(21, 24, 26), shift(25, 32, 32), keep(33, 44)};
// Adds the codes from 45 up, which the common tables refuse; lower codes still go through those
// tables.
constexpr Span kModelListConfigured[] = {keep(45, kNoEnd)};

// Per-model differences of the model-list codes.
constexpr Span kModelListToCamera128[] = {refuse(21, 23), shift(24, 25, 33), refuse(30, 31), refuse(44, 44)};
constexpr Span kModelListToCamera256[] = {
    shift(21, 22, 33), refuse(23, 23), shift(24, 25, 36), refuse(30, 31), refuse(44, 44)};
// Moves 21 to 25 up to 37 to 41 instead of letting the common table keep them, so they stay
// distinct from 26 to 29, which land on 21 to 24.
constexpr Span kModelListToCamera512[] = {shift(21, 25, 37), shift(30, 31, 42)};
constexpr Span kModelListToCamera1024[] = {
    shift(21, 22, 33), refuse(23, 23), shift(24, 24, 36), refuse(25, 25), refuse(30, 31), refuse(44, 44)};
constexpr Span kModelListToModule128[] = {shift(33, 34, 24), refuse(35, 44), fixedFrom(45, 39)};
constexpr Span kModelListToModule256[] = {shift(33, 37, 21), refuse(38, 44), fixedFrom(45, 39)};
// Module 22 goes out as 38 and returns here as 37 -> 21 plus one, that is 22. Code 44 is not
// listed and is kept by the common table.
constexpr Span kModelListToModule512[] = {shift(33, 36, 40), shift(37, 41, 21), shift(42, 43, 30), fixedFrom(45, 43)};
constexpr Span kModelListToModule1024[] = {shift(33, 36, 21), refuse(37, 44), fixedFrom(45, 39)};

std::span<const Span> modelListDifferences(Direction direction, int32_t modelType)
{
    const bool toCamera = direction == Direction::ToCamera;
    switch (modelType) {
    // Naming the span type on one side makes the other array convert as well. Two bare arrays of
    // different lengths would decay to pointers and lose their sizes.
    case 128: return toCamera ? std::span<const Span>(kModelListToCamera128) : kModelListToModule128;
    case 256:
    case 4096: return toCamera ? std::span<const Span>(kModelListToCamera256) : kModelListToModule256;
    case 512: return toCamera ? std::span<const Span>(kModelListToCamera512) : kModelListToModule512;
    case 1024:
    case 8192: return toCamera ? std::span<const Span>(kModelListToCamera1024) : kModelListToModule1024;
    case kModelFromConfig: return kModelListConfigured;
    default: return {};
    }
}

} // namespace

bool convertSensitivity(int32_t& value, Direction direction, int32_t modelType)
{
    return sensitivity(value, direction, modelType, false);
}

bool convertMovieSensitivity(int32_t& value, Direction direction, int32_t modelType)
{
    return sensitivity(value, direction, modelType, true);
}

// Works on indices 1 to 65 and two special codes; anything unmatched becomes 0, which is not a
// valid index.
int32_t convertShutterSpeed(int32_t value, Direction direction)
{
    if (direction == Direction::ToCamera) {
        if (value == 555) {
            return -1;
        }
        if (value == 777) {
            return -3;
        }
        // The bounds must match the length of kShutterTimes, as must the loop limit below. Index
        // 17 gives 10000, which is one second.
        return value >= 1 && value <= 65 ? kShutterTimes[value - 1] : 0;
    }
    if (value == -1) {
        return 555;
    }
    if (value == -3) {
        return 777;
    }
    // Short times repeat in the table and the first match wins, so camera time 1 gives index 63,
    // and indices 64 and 65 do not come back as themselves.
    for (int32_t i = 0; i < 65; ++i) {
        if (kShutterTimes[i] == value) {
            return i + 1;
        }
    }
    return 0;
}

// Translates only the three special codes and passes everything else through. Unlike
// convertShutterSpeed it also pairs 666 with -2; there 666 is an ordinary camera time, index 30.
int32_t convertSpecialShutterCode(int32_t value, Direction direction)
{
    if (direction == Direction::ToCamera) {
        return value == 555 ? -1 : value == 666 ? -2 : value == 777 ? -3 : value;
    }
    return value == -1 ? 555 : value == -2 ? 666 : value == -3 ? 777 : value;
}

// Tests the code without changing it. A configured model accepts any value.
bool checkShootingMode(int32_t value, int32_t modelType)
{
    return modelType == kModelFromConfig || inRange(value, 0, 11) || inRange(value, 240, 244);
}

// Going to the module, a number selects a list entry; going to the camera, the entry is looked up
// to find its number. Unlisted input gives 0 both ways.
int32_t convertFocalLength(int32_t value, Direction direction)
{
    return numbered(kFocalLengths, value, direction);
}

int32_t convertFNumber(int32_t value, Direction direction)
{
    return numbered(kFNumbers, value, direction);
}

// Only models 0, 128 and 1024 are translated; for the rest the value is reported as known and left
// unchanged.
bool convertMovieISOAutoHiLimit(int32_t& value, Direction direction, int32_t modelType)
{
    if (modelType != 0 && modelType != 128 && modelType != 1024) {
        return true;
    }
    const int32_t v = value;
    if (direction == Direction::ToCamera) {
        // These refusals must come before the general ranges below, which would accept the same
        // codes.
        if (modelType == 128 && (inRange(v, 25, 27) || inRange(v, 38, 44))) {
            return false;
        }
        if (modelType == 1024 && (inRange(v, 25, 29) || inRange(v, 38, 44))) {
            return false;
        }
        // Must precede the 25 to 29 shift, which would turn 29 into 41.
        if (modelType == 128 && v == 29) {
            value = 33;
            return true;
        }
        if (inRange(v, 0, 24) || inRange(v, 38, 44)) {
            return true;
        }
        if (inRange(v, 25, 29)) {
            // 25 to 29 become 37 to 41, and 30 to 33 drop to 25 to 28, so module 30 is camera 25.
            value = v + 12;
            return true;
        }
        if (inRange(v, 30, 33)) {
            value = v - 5;
            return true;
        }
        return false;
    }
    // Must run before the general ranges, which would translate 29 to 37. For models 128 and 1024
    // the value becomes 33 and is refused.
    if (modelType != 0 && inRange(v, 29, 37)) {
        value = 33;
        return false;
    }
    if (inRange(v, 0, 24) || inRange(v, 42, 44)) {
        return true;
    }
    if (inRange(v, 25, 36)) {
        // Reverses the 30 to 33 step above: camera 25 returns to 30. The next range does the same
        // for 37 to 41, where 37 returns to 25.
        value = v + 5;
        return true;
    }
    if (inRange(v, 37, 41)) {
        value = v - 12;
        return true;
    }
    value = 41;
    return false;
}

bool convertWBMode(int32_t& value, Direction direction, int32_t modelType)
{
    if (modelType == kModelFromConfig) {
        return true;
    }
    if (direction == Direction::ToCamera) {
        // Codes 5 and 6 swap places, and 7 to 12 all collapse to camera code 8.
        static constexpr int32_t kToCamera[] = {0, 1, 2, 3, 4, 6, 5, 8, 8, 8, 8, 8, 8, 7, 9};
        if (value < 0 || value > 14) {
            return false;
        }
        value = kToCamera[value];
        return true;
    }
    // Camera code 8 can return only one of the six codes merged into it, so module 10 goes out as
    // 8 and comes back as 7.
    static constexpr int32_t kToModule[] = {0, 1, 2, 3, 4, 6, 5, 13, 7, 14};
    if (value < 0 || value > 9) {
        value = 0;
        return false;
    }
    value = kToModule[value];
    return true;
}

// Differs from convertWBMode in that code 4 has no partner, shown by -1, and module 15 pairs with
// camera 10.
bool convertMovieWBMode(int32_t& value, Direction direction, int32_t modelType)
{
    if (modelType == kModelFromConfig) {
        return true;
    }
    if (direction == Direction::ToCamera) {
        static constexpr int32_t kToCamera[] = {0, 1, 2, 3, -1, 6, 5, 8, 8, 8, 8, 8, 8, 7, 9, 10};
        if (value < 0 || value > 15 || kToCamera[value] < 0) {
            return false;
        }
        value = kToCamera[value];
        return true;
    }
    static constexpr int32_t kToModule[] = {0, 1, 2, 3, -1, 6, 5, 13, 7, 14, 15};
    if (value < 0 || value > 10 || kToModule[value] < 0) {
        // Covers out-of-range codes and the -1 entry alike: camera code 4 leaves 10 in `value` and
        // returns false.
        value = 10;
        return false;
    }
    value = kToModule[value];
    return true;
}

// Accepted codes are the same on both sides, so nothing is translated. Direction matters only for
// an unknown code, which is reset to 0 on its way to the module.
bool checkExposureMode(int32_t& value, Direction direction, int32_t modelType)
{
    if (modelType == kModelFromConfig) {
        return true;
    }
    const bool known = inRange(value, 0, 3) || value == 5 || inRange(value, 14, 18);
    if (!known && direction == Direction::ToModule) {
        value = 0;
    }
    return known;
}

// One array serves both ways: an index lookup towards the module and a search towards the camera.
// Module 262 is camera 5.
bool convertFlashMode(int32_t& value, Direction direction, int32_t modelType)
{
    if (modelType == kModelFromConfig) {
        return true;
    }
    static constexpr int32_t kCamera[] = {6, 8, 7, 9, 10, 262}; // camera code i is module kCamera[i]
    if (direction == Direction::ToCamera) {
        for (int32_t i = 0; i < 6; ++i) {
            if (kCamera[i] == value) {
                value = i;
                return true;
            }
        }
        return false;
    }
    if (value < 0 || value > 5) {
        // The fallback is the module code that pairs with camera code 0.
        value = 6;
        return false;
    }
    value = kCamera[value];
    return true;
}

// The condition covers both tests before the choice is made: a configured model keeps any value,
// other models keep 1 to 4 and get 0 otherwise.
int32_t checkFocusMode(int32_t value, int32_t modelType)
{
    return modelType == kModelFromConfig || inRange(value, 1, 4) ? value : 0;
}

// Everything above 7 becomes 8, while negative values pass through. A configured model is not
// limited.
int32_t clampToEight(int32_t value, int32_t modelType)
{
    return modelType != kModelFromConfig && value > 7 ? 8 : value;
}

// The two tables are inverses: module 1, 2, 3 become camera 2, 3, 1. Keep them in step when
// editing.
int32_t convertNoiseReduction(int32_t value, Direction direction)
{
    static constexpr int32_t kToCamera[] = {0, 2, 3, 1};
    static constexpr int32_t kToModule[] = {0, 3, 1, 2};
    if (!inRange(value, 0, 3)) {
        // The two defaults are partners, since module 1 is camera 2, so an unknown code ends at
        // the same setting on either side.
        return direction == Direction::ToCamera ? 2 : 1;
    }
    return direction == Direction::ToCamera ? kToCamera[value] : kToModule[value];
}

bool convertMovieNoiseReduction(int32_t& value, Direction direction, int32_t modelType)
{
    if (modelType == kModelFromConfig) {
        return true;
    }
    // Checked here first because convertNoiseReduction would replace a bad code with a default and
    // give no sign of it.
    if (!inRange(value, 0, 3)) {
        if (direction == Direction::ToModule) {
            value = 1;
        }
        return false;
    }
    value = convertNoiseReduction(value, direction);
    return true;
}

bool convertVignette(int32_t& value, Direction direction)
{
    if (!inRange(value, 0, 3)) {
        if (direction == Direction::ToModule) {
            value = 1;
        }
        return false;
    }
    // Reverses the scale, so 0 pairs with 3 and 1 with 2. Applying it twice restores the value,
    // which is why one formula serves both directions.
    value = 3 - value;
    return true;
}

bool convertWBAutoType(int32_t& value, Direction direction, int32_t modelType)
{
    static constexpr int32_t kCamera[] = {1, 2, 0}; // module 1, 2, 3
    if (direction == Direction::ToCamera) {
        if (inRange(value, 1, 3)) {
            value = kCamera[value - 1];
            return true;
        }
        // An unknown code is left unchanged, and only a configured model accepts it.
        return modelType == kModelFromConfig;
    }
    static constexpr int32_t kModule[] = {3, 1, 2}; // camera 0, 1, 2
    if (inRange(value, 0, 2)) {
        value = kModule[value];
        return true;
    }
    // The fallback is written for configured models too; they then get true, so the result alone
    // does not show that the code was replaced.
    value = 2;
    return modelType == kModelFromConfig;
}

int32_t convertMovieWBAutoType(int32_t value, Direction direction)
{
    // The model argument affects only the returned bool, which is dropped here. Unknown codes
    // therefore stay unchanged towards the camera and become 2 towards the module.
    convertWBAutoType(value, direction, kModelFromConfig);
    return value;
}

// Camera codes close the gap at module code 8: 9 to 11 become 8 to 10, and the way back adds the
// one again. Module codes 1 and 8 are refused.
bool convertEffectMode(int32_t& value, Direction direction)
{
    if (direction == Direction::ToCamera) {
        if (value == 0 || inRange(value, 2, 7)) {
            return true;
        }
        if (inRange(value, 9, 11)) {
            value -= 1;
            return true;
        }
        return false;
    }
    if (value == 0 || inRange(value, 2, 7)) {
        return true;
    }
    if (inRange(value, 8, 10)) {
        value += 1;
        return true;
    }
    // Camera code 1 ends here as well as anything outside 0 to 10.
    value = 11;
    return false;
}

bool convertRotatedFour(int32_t& value, Direction direction)
{
    static constexpr int32_t kCamera[] = {1, 2, 3, 0, 4, 5}; // module i -> camera kCamera[i]
    // Camera 0 returns to module 3, and an unknown camera code also leaves 3 in `value`, so only
    // the bool tells the two apart.
    return indexTable(value, direction, kCamera, 3);
}

bool convertOffsetCode(int32_t& value, Direction direction, int32_t modelType)
{
    // The spans run before the model is considered, so codes are moved for configured cameras too:
    // camera code 50 becomes 39 for any model.
    const bool known = direction == Direction::ToCamera ? applySpans(value, {kOffsetToCamera})
                                                        : applySpans(value, {kOffsetToModule});
    // Configured cameras know every code, the ones the table moves included.
    return known || modelType == kModelFromConfig;
}

bool convertModelListCode(int32_t& value, Direction direction, int32_t modelType)
{
    const std::span<const Span> common =
        direction == Direction::ToCamera ? std::span<const Span>(kModelListToCamera) : kModelListToModule;
    // Model spans come first so that they can override or refuse common codes. For model 128,
    // module 24 becomes 33 although the common table would keep it, while 26 has no entry of its
    // own and becomes 21.
    return applySpans(value, {modelListDifferences(direction, modelType), common});
}

} // namespace hvfacade
