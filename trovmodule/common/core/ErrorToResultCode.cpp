/*
 * Turns an error record's kind into a result code through a sorted table of kind ranges.
 * ErrorToResultCode reads the record and looks the kind up, and FailureToResultCode applies one
 * more check to that answer. A null record or a kind outside the table gives kResUnexpected.
 */
#include "ErrorToResultCode.h"

#include <algorithm>
#include <iterator>

#include "HvTrovConstants.h"

namespace {

// Both ends are inclusive. Ranges must stay ascending and must not overlap, or the binary search
// in resultCodeForKind picks the wrong one.
struct KindRange {
    int32_t first;
    int32_t last;
    int32_t result;
};

// Marks kinds whose result is the record's own sub-code, such as 64 and 75.
constexpr int32_t kUseSubCode = 0x7FFFFFFF;

// Sorted by kind; kinds in no range give -117.
constexpr KindRange kKindTable[] = {
    {0, 0, 0},       {1, 1, -127},    {2, 2, -126},     {3, 3, -125},     {4, 4, -124},     {7, 7, -118},
    {8, 9, 134},     {11, 11, -116},  {12, 12, -121},   {15, 19, -116},   {20, 20, -125},   {21, 21, 131},
    {22, 22, 132},   {23, 23, 129},   {24, 24, 132},    {25, 25, -122},   {32, 32, 152},    {33, 33, 0},
    {34, 34, -123},  {48, 51, -122},  {52, 52, 0},      {53, 54, -122},   {55, 55, 143},    {64, 64, kUseSubCode},
    {65, 65, 133},   {66, 66, 135},   {67, 67, 128},    {68, 68, 136},    {69, 69, 130},    {70, 70, 137},
    {71, 71, 131},   {72, 72, 138},   {73, 73, 139},    {74, 74, 140},    {75, 75, kUseSubCode}, {76, 76, 142},
    {77, 77, 144},   {78, 78, 146},   {96, 98, 0},      {99, 99, 134},    {100, 100, 0},    {103, 103, -122},
    {104, 107, 0},   {111, 112, 0},   {113, 113, 147},  {114, 114, 148},  {115, 117, 0},    {118, 118, 151},
    {119, 119, 153}, {120, 120, 159}, {121, 121, 160},  {122, 122, 0},    {123, 123, 161},  {124, 124, 162},
    {126, 126, 164}, {128, 130, 0},   {131, 131, 165},  {132, 132, 166},  {134, 135, 0},    {136, 136, 168},
    {137, 137, 169}, {138, 141, 0},   {145, 145, 171},  {146, 146, -122}, {148, 148, 0},    {150, 150, 173},
    {151, 151, 174}, {152, 152, 175}, {153, 154, 0},    {156, 156, 0},    {164, 164, 178},  {165, 165, 179},
    {166, 166, 186}, {167, 167, 134}, {168, 168, 0},    {240, 247, 0},
};

} // namespace

int32_t resultCodeForKind(int32_t kind, int32_t subCode)
{
    // Finds the first range that starts above the kind; the range before it is the only candidate.
    // Kind 9 stops at 11, steps back to 8 to 9 and gives 134, while kind 10 reaches the same range
    // but lies past its end.
    auto it = std::upper_bound(std::begin(kKindTable), std::end(kKindTable), kind,
                               [](int32_t k, const KindRange& r) { return k < r.first; });
    if (it == std::begin(kKindTable)) {
        return hv::kResUnexpected;
    }
    --it;
    if (kind > it->last) {
        return hv::kResUnexpected;
    }
    return it->result == kUseSubCode ? subCode : it->result;
}

int32_t ErrorToResultCode(IHvError* error)
{
    if (error == nullptr) {
        return hv::kResUnexpected;
    }
    int32_t kind = 0;
    uint32_t code = 0;
    int32_t subCode = 0;
    error->GetError(&kind, &code, &subCode);
    return resultCodeForKind(kind, subCode);
}

int32_t FailureToResultCode(IHvError* error)
{
    int32_t result = ErrorToResultCode(error);
    // A kind that maps to kResOk becomes kResUnexpected, so a failure is not reported as success;
    // only kErrBusy is let through.
    if (result == hv::kResOk && (error == nullptr || error->GetErrorKind() != hv::kErrBusy)) {
        return hv::kResUnexpected;
    }
    return result;
}
