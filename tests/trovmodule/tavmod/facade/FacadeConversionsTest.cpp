// The value conversions between the module's and the camera's coding.
#include <gtest/gtest.h>

#include "HvFacadeConversions.h"

using namespace hvfacade;

namespace {
int32_t sensitivity(int32_t value, Direction direction, int32_t model, bool movie = false)
{
    movie ? convertMovieSensitivity(value, direction, model) : convertSensitivity(value, direction, model);
    return value;
}
} // namespace

TEST(FacadeConversions, SensitivityFollowsTheModel)
{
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
    Case toModule[] = {
        {8, 123, 31}, {8, 50, 1}, {8, 32, 1}, {8, 64, 30}, {0, 64, 46}, {4096, 50, 28}, {8, 64000, 23},
        {0, 64000, 57}, {0, 102400, 60}, {8, 409600, 27}, {8, 3280000, 61}, {4096, 32000, 23},
    };
    for (const Case& c : toModule) {
        EXPECT_EQ(sensitivity(c.module, Direction::ToModule, c.model), c.camera) << c.model << " " << c.module;
    }
    EXPECT_EQ(sensitivity(23, Direction::ToCamera, 8192, true), 23);
    EXPECT_EQ(sensitivity(23, Direction::ToCamera, 8192, false), 32000);
}

TEST(FacadeConversions, ShutterSpeedIndexAndSpecialCodes)
{
    EXPECT_EQ(convertShutterSpeed(55, Direction::ToCamera), 6);
    EXPECT_EQ(convertShutterSpeed(56, Direction::ToCamera), 6);
    EXPECT_EQ(convertShutterSpeed(6, Direction::ToModule), 55);
    EXPECT_EQ(convertShutterSpeed(1, Direction::ToCamera), 300000);
    EXPECT_EQ(convertShutterSpeed(555, Direction::ToCamera), -1);
    EXPECT_EQ(convertShutterSpeed(-3, Direction::ToModule), 777);
    EXPECT_EQ(convertShutterSpeed(66, Direction::ToCamera), 0);
    EXPECT_EQ(convertShutterSpeed(12345, Direction::ToModule), 0);
    EXPECT_EQ(convertSpecialShutterCode(666, Direction::ToCamera), -2);
    EXPECT_EQ(convertSpecialShutterCode(-2, Direction::ToModule), 666);
}

TEST(FacadeConversions, MovieIsoHighLimitKnowsItsValues)
{
    int32_t v = 50;
    EXPECT_FALSE(convertMovieISOAutoHiLimit(v, Direction::ToModule, 0));
    EXPECT_EQ(v, 41);
    v = 26;
    EXPECT_TRUE(convertMovieISOAutoHiLimit(v, Direction::ToCamera, 0));
    EXPECT_EQ(v, 38);
    v = 29;
    EXPECT_TRUE(convertMovieISOAutoHiLimit(v, Direction::ToCamera, 128));
    EXPECT_EQ(v, 33);
    v = 26;
    EXPECT_FALSE(convertMovieISOAutoHiLimit(v, Direction::ToCamera, 1024));
    v = 30;
    EXPECT_FALSE(convertMovieISOAutoHiLimit(v, Direction::ToModule, 128));
    EXPECT_EQ(v, 33);
    v = 99;
    EXPECT_TRUE(convertMovieISOAutoHiLimit(v, Direction::ToModule, 8));
    EXPECT_EQ(v, 99);
}

TEST(FacadeConversions, LensNumbersAndSmallTables)
{
    EXPECT_EQ(convertFocalLength(50, Direction::ToCamera), 14);
    EXPECT_EQ(convertFocalLength(40, Direction::ToModule), 4000);
    EXPECT_EQ(convertFocalLength(41, Direction::ToModule), 0);
    EXPECT_EQ(convertFNumber(220, Direction::ToCamera), 22);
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
