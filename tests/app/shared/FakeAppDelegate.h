/*
 * Stands in for the application delegate in tests. The constructor registers the object through
 * setAppDelegate, the overridden getters answer straight from public fields, and the destructor
 * clears the registration, so a field changed by a test shows in the very next call. Reading and
 * writing restore flags both depend on hasRestore.
 */
#pragma once

#include "app/shared/AppDelegateState.h"

#include <map>

// A delegate with the construction values of the real one, every member
// settable; installs itself for its lifetime.
class FakeAppDelegate : public AppDelegateState {
public:
    FakeAppDelegate() { setAppDelegate(this); }
    // Registers null and not the delegate that was set before, so an inner instance that ends
    // leaves an outer one unregistered.
    ~FakeAppDelegate() override { setAppDelegate(nullptr); }

    bool view150 = true;
    bool modalOpen = false;
    bool fullScreen = false;
    double titlebar = 22.0;
    double maxWidth = 1024.0;
    double maxHeight = 720.0;
    bool buttonsClicked = false;
    bool shooting = false;
    bool hasRestore = false;
    std::map<RestoreFlag, bool> restore {{RestoreFlag::isFullySupportedSize, true},
                                         {RestoreFlag::isBottomArrow, false},
                                         {RestoreFlag::isConnectionPane, true},
                                         {RestoreFlag::isShootingSetting, true}};

    bool isView150() const override { return view150; }
    bool modalWindowOpen() const override { return modalOpen; }
    bool isFullScreen() const override { return fullScreen; }
    double titlebarHeight() const override { return titlebar; }
    double main_window_MAxWidth() const override { return maxWidth; }
    double main_window_MAXHeight() const override { return maxHeight; }
    bool shootingButtonsClicked() const override { return buttonsClicked; }
    void setShootingButtonsClicked(bool value) override { buttonsClicked = value; }
    std::optional<bool> restoreFlag(RestoreFlag flag) const override
    {
        if (!hasRestore)
            return std::nullopt;
        // With a record present, at() throws std::out_of_range for a flag that has no entry in the
        // map.
        return restore.at(flag);
    }
    void setRestoreFlag(RestoreFlag flag, bool value) override
    {
        // Without a record the value is dropped, so turning hasRestore on later shows the map as
        // it was.
        if (hasRestore)
            restore[flag] = value;
    }
    bool shootingGoing() const override { return shooting; }
    // How often the live-view mark was set.
    int liveViewButtonSets = 0;
    void setDisplayLiveViewButton() override { ++liveViewButtonSets; }
};
