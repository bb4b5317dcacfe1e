#pragma once

// The application's delegate launched against the real module and the
// simulated camera, quickly rechecking arrivals, until the camera is connected.
#include "app/shell/AppDelegate.h"
#include "app/shell/SharedDelegateState.h"

#include "AppEndToEndFixture.h"
#include "DelegateHostDouble.h"

#include <gtest/gtest.h>

#include <chrono>

class ConnectedDelegateFixture : public appe2e::AppEndToEndFixture {
protected:
    void SetUp() override
    {
        AppEndToEndFixture::SetUp();
        setAppDelegate(&shared);
        delegate.connectionDelay = std::chrono::milliseconds(100);
        delegate.recheckDelay = std::chrono::milliseconds(200);
        delegate.recheckTries = 50;
    }
    void TearDown() override
    {
        setAppDelegate(nullptr);
        AppEndToEndFixture::TearDown();
    }
    void launchAndConnect()
    {
        using namespace std::chrono_literals;
        delegate.applicationWillFinishLaunching();
        ASSERT_TRUE(delegate.isSDKIntialize) << log();
        delegate.applicationDidFinishLaunching();
        ASSERT_TRUE(transporttest::pumpUntil([&] { return delegate.state().connectedDeviceDetails != nullptr; }, 30s)) << log();
    }

    DelegateHostDouble host;
    solvane::shell::AppDelegate delegate {host};
    solvane::shell::SharedDelegateState shared {delegate};
};
