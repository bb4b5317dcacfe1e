// The release paths that prepare the camera first (continuous shooting sets
// the burst count, the self-timer locks the camera and switches it to single
// release) on the simulated models other than the Y 20: each press saves its
// pictures and ends without an alert.
#include "../../app/panes/common/DetachedWindowHostDouble.h"
#include "../../app/shared/CameraLinkDouble.h"
#include "../../app/shared/ShutterPaneHostDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/panes/shutter/ShutterPaneController.h"

#include "AppEndToEndFixture.h"
#include "../../app/utilities/AppServicesDouble.h"
#include "../../app/shared/ShutterPaneSourcesDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace solvane;
using namespace solvane::panes;
using namespace appe2e;

namespace {

// Setting numbers of the panes' controls.
constexpr std::int32_t kSaveMedia = 6, kReleaseMode = 11;

struct ModelRelease {
    // Becomes the last part of the test's name, so GoogleTest needs it unique within the table and
    // free of spaces and punctuation.
    const char* name;
    const char* model;       // file name under simulator/models
    const char* releaseMode; // the camera's release-mode title
    int shots;               // pictures one press takes (each a JPEG and its RAW companion)
    std::int32_t selfTimerSeconds;
};

// The fixture already derives from GoogleTest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class OtherModelsShooting : public AppEndToEndFixture, public ::testing::WithParamInterface<ModelRelease> { };

// Sums the start flags of seven kinds of shooting, so zero means that none of them is under way. A
// kind left out of the sum could still be running when the wait below ends.
int running(const bridge::DeviceDetails& d)
{
    return d.release().isSingleShootStart + d.release().isContinousShootingStart + d.release().isSelfTimeShootStart + d.release().isBlubShootStart
        + d.interval().isIntervalShootingStart + d.specialShooting().isFocusShiftShootingStart + d.pixelShift().isPixelShiftShootingStart;
}

const ModelRelease kCases[] = {
    {"Y5continuous", "Y5", "L", 3, 0},
    {"Y5selftimer", "Y5", "Self", 1, 1},
    {"Q700continuous", "Q700", "L", 3, 0},
    {"Q700selftimer", "Q700", "Self", 1, 1},
};

TEST_P(OtherModelsShooting, PressSavesItsPicturesAndEnds)
{
    const ModelRelease& c = GetParam();
    // A fatal assertion inside a helper leaves only that helper; the wrapper ends the test here,
    // before it connects to a camera that was not set up.
    ASSERT_NO_FATAL_FAILURE(serveCamera(model(c.model)));
    std::string why;
    const auto camera = connect(why);
    ASSERT_TRUE(camera) << why;
    controller->setTransferLocation(pictures.string());
    controller->SetSavePath(pictures.string(), pictures.string(), false);
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    app.connectedDeviceDetails = camera;
    app.picturesFolder = pictures.string();
    appServices.location = [this] { return controller->transferLocation(); };
    app.OptionObj = settings::OptionsModal::defaults();
    camera->image().saveMediaCurrentIndex = controller->getUnsignedIntCapability(kSaveMedia);
    // The test counts files in the pictures folder, so a camera saving only to its card (0) would
    // let the wait below run out.
    ASSERT_EQ(camera->image().saveMediaCurrentIndex, 1) << "the camera saves to the computer";
    camera->specialShooting().specialShootingModeCurrentIndex = -1;

    ShutterPaneSourcesDouble sources;
    ShutterPaneView view(false, sources);
    DetachedWindowHostDouble detachedHost;
    ShutterPaneHostDouble host;
    auto& alerts = host.alerts;
    // Warnings from the application services join the pane host's alerts in one list, so the
    // single check at the end covers both.
    appServices.onWarning = [&](const std::string& k) { alerts.push_back(k); };
    BridgeLinkDouble paneLink([&] { return controller.get(); });
    // Declared after everything it is handed, so it is destroyed first and its references stay
    // valid for its whole life.
    ShutterPaneController pane(app, paneLink, controller.get(), view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});

    std::vector<std::string> titles;
    controller->getEnumCapability(kReleaseMode, &titles);
    const auto it = std::find(titles.begin(), titles.end(), c.releaseMode);
    ASSERT_NE(it, titles.end()) << c.model << " offers no release mode \"" << c.releaseMode << "\"";
    // The setting is written as a position in the list this camera reports, not as a title: a
    // title found third gives 2. Looking it up each time avoids relying on one order for both
    // models.
    const auto at = static_cast<std::int32_t>(it - titles.begin());
    ASSERT_TRUE(controller->setEnumCapability(kReleaseMode, at)) << log();
    // The call above changes the camera; the same list and position are copied by hand into the
    // device record that the pane reaches through app.
    camera->release().releaseModeSettingsArray = std::make_shared<bridge::TitleList>(titles.begin(), titles.end());
    camera->release().releaseModeSettingCurrentIndex = at;
    camera->release().numberOfReleaseShoots = c.shots;
    camera->release().numberOfSelfTimerSec = c.selfTimerSeconds;

    // Taken before the press, so files already present are not counted as new: three shots add 6
    // to the count, one self-timer shot adds 2.
    const std::size_t files = entries(pictures) + std::size_t(c.shots) * 2;
    ASSERT_TRUE(pane.releaseTask().press()) << log();
    // Both conditions are needed, as files and end-of-shooting flags may arrive in either order.
    // Accepting more files than expected lets a surplus end the wait at once and fail the exact
    // comparison below.
    const bool ended = pumpUntil([&] { return entries(pictures) >= files && running(*camera) == 0; }, 30s);
    EXPECT_TRUE(ended) << entries(pictures) << " files; " << log();
    EXPECT_EQ(entries(pictures), files);
    EXPECT_EQ(running(*camera), 0);
    EXPECT_EQ(alerts, std::vector<std::string>()) << log();
}

} // namespace

// The generator replaces GoogleTest's numeric suffix, giving names such as
// Models/OtherModelsShooting.PressSavesItsPicturesAndEnds/Y5selftimer, which can be filtered by
// model and mode.
INSTANTIATE_TEST_SUITE_P(Models, OtherModelsShooting, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<ModelRelease>& info) { return std::string(info.param.name); });
