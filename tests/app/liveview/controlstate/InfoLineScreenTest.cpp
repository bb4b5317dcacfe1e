// The live-view screen's information line and remaining-capacity indicator
// at every refresh, with and without a camera, drawn at 100 % and 150 % into
// build/screens/.
#include "../window/OnScreen.h"
#include "../window/ScreenPump.h"
#include "../../shared/CameraLinkDouble.h"
#include "../window/TestScreenHost.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/LiveViewDetails.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewViews.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/shared/lang/QM5String.h"

#include "platform/runloop/RunLoop.h"

#include "../../../platform/ui/QtTestApp.h"
#include "../../../platform/ui/Screens.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>

#include "app/bridge/TrovNotifications.h"
#include "app/shared/Constants.h"
#include "platform/notify/NotificationCenter.h"
#include <gtest/gtest.h>

using namespace solvane;
using namespace solvane::liveview;

namespace {

class InfoLineScreen : public QtAppSuite {
protected:
    void SetUp() override { QM5LoadStrings("EN", "SolvaneLang.nlf"); }
};

// A camera in live view with 1234 shots left on its card, and its exposure values.
std::shared_ptr<bridge::DeviceDetails> cameraWithCount()
{
    auto camera = std::make_shared<bridge::DeviceDetails>();
    camera->liveView().iSLiveViewStatusON = true;
    camera->image().selectedSlotValue = 3;
    camera->image().noOfRemainCountInMedia = 1234;
    return camera;
}

void withValues(bridge::DeviceDetails& camera)
{
    camera.exposure().userModeValue = -1;
    camera.exposure().exposureSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"A"});
    camera.exposure().shutterSettingsArray = std::make_shared<bridge::KeyedList>(
        bridge::KeyedList {{{"shutterIndexKey", "3"}, {"shuttervalueKey", "1/250"}}});
    camera.exposure().shutterSettingCurrentIndex = 3;
    camera.exposure().apertureSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"8"});
    camera.exposure().isoSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"400"});
}

// The longest lines a camera gives: manual at the fastest speed and a
// five-figure sensitivity, and the auto mode's longer name with the same.
void withLongestValues(bridge::DeviceDetails& camera, bool autoMode)
{
    withValues(camera);
    camera.exposure().exposureSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"M"});
    camera.exposure().userModeValue = autoMode ? 23 : -1;
    camera.exposure().shutterSettingsArray = std::make_shared<bridge::KeyedList>(
        bridge::KeyedList {{{"shutterIndexKey", "3"}, {"shuttervalueKey", "1/8000"}}});
    camera.exposure().apertureSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {"5.6"});
    const std::string iso = autoMode ? "25600" : "12800";
    camera.exposure().isoSettingsArray = std::make_shared<bridge::TitleList>(bridge::TitleList {iso});
    camera.exposure().iSOControlSensitivityCurrentValueArray = std::make_shared<bridge::TitleList>(bridge::TitleList {iso});
}

// The window narrowed or widened to `width` points as it opens there, and
// the screen refreshed for it.
void refreshAtWidth(LiveViewWindowController& window, LiveViewScreen& screen, int width)
{
    window.resize(int(width * window.scale()), window.height());
    fitAsOpened(window);
    refreshOnce(screen);
}

