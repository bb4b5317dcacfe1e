// The compact live-view screen's decisions as plain functions.
#include "app/liveview/window/CompactLiveViewRules.h"
#include "TestHeader.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/ReleaseDetails.h"

#include <gtest/gtest.h>

#include <array>

using namespace solvane;
using namespace solvane::liveview::compact;

// Checks the compact screen's decisions by calling them directly with plain values, so no window,
// camera link or run loop takes part. Pop-up choices go through popUpAction into one
// CompactControls value, whose labels and grid fields are read back after each choice. Clicks,
// focus areas and zoom areas are computed from rectangles and header fields, and release plans
// from settings plus an optional camera model. Several cases change one header, plan or model step
// by step, so the order of the lines within a test matters.
TEST(CompactLiveViewControls, PopUpChoicesAndDefaults)
{
    const auto range = rangeArray();
    ASSERT_EQ(range.size(), 99u);
    EXPECT_EQ(range.front(), "1");
    EXPECT_EQ(range.back(), "99");
    CompactControls c;
    // The thickness shows "3" while the lines stay 1 point wide until a choice.
    EXPECT_EQ(c.label(kGridThicknessPopUpTag), "3");
    EXPECT_EQ(c.gridThick, 1);
    EXPECT_EQ(c.numberofRow, 3);
    EXPECT_EQ(c.label(kGridColorPopUpTag), "White");

    // The index counts from 0 and the list starts at "1", so row, column and thickness choices
    // store index + 1: 6 gives 7, 98 gives 99.
    popUpAction(c, kGridRowPopUpTag, 6);
    EXPECT_EQ(c.numberofRow, 7);
    EXPECT_EQ(c.label(kGridRowPopUpTag), "7");
    popUpAction(c, kGridColPopUpTag, 98);
    EXPECT_EQ(c.numberOfCol, 99);
    popUpAction(c, kGridThicknessPopUpTag, 9);
    EXPECT_EQ(c.gridThick, 10);
    popUpAction(c, kGridColorPopUpTag, 2);
    EXPECT_EQ(c.gridColor, "Blue");
    EXPECT_EQ(gridColorNamed(c.gridColor), platform::ui::Color::components(0, 0, 1));
    // A name without a colour of its own falls back to white instead of failing.
    EXPECT_EQ(gridColorNamed("Purple"), platform::ui::Color::components(1, 1, 1));
    // The copy shows that an AF choice changes its own label and leaves the grid settings alone.
    const CompactControls before = c;
    popUpAction(c, kAFPopUpTag, 2);
    EXPECT_EQ(c.label(kAFPopUpTag), "AF-S2");
    EXPECT_EQ(c.numberofRow, before.numberofRow);
    EXPECT_EQ(c.gridColor, before.gridColor);
    popUpAction(c, 106, 0);
    // Valid indexes run from 0 to 98, so 99 is one past the end and the earlier 7 must stay.
    popUpAction(c, kGridRowPopUpTag, 99); // outside the list: nothing
    EXPECT_EQ(c.labels, (CompactControls {c}).labels);
    EXPECT_EQ(c.numberofRow, 7);
}

// Clicks count y upwards from the bottom of the view, while camera points count down from the top
// of the picture. The view height is passed apart from the image rectangle because bars can
// surround the picture.
TEST(CompactLiveViewClick, ConvertsToTheCameraDisplayArea)
{
    using P = std::array<std::uint32_t, 2>;
    const Rect whole {0, 0, 600, 400}, centred {0, 50, 600, 400};
    // One point covers 10 camera units here. The expected numbers follow from whole points: x
    // 300.4 goes up to 301 and gives 3010, y is 400 - 100.2 = 299.8, goes down to 299 and gives
    // 2990.
    EXPECT_EQ(afPointForClick({300.4, 100.2}, whole, 400, 6000, 4000), (P {3010, 2990}));
    // The picture spans y 50 to 450 in a view 500 high. From the top, 500 - 449.5 = 50.5 becomes
    // 50, and taking off the 50-point bar leaves row 0.
    EXPECT_EQ(afPointForClick({150, 449.5}, centred, 500, 6000, 4000), (P {1500, 0}));
    EXPECT_EQ(afPointForClick({150, 30}, centred, 500, 6000, 4000), std::nullopt); // in the bar below the image
    EXPECT_EQ(afPointForClick({0, 200}, whole, 400, 6000, 4000), std::nullopt);    // on the left edge
    // Zoomed: a quarter of the factor.
    EXPECT_EQ(afPointForClick({300.4, 100.2}, whole, 400, 1500, 1000), (P {752, 747}));
    // Before the first frame the area is 0 by 0.
    EXPECT_EQ(afPointForClick({300, 100}, whole, 400, 0, 0), (P {0, 0}));
}

