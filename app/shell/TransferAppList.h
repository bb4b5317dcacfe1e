#pragma once

#include "app/options/TransferEntries.h"
#include "app/settings/OptionsModal.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Keeps the transfer-application list of the options in line with what is
// installed: the do-nothing entry first, the image browser second while it is
// installed, the user's programs, the select-another entry last.
namespace solvane::shell {

inline constexpr const char* kTransferPrismetKey = "IDS_OPTIONWINDOW_IMAGEDISPLAY_P7021";

// The first position of `value`; 0 also when it is absent.
std::size_t findElement(const std::string& value, const std::vector<std::string>& list);

struct InstalledPrograms {
    bool imageBrowserInstalled = false;
    // A chosen program is there when this answers true for its entry (an absolute path).
    std::function<bool(const std::string& entry)> isInstalled;
    // The desktop's applications: entries by desktop id are there when it
    // knows them, and names an older file stored become ids. Null: neither.
    const options::DesktopApps* desktop = nullptr;
};

// Returns the list the options window offers (`appName`).
std::vector<std::string> getInstalledApplicationInPC(std::optional<settings::OptionsModal>& options,
    const InstalledPrograms& installed);

} // namespace solvane::shell
