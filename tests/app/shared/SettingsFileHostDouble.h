/*
 * Lets the settings-file commands run in tests without a main window or dialogs: questions are
 * answered from the bulbShoot and replace fields, and what the commands report is appended to
 * vectors in call order. A test sets the answers first and reads the vectors afterwards; these
 * methods never clear them, so entries add up over several commands.
 */
#pragma once

#include "ApplyHostDouble.h"
#include "app/settingsfile/controller/SettingsFileController.h"

#include <cstdint>
#include <string>
#include <vector>

// The application as the settings-file commands see it: no panel parent,
// and what it was told recorded.
struct SettingsFileHostDouble : ApplyHostDouble<solvane::settingsfile::SettingsFileHost> {
    bool isBulbShoot() override { return bulbShoot; }
    void setModal(bool open) override { modal.push_back(open); }
    void setMainWindowLevel(bool panelUp) override { levels.push_back(panelUp); }
    QWidget* mainWindow() override { return nullptr; }
    void warn(const std::string& reason) override { warnings.push_back(reason); }
    void warnNotSaved(const std::string& reason) override { notSaved.push_back(reason); }
    // Answers `replace`.
    bool confirmReplace(const std::string& path) override
    {
        // Recorded before answering, so a refused replacement shows up too.
        asked.push_back(path);
        return replace;
    }
    void countUsage(std::int32_t feature) override { counted.push_back(feature); }

    bool bulbShoot = false;
    bool replace = false;
    std::vector<bool> modal;
    std::vector<bool> levels;
    std::vector<std::string> warnings;
    std::vector<std::string> notSaved;
    std::vector<std::string> asked;
    std::vector<std::int32_t> counted;
};
