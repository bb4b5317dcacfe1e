/*
 * Answers a shutter pane from plain public fields and writes down what the pane asks for: a test
 * sets the fields, drives the pane, then reads the records. Calls that take a continuation run it
 * before they return, so its effects can be checked straight after the call. The modal mark works
 * both ways: what the pane writes is what it reads next.
 */
#pragma once

#include "app/panes/shutter/ShutterPaneHost.h"

#include "HandOffRecord.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A shutter pane's host for tests: it keeps the alerts, sounds, beeps,
// hand-offs and refreshes the pane asks for, and answers with the modal mark,
// pane state and free space the test sets (plenty of space unless told).
struct ShutterPaneHostDouble : solvane::panes::ShutterPaneHost {
    void refreshSelectorCapabilities(std::shared_ptr<solvane::bridge::DeviceDetails> camera, std::function<void()> then) override
    {
        // The camera is stored before the continuation runs, so code inside `then` already finds
        // this refresh in the list.
        refreshed.push_back(std::move(camera));
        then();
    }
    void afterMovieFolderSet(std::function<void()> then) override { then(); }
    solvane::panes::PaneContext paneContext() override { return context; }
    bool modalWindowOpen() override { return modal; }
    void setModalWindowOpen(bool open) override { modal = open; }
    void alert(const std::string& messageKey, QWidget*) override { alerts.push_back(messageKey); }
    void sound(const std::string& file) override { sounds.push_back(file); }
    void beep() override { ++beeps; }
    std::function<void()> handOff(const std::string& path) override { return handOffs.launch(path); }
    std::vector<std::string> handedOff() const { return handOffs.paths(); }
    std::uint64_t freeSpace() override { return space; }
    void closeAlertWithAutoCLose() override { ++autoAlertsClosed; }
    void setShootingButtonsClicked(bool clicked) override { buttonsClicked = clicked; }
    void setAFMenuItemChecked(bool on) override { afMenuChecked = on; }
    void setMenuItemListBasedOnDeviceConnection() override { ++menuRuleRuns; }
    int menuRuleRuns = 0;
    void coverMainWindow(bool covered) override { covers.push_back(covered); }

    solvane::panes::PaneContext context {};
    bool modal = false;
    bool buttonsClicked = false;
    // Empty until the pane first asks for a check state, so a test can tell no request from a
    // request to clear the mark.
    std::optional<bool> afMenuChecked;
    std::vector<bool> covers;
    // The cast comes before the shift because a 32-bit int cannot be shifted by 40 places; the
    // result is 1,099,511,627,776.
    std::uint64_t space = std::uint64_t(1) << 40;
    std::vector<std::shared_ptr<solvane::bridge::DeviceDetails>> refreshed;
    std::vector<std::string> alerts;
    std::vector<std::string> sounds;
    int beeps = 0;
    int autoAlertsClosed = 0;
    HandOffRecord handOffs;
};
