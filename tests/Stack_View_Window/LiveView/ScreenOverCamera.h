#pragma once

#include "AppController.h"
#include "AppState.h"
#include "DeviceDetails.h"
#include "LiveViewScreen.h"
#include "LiveViewWindowController.h"
#include "QM5String.h"
#include "TestScreenHost.h"
#include "../../app/utilities/AppServicesDouble.h"

#include <memory>

// A live-view screen in its window over a camera model without a module, with
// the shipped English texts loaded before the screen names its menu items.
// A second base after QtAppSuite, so the application exists first.
struct ScreenOverCamera {
    solvane::bridge::AppController controller;
    std::shared_ptr<solvane::bridge::DeviceDetails> camera = std::make_shared<solvane::bridge::DeviceDetails>();
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    const int languageLoaded = QM5LoadStrings("EN", "SolvaneLang.nlf");
    solvane::liveview::LiveViewWindowController window {false};
    TestScreenHost host;
    solvane::liveview::LiveViewScreen screen {
        window, host, [this] { return &controller; }, [this] { return camera; }, &app};
};
