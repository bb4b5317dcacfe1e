#pragma once

#include "../../shared/CameraLinkDouble.h"
#include "TestScreenHost.h"
#include "app/liveview/screen/LiveViewScreen.h"
#include "app/liveview/window/LiveViewWindowController.h"
#include "app/model/DeviceDetails.h"
#include "app/model/areas/LiveViewDetails.h"

#include <memory>

// A live-view screen over a camera model whose live view runs, with no camera
// bridge behind it: nothing can be asked of the camera or written to it.
struct ScreenWithoutBridge {
    explicit ScreenWithoutBridge(bool big = false) : window(big) { }
    static std::shared_ptr<solvane::bridge::DeviceDetails> runningCamera()
    {
        auto camera = std::make_shared<solvane::bridge::DeviceDetails>();
        camera->liveView().iSLiveViewStatusON = true;
        return camera;
    }

    std::shared_ptr<solvane::bridge::DeviceDetails> camera = runningCamera();
    solvane::liveview::LiveViewWindowController window;
    TestScreenHost host;
    BridgeLinkDouble screenLink {[] { return nullptr; }};
    solvane::liveview::LiveViewScreen screen {
        window, host, screenLink, nullptr, [this] { return camera; }};
};
