#pragma once

#include "../shared/CallIfSet.h"
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shell/DelegateHost.h"

#include "platform/ui/Alert.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The delegate's host for tests. Each call goes to the field of its name the
// test sets; one left unset answers as the program does with no window up
// (the language file's text, no sound, an alert answered by its first button
// without running, no modal window, no live view, no screen). The process is never ended.
struct DelegateHostDouble : solvane::shell::DelegateHost {
    std::string localizedString(std::string_view key) override { return HvLocalizedString(key); }
    void playSound(const std::string& file) override { callIfSet(onSound, file); }
    void showWarning(const std::string& messageKey) override { callIfSet(onWarning, messageKey); }
    int runModalAlert(platform::ui::Alert& alert) override
    {
        return answerAlert ? answerAlert(alert) : platform::ui::Alert::kFirstButtonReturn;
    }
    void exitProcess(int status) override { callIfSet(onExit, status); }
    bool modalWindowOpen() override { return modalRunning && modalRunning(); }
    bool liveViewDisplayed() override { return liveViewShown && liveViewShown(); }
    std::optional<double> mainScreenVisibleHeight() override { return screenVisibleHeight; }
    void mainMenuChanged() override { callIfSet(onMenuChanged); }
    void showSplash(bool view150) override { callIfSet(onSplash, view150); }
    void setUpStatusBar() override { callIfSet(onStatusBar); }
    void showMainWindow() override { callIfSet(onMainWindow); }
    void closeLiveViewWindow() override { callIfSet(onCloseLiveView); }

    std::function<void(const std::string& file)> onSound;
    std::function<void(const std::string& messageKey)> onWarning;
    std::function<int(platform::ui::Alert& alert)> answerAlert;
    std::function<void(int status)> onExit;
    std::function<bool()> modalRunning;
    std::function<bool()> liveViewShown;
    std::function<void()> onMenuChanged;
    std::function<void(bool view150)> onSplash;
    std::function<void()> onStatusBar;
    std::function<void()> onMainWindow;
    std::function<void()> onCloseLiveView;
    std::optional<double> screenVisibleHeight;
};
