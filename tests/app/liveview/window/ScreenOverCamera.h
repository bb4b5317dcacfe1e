#pragma once

#include "../../utilities/AppServicesDouble.h"
#include "TestScreenHost.h"
#include "app/bridge/AppController.h"
#include "app/bridge/DeviceDetails.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/shared/lang/QM5String.h"
#include "app/utilities/AppState.h"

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