TEST_F(InfoLineScreen, RefreshShowsTheCamerasValuesAndWhatFits)
{
    for (bool big : {false, true}) {
        bridge::AppController controller;
        auto camera = cameraWithCount();
        withValues(*camera);
        std::shared_ptr<bridge::DeviceDetails> shown = camera;
        LiveViewWindowController window(big);
        window.resize(int(1024 * window.scale()), int(906 * window.scale()));
        fitAsOpened(window);
        TestScreenHost host;
        BridgeLinkDouble screenLink([&] { return &controller; });
        LiveViewScreen screen(window, host, screenLink, &controller, [&] { return shown; });
        window.show();
        const auto& c = window.controls();
        c.exposureModeLabel->setText("stale");
        refreshOnce(screen);
        EXPECT_EQ(c.infoLabel->text(), "A    1/250        F8       ISO 400   ");
        EXPECT_EQ(c.exposureModeLabel->text(), "");
        EXPECT_EQ(c.remaningCountinfoLabel->iconName(), "LV_Still_Info_Count_I");
        EXPECT_EQ(c.remaningCountinfoLabel->title(), " [1.2k]");
        EXPECT_EQ(c.remaningCountinfoLabel->titleFontSize(), big ? 21 : 18);
        EXPECT_EQ(c.remaningCountinfoLabel->titleFontWeight(), platform::ui::Button::FontWeight::semibold);
        {
            // The card icon: 18 wide, as high as the title's size, its foot 4
            // below the title's baseline, just before the title's space.
            const auto& count = *c.remaningCountinfoLabel;
            const QRectF icon = count.iconRect();
            EXPECT_DOUBLE_EQ(icon.width(), 18);
            EXPECT_DOUBLE_EQ(icon.height(), big ? 21 : 18);
            const QFontMetricsF m(count.titleFont());
            const QRectF title = count.titleRect();
            EXPECT_NEAR(icon.bottom(), title.center().y() - m.height() / 2 + m.ascent() + 4, 1e-9);
            EXPECT_DOUBLE_EQ(icon.right(), title.left());
        }
        {
            // As drawn: the slot's dark face reaches to 5 points before the
            // title, in the icon's lower half (the icon 18 wide).
            auto& count = *c.remaningCountinfoLabel;
            const QImage shot = count.grab().toImage();
            const QFontMetricsF m(count.titleFont());
            const QRectF title = count.titleRect();
            const double baseline = title.center().y() - m.height() / 2 + m.ascent();
            const QPointF at(title.left() - 5, baseline + 4 - 0.4 * count.titleFontSize());
            const QColor face = shot.pixelColor((at * shot.devicePixelRatio()).toPoint());
            EXPECT_EQ(face.red(), 0x33) << at.x() << "," << at.y();
            EXPECT_GT(face.alpha(), 200);
        }
        EXPECT_TRUE(screens::save(window, std::string("liveview-infoline-") + (big ? "150" : "100")));

        // The camera goes: dashes in the same columns and an empty indicator.
        shown.reset();
        refreshOnce(screen);
        EXPECT_EQ(c.infoLabel->text().substr(0, 11), std::string(9, ' ') + "--");
        EXPECT_EQ(c.infoLabel->text().substr(c.infoLabel->text().size() - 4), "[--]");
        EXPECT_EQ(c.remaningCountinfoLabel->iconName(), "");
        EXPECT_EQ(c.remaningCountinfoLabel->title(), "");
        if (!big) {
            EXPECT_TRUE(screens::save(window, "liveview-infoline-nocamera-100"));
        }
    }
}

// In movie mode the time left comes from the camera's last live-view data:
// zeros before the first frame, then what the latest frame says, whether or
// not the screen has drawn that frame.
TEST_F(InfoLineScreen, TheMovieTimeLeftIsTheLastLiveViewDatas)
{
    bridge::AppController controller;
    controller.isMovieMode = true;
    auto camera = cameraWithCount();
    LiveViewWindowController window(false);
    TestScreenHost host;
    BridgeLinkDouble screenLink([&] { return &controller; });
    LiveViewScreen screen(window, host, screenLink, &controller, [&] { return camera; });
    window.show();
    const auto& c = window.controls();
    refreshOnce(screen);
    EXPECT_EQ(c.remaningCountinfoLabel->title(), " [00h00m00s]");
    EXPECT_EQ(bridge::DeviceDetails::text(camera->liveView().m_LVMovieRemainTimeMSec), "[00h00m00s]");
    auto frame = std::make_shared<bridge::LiveViewFrame>();
    frame->header.emplace().movieRemainMSec = 3725000;
    platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewDataNotif), nullptr,
        {{bridge::kDataKey, std::shared_ptr<const bridge::LiveViewFrame>(frame)}});
    refreshOnce(screen);
    EXPECT_EQ(c.remaningCountinfoLabel->title(), " [01h02m05s]");
    EXPECT_EQ(bridge::DeviceDetails::text(camera->liveView().m_LVMovieRemainTimeMSec), "[01h02m05s]");
}

