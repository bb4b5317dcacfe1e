// The shot counter of an interval series on the live-view screen: the time to
// go follows the shutter when it is longer than the interval, and the field's
// text sits at the height its label asks for.
#include "../window/ScreenOverCamera.h"
#include "app/model/areas/BracketingDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/liveview/controlstate/LiveViewImageCounter.h"

#include "../../../platform/ui/QtTestApp.h"

#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::liveview;

namespace {

class ImageCounterScreen : public QtAppSuite, protected ScreenOverCamera {
protected:
    void SetUp() override
    {
        QtAppSuite::SetUp();
        app.connectedDeviceDetails = camera;
        camera->interval().isIntervalShootingStart = 1;
        host.counters = {.transferred = 4, .expected = 10, .intervalSeconds = 5};
    }
    void setShutter(const char* value)
    {
        camera->exposure().shutterSettingsArray = std::make_shared<bridge::KeyedList>(
            bridge::KeyedList {{{"shutterIndexKey", "0"}, {"shuttervalueKey", value}}});
        camera->exposure().shutterSettingCurrentIndex = 0;
    }
    const platform::ui::Label& field() const { return *window.controls().videoRemainingTimer; }
    void count() { screen.component<LiveViewImageCounter>()->updateImageCounter(); }
    // A planned bracketing of three shots at its first, and no interval series.
    bridge::BracketingDetails& planBracketing()
    {
        camera->interval().isIntervalShootingStart = 0;
        auto& b = camera->bracketing();
        b.enableBracketing = 1;
        b.bracketingCount = 1;
        b.bracketingNumberofShots = 3;
        return b;
    }
};

TEST_F(ImageCounterScreen, AnIntervalSeriesCountsItsTimeToGo)
{
    struct Case {
        const char* shutter;
        std::int32_t untilCancel;
        const char* text;
        int top; // 15.5 points rounded to whole ones
    };
    const Case cases[] = {
        {"30", 0, "4/10  \n 00:03:00", 6}, // six shots left at the shutter's 30 s each
        {"1/250", 0, "4/10  \n 00:00:30", 6}, // at the interval's 5 s
        {"1/250", 1, "4\n", 16},
        {"30", 0, "4/10  \n 00:03:00", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shutter) + (c.untilCancel ? " until cancelled" : ""));
        setShutter(c.shutter);
        camera->interval().isIntervalShootingUntilCancel = c.untilCancel;
        count();
        EXPECT_EQ(field().text(), c.text);
        EXPECT_EQ(field().contentsMargins().top(), c.top);
    }
}

// A bracketing plan counts from the camera's count where the camera lists no
// kinds of bracketing, and from the burst's end where it does.
TEST_F(ImageCounterScreen, ABracketingPlanCountsByTheCamerasKinds)
{
    auto& b = planBracketing();
    for (const bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "kinds listed" : "no kinds");
        b.bracketingVaryArray = listed ? std::make_shared<bridge::TitleList>(bridge::TitleList {"Exposure"}) : nullptr;
        b.bracketingVaryCurrentIndex = 0;
        count();
        EXPECT_EQ(field().text(), listed ? "BKT 3/3" : "BKT 1/3");
    }
}

// In movie mode the frames and the refreshes leave the counter alone; the
// counter itself, as the screen's load runs it, still shows the plan.
TEST_F(ImageCounterScreen, MovieModeIsTheCallersTest)
{
    planBracketing();
    controller.setMovieMode(true);
    window.controls().videoRemainingTimer->setText("left");
    screen.component<LiveViewImageCounter>()->refresh();
    EXPECT_EQ(field().text(), "left");
    count();
    EXPECT_EQ(field().text(), "BKT 1/3");
    controller.setMovieMode(false);
    screen.component<LiveViewImageCounter>()->refresh();
    EXPECT_EQ(field().text(), "BKT 1/3");
}

} // namespace
