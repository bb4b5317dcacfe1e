#pragma once

#include "MainWindowSession.h"

#include "AppDelegateState.h"
#include "RestoreFile.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// A main window session's shell for tests: it keeps what the session asks of
// the application, answers as a program without a camera road does, and
// writes the restore record as the program does.
struct SessionShellDouble : solvane::panes::SessionShell {
    explicit SessionShellDouble(solvane::utilities::AppState& app) : app(app) { }

    void terminate() override { ++terminated; }
    // The status handlers ask from a background queue.
    void refreshCapability(std::shared_ptr<solvane::bridge::DeviceDetails> camera, std::int32_t capability) override
    {
        const std::lock_guard lock(refreshedLock_);
        refreshed_.emplace_back(std::move(camera), capability);
    }
    std::vector<std::pair<std::shared_ptr<solvane::bridge::DeviceDetails>, std::int32_t>> refreshed()
    {
        const std::lock_guard lock(refreshedLock_);
        return refreshed_;
    }
    void updateSkinToneBalance() override { }
    void cancelAppMenuList() override { }
    bool isDisconnectedCalled() override { return false; }
    bool isModalWindowOpen() override { return hasAppDelegate() && appDelegate().isModalWindowOpen(); }
    void fullScreenChanged(bool fullScreen) override { fullScreens.push_back(fullScreen); }
    void muteChanged(bool mute) override { mutes.push_back(mute); }
    void countUsage(int feature) override { counted.push_back(feature); }
    void setLiveViewDisplayed(bool displayed) override { liveViewMarks.push_back(displayed); }
    void saveRestoreSetting() override { solvane::utilities::writeRestoreFile(app); }
    void submitWrite(solvane::settingpane::SettingWrite write) override { writes.push_back(std::move(write)); }
    bool submitStep(std::int32_t, std::function<void()>, std::function<void()>) override
    {
        ++steps;
        return road;
    }
    // The grid's flicker step, kept by its direction.
    void submitFlickerStep(solvane::shootingsettings::FlickerStep step) override { flickerSteps.push_back(step.direction); }
    void setVedioPath() override { ++moviePaths; }

    solvane::utilities::AppState& app;
    int terminated = 0;
    std::vector<bool> fullScreens;
    std::vector<bool> mutes;
    std::vector<int> counted;
    std::vector<bool> liveViewMarks;
    std::vector<solvane::settingpane::SettingWrite> writes;
    // Whether submitStep finds a road (it runs nothing either way).
    bool road = false;
    int steps = 0;
    std::vector<std::uint32_t> flickerSteps;
    int moviePaths = 0;

private:
    std::mutex refreshedLock_;
    std::vector<std::pair<std::shared_ptr<solvane::bridge::DeviceDetails>, std::int32_t>> refreshed_;
};

// A main window's owner for tests: it keeps what the window tells and answers
// with the fold states the test sets.
struct MainWindowOwnerDouble : solvane::panes::MainWindowOwner {
    void restorableStateChanged() override { ++stateChanges; }
    void muteChanged(bool mute) override { mutes.push_back(mute); }
    void fullScreenChanged(bool fullScreen) override { fullScreens.push_back(fullScreen); }
    solvane::panes::FoldFlags foldFlags() override { return folds; }
    void closed() override { ++closes; }

    int stateChanges = 0;
    std::vector<bool> mutes;
    std::vector<bool> fullScreens;
    solvane::panes::FoldFlags folds {};
    int closes = 0;
};
