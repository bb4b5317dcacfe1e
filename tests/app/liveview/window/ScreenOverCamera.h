#pragma once

#include "../../utilities/AppServicesDouble.h"
#include "../../shared/CameraLinkDouble.h"
#include "../../shared/ProgramRoads.h"
#include "TestScreenHost.h"
#include "app/bridge/AppController.h"
#include "app/model/DeviceDetails.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/shared/lang/QM5String.h"
#include "app/utilities/AppState.h"

#include <gtest/gtest.h>

#include <memory>

// A live-view screen in its window over a camera model without a module, with
// the shipped English texts loaded before the screen names its menu items.
// A second base after QtAppSuite, so the application exists first.
struct ScreenOverCamera {
    // The screen's camera work on the road (focus drives, power zoom) goes
    // on past the screen's end to the controller, which in the application
    // outlives it; here the controller goes with the test, so it waits until
    // the road has run out.
    ~ScreenOverCamera()
    {
        controller.setRoad(nullptr); // a test's road may be gone already
        screenLink.roads = nullptr;
        road.waitForQueued();
    }

    solvane::bridge::AppController controller;
    std::shared_ptr<solvane::bridge::DeviceDetails> camera = std::make_shared<solvane::bridge::DeviceDetails>();
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    const int languageLoaded = QM5LoadStrings("EN", "SolvaneLang.nlf");
    solvane::liveview::LiveViewWindowController window {false};
    TestScreenHost host;
    // The camera's road, as the program gives it; a test may give its own.
    OneCameraRoad road {&controller, [this] { return camera; }};
    BridgeLinkDouble screenLink = linkOver(road, controller);
    static BridgeLinkDouble linkOver(OneCameraRoad& road, solvane::bridge::AppController& controller)
    {
        BridgeLinkDouble link {[&controller] { return &controller; }};
        link.roads = &road;
        return link;
    }
    solvane::liveview::LiveViewScreen screen {
        window, host, screenLink, &controller, [this] { return camera; }, &app};
};