TEST(CompactLiveViewAreas, FocusAndZoomAreasFromTheHeader)
{
    auto h = testHeader();
    // At a tenth of a point per unit the AF frame is 60 wide and centred 300 into the picture, so
    // its left edge is 10 + 300 - 30 = 280.
    EXPECT_EQ(focusAreaRect(h, {10, 0, 600, 400}), (Rect {280, 280, 60, 40}));
    // Only the origin is made whole, upwards.
    const Rect half {0, 0, 3000, 2000}; // half a point per unit: exact in binary
    // The centre lies at 600.5 points and half the frame is 150, which leaves 450.5 to be raised
    // to 451.
    h.m_AFCenterW = 1201;               // x = 450.5
    EXPECT_EQ(focusAreaRect(h, half).minX(), 451);
    h.m_AFCenterW = 1200; // x = 450
    EXPECT_EQ(focusAreaRect(h, half).minX(), 450);
    h.m_AFFrameSizeW = 601;
    EXPECT_DOUBLE_EQ(focusAreaRect(h, half).width(), 300.5);
    // No image: a zero area at the origin.
    EXPECT_EQ(focusAreaRect(testHeader(), {}), (Rect {0, 0, 0, 0}));
    // A header without a display area gives an empty area rather than a division by zero.
    h = {};
    EXPECT_EQ(focusAreaRect(h, {5, 5, 600, 400}), (Rect {5, 5, 0, 0}));
    EXPECT_EQ(zoomAreaRect(h, {20, 10, 160, 120}), (Rect {20, 10, 0, 0}));

    h = testHeader();
    EXPECT_EQ(zoomAreaRect(h, {20, 10, 160, 120}), (Rect {20, 10, 160, 120}));
    h.m_DispAreaW = 3000;
    h.m_DispAreaH = 2000;
    // Half the display area in each direction halves the box to 80 by 60. It stays centred in the
    // preview: 20 + (160 - 80) / 2 = 60 and 10 + (120 - 60) / 2 = 40.
    EXPECT_EQ(zoomAreaRect(h, {20, 10, 160, 120}), (Rect {60, 40, 80, 60}));

    EXPECT_EQ(focusAreaColour(0), FocusColour::yellow);
    EXPECT_EQ(focusAreaColour(1), FocusColour::red);
    EXPECT_EQ(focusAreaColour(2), FocusColour::green);
    EXPECT_EQ(focusAreaColour(3), FocusColour::red);
}