// Down to the window's narrowest width the information line has the room its
// text needs before the remaining count, with the camera's values or without
// any: the count takes the place of the battery image the narrow bar hides,
// short of the status images after it.
TEST_F(InfoLineScreen, TheLineFitsBeforeTheCountAtEveryWidth)
{
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        bridge::AppController controller;
        auto camera = cameraWithCount();
        auto valued = cameraWithCount();
        withValues(*valued);
        std::shared_ptr<bridge::DeviceDetails> shown = camera;
        LiveViewWindowController window(big);
        TestScreenHost host;
        BridgeLinkDouble screenLink([&] { return &controller; });
        LiveViewScreen screen(window, host, screenLink, &controller, [&] { return shown; });
        window.show();
        const auto& c = window.controls();
        for (const auto& d : {camera, valued}) {
            shown = d;
            for (int width : {1200, 946, 800, 700, 600}) {
                SCOPED_TRACE(width);
                refreshAtWidth(window, screen, width);
                const QLabel& line = *c.infoLabel;
                // The widest window always shows the line; only narrower ones may hide it.
                if (width == 1200) {
                    EXPECT_FALSE(line.isHidden());
                }
                if (line.isHidden())
                    continue;
                const double need = QFontMetricsF(line.font()).horizontalAdvance(line.text());
                EXPECT_LE(need, line.width() + 0.5) << line.text().toStdString();
                EXPECT_LT(line.geometry().right(), c.remaningCountinfoLabel->x());
                for (const QWidget* image : {static_cast<const QWidget*>(c.batteryIMage),
                         static_cast<const QWidget*>(c.lvStandBy_Rec_Image)})
                    if (image->isVisibleTo(&window)) {
                        EXPECT_LT(c.remaningCountinfoLabel->geometry().right(), image->x()) << image->objectName().toStdString();
                    }
            }
        }
        window.hide();
    }
}

// The longest lines from the widest window to the narrowest, in photo and in
// movie mode: the window fits as drawn at every width (the line ends before
// the movie time wherever the width moves that), and the line keeps its whole
// text, in its own type where that fits and smaller only in the narrowest.
TEST_F(InfoLineScreen, TheLongestLineFitsTheNarrowestWindow)
{
    for (bool big : {false, true})
        for (bool movie : {false, true})
            for (bool autoMode : {false, true}) {
                const std::string name = std::string("liveview-infoline-longest-") + (movie ? "movie-" : "photo-")
                    + (autoMode ? "auto-" : "") + (big ? "150" : "100");
                SCOPED_TRACE(name);
                bridge::AppController controller;
                controller.isMovieMode = movie;
                auto camera = cameraWithCount();
                withLongestValues(*camera, autoMode);
                LiveViewWindowController window(big);
                TestScreenHost host;
                BridgeLinkDouble screenLink([&] { return &controller; });
                LiveViewScreen screen(window, host, screenLink, &controller, [&] { return camera; });
                window.show();
                if (movie) {
                    // The longest movie time the camera's count can give.
                    auto frame = std::make_shared<bridge::LiveViewFrame>();
                    frame->header.emplace().movieRemainMSec = 0xffffffffu;
                    platform::NotificationCenter::defaultCenter().post(std::string(Constants::liveViewDataNotif),
                        nullptr, {{bridge::kDataKey, std::shared_ptr<const bridge::LiveViewFrame>(frame)}});
                }
                const QLabel& line = *window.controls().infoLabel;
                const double ownSize = 13 * window.scale();
                // 1070 points at 150 % moves the movie time left of the middle with the line shown.
                for (int width : {1200, 1070, 946, 800, 700, 600}) {
                    SCOPED_TRACE(width);
                    refreshAtWidth(window, screen, width);
                    ASSERT_EQ(window.width(), int(width * window.scale()));
                    EXPECT_EQ(line.text().toStdString(), autoMode ? "Auto    1/8000       F5.6     ISO 25600 "
                                                                  : "M    1/8000       F5.6     ISO 12800 ");
                    if (movie) {
                        EXPECT_EQ(window.controls().remaningCountinfoLabel->title(), " [1193h02m47s]");
                        if (width == 1070) {
                            EXPECT_TRUE(screens::save(window, name + "-1070"));
                        }
                    }
                    if (width > 600) {
                        screens::expectFits(window, name + " at " + std::to_string(width));
                        if (line.isVisibleTo(&window)) {
                            EXPECT_DOUBLE_EQ(line.font().pointSizeF(), ownSize);
                        }
                        continue;
                    }
                    // Movie mode hides the labels in a narrow window; out of it the line stays.
                    EXPECT_EQ(line.isVisibleTo(&window), !movie);
                    EXPECT_TRUE(screens::save(window, name + "-600"));
                    if (movie)
                        continue;
                    // Whole, in a smaller type, but not past reading.
                    EXPECT_LE(QFontMetricsF(line.font()).horizontalAdvance(line.text()),
                        line.contentsRect().width() + 0.5);
                    EXPECT_LT(line.font().pointSizeF(), ownSize);
                    EXPECT_GE(line.font().pointSizeF(), 10.5 * window.scale());
                }
                window.hide();
            }
}

