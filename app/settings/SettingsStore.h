#pragma once

#include "app/settings/OptionsModal.h"
#include "app/settings/RestoreModal.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

// The store of one settings file in the preferences folder. A save writes the
// whole document to a temporary file beside it and renames that over the old
// file, so a failed save never leaves the old settings deleted or truncated.
// The console messages are the store's fixed texts.
namespace solvane::settings {

template <typename Record>
class SettingsStore {
public:
    SettingsStore(std::filesystem::path folder, std::string fileName, std::ostream& console);

    const std::filesystem::path& filePath() const { return filePath_; }

    // The record of the named file in the folder; nothing when it is missing,
    // unreadable or not decodable. Prints nothing.
    std::optional<Record> readJsonFile(const std::string& fileName) const;
    bool checkFileExists() const;
    bool createWriteFile(const Record& jsonObj) const;
    bool writeFile(const std::filesystem::path& fileURL, const Record& withOptionObject) const;
    bool updateFile(const std::filesystem::path& fileURL, const Record& withOptionObject) const;
    void deleteFile() const;

private:
    bool store(const std::filesystem::path& path, const Record& record, const char* successMessage) const;

    std::filesystem::path folder_;
    std::filesystem::path filePath_;
    std::ostream& console_;
};

extern template class SettingsStore<OptionsModal>;
extern template class SettingsStore<RestoreModal>;

inline constexpr const char* kOptionsFileName = "options.json";
inline constexpr const char* kRestoreFileName = "restore.json";

// The two files in the product's preferences folder.
SettingsStore<OptionsModal> optionsStore();
SettingsStore<RestoreModal> restoreStore();

// Writes `text` to a temporary file in the folder of `path` and renames it over
// `path`. False, with `error` set, when any step fails; the old file then stays.
bool replaceFileAtomically(const std::filesystem::path& path, const std::string& text, std::string& error);

} // namespace solvane::settings
