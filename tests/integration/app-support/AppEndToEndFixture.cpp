/*
 * Runs a simulated camera and the bridge controller against each other for one test, then takes
 * both down. SetUp starts the responder on the served core before the camera is announced and
 * paired; connect() then loads the module, opens its SDK, searches and connects. sdkOpen_ links
 * connect(), closeCamera() and TearDown, so a test may close the SDK itself without TearDown
 * freeing it again.
 */
#include "AppEndToEndFixture.h"
#include "app/model/DeviceDetails.h"

#include "platform/bundle/Bundle.h"

#include <cstdlib>

namespace fs = std::filesystem;
using namespace solvane;
using ::sim::ResponderOptions;

namespace appe2e {

void AppEndToEndFixture::SetUp()
{
    // The camera model has one writer, the main thread; a test fails on any other.
    bridge::DeviceDetails::checkOwner([] { ADD_FAILURE() << "DeviceDetails written off the main thread"; });
    const auto module = platform::bundle::moduleBundlePath();
    ASSERT_TRUE(module && fs::exists(*module)) << "the staged module is missing (SOLVANE_STAGE_DIR="
                                               << env("SOLVANE_STAGE_DIR") << ")";
    // A failed ASSERT in startResponder returns only from that function; this wrapper makes SetUp
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(startResponder({}));
    announceCamera(kCameraGuid);
    pairCamera({kCameraGuid});
    bridge::HvManager::console = &console;
    const std::string home = env("HOME");
    // An empty home would make the path below relative, putting the folder in the working
    // directory.
    ASSERT_FALSE(home.empty());
    pictures = fs::path(home) / "Pictures" / "e2e";
    fs::create_directories(pictures);
}

::sim::CameraModel AppEndToEndFixture::model(const std::string& name)
{
    return ::sim::CameraModel::load(sourceDir() + "/simulator/models/" + name + ".json");
}

void AppEndToEndFixture::serveCamera(::sim::CameraModel model, const ::sim::FaultOptions& faults)
{
    responder->stop();
    // Destroyed before otherCore_ is replaced: on a second call this responder was built on the
    // core that the assignment frees.
    responder.reset();
    otherCore_ = std::make_unique<::sim::CameraCore>(std::move(model));
    served = otherCore_.get();
    startResponder(faults);
}

void AppEndToEndFixture::startResponder(const ::sim::FaultOptions& faults)
{
    ResponderOptions options;
    options.ioTimeoutMs = 3000;
    options.faults = faults;
    responder = std::make_unique<::sim::PtpIpResponder>(*served, options);
    std::string error;
    ASSERT_TRUE(responder->start(error)) << error;
}

void AppEndToEndFixture::TearDown()
{
    // A refused FreeSDK leaves the module's threads running into its teardown at exit.
    const bool open = sdkOpen_ && controller;
    // closeCamera() also returns false when there is nothing to close, so false fails the test
    // only if `open`, read before the call clears sdkOpen_, was true.
    EXPECT_TRUE(closeCamera() || !open) << "the SDK did not close: " << log();
    controller.reset();
    if (responder)
        responder->stop();
    // The stream is a member of this fixture, so the static pointer must let go of it before the
    // fixture is destroyed.
    bridge::HvManager::console = &std::cout;
    bridge::DeviceDetails::checkOwner(nullptr);
}

std::shared_ptr<bridge::DeviceDetails> AppEndToEndFixture::connect(std::string& why)
{
    bridge::AppController& controller = *this->controller;
    if (!controller.loadHvModule()) {
        why = "the staged module does not load";
        return nullptr;
    }
    if (!controller.initializeSDK()) {
        controller.freeSDK(); // the module keeps its service until it is freed
        why = "the module does not open its SDK: " + log();
        return nullptr;
    }
    // Set before the search, so that a camera not found or not connected still leaves TearDown an
    // SDK to free.
    sdkOpen_ = true;
    if (!pumpUntil([&] { return controller.enumDevices() && !controller.devices().empty(); }, 20s)) {
        why = "no camera found: " + log();
        return nullptr;
    }
    // Under a loaded machine the camera can refuse the first sessions while
    // it still settles from being listed: ask again, within a bound.
    std::shared_ptr<bridge::DeviceDetails> camera;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Each retry first waits for a non-empty list, which keeps front() valid. The deadline is
    // checked before that wait: a refusal at 19 s can still wait 5 s and try once more.
    do {
        camera = controller.devices().front();
        capabilities = controller.connectDevice(camera->ID);
    } while (!capabilities.connected && std::chrono::steady_clock::now() < deadline &&
        pumpUntil([&] { return controller.enumDevices() && !controller.devices().empty(); }, 5s));
    if (!capabilities.connected) {
        why = "not connected (" + std::to_string(controller.conError.load()) + "): " + log();
        return nullptr;
    }
    return camera;
}

bool AppEndToEndFixture::closeCamera()
{
    if (!sdkOpen_ || !controller)
        return false;
    sdkOpen_ = false;
    controller->disConnectDevice();
    return controller->freeSDK();
}

void AppEndToEndFixture::pullCamera()
{
    responder->stop();
}

std::size_t AppEndToEndFixture::entries(const fs::path& folder)
{
    std::size_t n = 0;
    std::error_code ec;
    // A missing folder sets ec and gives 0; an error midway keeps the count so far. Subfolders
    // count as one entry.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        ++n;
    return n;
}

} // namespace appe2e
