// Spot white balance measured on a spot the camera refuses: the live-view
// window marks the spot with the failed frame, and no shooting warning comes
// up, since no picture was asked for.
#include "UserTest.h"

#include "app/controls/NSButton_Hover.h"
#include "app/liveview/overlays/PictureOverlayView.h"
#include "app/liveview/window/LiveViewViews.h"
#include "app/liveview/window/LiveViewWindowController.h"

#include "platform/ui/Alert.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <string>
#include <typeinfo>
#include <vector>

using namespace usertest;

namespace {

constexpr std::uint16_t kLiveViewStatus = 0xD1A2;

class SpotWhiteBalanceUser : public UserTest {
protected:
    solvane::liveview::LiveViewWindowController& openLiveView()
    {
        click(shown("lVButton", &mainWindow()));
        EXPECT_TRUE(waitUntil([&] { return liveViewWindow() != nullptr; })) << "the live-view window did not open";
        EXPECT_TRUE(waitUntil([&] { return cameraValue(kLiveViewStatus) == 1u; }));
        settle(2s);
        return dynamic_cast<solvane::liveview::LiveViewWindowController&>(*liveViewWindow());
    }
    NSButton_Hover* button(const char* name) { return shown<NSButton_Hover>(name, liveViewWindow()); }
};

// Every alert that shows is noted and closed with its button, so that a
// modal one cannot hold the test.
class AlertWatch {
public:
    AlertWatch()
    {
        poll_.setInterval(50);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* alert = dynamic_cast<platform::ui::Alert*>(w);
                if (!alert || !alert->isVisible() || alert->alertButtons().empty())
                    continue;
                texts.push_back(alert->informativeText());
                alert->alertButtons().front()->click();
            }
        });
        poll_.start();
    }
    std::vector<std::string> texts;

private:
    QTimer poll_;
};

// Which widget the pointer is over, with its parents, for a failure's message.
std::string underPointer(QPoint at)
{
    std::string out = "cursor " + std::to_string(QCursor::pos().x()) + "," + std::to_string(QCursor::pos().y())
        + " track " + std::to_string(int(solvane::liveview::trackAreaView())) + ":";
    for (QWidget* w = QApplication::widgetAt(at); w; w = w->parentWidget())
        out += std::string(" ") + typeid(*w).name() + "(" + w->objectName().toStdString() + ")";
    return out;
}

} // namespace

TEST_F(SpotWhiteBalanceUser, ARefusedMeasurementShowsTheFailedFrameAndNoWarning)
{
    // The camera refuses the first measurement from here on.
    sim::FaultOptions refuse;
    refuse.spotWBRefusals = 1;
    camera().injectFaults(refuse);
    auto& window = openLiveView();
    ASSERT_TRUE(waitUntil([&] { return button("spotWBButton") && button("spotWBButton")->isEnabled(); }));
    click(button("spotWBButton"));
    ASSERT_TRUE(waitUntil([&] { return button("spotWBButton")->imageName() == "LV_SpotWB_Selected"; }))
        << button("spotWBButton")->imageName();
    // What is drawn over the picture (the class has no meta-object of its own).
    solvane::liveview::PictureOverlayView* overlay = nullptr;
    for (QWidget* w : window.mainImageView().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* o = dynamic_cast<solvane::liveview::PictureOverlayView*>(w))
            overlay = o;
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(waitUntil([&] { return overlay->content.spotWbFrame.has_value(); })) << "no spot frame";
    EXPECT_EQ(overlay->content.spotWbImage, "spotWBSuccess");

    AlertWatch alerts;
    // The pointer clicks the picture a little off its centre.
    QWidget& picture = window.mainImageView();
    const QPoint spot = picture.mapToGlobal(QPoint(picture.width() / 3, picture.height() / 3));
    // As a hand does: over the picture first, so the window knows where the
    // pointer is before the press (a loaded machine can lag the entry).
    desktop().moveTo(spot);
    ASSERT_TRUE(waitUntil([] { return solvane::liveview::trackAreaView() == solvane::liveview::TrackViewType::MainView; }))
        << "the pointer never entered the picture: " << underPointer(spot);
    desktop().clickAt(spot);
    // The answer comes with a later frame, which a loaded machine delays.
    EXPECT_TRUE(waitUntil([&] { return overlay->content.spotWbImage == "spotWBFailed"; }, 45s))
        << overlay->content.spotWbImage << "; the last frame's measurement state "
        << window.state.spotWbMeasureState.load() << ", spot white balance "
        << (window.state.isSpotWBDispalyOnLV ? "on" : "off") << "; " << underPointer(spot);
    // A warning would come with the camera module's answer, well before this.
    settle(2s);
    // Kept for a look at the frame, beside the other drawn screens.
    const QString screens = QString::fromLocal8Bit(qgetenv("SOLVANE_STAGE_DIR")) + "/../screens";
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen && QDir().mkpath(screens))
        screen->grabWindow(0).save(screens + "/user-liveview-spotwb-refused.png", "PNG");
    for (const auto& text : alerts.texts)
        ADD_FAILURE() << "an alert showed: \"" << text << "\"";
    // Spot white balance stays on for the next spot.
    EXPECT_EQ(button("spotWBButton")->imageName(), "LV_SpotWB_Selected");
}