// A refresh lays the line again three times; what it measured for a text in
// a room is not measured again while neither changes, and a change of either
// is fitted anew, wider again as well as narrower.
struct ShownScreen {
    explicit ShownScreen(bool big)
        : window(big)
        , screen(window, host, screenLink, &controller, [this] { return camera; })
    {
        window.show();
    }
    ~ShownScreen() { window.hide(); }
    bridge::AppController controller;
    std::shared_ptr<bridge::DeviceDetails> camera = cameraWithCount();
    LiveViewWindowController window;
    TestScreenHost host;
    BridgeLinkDouble screenLink {[this] { return &controller; }};
    LiveViewScreen screen;
};

TEST_F(InfoLineScreen, ALineLaidAgainUnchangedIsNotMeasuredAgain)
{
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        ShownScreen shown(big);
        LiveViewWindowController& window = shown.window;
        LiveViewScreen& screen = shown.screen;
        withLongestValues(*shown.camera, false);
        const QLabel& line = *window.controls().infoLabel;
        const double ownSize = 13 * window.scale();
        const auto fits = [&] {
            return QFontMetricsF(line.font()).horizontalAdvance(line.text()) <= line.contentsRect().width() + 0.5;
        };
        // A wide window at the line's own size, a narrow one smaller, then wide again.
        for (const int width : {1200, 600, 1200}) {
            SCOPED_TRACE(width);
            refreshAtWidth(window, screen, width);
            const double size = line.font().pointSizeF();
            EXPECT_TRUE(fits());
            EXPECT_EQ(size == ownSize, width == 1200) << size;
            const int measured = infoLineTypeMeasures();
            refreshOnce(screen);
            refreshOnce(screen);
            EXPECT_EQ(infoLineTypeMeasures(), measured);
            EXPECT_EQ(line.font().pointSizeF(), size);
        }
        // Another text in the narrow window, longer, one no other line here has had.
        refreshAtWidth(window, screen, 600);
        const double manualSize = line.font().pointSizeF();
        const QString manual = line.text();
        const auto iso = std::make_shared<bridge::TitleList>(bridge::TitleList {"102400"});
        shown.camera->exposure().isoSettingsArray = shown.camera->exposure().iSOControlSensitivityCurrentValueArray = iso;
        const int measured = infoLineTypeMeasures();
        refreshOnce(screen);
        EXPECT_GT(infoLineTypeMeasures(), measured);
        EXPECT_NE(line.text(), manual);
        EXPECT_TRUE(line.text().contains("102400")) << line.text().toStdString();
        EXPECT_TRUE(fits());
        EXPECT_LE(line.font().pointSizeF(), manualSize);
    }
}

// The count's size is asked at every placing of the line: its title is
// measured again only once the title has changed, and the count then takes
// the new title's room.
TEST_F(InfoLineScreen, TheCountsTitleIsMeasuredOnlyWhenItChanges)
{
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "150 %" : "100 %");
        ShownScreen shown(big);
        withValues(*shown.camera);
        refreshAtWidth(shown.window, shown.screen, 1024);
        const RemainingCountButton& count = *shown.window.controls().remaningCountinfoLabel;
        const std::string shortTitle = count.title();
        const int measured = RemainingCountButton::titleMeasures();
        refreshOnce(shown.screen);
        refreshOnce(shown.screen);
        EXPECT_EQ(RemainingCountButton::titleMeasures(), measured);
        const int shortWidth = count.sizeHint().width();
        // A card with room for far more shots: a longer title.
        shown.camera->image().noOfRemainCountInMedia = 98765432;
        refreshOnce(shown.screen);
        EXPECT_NE(count.title(), shortTitle);
        EXPECT_GT(RemainingCountButton::titleMeasures(), measured);
        EXPECT_GT(count.sizeHint().width(), shortWidth) << count.title();
        EXPECT_GE(count.width(), QFontMetrics(count.titleFont()).horizontalAdvance(QString::fromStdString(count.title())));
    }
}

} // namespace
