// The value conversions between the module's and the camera's coding.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "HvFacadeConversions.h"

using namespace hvfacade;

namespace {
// The conversions rewrite their argument in place, so this helper lets them change its own copy
// and returns that copy, which lets a table row be compared in one expression. The movie flag
// picks which of the two conversions runs.
int32_t sensitivity(int32_t value, Direction direction, int32_t model, bool movie = false)
{
    movie ? convertMovieSensitivity(value, direction, model) : convertSensitivity(value, direction, model);
    return value;
}
} // namespace

TEST(FacadeConversions, SensitivityFollowsTheModel)
{
    // One module code has a different camera value per model: 23 becomes 64000 under model 8,
    // 32000 under 4096 and 8192, and stays 23 under 0, 2 and 128. Codes without a counterpart pass
    // unchanged, as 40 does under model 8.
    struct Case {
        int32_t model;
        int32_t module;
        int32_t camera;
    } toCamera[] = {
        {8, 23, 64000}, {0, 23, 23}, {128, 23, 23}, {4096, 23, 32000}, {8192, 23, 32000}, {8, 1, 50},
        {4096, 1, 32}, {4096, 29, 45}, {8192, 29, 72}, {8, 40, 40}, {2, 23, 23}, {16384, 24, 24}, {8, 70, 1400},
    };
    for (const Case& c : toCamera) {
        EXPECT_EQ(sensitivity(c.module, Direction::ToCamera, c.model), c.camera) << c.model << " " << c.module;
    }
    // The fields swap roles here: module holds the camera value going in and camera the module
    // code expected back. This direction is no plain inverse, because several camera values can
    // share a code: under model 8 both 50 and 32 become 1.
    Case toModule[] = {
        {8, 123, 31}, {8, 50, 1}, {8, 32, 1}, {8, 64, 30}, {0, 64, 46}, {4096, 50, 28}, {8, 64000, 23},
        {0, 64000, 57}, {0, 102400, 60}, {8, 409600, 27}, {8, 3280000, 61}, {4096, 32000, 23},
    };
    for (const Case& c : toModule) {
        EXPECT_EQ(sensitivity(c.module, Direction::ToModule, c.model), c.camera) << c.model << " " << c.module;
    }
    // Same value and same model, so the difference comes from the movie flag alone: the movie
    // conversion leaves 23 as it is where the other one gives 32000.
    EXPECT_EQ(sensitivity(23, Direction::ToCamera, 8192, true), 23);
    EXPECT_EQ(sensitivity(23, Direction::ToCamera, 8192, false), 32000);
}

TEST(FacadeConversions, ShutterSpeedIndexAndSpecialCodes)
{
    // Both 55 and 56 land on index 6, so the way back can restore just one of them and yields 55.
    EXPECT_EQ(convertShutterSpeed(55, Direction::ToCamera), 6);
    EXPECT_EQ(convertShutterSpeed(56, Direction::ToCamera), 6);
    EXPECT_EQ(convertShutterSpeed(6, Direction::ToModule), 55);
    EXPECT_EQ(convertShutterSpeed(1, Direction::ToCamera), 300000);
    // Negative camera values stand beside named module codes: 555 pairs with -1 and 777 with -3.
    // The pair 666 and -2 is checked below through a function of its own.
    EXPECT_EQ(convertShutterSpeed(555, Direction::ToCamera), -1);
    EXPECT_EQ(convertShutterSpeed(-3, Direction::ToModule), 777);
    // An input with no counterpart comes back as 0 in both directions instead of unchanged, so a
    // caller cannot recover the original from the result.
    EXPECT_EQ(convertShutterSpeed(66, Direction::ToCamera), 0);
    EXPECT_EQ(convertShutterSpeed(12345, Direction::ToModule), 0);
    EXPECT_EQ(convertSpecialShutterCode(666, Direction::ToCamera), -2);
    EXPECT_EQ(convertSpecialShutterCode(-2, Direction::ToModule), 666);
}