TEST(CompactLiveViewRecording, RemainingTimeText)
{
    // Milliseconds are cut to whole seconds, seconds are not padded to two digits, and minutes run
    // on past an hour. The flag turns true once no whole second is left, so 999 sets it and 1000
    // does not.
    const struct {
        std::uint32_t ms;
        const char* text;
        bool up;
    } cases[] {
        {59999, "REC 0:59", false},
        {60000, "REC 1:0", false},
        {3600000, "REC 60:0", false},
        {999, "REC 0:0", true},
        {1000, "REC 0:1", false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
        // fails in both directions.
        bool up = !c.up;
        const auto text = recordingTimeText(c.ms, &up);
        EXPECT_EQ(text, std::string("\xF0\x9F\x94\xB4 ") + c.text);
        EXPECT_EQ(up, c.up) << c.ms;
    }
    HvLiveViewHeader h {};
    // The least significant byte comes first: 0x10 + 0x27 * 256 = 10000.
    const std::uint8_t bytes[] {0x10, 0x27, 0x00, 0x00};
    std::copy(std::begin(bytes), std::end(bytes), h.m_MovieRemainTime);
    EXPECT_EQ(movieRemainMilliseconds(h), 10000u);
}

TEST(CompactLiveViewRelease, ChoosesTheKind)
{
    using K = ReleasePlan::Kind;
    // The mode under test sits at index 4, behind four fixed titles, and the current index selects
    // it. The counts 5, 10 and 12 differ so that a plan that reads the wrong field shows up.
    auto camera = [](const char* mode, int selfTimer) {
        auto d = std::make_shared<bridge::DeviceDetails>();
        d->release().releaseModeSettingsArray
            = std::make_shared<bridge::TitleList>(bridge::TitleList {"S", "L", "H", "Self", mode});
        d->release().releaseModeSettingCurrentIndex = 4;
        d->release().isSelfTimeOnOff = selfTimer;
        d->release().numberOfReleaseShoots = 5;
        d->release().numberOfSelfTimerSec = 10;
        d->interval().numberOfIntervalShoots = 12;
        d->focus().iSAutoFoucsEnabled = 1;
        return d;
    };
    ReleaseSettings bulb {true, 30, 4};
    // Bulb needs no camera and comes before the interval timer.
    auto plan = chooseRelease(bulb, nullptr);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->kind, K::bulb);
    EXPECT_EQ(plan->request.shootingType, 5);
    EXPECT_EQ(plan->request.bulbTime, 30u);
    EXPECT_EQ(plan->request.numberOfShots, 0u);
    EXPECT_FALSE(plan->request.flag);
    // These are optionals, so the test is whether a counter is present; one set to 0 would fail
    // here too.
    EXPECT_FALSE(plan->totalImageShouldTransfer || plan->remaningContinousImageTransfer
        || plan->numberofImagesTransfered); // no counter named
    auto interval = camera("S", 0);
    interval->interval().intervalShootOnOffValue = 1;
    // The interval timer is on as well, yet bulb still wins.
    EXPECT_EQ(chooseRelease(bulb, interval.get())->kind, K::bulb);
    interval->interval().isIntervalShootingUntilCancel = 1;
    // With bulb off the interval timer decides. Running until cancelled asks the camera for 9999
    // shots, while the transfer total keeps the model's 12.
    plan = chooseRelease({false, 0, 4}, interval.get());
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->request.shootingType, 3);
    EXPECT_EQ(plan->request.numberOfShots, 9999u);
    EXPECT_EQ(plan->request.interval, 4u);
    EXPECT_EQ(plan->totalImageShouldTransfer, 12);
    EXPECT_FALSE(plan->remaningContinousImageTransfer || plan->numberofImagesTransfered); // the total only
    EXPECT_TRUE(plan->asynchronous);

    struct Case {
        const char* mode;
        int selfTimer;
        std::optional<K> kind;
        int shootingType;
        // The transfer counters set: total, remaining, transferred; -1 left as they are.
        std::array<std::int64_t, 3> counters {-1, -1, -1};
    };
    // The self-timer value matters for "S" only: 1 selects the timer, 2 gives no plan, and "L"
    // with 1 still shoots continuously. Titles other than these three give no plan.
    const Case cases[] {
        {"S", 0, K::single, 1, {1, 1, 0}},
        {"S", 1, K::selfTimer, 4},
        {"S", 2, std::nullopt, 0},
        {"L", 1, K::continuousLow, 2, {5, 5, -1}},
        {"H", 0, K::continuousHigh, 2, {5, 5, -1}},
        {"Quiet", 0, std::nullopt, 0},
        {"", 0, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto d = camera(c.mode, c.selfTimer);
        plan = chooseRelease({}, d.get());
        ASSERT_EQ(plan.has_value(), c.kind.has_value()) << c.mode;
        // Presence was matched above, so an expected refusal ends here, before the plan is
        // dereferenced.
        if (!plan)
            continue;
        EXPECT_EQ(plan->kind, *c.kind) << c.mode;
        EXPECT_EQ(plan->request.shootingType, c.shootingType) << c.mode;
        EXPECT_TRUE(plan->request.flag);
        // An absent counter becomes -1, which keeps it apart from one set to 0, as the transferred
        // count is for a single shot.
        const std::array<std::int64_t, 3> counters {plan->totalImageShouldTransfer.value_or(-1),
            plan->remaningContinousImageTransfer.value_or(-1), plan->numberofImagesTransfered.value_or(-1)};
        EXPECT_EQ(counters, c.counters) << c.mode;
    }
    auto d = camera("S", 1);
    EXPECT_EQ(chooseRelease({}, d.get())->request.delay, 10u);
    d = camera("L", 0);
    plan = chooseRelease({}, d.get());
    // The model's 5 shots serve both as the request's count and as the remaining transfers.
    EXPECT_EQ(plan->request.numberOfShots, 5u);
    EXPECT_EQ(plan->remaningContinousImageTransfer, 5);
    EXPECT_EQ(plan->infoText, "Continous Shooting Low Start");
    // The list holds five titles, so index 9 must give no plan rather than read past the end.
    d->release().releaseModeSettingCurrentIndex = 9; // beyond the list
    EXPECT_FALSE(chooseRelease({}, d.get()));
    // Without bulb a camera model is required, unlike in the first case of this test.
    EXPECT_FALSE(chooseRelease({}, nullptr));
}
