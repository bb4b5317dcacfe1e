#pragma once

// The application as it starts, for the end-to-end tests of its panes and
// screens: the shell's delegate launched and connected to the simulated
// camera, then the main window's session over it (with the connection pane
// when asked), offscreen.
#include "../../app/mainwindow/MainWindowDoubles.h"
#include "app/mainwindow/MainWindowSession.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ChooserLinks.h"
#include "app/shell/SharedDelegateState.h"

#include "AppEndToEndFixture.h"
#include "../../app/shell/DelegateHostDouble.h"
#include "../../app/shared/ProgramRoads.h"

#include <gtest/gtest.h>

#include <memory>

namespace appe2e {

class LaunchedSession : public AppEndToEndFixture {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        ::setAppDelegate(&shared);
    }
    void TearDown() override
    {
        session.reset();
        sessionShell.roads = nullptr;
        roads.reset();
        delegate.applicationWillTerminate();
        ::setAppDelegate(nullptr);
        AppEndToEndFixture::TearDown();
    }
    // Launched until the camera is connected; then the session, shown.
    void launch(bool connectionPane)
    {
        // Arrivals checked at once and looked for again often, within the test's bound.
        delegate.recheckTries = 100;
        delegate.connectionDelay = delegate.recheckDelay = std::chrono::milliseconds(150);
        delegate.applicationWillFinishLaunching();
        ASSERT_TRUE(delegate.isSDKIntialize) << log();
        delegate.applicationDidFinishLaunching();
        ASSERT_TRUE(pumpUntil([&] { return delegate.state().connectedDeviceDetails != nullptr; }, 30s)) << log();
        sessionShell.onDisconnect = [this] { delegate.disconnectCurrentDevice(); };
        // The windows' items go down the cameras' roads, as in the program.
        roads = std::make_unique<ProgramRoads>(delegate.appControler(), delegate.state());
        sessionShell.roads = &roads->door();
        session = std::make_unique<solvane::panes::MainWindowSession>(delegate.state(), sessionShell, sessionShell,
            solvane::panes::SessionCameraWork::of(delegate.appControler()), false, "Solvane", connectionPane ? &chooserHost : nullptr);
        session->window().show();
    }

    DelegateHostDouble host;

    solvane::shell::AppDelegate delegate {host};
    solvane::shell::SharedDelegateState shared {delegate};
    solvane::shell::DelegateChooserHost chooserHost {delegate};
    SessionShellDouble sessionShell {delegate.state()};
    std::unique_ptr<ProgramRoads> roads;
    std::unique_ptr<solvane::panes::MainWindowSession> session;
};

} // namespace appe2e
