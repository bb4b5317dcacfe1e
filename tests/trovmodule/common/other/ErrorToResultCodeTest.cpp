#include <gtest/gtest.h>

#include "CHvError.h"
#include "ErrorToResultCode.h"

namespace {

int32_t convert(int32_t kind, int32_t sub = 0)
{
    CHvError error;
    error.SetError(kind, 0x10000, sub);
    return ErrorToResultCode(&error);
}

int32_t convertFailure(int32_t kind, int32_t sub = 0)
{
    CHvError error;
    error.SetError(kind, 0x10000, sub);
    return FailureToResultCode(&error);
}

} // namespace

TEST(ErrorToResultCode, TableRowsAndBorders)
{
    struct Case {
        int32_t kind;
        int32_t result;
    };
    const Case cases[] = {
        {0, 0},      {1, -127},   {2, -126},   {3, -125},   {20, -125},  {4, -124},   {5, -117},   {6, -117},
        {7, -118},   {8, 134},    {9, 134},    {99, 134},   {167, 134},  {10, -117},  {11, -116},  {15, -116},
        {19, -116},  {12, -121},  {34, -123},  {25, -122},  {48, -122},  {51, -122},  {146, -122}, {67, 128},
        {23, 129},   {69, 130},   {21, 131},   {71, 131},   {22, 132},   {24, 132},   {65, 133},   {66, 135},
        {68, 136},   {70, 137},   {72, 138},   {74, 140},   {76, 142},   {55, 143},   {77, 144},   {78, 146},
        {113, 147},  {114, 148},  {118, 151},  {32, 152},   {119, 153},  {120, 159},  {121, 160},  {123, 161},
        {124, 162},  {126, 164},  {131, 165},  {132, 166},  {136, 168},  {137, 169},  {145, 171},  {150, 173},
        {151, 174},  {152, 175},  {164, 178},  {165, 179},  {166, 186},  {112, 0},    {96, 0},     {240, 0},
        {247, 0},    {248, -117}, {239, -117}, {-1, -117},  {169, -117}, {255, -117}, {1000, -117}, {33, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convert(c.kind), c.result) << "kind " << c.kind;
    }
    EXPECT_EQ(convert(64, 0x2019), 0x2019);
    EXPECT_EQ(convert(75, -5), -5);
    EXPECT_EQ(ErrorToResultCode(nullptr), -117);
}

TEST(ErrorToResultCode, FailureIsNeverReportedAsDoneExceptBusy)
{
    EXPECT_EQ(convertFailure(112), 0);
    EXPECT_EQ(convertFailure(0), -117);   // a failure that left no error
    EXPECT_EQ(convertFailure(122), -117); // a camera refusal the table calls 0
    EXPECT_EQ(convertFailure(240), -117);
    EXPECT_EQ(convertFailure(64, 0), -117);
    EXPECT_EQ(convertFailure(64, 131), 131);
    EXPECT_EQ(convertFailure(3), -125);
    EXPECT_EQ(FailureToResultCode(nullptr), -117);
}
