#pragma once

#include "../../utilities/AppServicesDouble.h"
#include "../../shared/CameraLinkDouble.h"
#include "TestScreenHost.h"
#include "app/bridge/AppController.h"
#include "app/model/DeviceDetails.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/shared/lang/QM5String.h"
#include "app/utilities/AppState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

// A live-view screen in its window over a camera model without a module, with
// the shipped English texts loaded before the screen names its menu items.
// A second base after QtAppSuite, so the application exists first.
struct ScreenOverCamera {
    // The screen's ordered camera work (focus drives, power zoom) goes on
    // past the screen's end to the controller, which in the application
    // outlives it; here the controller goes with the test, so it waits until
    // that work has run out: the lane runs in order, so a last task marks it.
    ~ScreenOverCamera()
    {
        controller.setRoad(nullptr); // a test's road may be gone already
        auto done = std::make_shared<std::promise<void>>();
        auto finished = done->get_future();
        screen.context().tasks().runInOrder([done](const solvane::liveview::CameraContext&) { done->set_value(); });
        if (finished.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
            ADD_FAILURE() << "the screen's camera work did not finish";
    }

    solvane::bridge::AppController controller;
    std::shared_ptr<solvane::bridge::DeviceDetails> camera = std::make_shared<solvane::bridge::DeviceDetails>();
    AppServicesDouble appServices;
    solvane::utilities::AppState app {appServices};
    const int languageLoaded = QM5LoadStrings("EN", "SolvaneLang.nlf");
    solvane::liveview::LiveViewWindowController window {false};
    TestScreenHost host;
    BridgeLinkDouble screenLink {[this] { return &controller; }};
    solvane::liveview::LiveViewScreen screen {
        window, host, screenLink, [this] { return &controller; }, [this] { return camera; }, &app};
};