TEST(FacadeConversions, MovieIsoHighLimitKnowsItsValues)
{
    int32_t v = 50;
    // A false result does not mean the value was left alone: 50 is refused and has still become
    // 41. Callers have to look at the result before using the value.
    EXPECT_FALSE(convertMovieISOAutoHiLimit(v, Direction::ToModule, 0));
    EXPECT_EQ(v, 41);
    v = 26;
    EXPECT_TRUE(convertMovieISOAutoHiLimit(v, Direction::ToCamera, 0));
    EXPECT_EQ(v, 38);
    v = 29;
    EXPECT_TRUE(convertMovieISOAutoHiLimit(v, Direction::ToCamera, 128));
    EXPECT_EQ(v, 33);
    // The same 26 that model 0 accepts is refused under model 1024. Just the refusal is checked
    // here, not what is left in v.
    v = 26;
    EXPECT_FALSE(convertMovieISOAutoHiLimit(v, Direction::ToCamera, 1024));
    v = 30;
    EXPECT_FALSE(convertMovieISOAutoHiLimit(v, Direction::ToModule, 128));
    EXPECT_EQ(v, 33);
    // Under model 8 even 99 passes unchanged and counts as known.
    v = 99;
    EXPECT_TRUE(convertMovieISOAutoHiLimit(v, Direction::ToModule, 8));
    EXPECT_EQ(v, 99);
}

TEST(FacadeConversions, LensNumbersAndSmallTables)
{
    EXPECT_EQ(convertFocalLength(50, Direction::ToCamera), 14);
    // 40 and 41 sit on either side of an edge: index 40 still yields 4000, while 41 yields 0.
    EXPECT_EQ(convertFocalLength(40, Direction::ToModule), 4000);
    EXPECT_EQ(convertFocalLength(41, Direction::ToModule), 0);
    EXPECT_EQ(convertFNumber(220, Direction::ToCamera), 22);
    // The clamp depends on the model: 12 is cut to 8 under model 8 but stays 12 under
    // kModelFromConfig.
    EXPECT_EQ(clampToEight(12, 8), 8);
    EXPECT_EQ(clampToEight(12, kModelFromConfig), 12);
    int32_t v = 7;
    EXPECT_TRUE(convertWBMode(v, Direction::ToModule, 8));
    EXPECT_EQ(v, 13);
    v = 10;
    EXPECT_TRUE(convertMovieWBMode(v, Direction::ToModule, 8));
    EXPECT_EQ(v, 15);
    v = 15;
    EXPECT_TRUE(convertMovieWBMode(v, Direction::ToCamera, 8));
    EXPECT_EQ(v, 10);
}

namespace {
// The expected value is given for refused codes too, because a refused conversion may either keep
// the code or put another in its place.
struct CodeCase {
    int32_t model;
    int32_t from;
    int32_t to;
    bool known;
};

// Takes the conversion as a plain function pointer, so one loop serves whatever has this
// signature. The value is copied from the case each time since the conversion overwrites it.
void expectCodes(bool (*convert)(int32_t&, Direction, int32_t), Direction direction,
                 std::initializer_list<CodeCase> cases)
{
    for (const CodeCase& c : cases) {
        int32_t v = c.from;
        EXPECT_EQ(convert(v, direction, c.model), c.known) << "model " << c.model << " value " << c.from;
        EXPECT_EQ(v, c.to) << "model " << c.model << " value " << c.from;
    }
}
} // namespace

TEST(FacadeConversions, RotatedFourTurnsTheFirstFourOnly)
{
    // Toward the camera the first four codes move up by one and wrap, 0 to 1 and 3 to 0; toward
    // the module they move back, 1 to 0 and 0 to 3. Codes 4 and 5 lie outside the turn and stay.
    // Refusals differ by direction: 6 is kept toward the camera, while 7 becomes 3 toward the
    // module.
    struct Case {
        Direction direction;
        int32_t from, to;
        bool known;
    };
    for (const Case& c : std::vector<Case>{{Direction::ToCamera, 0, 1, true},  {Direction::ToCamera, 3, 0, true},
                                           {Direction::ToCamera, 5, 5, true},  {Direction::ToCamera, 6, 6, false},
                                           {Direction::ToCamera, -1, -1, false}, {Direction::ToModule, 0, 3, true},
                                           {Direction::ToModule, 1, 0, true},  {Direction::ToModule, 4, 4, true},
                                           {Direction::ToModule, 7, 3, false}}) {
        int32_t v = c.from;
        EXPECT_EQ(convertRotatedFour(v, c.direction), c.known) << c.from;
        EXPECT_EQ(v, c.to) << c.from;
    }
}

