#pragma once

// The chooser's surroundings on the fake module: a camera facade listing
// cameras with identifiers 7 upwards, the application state and the
// chooser's host.

#include "app/bridge/HalvoUIManager.h"
#include "app/panes/chooser/DeviceSelectionVC.h"
#include "app/utilities/SyncHooks.h"

#include "platform/bundle/DynamicLibrary.h"
#include "../../shared/SyncHostDouble.h"
#include "../../utilities/AppServicesDouble.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The chooser's host on the world: its facade (none with `noFacade`), its
// state and a capability sync over its own manager; the texts are the keys
// unless `texts` says otherwise; the delegate's calls (the firmware alert,
// the state-only disconnection, the disconnection mark, the camera menu
// item) are only noted in `calls`.
struct ChooserHostDouble final : solvane::chooser::DeviceSelectionHost {
    ChooserHostDouble(std::unique_ptr<solvane::bridge::AppController>& controller, solvane::utilities::AppState& state,
        std::unique_ptr<solvane::bridge::HalvoUIManager>& manager)
        : controller(controller), state(state), manager(manager)
    {
    }
    solvane::bridge::AppController* appControler() { return noFacade ? nullptr : controller.get(); }
    solvane::camera::ConnectionCamera* connectionCamera() override { return appControler(); }
    // The capability sync's listing; without a facade nothing is listed.
    void updateDeviceList(std::function<void()> done) override
    {
        if (noFacade)
            application.onMain(std::move(done));
        else
            manager->updateDeviceListInBackground([done = std::move(done)](bool) { done(); });
    }
    solvane::utilities::AppState& app() override { return state; }
    void readCapabilities(const std::shared_ptr<solvane::bridge::DeviceDetails>& device,
        std::function<void(bool filled)> done) override
    {
        manager->getEnumCapabilityForCurrentDevice(device, std::move(done));
    }
    void resetCameraImageMonitorOnDisconnect() override { manager->resetCameraImageMonitorOnDisconnect(); }
    void showFirmwareAlert() override { calls.push_back("firmware"); }
    void disconnectCurrentDevice() override { calls.push_back("disconnect"); }
    void setDisconnectedCalled() override { calls.push_back("mark"); }
    void setCameraMenuItemOn() override { calls.push_back("camera item"); }
    void closeLiveViewWindow() override { calls.push_back("live"); }
    std::string localized(std::string_view key) override { return texts(key); }
    std::function<void(std::function<void()>)> applicationHandOff() override { return application.handOff(); }
    solvane::panes::PaneLife application;

    std::unique_ptr<solvane::bridge::AppController>& controller;
    solvane::utilities::AppState& state;
    std::unique_ptr<solvane::bridge::HalvoUIManager>& manager;
    bool noFacade = false;
    std::function<std::string(std::string_view key)> texts = [](std::string_view key) { return std::string(key); };
    std::vector<std::string> calls;
};

// The pane a chooser tells: it counts the connection changes told to it.
struct SelectionUpdates final : solvane::chooser::DeviceSelectionProtocol {
    void deviceselectionUpdate() override { ++count; }
    int count = 0;
};

struct FakeCameraWorld {
    FakeCameraWorld()
    {
        solvane::bridge::HvManager::console = &console;
        fake = platform::DynamicLibrary::open(FAKE_SDK_MODULE);
        setCameras(0);
        controller = std::make_unique<solvane::bridge::AppController>();
        EXPECT_TRUE(controller->loadHvModule(FAKE_SDK_MODULE));
        EXPECT_TRUE(controller->initializeSDK());
        manager = std::make_unique<solvane::bridge::HalvoUIManager>(*controller, app, syncSteps, syncHost);
    }
    ~FakeCameraWorld()
    {
        manager.reset();
        controller->freeSDK();
        controller.reset();
        solvane::bridge::HvManager::console = &std::cout;
    }
    // What the module lists from its next listing on.
    void setCameras(int n) { fake.function<void(int)>("FakeSdk_setCameras")(n); }
    // The facade lists `n` cameras at once.
    void listCameras(int n)
    {
        setCameras(n);
        EXPECT_TRUE(controller->enumDevices());
    }

    std::ostringstream console;
    platform::DynamicLibrary fake;
    std::unique_ptr<solvane::bridge::AppController> controller;
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    solvane::utilities::SyncHooks syncSteps {app};
    SyncHostDouble syncHost;
    std::unique_ptr<solvane::bridge::HalvoUIManager> manager;
    ChooserHostDouble host {controller, app, manager};
};
