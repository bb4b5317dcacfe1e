#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The applications that receive a saved picture. Each is stored by its
// desktop-file id ("org.example.Viewer.desktop") or by the absolute path of
// an executable, never by the name it shows: a name says nothing about which
// program would run.
namespace solvane::options {

enum class EntryKind { desktopId, executable, none };
EntryKind entryKind(std::string_view entry);

struct InstalledApp {
    std::string id;   // desktop-file id
    std::string name; // shown name
};

// The desktop's applications and launching through them. The real one is
// GIO's desktop-entry support; tests give their own.
class DesktopApps {
public:
    virtual ~DesktopApps() = default;
    virtual std::vector<InstalledApp> installed() const = 0;
    // The entry's shown name; none when it names nothing installed.
    virtual std::optional<std::string> displayName(const std::string& entry) const = 0;
    // Starts the entry's program with `file`; false when it could not.
    virtual bool launch(const std::string& entry, const std::string& file) const = 0;
};

// GIO's desktop entries (field codes expanded by it) and platform/launch
// for an executable; never a shell.
const DesktopApps& desktopApps();

// Opens a file with the desktop's default handler for its type; false when
// there is none or it could not start.
bool openWithDefaultHandler(const std::string& file);

// The maker's image browser by its desktop id; it is not made for this
// system, so the lookup finds it only where such an entry exists.
inline constexpr const char* kImageBrowserDesktopId = "com.halvo.Prismet.desktop";
bool imageBrowserInstalled(const DesktopApps& apps);

// Hands one saved picture to the maker's image browser: the desktop entry
// installed under its id is started with the file. False when no such entry
// is installed or it could not start.
bool sendItemToImageBrowser(const std::string& file, const DesktopApps& apps);

// Hands a saved picture to the application `chosen` names: the image
// browser by its title (`browserTitle`), another application by its entry
// (id or path). False when it names none (nothing to do, another title) or
// the program could not start.
bool handOffSavedFile(const std::optional<std::string>& chosen, const std::string& file, const DesktopApps& apps,
    const std::string& browserTitle);

// The installed applications the chooser offers: those the list holds
// already, and the maker's image browser, which has its own entry, are not
// offered again.
std::vector<InstalledApp> offeredApplications(
    const std::vector<InstalledApp>& installed, const std::vector<std::string>& listed);

// An older options file stored added applications by their shown name: each
// such entry becomes the desktop id of the one installed application of that
// name, or is dropped and logged. Entries in `keep` (the list's fixed
// titles) and entries already stored by id or path stay as they are.
std::vector<std::string> migrateEntries(const std::vector<std::string>& stored, const std::vector<std::string>& keep,
    const std::vector<InstalledApp>& installed, const std::function<void(const std::string&)>& log);
// The same for one chosen entry; the `fallback` when it cannot be matched.
std::string migrateEntry(const std::string& stored, const std::vector<std::string>& keep,
    const std::vector<InstalledApp>& installed, const std::string& fallback,
    const std::function<void(const std::string&)>& log);

} // namespace solvane::options
