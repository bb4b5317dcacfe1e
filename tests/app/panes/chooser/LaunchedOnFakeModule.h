/*
 * Runs an application delegate against the fake camera module, with its console output kept in a
 * string. launch() prepares the module before the delegate starts; quit() goes through the same
 * module handle, so it needs a launch() before it.
 */
#pragma once

// The application's delegate launched on the fake module with its one camera
// connected; launch() and quit() frame each test.

#include "../../shared/MainLoopWait.h"
#include "app/shell/AppDelegate.h"

#include "platform/bundle/DynamicLibrary.h"
#include "../../shell/DelegateHostDouble.h"

#include <gtest/gtest.h>

#include <sstream>

struct LaunchedOnFakeModule {
    void launch()
    {
        solvane::bridge::HvManager::console = &console;
        fake = platform::DynamicLibrary::open(FAKE_SDK_MODULE);
        fake.function<void(int)>("FakeSdk_setCameras")(1);
        fake.function<void(uint32_t)>("FakeSdk_setSelector")(0);
        delegate.modulePath = FAKE_SDK_MODULE;
        testing::internal::CaptureStdout();
        delegate.applicationWillFinishLaunching();
        const bool launched = mainLoopUntilDone([this](auto done) { delegate.applicationDidFinishLaunching(done); });
        testing::internal::GetCapturedStdout();
        // Checked only after the capture has ended, since a failed ASSERT returns at once. It
        // leaves launch() only, not the calling test.
        ASSERT_TRUE(launched);
        ASSERT_TRUE(delegate.state().connectedDeviceDetails);
    }
    void quit()
    {
        // Clears connection failures a test may have set, before the delegate terminates.
        fake.function<void(int, int32_t)>("FakeSdk_setConnectFailures")(0, 0);
        fake.function<void(uint32_t)>("FakeSdk_setSelector")(1);
        testing::internal::CaptureStdout();
        delegate.applicationWillTerminate();
        testing::internal::GetCapturedStdout();
        // `console` dies with this object, so the shared pointer must leave it.
        solvane::bridge::HvManager::console = &std::cout;
    }

    std::ostringstream console;
    platform::DynamicLibrary fake;
    DelegateHostDouble host;
    solvane::shell::AppDelegate delegate {host};
};
