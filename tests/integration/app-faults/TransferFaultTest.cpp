// A picture whose transfer breaks off: the link to the camera drops halfway
// through the RAW file. The photographer is told that the picture was not
// saved, and nothing that looks complete is left in the folder.
#include "../../app/panes/common/DetachedWindowHostDouble.h"
#include "../../app/shared/CameraLinkDouble.h"
#include "../../app/shared/ShutterPaneHostDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/panes/shutter/ShutterPaneController.h"

#include "AppEndToEndFixture.h"
#include "../../app/utilities/AppServicesDouble.h"
#include "../../app/shared/ShutterPaneSourcesDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace solvane;
using namespace solvane::panes;
using namespace appe2e;
namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kReleaseMode = 11;

// How many polls the camera stays busy after a capture: it reports the
// capture complete at once (0) or once it is ready again (2). The photographer
// is told in either order.
class TransferFault : public AppEndToEndFixture, public ::testing::WithParamInterface<int> {
protected:
    // The camera drops its link after this many bytes of one data phase: the
    // simulated JPEG is shorter, its RAW companion longer.
    static constexpr std::uint64_t kDropAfter = 500000;

    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        ::sim::FaultOptions faults;
        faults.dropAfterBytes = kDropAfter;
        auto y20 = model("Y20");
        y20.busyPollsAfterCapture = GetParam();
        ASSERT_NO_FATAL_FAILURE(serveCamera(std::move(y20), faults));
        std::string why;
        camera = connect(why);
        ASSERT_TRUE(camera) << why;
        // The shell's wiring: the pane names files in the controller's transfer folder.
        controller->setTransferLocation(pictures.string());
        controller->SetSavePath(pictures.string(), pictures.string(), false);
        app.OptionObj = settings::OptionsModal::defaults();
        appServices.location = [this] { return controller->transferLocation(); };
        app.connectedDeviceDetails = camera;
        camera->image().saveMediaCurrentIndex = 1; // to the computer
        std::vector<std::string> modes;
        controller->getEnumCapability(kReleaseMode, &modes);
        const auto single = std::find(modes.begin(), modes.end(), "S");
        ASSERT_NE(single, modes.end());
        camera->release().releaseModeSettingsArray = std::make_shared<bridge::TitleList>(modes.begin(), modes.end());
        camera->release().releaseModeSettingCurrentIndex = static_cast<std::int32_t>(single - modes.begin());
        camera->release().numberOfReleaseShoots = 1;
    }

    std::shared_ptr<bridge::DeviceDetails> camera;
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
};

} // namespace

TEST_P(TransferFault, ARawLostOnADroppedLinkIsReportedNotSaved)
{
    ShutterPaneHostDouble host;
    auto& alerts = host.alerts;
    appServices.onWarning = [&](const std::string& key) { alerts.push_back(key); };
    ShutterPaneSourcesDouble sources;
    ShutterPaneView view(false, sources);
    DetachedWindowHostDouble detachedHost;
    BridgeLinkDouble paneLink([&] { return controller.get(); });
    ShutterPaneController pane(app, paneLink, controller.get(), view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
    const std::size_t before = entries(pictures); // the files of the cases run before
    ASSERT_TRUE(pane.releaseTask().press());
    const auto told = [&] {
        return std::count(alerts.begin(), alerts.end(), "IDS_WARNING_TRANSFER_FILE_FAILED") != 0;
    };
    EXPECT_TRUE(pumpUntil(told, 30s)) << log();
    // The JPEG came whole; no RAW cut short and nothing half written is left.
    EXPECT_EQ(entries(pictures), before + 1) << log();
    for (const auto& e : fs::directory_iterator(pictures)) {
        EXPECT_LT(fs::file_size(e.path()), kDropAfter) << e.path();
        EXPECT_EQ(e.path().extension(), ".jpg") << e.path();
    }
}

INSTANTIATE_TEST_SUITE_P(CompleteAfterReady, TransferFault, ::testing::Values(2, 0),
    [](const ::testing::TestParamInfo<int>& info) { return "busy" + std::to_string(info.param); });
