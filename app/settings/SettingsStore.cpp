/*
 * Loads and saves settings records as JSON files. Loading takes the file's bytes through
 * parseJsonText and Record::read, and a failure at either stage gives nothing. createWriteFile
 * either updates an existing file or creates a new one, and both routes end in store(), which
 * renders the record, echoes the text to the console and hands it to replaceFileAtomically. The
 * rename there is the last step, so the target path changes only once the new content is complete.
 */
#include "app/settings/SettingsStore.h"

#include "app/shared/AppLog.h"

#include "platform/folders/Folders.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

namespace solvane::settings {
namespace fs = std::filesystem;

bool replaceFileAtomically(const fs::path& path, const std::string& text, std::string& error)
{
    // The temporary file shares the target's folder because rename cannot cross file systems. For
    // restore.json the pattern is .restore.json.XXXXXX, and mkstemp overwrites the X's in place,
    // so pattern then holds the real name.
    std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    // The file starts with mode 0600; fchmod below widens it, to 0644 under a umask of 022.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Preferences are the user's own: readable by others only as the umask allows.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0644 & ~mask);
    const char* p = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        // A write may take only part of the data, so the loop advances by what was taken; an
        // interrupted call is simply repeated.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so the final name does not come to refer to data still waiting to
    // reach the disk.
    if (ok && ::fsync(fd) != 0)
        ok = false;
    // Read errno before close, which could overwrite it.
    if (!ok)
        error = std::strerror(errno);
    // close comes first in the condition, so the descriptor is released even after a failure,
    // while an earlier error text is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (ok && ::rename(pattern.c_str(), path.c_str()) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok)
        ::unlink(pattern.c_str());
    return ok;
}

// filePath_ is built from folder_, not from the moved-from parameter, so folder_ must stay
// declared first. The stream is held by reference and must outlive the store.
template <typename Record>
SettingsStore<Record>::SettingsStore(fs::path folder, std::string fileName, std::ostream& console)
    : folder_(std::move(folder)), filePath_(folder_ / fileName), console_(console)
{
}

template <typename Record>
std::optional<Record> SettingsStore<Record>::readJsonFile(const std::string& fileName) const
{
    std::ifstream in(folder_ / fileName, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    auto document = parseJsonText(text);
    if (!document)
        return std::nullopt;
    return Record::read(*document);
}

template <typename Record>
bool SettingsStore<Record>::checkFileExists() const
{
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    return fs::exists(filePath_, ec);
}

// O_EXCL makes the open fail if a file has appeared since the existence check.
template <typename Record>
bool SettingsStore<Record>::createWriteFile(const Record& jsonObj) const
{
    if (checkFileExists()) {
        console_ << "File already exists\n";
        return updateFile(filePath_, jsonObj);
    }
    // An empty file first, with the default mode; the whole document then
    // replaces it. A folder that is missing or takes no file fails here.
    const int fd = ::open(filePath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        console_ << applog::warn << "Couldn't create file for some reason\n";
        return false;
    }
    ::close(fd);
    console_ << "File created \n";
    return writeFile(filePath_, jsonObj);
}

template <typename Record>
bool SettingsStore<Record>::store(const fs::path& path, const Record& record, const char* successMessage) const
{
    // Rendered before the disk is touched, so a non-finite number leaves the file at path
    // unchanged.
    auto text = writeJsonText(record.write());
    if (!text) {
        const char* description = "A number that is not finite cannot be written as JSON.";
        console_ << applog::warn << description << "\n" << applog::warn << "Couldn't write to file: " << description << "\n";
        return false;
    }
    // Printed before the save is tried, so only the success message shows that the file was
    // replaced.
    console_ << *text << "\n";
    // A file that cannot be written fails without a further line: the result tells.
    std::string error;
    if (!replaceFileAtomically(path, *text, error))
        return false;
    console_ << successMessage << "\n";
    return true;
}

template <typename Record>
bool SettingsStore<Record>::writeFile(const fs::path& fileURL, const Record& withOptionObject) const
{
    return store(fileURL, withOptionObject, "JSON data was written to the file successfully!");
}

template <typename Record>
bool SettingsStore<Record>::updateFile(const fs::path& fileURL, const Record& withOptionObject) const
{
    return store(fileURL, withOptionObject, "JSON data was update to the file successfully!");
}

template <typename Record>
void SettingsStore<Record>::deleteFile() const
{
    // A file that is already absent is no error and prints nothing.
    if (!checkFileExists())
        return;
    std::error_code ec;
    if (!fs::remove(filePath_, ec) || ec)
        console_ << applog::warn << "An error took place: " << ec.category().name() << " error " << ec.value() << ": " << ec.message()
                 << " (" << filePath_.string() << ")\n";
}

// The member bodies are in this source file, so another record type needs its own line here to
// link.
template class SettingsStore<OptionsModal>;
template class SettingsStore<RestoreModal>;

// Each call looks up the folder again and returns a new store.
SettingsStore<OptionsModal> optionsStore()
{
    return SettingsStore<OptionsModal>(platform::folders::productPreferencesFolder(), kOptionsFileName, applog::output());
}

SettingsStore<RestoreModal> restoreStore()
{
    return SettingsStore<RestoreModal>(platform::folders::productPreferencesFolder(), kRestoreFileName, applog::output());
}

} // namespace solvane::settings
