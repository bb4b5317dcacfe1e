// Camera-settings files against the simulated camera through the real module:
// a setup saved, changed on the camera, opened and applied comes back whole;
// the older application's settings state is applied; and the time an apply
// takes beyond the camera's fixed pauses, printed.
#include "../../app/panes/settingpane/WriteRoadHostDouble.h"
#include "AppEndToEndFixture.h"
#include "app/model/DeviceDetails.h"
#include "app/bridge/HalvoUIManager.h"
#include "app/model/areas/ColourDetails.h"
#include "app/model/areas/ExposureDetails.h"
#include "app/model/areas/ReleaseDetails.h"
#include "app/camera/CameraRoad.h"
#include "app/settingsfile/apply/HsfBuild.h"
#include "app/settingsfile/codec/HsfCodec.h"
#include "app/settingsfile/controller/SettingsFileController.h"
#include "app/utilities/SyncHooks.h"

#include "../../app/shared/SettingsFileHostDouble.h"
#include "../../app/shared/SyncHostDouble.h"
#include "../../app/utilities/AppServicesDouble.h"
#include "app/utilities/AppState.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace solvane;
using namespace appe2e;
namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kLockCamera = 5;

class SettingsFileEndToEnd : public AppEndToEndFixture {
public:
    void connectCamera()
    {
        std::string why;
        camera = connect(why);
        ASSERT_TRUE(camera) << why;
        controller->setTransferLocation(pictures.string());
        app.connectedDeviceDetails = camera;
        app.restoreSetting = settings::RestoreModal {};
        ui = std::make_unique<bridge::HalvoUIManager>(*controller, app, syncSteps, syncHost);
        ASSERT_TRUE(readAll()) << log();
        // The application's one road for the camera, as the shell makes it.
        road = std::make_unique<solvane::camera::CameraRoad>(
            &*controller, nullptr, settingpanetest::roadHost([this] { return app.connectedDeviceDetails; }), "camera");
        settingsfile::SettingsFileContext c;
        c.controller = controller.get();
        c.documentsFolder = pictures.string();
        host.replace = true;
        files = std::make_unique<settingsfile::SettingsFileController>(host, host, std::move(c));
    }

    // The application over the simulated camera: refreshes through the
    // capability sync, writes and steps on the camera's road.
    struct CameraHost : SettingsFileHostDouble {
        explicit CameraHost(SettingsFileEndToEnd& test) : t(test) {}
        std::shared_ptr<bridge::DeviceDetails> connected() override { return t.app.connectedDeviceDetails; }
        settings::RestoreModal* restore() override { return &*t.app.restoreSetting; }
        solvane::camera::CameraRoad* linkedRoad() override { return t.road.get(); }
        void refreshOne(const std::shared_ptr<bridge::DeviceDetails>& d, std::uint32_t capability,
            std::function<void()> done) override
        {
            t.ui->getSingleEnumCapabilityForCurrentDevice(d, capability, told(std::move(done)));
        }
        void refreshAll(const std::shared_ptr<bridge::DeviceDetails>& d, std::function<void()> done) override
        {
            t.ui->getEnumCapabilityForCurrentDevice(d, told(std::move(done)));
        }
        SettingsFileEndToEnd& t;
    };

    // A refresh's end for a `done`, which may be unset.
    static bridge::HalvoUIManager::Done told(std::function<void()> done)
    {
        return [done = std::move(done)](bool) {
            if (done)
                done();
        };
    }

    // The camera read again into its model, waited for.
    bool readAll()
    {
        return syncApplied([this](auto done) { ui->getEnumCapabilityForCurrentDevice(camera, done); });
    }

    // The file the model would be saved as now.
    settingsfile::HsfFile fileNow()
    {
        settingsfile::BuildInputs in;
        in.movieMode = controller->isMovieMode.load();
        in.restore = &*app.restoreSetting;
        in.saveFolder = controller->transferLocation().value_or("");
        std::string error;
        auto f = settingsfile::hsfOf(*camera, in, &error);
        EXPECT_TRUE(f) << error;
        return f.value_or(settingsfile::HsfFile {});
    }

    // The PC-mode lock taken, and what it makes writable asked of the module at
    // once: its report of that reaches the application later.
    void lockCamera()
    {
        ASSERT_TRUE(controller->setBoolCapability(kLockCamera, true));
        controller->enumCapabilities();
        ASSERT_TRUE(controller->CheckCapability(controller->mapCapValue(0), kHvTROVOperation_Set));
    }

    // Another value of a list setting, as a user would choose it.
    bool changeList(std::int32_t number)
    {
        std::vector<std::string> titles;
        const std::int32_t now = controller->getEnumCapability(number, &titles);
        if (titles.size() < 2)
            return false;
        return controller->setEnumCapability(number, now == 0 ? 1 : 0);
    }

    // Opens the file and waits for its apply to end; the time it took.
    std::chrono::milliseconds openAndWait(const fs::path& path)
    {
        const int before = files->appliesEnded();
        const auto start = std::chrono::steady_clock::now();
        files->openChosen(path.string());
        EXPECT_TRUE(pumpUntil([&] { return files->appliesEnded() > before; }, 60s)) << log();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    }

    void TearDown() override
    {
        files.reset();
        road.reset();
        ui.reset();
        AppEndToEndFixture::TearDown();
    }

