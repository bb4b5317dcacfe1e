// An interval series set up in the interval timer dialog and started from its
// button, taken by the shutter pane against the simulated camera through the
// real module: every shot's files saved, the series ended by the camera.
#include "../../app/panes/common/DetachedWindowHostDouble.h"
#include "../../app/shared/CameraLinkDouble.h"
#include "../../app/panes/settingpane/DialogCameraDouble.h"
#include "../../app/shared/ShutterPaneHostDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/panes/interval/view/IntervalTimerVC.h"
#include "app/panes/shutter/ShutterPaneController.h"
#include "app/utilities/StateChecks.h"

#include "AppEndToEndFixture.h"
#include "../../app/shared/FakeAppDelegate.h"
#include "../../app/utilities/AppServicesDouble.h"
#include "../../app/shared/ShutterPaneSourcesDouble.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace solvane;
using namespace solvane::panes;
using namespace appe2e;

namespace {

constexpr std::int32_t kExposureMode = 0, kLockCamera = 5, kSaveMedia = 6, kReleaseMode = 11;

class IntervalSeries : public AppEndToEndFixture {
public:
    // Sets a camera setting by its title; mirrors list and choice when asked.
    bool choose(std::int32_t number, const std::string& title,
        bridge::OwnedField<std::shared_ptr<bridge::TitleList>>* list = nullptr,
        bridge::OwnedField<std::int32_t>* index = nullptr)
    {
        std::vector<std::string> titles;
        controller->getEnumCapability(number, &titles);
        const auto it = std::find(titles.begin(), titles.end(), title);
        if (it == titles.end() || !controller->setEnumCapability(number, std::int32_t(it - titles.begin())))
            return false;
        if (list)
            *list = std::make_shared<bridge::TitleList>(titles.begin(), titles.end());
        if (index)
            *index = std::int32_t(it - titles.begin());
        return true;
    }
    // The camera connected, saving to the computer, and the shutter pane that runs the series.
    void connectWithPane()
    {
        std::string why;
        camera = connect(why);
        ASSERT_TRUE(camera) << why;
        controller->setTransferLocation(pictures.string());
        controller->SetSavePath(pictures.string(), pictures.string(), false);
        app.connectedDeviceDetails = camera;
        app.picturesFolder = pictures.string();
        appServices.location = [this] { return controller->transferLocation(); };
        camera->image().saveMediaCurrentIndex = controller->getUnsignedIntCapability(kSaveMedia);
        camera->focus().lensType = 1;
        camera->specialShooting().specialShootingModeCurrentIndex = -1;
        view = std::make_unique<ShutterPaneView>(false, sources);
        paneLink.bridge = [this] { return controller.get(); };
        pane = std::make_unique<ShutterPaneController>(app, paneLink, controller.get(), *view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
        ASSERT_TRUE(controller->setBoolCapability(kLockCamera, true)) << log();
        ASSERT_TRUE(pumpUntil([&] { return choose(kExposureMode, "P"); }, 5s)) << log();
        ASSERT_TRUE(
            choose(kReleaseMode, "S", &camera->release().releaseModeSettingsArray, &camera->release().releaseModeSettingCurrentIndex));
    }
    // The interval timer dialog shown, with the number of shots typed.
    std::unique_ptr<interval::IntervalTimerVC> openTimer(const char* shots)
    {
        settingpane::DialogContext context = settingpanetest::fakeContext();
        settingpanetest::fakeCamera(context).modelOf = [this] { return app.connectedDeviceDetails; };
        auto dialog = settingpane::makeSettingDialog<interval::IntervalTimerVC>("IntervalTimerVC", context, app);
        dialog->show();
        dialog->shotsBox().field().selectAll();
        QTest::keyClicks(&dialog->shotsBox().field(), shots);
        return dialog;
    }
    void TearDown() override
    {
        pane.reset();
        view.reset();
        AppEndToEndFixture::TearDown();
    }
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    FakeAppDelegate delegate;
    std::shared_ptr<bridge::DeviceDetails> camera;
    ShutterPaneSourcesDouble sources;
    std::unique_ptr<ShutterPaneView> view;
    ShutterPaneHostDouble host;
    std::vector<std::string>& alerts = host.alerts;
    DetachedWindowHostDouble detachedHost;

    BridgeLinkDouble paneLink {nullptr};
    std::unique_ptr<ShutterPaneController> pane;
};

} // namespace

TEST_F(IntervalSeries, ThreeShotsWithTheDialogsSettings)
{
    ASSERT_NO_FATAL_FAILURE(connectWithPane());
    auto& pane = *this->pane;

    // The dialog: three shots typed, the seconds' up arrow once, then its start button.
    auto dialog = openTimer("3");
    dialog->secondBox().upArrow().sendAction();
    EXPECT_EQ(camera->interval().numberOfIntervalShoots, 3);
    EXPECT_EQ(app.intervalShootDuration, 2u);

    const std::size_t files = entries(pictures) + 3 * 2; // each shot a JPEG and its RAW
    dialog->startShootingButton().sendAction();
    EXPECT_EQ(camera->interval().intervalShootOnOffValue, 1);
    EXPECT_EQ(pane.session().intervalShootDuration, 2u) << "the pane took the dialog's interval";
    const bool ended = pumpUntil([&] { return entries(pictures) >= files && camera->interval().isIntervalShootingStart == 0; }, 60s);
    EXPECT_TRUE(ended) << entries(pictures) << " files; " << log();
    EXPECT_EQ(entries(pictures), files);
    EXPECT_EQ(alerts, std::vector<std::string>());
}

// The switch switched on by its tag (as an undo or redo of it does) starts
// the series as the start button does: the start button offers the stop while
// the series runs, and the end of the series puts it and the pane back as
// after a series from the start button.
TEST_F(IntervalSeries, TheSwitchOnStartsASeriesThatEndsByItself)
{
    ASSERT_NO_FATAL_FAILURE(connectWithPane());
    auto dialog = openTimer("2");
    const std::size_t files = entries(pictures) + 2 * 2;

    const std::string startTitle = dialog->startShootingButton().title();
    dialog->ONOFFButtonAction(interval::kOnTag);
    ASSERT_TRUE(pumpUntil([&] { return camera->interval().isIntervalShootingStart == 1; }, 10s)) << log();
    pumpUntil([] { return false; }, 300ms);
    EXPECT_EQ(camera->interval().intervalShootOnOffValue, 1) << "the dialog switched off a series it had just started";
    EXPECT_NE(dialog->startShootingButton().title(), startTitle) << "the start button offers no stop";

    const bool ended = pumpUntil([&] { return entries(pictures) >= files && camera->interval().isIntervalShootingStart == 0; }, 60s);
    EXPECT_TRUE(ended) << entries(pictures) << " files; " << log();
    EXPECT_EQ(camera->interval().intervalShootOnOffValue, 0);
    ASSERT_TRUE(pumpUntil([&] { return dialog->startShootingButton().title() == startTitle; }, 5s));
    EXPECT_FALSE(solvane::utilities::shootingGoing(app));
    EXPECT_EQ(alerts, std::vector<std::string>());
}
