// The options window's choices reach a shooting against the simulated camera
// through the real module: the naming rule chosen and saved with OK names
// the next captured file, and the application chosen receives it.
#include "../../app/panes/common/DetachedWindowHostDouble.h"
#include "../../app/shared/CameraLinkDouble.h"
#include "../../app/shared/ShutterPaneHostDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/options/OptionsSession.h"
#include "app/options/TransferEntries.h"
#include "app/panes/shutter/ShutterPaneController.h"

#include "AppEndToEndFixture.h"
#include "../../app/utilities/AppServicesDouble.h"
#include "../../app/shared/ShutterPaneSourcesDouble.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace solvane;
using namespace solvane::panes;
using namespace appe2e;
namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kReleaseMode = 11, kSaveMedia = 6;

class OptionsEndToEnd : public AppEndToEndFixture {};

std::size_t countStartingWith(const fs::path& folder, const std::string& start)
{
    std::size_t n = 0;
    if (fs::exists(folder))
        for (const auto& e : fs::directory_iterator(folder))
            n += e.path().filename().string().rfind(start, 0) == 0;
    return n;
}

} // namespace

TEST_F(OptionsEndToEnd, TheNamingRuleNamesTheNextFileAndTheChosenApplicationGetsIt)
{
    std::string why;
    auto camera = connect(why);
    ASSERT_TRUE(camera) << why;
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    app.connectedDeviceDetails = camera;
    app.picturesFolder = pictures.string();
    controller->setTransferLocation(pictures.string());
    controller->SetSavePath(pictures.string(), pictures.string(), false);
    appServices.location = [this] { return controller->transferLocation(); };
    app.OptionObj = settings::OptionsModal::defaults();
    camera->image().saveMediaCurrentIndex = controller->getUnsignedIntCapability(kSaveMedia);
    camera->focus().lensType = 1;
    camera->specialShooting().specialShootingModeCurrentIndex = -1;

    // An application in the user's applications folder that keeps what it is given.
    const fs::path received = fs::temp_directory_path() / "received";
    fs::create_directories(received);
    const char* data = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(data, nullptr);
    fs::create_directories(fs::path(data) / "applications");
    std::ofstream(fs::path(data) / "applications" / "solvane-e2e-viewer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Keeper\nExec=/bin/cp %f " << received.string() << "\n";

    // The options window: the rule that adds nothing, a prefix and suffix, the keeper; OK.
    options::OptionsSession window(app);
    window.working.Transfer.name_convention->type = 4;
    window.working.Transfer.prefix = "Studio/../";
    window.working.Transfer.suffix = "Night";
    window.working.Transfer.image_transfer = "solvane-e2e-viewer.desktop";
    std::ostringstream console;
    const settings::SettingsStore<settings::OptionsModal> store(fs::temp_directory_path(), "options.json", console);
    ASSERT_EQ(window.ok(store), options::OptionsSession::Outcome::saved);
    EXPECT_EQ(window.previewFileName(), "StudioNight");

    ShutterPaneSourcesDouble sources;
    ShutterPaneView view(false, sources);
    DetachedWindowHostDouble detachedHost;
    // The saved picture goes on to the chosen application, as in the program:
    // the choice is read when the hand-off is asked for, the launch runs later.
    struct HandingHost : ShutterPaneHostDouble {
        explicit HandingHost(utilities::AppState& app) : app(app) { }
        std::function<void()> handOff(const std::string& path) override
        {
            return [kept = ShutterPaneHostDouble::handOff(path), chosen = app.OptionObj->Transfer.image_transfer,
                       path] {
                kept();
                options::handOffSavedFile(chosen, path, options::desktopApps(), std::string());
            };
        }
        utilities::AppState& app;
    } host(app);
    const auto& alerts = host.alerts;
    BridgeLinkDouble paneLink([&] { return controller.get(); });
    ShutterPaneController pane(app, paneLink, controller.get(), view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
    std::vector<std::string> titles;
    controller->getEnumCapability(kReleaseMode, &titles);
    const auto single = std::find(titles.begin(), titles.end(), "S");
    ASSERT_NE(single, titles.end());
    ASSERT_TRUE(controller->setEnumCapability(kReleaseMode, std::int32_t(single - titles.begin())));
    camera->release().releaseModeSettingsArray = std::make_shared<bridge::TitleList>(titles);
    camera->release().releaseModeSettingCurrentIndex = std::int32_t(single - titles.begin());
    camera->release().numberOfReleaseShoots = 1;

    ASSERT_TRUE(pane.releaseTask().press());
    // Until the shooting has ended too: the SDK refuses to close while the
    // camera still finishes the release, and its threads would outlive the test.
    EXPECT_TRUE(pumpUntil([&] {
        return countStartingWith(pictures, "StudioNight") >= 1 && !host.handedOff().empty()
            && camera->release().isSingleShootStart == 0;
    }, 20s)) << log();
    EXPECT_TRUE(pumpUntil([&] { return countStartingWith(received, "StudioNight") >= 1; }, 10s));
    EXPECT_EQ(countStartingWith(pictures, "Studio"), countStartingWith(pictures, ""));
    EXPECT_EQ(alerts, std::vector<std::string>());
}