    std::shared_ptr<bridge::DeviceDetails> camera;
    AppServicesDouble appServices;
    utilities::AppState app {appServices};
    utilities::SyncHooks syncSteps {app};
    SyncHostDouble syncHost;
    std::unique_ptr<bridge::HalvoUIManager> ui;
    std::unique_ptr<solvane::camera::CameraRoad> road;
    CameraHost host {*this};
    std::unique_ptr<settingsfile::SettingsFileController> files;
    const std::vector<bool>& modalChanges = host.modal;
    const std::vector<std::string>& warnings = host.warnings;
};

TEST_F(SettingsFileEndToEnd, SavedSetupComesBackWholeAfterChanges)
{
    ASSERT_NO_FATAL_FAILURE(connectCamera());
    const auto saved = fileNow();
    const fs::path path = pictures / "Evening";
    files->saveChosen(path.string(), false);
    ASSERT_TRUE(fs::exists(pictures / "Evening.hsf")) << (warnings.empty() ? "" : warnings.front());
    EXPECT_EQ(app.restoreSetting->save_readHSFFolderPath, pictures.string());

    // The camera changed the way a user would change it.
    ASSERT_NO_FATAL_FAILURE(lockCamera());
    int changed = 0;
    for (std::int32_t number : {0, 2, 3, 8, 11, 49, 31, 59})
        changed += changeList(number) ? 1 : 0;
    ASSERT_TRUE(controller->setBoolCapability(kLockCamera, false));
    ASSERT_GE(changed, 4) << log();
    ASSERT_TRUE(readAll()) << log();
    ASSERT_NE(fileNow().values, saved.values);

    const auto took = openAndWait(pictures / "Evening.hsf");
    // The model shows the lock given back before anything reads the camera again.
    EXPECT_EQ(camera->release().isPCModeLockCamera, 0) << "the lock the apply took is shown as taken";
    ASSERT_TRUE(readAll()) << log();
    const auto back = fileNow();
    for (int k = 1; k <= settingsfile::kValueCount; ++k)
        EXPECT_EQ(back.value(k), saved.value(k)) << "value " << k;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(camera->release().isPCModeLockCamera, 0) << "the lock the apply took is given back";
    EXPECT_EQ(modalChanges.front(), true);
    EXPECT_EQ(modalChanges.back(), false);
    // The camera's pauses: 2 s after the exposure mode, 3 s after the focus mode.
    const auto pauses = std::chrono::milliseconds(5000);
    std::printf("settings file applied in %lld ms: fixed pauses %lld ms, the rest %lld ms\n",
        static_cast<long long>(took.count()), static_cast<long long>(pauses.count()),
        static_cast<long long>((took - pauses).count()));
    // The figure is printed; a test asserts only a generous bound (the pass
    // neither hangs nor skips its pauses), since the machine's load decides the rest.
    EXPECT_GE(took, pauses);
    EXPECT_LT(took, pauses + std::chrono::seconds(30));
    EXPECT_TRUE(closeCamera());
}

TEST_F(SettingsFileEndToEnd, FileOfAnotherCameraIsRefusedWithNothingWritten)
{
    ASSERT_NO_FATAL_FAILURE(connectCamera());
    auto f = fileNow();
    f.cameraName = "Y 21";
    const auto bytes = settingsfile::writeHsf(f).bytes;
    const fs::path path = pictures / "other.hsf";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(out);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    const auto took = openAndWait(path);
    EXPECT_LT(took, std::chrono::seconds(2)) << "refused before any pause";
    ASSERT_EQ(warnings.size(), 1u);
    ASSERT_TRUE(readAll()) << log();
    EXPECT_EQ(fileNow().values, f.values);
    EXPECT_TRUE(closeCamera());
}

TEST_F(SettingsFileEndToEnd, OlderApplicationsSettingsAreApplied)
{
    ASSERT_NO_FATAL_FAILURE(connectCamera());
    // The fixture holds aperture priority, sunlight and spot metering.
    ASSERT_NO_FATAL_FAILURE(lockCamera());
    std::vector<std::string> modes, balances, meterings;
    controller->getEnumCapability(0, &modes);
    controller->getEnumCapability(8, &balances);
    controller->getEnumCapability(49, &meterings);
    auto position = [](const std::vector<std::string>& list, const char* title) {
        return static_cast<std::int32_t>(std::find(list.begin(), list.end(), title) - list.begin());
    };
    ASSERT_LT(position(modes, "A"), static_cast<std::int32_t>(modes.size()));
    ASSERT_LT(position(balances, "Sunny"), static_cast<std::int32_t>(balances.size()));
    ASSERT_TRUE(controller->setEnumCapability(0, position(modes, "A") == 0 ? 1 : 0));
    ASSERT_TRUE(controller->setEnumCapability(8, position(balances, "Sunny") == 0 ? 1 : 0));
    ASSERT_TRUE(controller->setBoolCapability(kLockCamera, false));
    ASSERT_TRUE(readAll()) << log();

    openAndWait(fs::path(SETTINGSFILE_FIXTURES) / "older-state.state");
    EXPECT_EQ(camera->release().isPCModeLockCamera, 0) << "the lock the apply took is shown as taken";
    ASSERT_TRUE(readAll()) << log();
    EXPECT_EQ(camera->exposure().exposureSettingCurrentIndex, position(modes, "A")) << log();
    EXPECT_EQ(camera->colour().wBSettingCurrentIndex, position(balances, "Sunny"));
    if (position(meterings, "Spot") < static_cast<std::int32_t>(meterings.size())) {
        EXPECT_EQ(camera->exposure().meteringModeCurrentIndex, position(meterings, "Spot"));
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(camera->release().isPCModeLockCamera, 0);
    EXPECT_TRUE(closeCamera());
}

} // namespace
