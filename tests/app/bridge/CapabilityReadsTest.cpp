#include "app/bridge/CapabilityReads.h"
#include "app/model/DeviceDetails.h"
#include "app/model/SettingNumbers.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/MovieDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace solvane;
using namespace solvane::bridge;

namespace {

struct Calls {
    std::vector<std::int32_t> numbers;
};

// Answers every read with a fixed value, an error value for unsigned ones.
struct FakeFacade : CapabilityFacade {
    explicit FakeFacade(Calls& log) : calls(log) {}
    std::int32_t getEnum(std::int32_t n, std::vector<std::string>* titles) override
    {
        calls.numbers.push_back(n);
        titles->push_back("T" + std::to_string(n));
        return 1;
    }
    std::int32_t getUnsigned(std::int32_t n) override { calls.numbers.push_back(n); return -127; }
    std::int32_t getBool(std::int32_t n) override { calls.numbers.push_back(n); return 1; }
    bridge::HvTROVRange getRange(std::int32_t n) override
    {
        calls.numbers.push_back(n);
        bridge::HvTROVRange r;
        r.currValue = -0.5;
        if (n == 126)
            r.currValue = 2.9;
        return r;
    }
    Calls& calls;
};

// The pixel-shift lists: 16 shots chosen, and a delay list of one "--".
struct PixelShiftFacade : FakeFacade {
    using FakeFacade::FakeFacade;
    std::int32_t getEnum(std::int32_t n, std::vector<std::string>* titles) override
    {
        *titles = n == bridge::setting::PixelShiftShootingNumberOfShots ? bridge::TitleList {"4", "16"}
                                                                        : bridge::TitleList {"--"};
        return n == bridge::setting::PixelShiftShootingNumberOfShots ? 1 : 0;
    }
};

TEST(CapabilityReads, ListsValuesAndRangesGoIntoTheConnectedModel)
{
    CameraSyncState app;
    Calls calls;
    CapabilityReads reads(app, std::make_unique<FakeFacade>(calls));
    reads.readByNumber(bridge::setting::MeteringMode);
    EXPECT_TRUE(calls.numbers.empty()); // no camera: nothing asked

    auto camera = std::make_shared<bridge::DeviceDetails>();
    app.connectedDeviceDetails = camera;
    reads.readByNumber(bridge::setting::Shadow_Boost); // and then the same-as-photo list
    EXPECT_EQ(calls.numbers, (std::vector<std::int32_t>{72, 115}));
    EXPECT_EQ(camera->colour().shadow_BoostCurrentIndex, 1);
    EXPECT_EQ(*camera->movie().shadow_SameAsPhoto_BoostArray, (bridge::TitleList {"T115"}));

    const auto held = camera->colour().shadow_BoostArray;
    reads.readByNumber(bridge::setting::Shadow_Boost);
    EXPECT_NE(held, camera->colour().shadow_BoostArray); // a new list; the holder keeps the old one
    EXPECT_EQ(held->size(), 1u);

    reads.readByNumber(bridge::setting::MirrorUpStatus);
    EXPECT_EQ(camera->release().mirrorUpStatus, -127); // error values are stored as answered
    reads.readByNumber(bridge::setting::PixelShiftShootingInterval);
    EXPECT_EQ(camera->pixelShift().pixelShootinSecCounter, 2);
    // The pixel-shift counts follow their lists' current titles.
    CapabilityReads countReads(app, std::make_unique<PixelShiftFacade>(calls));
    EXPECT_TRUE(countReads.readByNumber(bridge::setting::PixelShiftShootingNumberOfShots));
    EXPECT_EQ(camera->pixelShift().numberOfPixelShiftShoots, 16);
    camera->pixelShift().pixelShiftShootsDelayTimeSec = 9;
    EXPECT_TRUE(countReads.readByNumber(bridge::setting::PixelShiftShootingDelay));
    EXPECT_EQ(camera->pixelShift().pixelShiftShootsDelayTimeSec, 0);
    EXPECT_TRUE(reads.readByNumber(109));
    EXPECT_DOUBLE_EQ(camera->focus().focalLength.currValue, -0.5);
    EXPECT_FALSE(reads.readByNumber(24));
    // Settings the table reads into the given camera, not the connected one.
    EXPECT_FALSE(reads.readByNumber(bridge::setting::Aperture));
    EXPECT_FALSE(reads.readByNumber(bridge::setting::LiveViewSelector));
    EXPECT_EQ(reads.getExposureUserModeSDKData(103), -127);
}

// Interval values no 32-bit count holds are held to its ends.
TEST(CapabilityReads, AnIntervalOutOfRangeIsHeldToTheCountsEnds)
{
    struct IntervalFacade : FakeFacade {
        IntervalFacade(Calls& log, double v) : FakeFacade(log), value(v) {}
        bridge::HvTROVRange getRange(std::int32_t) override
        {
            bridge::HvTROVRange r;
            r.currValue = value;
            return r;
        }
        double value;
    };
    const std::pair<double, std::int32_t> cases[] {{1e12, INT32_MAX}, {-1e12, INT32_MIN}, {std::nan(""), 0},
        {-2.9, -2}, {2147483647.0, INT32_MAX}};
    for (const auto& [value, count] : cases) {
        CameraSyncState app;
        Calls calls;
        auto camera = std::make_shared<bridge::DeviceDetails>();
        app.connectedDeviceDetails = camera;
        CapabilityReads reads(app, std::make_unique<IntervalFacade>(calls, value));
        reads.readByNumber(bridge::setting::PixelShiftShootingInterval);
        EXPECT_EQ(camera->pixelShift().pixelShootinSecCounter, count) << value;
    }
}

// Answers the pixel-shift shot list with one given title.
struct OneTitleFacade : FakeFacade {
    OneTitleFacade(Calls& log, std::string t) : FakeFacade(log), title(std::move(t)) {}
    std::int32_t getEnum(std::int32_t, std::vector<std::string>* titles) override
    {
        *titles = {title};
        return 0;
    }
    std::string title;
};

TEST(CapabilityReads, ShotCountsReadTheNumberATitleBeginsWith)
{
    const struct {
        const char* title;
        std::int32_t count;
    } cases[] = {
        {"16", 16}, {"  8 shots", 8}, {"\t4", 4}, {"+3", 3}, {"-2", -2}, {"--", 0}, {"x1", 0}, {"", 0},
        // Every digit counts; what lies past the 32-bit range is held to its ends.
        {"1234567", 1234567}, {"2147483647", 2147483647}, {"99999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CameraSyncState app;
        auto camera = std::make_shared<bridge::DeviceDetails>();
        app.connectedDeviceDetails = camera;
        Calls calls;
        CapabilityReads reads(app, std::make_unique<OneTitleFacade>(calls, c.title));
        camera->pixelShift().numberOfPixelShiftShoots = 99;
        EXPECT_TRUE(reads.readByNumber(bridge::setting::PixelShiftShootingNumberOfShots));
        EXPECT_EQ(camera->pixelShift().numberOfPixelShiftShoots, c.count);
    }
}

TEST(CapabilityReads, UserModeReadWithoutACameraAsksNothing)
{
    CameraSyncState app;
    Calls calls;
    CapabilityReads reads(app, std::make_unique<FakeFacade>(calls));
    EXPECT_EQ(reads.getExposureUserModeSDKData(104), -1);
    EXPECT_TRUE(calls.numbers.empty());
}

} // namespace
