#pragma once

#include "app/mainwindow/MainWindowSession.h"
#include "app/camera/RoadDoor.h"

#include "platform/runloop/RunLoop.h"

#include "../shared/HandOffRecord.h"

#include "app/shared/AppDelegateState.h"
#include "app/utilities/RestoreFile.h"
#include "app/utilities/Sounds.h"
#include "app/utilities/Utilities.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// A main window session's shell and camera link for tests: it keeps what the
// session asks of the application, answers as a program without a camera
// road does, and writes the restore record as the program does.
struct SessionShellDouble : solvane::panes::SessionShell, solvane::camera::CameraLink {
    explicit SessionShellDouble(solvane::utilities::AppState& app) : app(app) { }

    void terminate() override { ++terminated; }
    void closeUsageLog() override
    {
        ++usageLogCloses;
        if (onUsageLogClose)
            onUsageLogClose();
    }
    void showStatusIcon(const std::string& image) override { statusIcons.push_back(image); }
    void closeAlertWithAutoCLose() override { ++autoAlertsClosed; }
    // The status handlers ask from a background queue.
    void refreshCapability(std::shared_ptr<solvane::bridge::DeviceDetails> camera, std::int32_t capability) override
    {
        const std::lock_guard lock(refreshedLock_);
        refreshed_.emplace_back(std::move(camera), capability);
    }
    void refreshSelectorCapabilities(std::shared_ptr<solvane::bridge::DeviceDetails> camera, std::function<void()> then) override
    {
        selectorRefreshes.push_back(std::move(camera));
        then();
    }
    std::vector<std::shared_ptr<solvane::bridge::DeviceDetails>> selectorRefreshes;
    std::vector<std::pair<std::shared_ptr<solvane::bridge::DeviceDetails>, std::int32_t>> refreshed()
    {
        const std::lock_guard lock(refreshedLock_);
        return refreshed_;
    }
    void updateSkinToneBalance() override { }
    void cancelAppMenuList() override { }
    bool isDisconnectedCalled() override { return false; }
    bool modalWindowOpen() override { return hasAppDelegate() && appDelegate().modalWindowOpen(); }
    void fullScreenChanged(bool fullScreen) override { fullScreens.push_back(fullScreen); }
    void muteChanged(bool mute) override { mutes.push_back(mute); }
    void countUsage(int feature) override { counted.push_back(feature); }
    void setLiveViewDisplayed(bool displayed) override { liveViewMarks.push_back(displayed); }
    std::optional<bool> restoreFlag(AppDelegateState::RestoreFlag flag) override { return appDelegate().restoreFlag(flag); }
    void setRestoreFlag(AppDelegateState::RestoreFlag flag, bool value) override { appDelegate().setRestoreFlag(flag, value); }
    // The last mark the screen set (none: not displayed).
    bool liveViewDisplayed() override { return !liveViewMarks.empty() && liveViewMarks.back(); }
    void liveViewWindowMade(QWidget& window) override { liveViewWindows.push_back(&window); }
    void saveRestoreSetting() override { solvane::utilities::writeRestoreFile(app); }
    // With `roads` every item goes down them, as in the program. Without: a
    // write is kept (or refused, without `keepWrites`); a step is counted
    // and runs nothing, found a road or not; a named item is answered "no
    // camera", kept with `keepWork` as work for the test to run as its turn
    // would (its answer then posted); other work is refused, or kept with
    // `keepWork`.
    bool submit(solvane::camera::RoadItem item) override
    {
        if (roads)
            return roads->submit(std::move(item));
        if (!std::holds_alternative<solvane::camera::SettingWrite>(item) && !std::holds_alternative<solvane::camera::Step>(item)
            && !std::holds_alternative<solvane::camera::Work>(item)) {
            if (!keepWork) {
                solvane::camera::answerNoCamera(std::move(item));
                return false;
            }
            works.push_back([named = std::make_shared<solvane::camera::RoadItem>(std::move(item))] {
                if (auto back = solvane::camera::runNamed(*named, nullptr))
                    platform::RunLoop::main().post(std::move(back));
            });
            return true;
        }
        if (auto* write = std::get_if<solvane::camera::SettingWrite>(&item)) {
            if (!keepWrites)
                return false;
            writes.push_back(std::move(*write));
            return true;
        }
        if (std::holds_alternative<solvane::camera::Step>(item)) {
            ++steps;
            return road;
        }
        if (auto* work = std::get_if<solvane::camera::Work>(&item); work && keepWork) {
            works.push_back(std::move(work->run));
            return true;
        }
        return false;
    }
    std::shared_ptr<solvane::bridge::DeviceDetails> model() override { return app.connectedDeviceDetails; }
    std::int32_t mapCapValue(std::int32_t) override { return -1; }
    bool canSet(std::int64_t) override { return false; }
    bool movieMode() override { return false; }
    void setVedioPath() override { ++moviePaths; }
    void afterMovieFolderSet(std::function<void()> then) override { then(); }
    void shootingFailedAlert(const std::string& messageKey, QWidget*) override { alerts.push_back(messageKey); }
    // The application's sounds, as the program plays them.
    void paneSound(const std::string& file) override { solvane::utilities::playSound(app, file); }
    void beep() override { ++beeps; }
    std::function<void()> handOff(const std::string& path) override { return handOffs.launch(path); }
    // The save folder's own free space unless the test sets one.
    std::uint64_t freeSpace() override
    {
        return space ? *space : solvane::utilities::Utilities::getMemoryInformationPCFolder(app);
    }
    // Counted; with `onDisconnect` (the delegate's, say) it is done too.
    void disconnectCurrentDevice() override
    {
        ++disconnections;
        if (onDisconnect)
            onDisconnect();
    }
    void setModalWindowOpen(bool open) override { modalMarks.push_back(open); }
    void setAFMenuItemChecked(bool on) override { afMenuChecked = on; }
    void setMenuItemListBasedOnDeviceConnection() override { ++menuRuleRuns; }
    int menuRuleRuns = 0;
    // The application delegate's mark, as the test installed it (none: no press).
    bool shootingButtonsClicked() override { return hasAppDelegate() && appDelegate().shootingButtonsClicked(); }
    void setShootingButtonsClicked(bool clicked) override
    {
        if (hasAppDelegate())
            appDelegate().setShootingButtonsClicked(clicked);
    }

