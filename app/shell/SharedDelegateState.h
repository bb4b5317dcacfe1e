#pragma once

#include "app/shared/AppDelegateState.h"
#include "app/shell/AppDelegate.h"

// The delegate's state as the shared controls read it, answered from the
// shell's delegate. Installed for the life of the application.
namespace solvane::shell {

class SharedDelegateState final : public AppDelegateState {
public:
    explicit SharedDelegateState(AppDelegate& delegate) : delegate_(delegate) {}

    // The launch's value; asked before the launch read the options, the 150 % layouts.
    bool isView150() const override;
    bool modalWindowOpen() const override { return isModalWindowOpen; }
    bool isFullScreen() const override { return fullScreen; }
    double titlebarHeight() const override { return titlebarHeight_; }
    double main_window_MAxWidth() const override { return screenWidth; }
    double main_window_MAXHeight() const override { return screenHeight; }
    bool shootingButtonsClicked() const override { return shootingButtons_; }
    void setShootingButtonsClicked(bool value) override { shootingButtons_ = value; }
    std::optional<bool> restoreFlag(RestoreFlag flag) const override;
    void setRestoreFlag(RestoreFlag flag, bool value) override;
    bool shootingGoing() const override;
    void setDisplayLiveViewButton() override { delegate_.setDisplayLiveViewButton(); }

    // As the delegate starts, before the launch measures the screen and the
    // main window replaces the title-bar height.
    bool isModalWindowOpen = false;
    bool fullScreen = false;
    double screenWidth = 1024;
    double screenHeight = 720;
    double titlebarHeight_ = 22;

private:
    bool* restoreField(RestoreFlag flag) const;

    AppDelegate& delegate_;
    bool shootingButtons_ = false;
};

} // namespace solvane::shell