TEST(FacadeConversions, OffsetCodesMoveInThreeRuns)
{
    // The rows test the ends of the runs: 2 and 30 move down by 2, 31 and 35 move up by 2, 36 and
    // 39 move down by 7. Codes outside 2 to 39 are refused under model 8 but pass unchanged under
    // 64.
    expectCodes(convertOffsetCode, Direction::ToCamera,
                {{8, 2, 0, true}, {8, 30, 28, true}, {8, 31, 33, true}, {8, 35, 37, true}, {8, 36, 29, true},
                 {8, 39, 32, true}, {8, 0, 0, false}, {8, 1, 1, false}, {8, 40, 40, false}, {8, -1, -1, false},
                 {64, 1, 1, true}, {64, 40, 40, true}, {64, 36, 29, true}});
    // Past the last camera code the result falls to 39: 38 and 500 are refused under model 8 with
    // 39 left behind. Model 64 gives the same 39 for 38 and calls it known.
    expectCodes(convertOffsetCode, Direction::ToModule,
                {{8, 0, 2, true}, {8, 28, 30, true}, {8, 29, 36, true}, {8, 32, 39, true}, {8, 33, 31, true},
                 {8, 37, 35, true}, {8, 38, 39, false}, {8, 500, 39, false}, {64, 38, 39, true}});
    // Every code the camera side takes comes back as the module code it came from.
    for (int32_t module = 2; module <= 39; ++module) {
        int32_t v = module;
        // Assertions stop at the first refusal, since the second step would otherwise start from a
        // code that was never converted. One trip is 36 to 29 and back to 36.
        ASSERT_TRUE(convertOffsetCode(v, Direction::ToCamera, 0));
        ASSERT_TRUE(convertOffsetCode(v, Direction::ToModule, 0));
        EXPECT_EQ(v, module);
    }
}

TEST(FacadeConversions, ModelListCodesFollowTheModel)
{
    // Per model: {from, to, known}.
    struct ModelCases {
        int32_t model;
        // The third number is a flag kept as an integer so that it fits the array; the check below
        // compares it with 0.
        std::vector<std::array<int32_t, 3>> cases;
    };
    const auto check = [](Direction direction, std::initializer_list<ModelCases> models) {
        for (const ModelCases& m : models) {
            for (const auto& [from, to, known] : m.cases) {
                int32_t v = from;
                EXPECT_EQ(convertModelListCode(v, direction, m.model), known != 0) << m.model << " " << from;
                EXPECT_EQ(v, to) << "model " << m.model << " value " << from;
            }
        }
    };
    // The same code can go three ways: 30 stays 30 under model 1, is refused under 128 and becomes
    // 42 under 512.
    check(Direction::ToCamera,
          {{1, {{25, 25, 1}, {26, 21, 1}, {29, 24, 1}, {30, 30, 1}, {32, 25, 1}, {43, 36, 1}, {44, 44, 1}}},
           {2048, {{45, 45, 0}}},
           {64, {{45, 45, 1}, {26, 21, 1}}},
           {128, {{21, 21, 0}, {24, 33, 1}, {25, 34, 1}, {30, 30, 0}, {44, 44, 0}, {26, 21, 1}}},
           {256, {{21, 33, 1}, {23, 23, 0}, {31, 31, 0}}},
           {4096, {{22, 34, 1}, {25, 37, 1}}},
           {512, {{21, 37, 1}, {25, 41, 1}, {30, 42, 1}, {31, 43, 1}, {44, 44, 1}}},
           {1024, {{21, 33, 1}, {23, 23, 0}, {30, 30, 0}}},
           {8192, {{24, 36, 1}, {25, 25, 0}, {44, 44, 0}}}});
    // A refused code may stay or be replaced. Under model 128, 35 is kept while 45 turns into 39;
    // under 512, 46 turns into 43.
    check(Direction::ToModule,
          {{1, {{20, 20, 1}, {21, 26, 1}, {24, 29, 1}, {25, 32, 1}, {32, 39, 1}, {33, 33, 1}, {44, 44, 1}}},
           {16384, {{45, 45, 0}}},
           {64, {{50, 50, 1}}},
           {128, {{33, 24, 1}, {34, 25, 1}, {35, 35, 0}, {45, 39, 0}}},
           {256, {{33, 21, 1}, {38, 38, 0}}},
           {4096, {{37, 25, 1}, {45, 39, 0}}},
           {512, {{33, 40, 1}, {36, 43, 1}, {37, 21, 1}, {41, 25, 1}, {42, 30, 1}, {43, 31, 1}, {44, 44, 1}, {46, 43, 0}}},
           {1024, {{33, 21, 1}, {37, 37, 0}}},
           {8192, {{36, 24, 1}, {45, 39, 0}}}});
}