    solvane::utilities::AppState& app;
    int terminated = 0;
    int usageLogCloses = 0;
    std::function<void()> onUsageLogClose;
    std::vector<std::string> statusIcons;
    int autoAlertsClosed = 0;
    std::vector<bool> fullScreens;
    std::vector<bool> mutes;
    std::vector<int> counted;
    std::vector<bool> liveViewMarks;
    std::vector<QWidget*> liveViewWindows;
    std::vector<solvane::camera::SettingWrite> writes;
    bool keepWrites = true;
    std::vector<std::function<void()>> works;
    bool keepWork = false;
    // The program's roads, for a test whose panes reach the camera as in the program.
    solvane::camera::RoadDoor* roads = nullptr;
    // Whether a step finds a road (it runs nothing either way).
    bool road = false;
    int steps = 0;
    int moviePaths = 0;
    std::vector<std::string> alerts;
    int beeps = 0;
    HandOffRecord handOffs;
    std::optional<std::uint64_t> space;
    int disconnections = 0;
    std::function<void()> onDisconnect;
    std::vector<bool> modalMarks;
    std::optional<bool> afMenuChecked;

private:
    std::mutex refreshedLock_;
    std::vector<std::pair<std::shared_ptr<solvane::bridge::DeviceDetails>, std::int32_t>> refreshed_;
};

// A main window's owner for tests: it keeps what the window tells and answers
// with the fold states, stand-in panes and screen the test sets (no panes
// beyond the shutter's and the primary screen unless told).
struct MainWindowOwnerDouble : solvane::panes::MainWindowOwner {
    void restorableStateChanged() override { ++stateChanges; }
    void muteChanged(bool mute) override { mutes.push_back(mute); }
    void fullScreenChanged(bool fullScreen) override { fullScreens.push_back(fullScreen); }
    solvane::panes::FoldFlags foldFlags() override { return folds; }
    void closing() override
    {
        if (onClosing)
            onClosing();
    }
    void closed() override
    {
        ++closes;
        if (onClosed)
            onClosed();
    }
    void closeUsageLog() override
    {
        ++usageLogCloses;
        if (onUsageLogClose)
            onUsageLogClose();
    }
    QWidget* connectionSettingsPane(QWidget* stack) override { return connectionPane ? connectionPane(stack) : nullptr; }
    QWidget* shootingSettingsPane(QWidget* stack) override { return shootingPane ? shootingPane(stack) : nullptr; }
    void reloadMainWindowStarted() override
    {
        if (onReloadStarted)
            onReloadStarted();
    }
    solvane::panes::ScreenLimits screenLimits() override
    {
        return screen ? *screen : solvane::panes::primaryScreenLimits();
    }
    // The application state's marks as the test's delegate holds them.
    std::optional<bool> restoreFlag(AppDelegateState::RestoreFlag flag) override { return appDelegate().restoreFlag(flag); }
    void setRestoreFlag(AppDelegateState::RestoreFlag flag, bool value) override { appDelegate().setRestoreFlag(flag, value); }
    void setRestoreOldFrame(const platform::ui::Rect&) override { }
    bool modalWindowOpen() override { return appDelegate().modalWindowOpen(); }
    bool shootingGoing() override { return appDelegate().shootingGoing(); }
    void setShootingButtonsClicked(bool clicked) override { appDelegate().setShootingButtonsClicked(clicked); }

    std::function<QWidget*(QWidget* stack)> connectionPane;
    std::function<QWidget*(QWidget* stack)> shootingPane;
    std::function<void()> onReloadStarted;
    std::optional<solvane::panes::ScreenLimits> screen;

    int stateChanges = 0;
    std::vector<bool> mutes;
    std::vector<bool> fullScreens;
    solvane::panes::FoldFlags folds {};
    int closes = 0;
    std::function<void()> onClosing;
    std::function<void()> onClosed;
    int usageLogCloses = 0;
    std::function<void()> onUsageLogClose;
};
