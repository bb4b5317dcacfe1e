// Every release mode of the shutter pane against the simulated camera through
// the real module (PTP-IP on loopback, static DNS-SD list): files saved in the
// transfer folder, counters advanced, the shooting ended by the camera's events.
#include "../../app/panes/common/DetachedWindowHostDouble.h"
#include "../../app/shared/CameraLinkDouble.h"
#include "../../app/shared/ShutterPaneHostDouble.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/FocusDetails.h"
#include "app/model/areas/ImageDetails.h"
#include "app/model/areas/IntervalDetails.h"
#include "app/model/areas/PixelShiftDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/model/areas/SpecialShootingDetails.h"
#include "app/panes/shutter/ShutterPaneController.h"
#include "app/shared/Constants.h"

#include "AppEndToEndFixture.h"
#include "simulator/core/PtpCodes.h"
#include "../../app/utilities/AppServicesDouble.h"
#include "../../app/shared/ShutterPaneSourcesDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

using namespace solvane;
using namespace solvane::panes;
using namespace appe2e;
namespace fs = std::filesystem;

namespace {

// Setting numbers of the panes' controls.
constexpr std::int32_t kExposureMode = 0, kShutterSpeed = 1, kLockCamera = 5, kSaveMedia = 6, kReleaseMode = 11,
                       kPixelShift = 111, kPixelShiftShots = 112;

class ShootingEndToEnd : public AppEndToEndFixture {
public:
    // Connects the first camera and points its transfers at the pictures folder.
    void connectCamera()
    {
        std::string why;
        camera = connect(why);
        ASSERT_TRUE(camera) << why;
        folder = pictures;
        controller->setTransferLocation(folder.string());
        controller->SetSavePath(folder.string(), folder.string(), false);
        app.connectedDeviceDetails = camera;
        // The shell's wiring: files are named in the controller's transfer folder.
        app.picturesFolder = folder.string();
        appServices.location = [this] { return controller->transferLocation(); };
        // A serial naming rule with a prefix of its own, so renamed files are told apart.
        app.OptionObj = settings::OptionsModal::defaults();
        app.OptionObj->Transfer.prefix = kNamePrefix;
        auto rule = settings::NameConventionModal::defaults();
        rule.type = 0;
        app.OptionObj->Transfer.name_convention = rule;
        // As the refresh after connecting reads it: the simulated camera
        // saves to the computer as it leaves the factory.
        camera->image().saveMediaCurrentIndex = controller->getUnsignedIntCapability(kSaveMedia);
        EXPECT_EQ(camera->image().saveMediaCurrentIndex, 1);
        camera->focus().lensType = 1;
        camera->specialShooting().specialShootingModeCurrentIndex = -1;
    }
    // The camera's focus-shift settings, as the application reads them.
    auto focusShiftSettings() { return controller->getSpecialShootingSettingInfo(0); }
    // The pane with room enough on the computer, its alerts kept in `alerts`.
    void wire()
    {
        appServices.onWarning = [this](const std::string& k) { alerts.push_back(k); };
    }
    std::size_t files() const { return entries(folder); }
    // The pictures on the simulated camera's cards, asked of the camera itself.
    std::size_t onCard()
    {
        const sim::Reply r = core.handle(sim::Command{sim::code::kGetNumObjects, 0, {0xFFFFFFFF, 0, 0}}, nullptr);
        return r.parameters.empty() ? 0 : r.parameters[0];
    }
    std::int64_t counter() const { return app.OptionObj->Transfer.name_convention->Serial->start_number.value_or(0); }
    // Files in the folder that do not carry the naming rule's prefix.
    std::vector<std::string> unnamed() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind(kNamePrefix, 0) != 0)
                out.push_back(e.path().filename().string());
        return out;
    }
    static constexpr const char* kNamePrefix = "E2E";
    // Manual with the bulb shutter speed, or the program mode. The exposure
    // mode follows the host only while the camera is locked to it (PC mode).
    void exposeFromHost(bool bulb)
    {
        ASSERT_TRUE(controller->setBoolCapability(kLockCamera, true)) << log();
        ASSERT_TRUE(settable(kExposureMode)) << log();
        ASSERT_TRUE(choose(kExposureMode, bulb ? "M" : "P"));
        if (bulb) {
            ASSERT_TRUE(settable(kShutterSpeed)) << log();
            ASSERT_TRUE(choose(kShutterSpeed, "Bulb"));
        }
    }
    // Waits until the module offers a set of the pane's setting (its report
    // reaches the bridge through the main loop).
    bool settable(std::int32_t number)
    {
        const auto id = std::uint32_t(controller->mapCapValue(number));
        return pumpUntil([&] {
            for (const auto& c : controller->capabilityList())
                if (c.ulID == id)
                    return (c.ulOperations & kHvTROVOperation_Set) != 0;
            return false;
        }, 5s);
    }
    // Sets a camera setting by its title, as its control in the panes would, and
    // mirrors the list and the choice in the camera's record; false when the
    // camera does not offer the title.
    bool choose(std::int32_t number, const std::string& title,
        bridge::OwnedField<std::shared_ptr<bridge::TitleList>>* list = nullptr,
        bridge::OwnedField<std::int32_t>* index = nullptr)
    {
        std::vector<std::string> titles;
        controller->getEnumCapability(number, &titles);
        const auto it = std::find(titles.begin(), titles.end(), title);
        if (it == titles.end()) {
            std::string offered;
            for (const auto& t : titles)
                offered += " \"" + t + "\"";
            ADD_FAILURE() << "setting " << number << " offers no \"" << title << "\":" << offered;
            return false;
        }
        const auto at = static_cast<std::int32_t>(it - titles.begin());
        if (!controller->setEnumCapability(number, at))
            return false;
        if (list)
            *list = std::make_shared<bridge::TitleList>(titles.begin(), titles.end());
        if (index)
            *index = at;
        return true;
    }

    std::shared_ptr<bridge::DeviceDetails> camera;
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    fs::path folder;
    ShutterPaneHostDouble host;
    std::vector<std::string>& alerts = host.alerts;
};


