#pragma once

// The chooser's surroundings on the fake module: a camera facade listing
// cameras with identifiers 7 upwards, the application state and the links.

#include "ChooserLinks.h"
#include "DeviceSelectionVC.h"
#include "SyncHooks.h"

#include "../../utilities/AppServicesDouble.h"
#include "platform/bundle/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

struct FakeCameraWorld {
    FakeCameraWorld()
    {
        solvane::bridge::HvManager::console = &console;
        fake = platform::DynamicLibrary::open(FAKE_SDK_MODULE);
        setCameras(0);
        controller = std::make_unique<solvane::bridge::AppController>();
        EXPECT_TRUE(controller->loadHvModule(FAKE_SDK_MODULE));
        EXPECT_TRUE(controller->initializeSDK());
        manager = std::make_unique<solvane::bridge::HalvoUIManager>(
            *controller, app, solvane::utilities::capabilitySyncHooks(app));
        links.appControler = [this] { return controller.get(); };
        links.app = &app;
        links.sync = solvane::shell::capabilitySyncOf(*manager);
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
    std::unique_ptr<solvane::bridge::HalvoUIManager> manager;
    solvane::chooser::DeviceSelectionLinks links;
};