int running(const bridge::DeviceDetails& d)
{
    return d.release().isSingleShootStart + d.release().isContinousShootingStart + d.release().isSelfTimeShootStart + d.release().isBlubShootStart
        + d.interval().isIntervalShootingStart + d.specialShooting().isFocusShiftShootingStart + d.pixelShift().isPixelShiftShootingStart;
}

} // namespace

namespace {

// One release mode: its settings as the panes (and, for the series, their
// dialogs) leave them, the pictures one press takes, and why it is not run yet.
struct ReleaseCase {
    const char* name;
    const char* releaseMode; // the camera's release-mode title
    int shots;               // pictures the press takes (each a JPEG and its RAW companion)
    std::uint32_t bulbSeconds = 0;
    std::uint32_t intervalSeconds = 0; // with an interval, `shots` is the interval's count
    std::int32_t selfTimerSeconds = 0;
    // The series kinds' own settings.
    std::function<void(ShootingEndToEnd&, bridge::DeviceDetails&)> series;
    const char* open = nullptr;
};

class EveryReleaseMode : public ShootingEndToEnd, public ::testing::WithParamInterface<ReleaseCase> { };

const ReleaseCase kReleaseCases[] = {
    {"single", "S", 1, 0, 0, 0, {}, nullptr},
    {"continuous", "L", 3, 0, 0, 0, {}, nullptr},
    {"selftimer", "Self", 1, 0, 0, 1, {}, nullptr},
    {"bulb", "S", 1, 1, 0, 0, {}, nullptr},
    // Longer than any of the module's response waits.
    {"bulblong", "S", 1, 5, 0, 0, {}, nullptr},
    {"interval", "S", 2, 0, 1, 0, {}, nullptr},
    {"bulbinterval", "S", 2, 1, 2, 0, {}, nullptr},
    {"pixelshift", "S", 4, 0, 0, 0,
        [](auto& t, auto& d) {
            EXPECT_TRUE(t.choose(kPixelShift, "ON", &d.pixelShift().pixelShiftShootingModeArray, &d.pixelShift().pixelShiftShootingModeCurrentIndex));
            // The camera shoots its own count: four, as the dialog's first choice sets it.
            EXPECT_TRUE(t.choose(kPixelShiftShots, "4", &d.pixelShift().pixelShiftShootingNumberOfShotsArray,
                &d.pixelShift().pixelShiftShootingNumberOfShotsCurrentIndex));
            d.pixelShift().numberOfPixelShiftShoots = 4;
        },
        nullptr},
    {"focusshift", "S", 3, 0, 0, 0,
        [](auto& t, auto& d) {
            d.specialShooting().isFocusShiftShootingON_OFFValue = 1;
            // The shots of a run are the camera's focus-shift setting.
            d.specialShooting().specialShootingSettingInfo = t.focusShiftSettings();
            EXPECT_EQ(d.specialShooting().specialShootingSettingInfo.ulNumShorts, 3u);
        },
        nullptr},
};

TEST_P(EveryReleaseMode, SavesItsFilesAndEnds)
{
    const ReleaseCase& c = GetParam();
    if (c.open)
        GTEST_SKIP() << c.open;
    ASSERT_NO_FATAL_FAILURE(connectCamera());
    ShutterPaneSourcesDouble sources;
    ShutterPaneView view(false, sources);
    DetachedWindowHostDouble detachedHost;
    wire();
    BridgeLinkDouble paneLink([&] { return controller.get(); });
    ShutterPaneController pane(app, paneLink, controller.get(), view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
    int saved = 0;
    auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(Constants::imageSavedEvent), nullptr, [&](const platform::Notification&) { ++saved; });
    if (c.bulbSeconds != 0 || c.intervalSeconds != 0) {
        ASSERT_NO_FATAL_FAILURE(exposeFromHost(c.bulbSeconds != 0));
    }
    auto& d = *camera;
    auto& s = pane.session();
    ASSERT_TRUE(choose(kReleaseMode, c.releaseMode, &d.release().releaseModeSettingsArray, &d.release().releaseModeSettingCurrentIndex));
    d.release().numberOfReleaseShoots = c.shots;
    d.release().numberOfSelfTimerSec = c.selfTimerSeconds;
    s.isBulbShoot = c.bulbSeconds != 0;
    s.bulbShootDuration = c.bulbSeconds;
    d.exposure().isBulbFound = c.bulbSeconds != 0;
    s.intervalShootDuration = c.intervalSeconds;
    d.interval().intervalShootOnOffValue = c.intervalSeconds != 0;
    d.interval().numberOfIntervalShoots = c.shots;
    if (c.series)
        c.series(*this, d);
    const std::size_t files = entries(folder) + std::size_t(c.shots) * 2;
    ASSERT_TRUE(pane.releaseTask().press());
    const bool ended = pumpUntil([&] { return entries(folder) >= files && running(*camera) == 0; }, 30s);
    EXPECT_TRUE(ended) << entries(folder) << " files; " << log();
    EXPECT_EQ(entries(folder), files);
    EXPECT_EQ(unnamed(), std::vector<std::string>()); // every file renamed under the rule
    // A series on the computer also reports each shot as kept (an announcement without a file).
    EXPECT_GE(saved, c.shots * 2);
    EXPECT_EQ(running(*camera), 0);
    EXPECT_EQ(pane.session().totalImageShouldTransfer, 0); // reset by the capture's end
    EXPECT_EQ(alerts, std::vector<std::string>());
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Modes, EveryReleaseMode, ::testing::ValuesIn(kReleaseCases),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(ShootingEndToEnd, CameraPulledDuringBulb)
{
    ASSERT_NO_FATAL_FAILURE(connectCamera());
    ShutterPaneSourcesDouble sources;
    ShutterPaneView view(false, sources);
    DetachedWindowHostDouble detachedHost;
    wire();
    BridgeLinkDouble paneLink([&] { return controller.get(); });
    ShutterPaneController pane(app, paneLink, controller.get(), view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
    ASSERT_NO_FATAL_FAILURE(exposeFromHost(true));
    pane.session().isBulbShoot = true;
    pane.session().bulbShootDuration = 5;
    ASSERT_TRUE(pane.releaseTask().press());
    ASSERT_TRUE(pumpUntil([&] { return camera->release().isBlubShootStart == 1; }, 5s));
    pumpUntil([] { return false; }, 500ms); // the shutter is open
    pullCamera();
    // The main loop keeps turning: no turn is held beyond a bound while the
    // module finds the camera gone.
    auto longest = std::chrono::steady_clock::duration::zero();
    auto last = std::chrono::steady_clock::now();
    const bool ended = pumpUntil([&] {
        const auto now = std::chrono::steady_clock::now();
        longest = std::max(longest, now - last);
        last = now;
        return running(*camera) == 0 && !alerts.empty();
    }, 30s);
    EXPECT_TRUE(ended) << log();
    EXPECT_LT(longest, 3s);
    EXPECT_EQ(running(*camera), 0);
    // The module ends the open exposure as "bulb ended" (148) when it finds
    // the camera gone; the pane tells the photographer no picture was taken.
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.front(), "IDS_ERROR_INVALID_SHOOTING");
    EXPECT_EQ(pane.session().totalImageShouldTransfer, 0);
}

// The save destination as the camera and the application both number it (0 the
// card, 1 the computer, 2 both): a shot reaches the transfer folder and advances
// the naming rule's counter unless the camera keeps it on its card.
TEST_F(ShootingEndToEnd, SaveMediaDecidesWhereAShotGoesAndWhetherTheCounterAdvances)
{
    ASSERT_NO_FATAL_FAILURE(connectCamera());
    ShutterPaneSourcesDouble sources;
    ShutterPaneView view(false, sources);
    DetachedWindowHostDouble detachedHost;
    wire();
    BridgeLinkDouble paneLink([&] { return controller.get(); });
    ShutterPaneController pane(app, paneLink, controller.get(), view, host, solvane::panes::DetachedWindowContext {.host = detachedHost});
    ASSERT_TRUE(choose(kReleaseMode, "S", &camera->release().releaseModeSettingsArray, &camera->release().releaseModeSettingCurrentIndex));
    camera->release().numberOfReleaseShoots = 1;
    ASSERT_TRUE(app.OptionObj->Transfer.name_convention->Serial);
    struct Destination {
        std::uint32_t media;
        std::size_t files; // a JPEG and its RAW companion, or nothing
    };
    for (const Destination& c : {Destination{1, 2}, Destination{0, 0}, Destination{2, 2}}) {
        SCOPED_TRACE(c.media);
        ASSERT_TRUE(controller->setUnsignedIntCapability(kSaveMedia, c.media)) << log();
        camera->image().saveMediaCurrentIndex = controller->getUnsignedIntCapability(kSaveMedia);
        ASSERT_EQ(camera->image().saveMediaCurrentIndex, std::int32_t(c.media));
        const std::size_t before = files();
        const std::int64_t number = counter();
        const std::size_t cards = onCard();
        std::set<fs::path> known;
        for (const auto& e : fs::directory_iterator(folder))
            known.insert(e.path());
        ASSERT_TRUE(pane.releaseTask().press());
        // Done when the shooting has ended and the camera has stored or handed over both files.
        EXPECT_TRUE(pumpUntil([&] {
            return running(*camera) == 0 && files() == before + c.files && (c.media == 1 || onCard() >= cards + 2);
        }, 20s)) << log();
        pumpUntil([] { return false; }, 300ms); // nothing more arrives
        EXPECT_EQ(files(), before + c.files);
        // The JPEG and its RAW are one pair: one number for both, the counter a step on.
        EXPECT_EQ(counter(), number + (c.files == 0 ? 0 : 1));
        std::vector<fs::path> added;
        for (const auto& e : fs::directory_iterator(folder))
            if (!known.count(e.path()))
                added.push_back(e.path());
        ASSERT_EQ(added.size(), c.files);
        if (c.files == 2) {
            EXPECT_EQ(added[0].stem(), added[1].stem()) << added[0] << " " << added[1];
        }
        EXPECT_EQ(onCard(), cards + (c.media == 1 ? 0 : 2)) << "kept on the card";
    }
    EXPECT_EQ(unnamed(), std::vector<std::string>());
    EXPECT_EQ(alerts, std::vector<std::string>());
}
