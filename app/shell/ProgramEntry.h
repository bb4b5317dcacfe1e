#pragma once

#include <QPalette>
#include <QtGlobal>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QTranslator;

namespace platform {
class Defaults;
}

// What the program does before its interface exists: the interface language
// follows the installation's, first-run tool tips get a readable size, and
// the key of the language file's section is chosen.
namespace solvane::shell {

inline constexpr std::string_view kAppleLanguagesKey = "AppleLanguages";
inline constexpr std::string_view kToolTipsFontSizeKey = "NSToolTipsFontSize";

// The application's bundle identifier (a build setting).
std::string_view bundleIdentifier();

// The installation's preferences file: "<bundle identifier>.plist" in the
// system-wide preferences folder. None when that folder is unknown.
std::optional<std::filesystem::path> localDomainPlistPath();

// The interface-language identifier of an installation language code ("SE"
// gives "sv"); codes match exactly.
std::optional<std::string_view> appleLanguageForCode(std::string_view code);

// Makes the first of `defaults`' "AppleLanguages" the installation's language
// (from the "Language" entry of the preferences file at `plist`). True when it
// already was first or the list now holds only it; false, with the list left
// alone, on any failure. Without a list of its own the program starts from the
// user's preferred languages.
bool SetupUserDomainAppleLanguagesFromLocalDomainLanguage(platform::Defaults& defaults,
    const std::optional<std::filesystem::path>& plist);
// The same for the running program's defaults and localDomainPlistPath().
bool SetupUserDomainAppleLanguagesFromLocalDomainLanguage();

// The program entry's steps before the interface starts, in order: the
// language set-up (its failure logged as the warning "fail to Setup
// AppleLanguages."), the tool-tip size 13.0 when the options file is not
// there yet, and the language key of the language file ("EN" when the
// installation gives none). Returns that key.
std::string prepareProgramEntry(platform::Defaults& defaults, const std::filesystem::path& optionsFile);

// Once the interface exists: its locale follows the first of "AppleLanguages",
// and tool tips take the size "NSToolTipsFontSize" gives. Returns the
// translator of the toolkit's own texts for that language, installed, when
// the system has one; keep it while the interface runs.
std::unique_ptr<QTranslator> applyInterfacePreferences(const platform::Defaults& defaults);

// The program's end when the module still holds the camera (a quit that
// could not release it in time): the module's threads run on and would meet
// the program's statics while they are destroyed, so the output is flushed
// and the process ends with `code` without that teardown. Files to keep must
// be saved before.
[[noreturn]] void endWhileTheModuleRuns(int code);

// The toolkit's own lines (its plug-ins' among them, such as the sound
// backend's when no sound server runs) go into the application's log, each
// at the level its kind maps to, instead of unprefixed to standard error.
// Returns the handler it replaced.
QtMessageHandler routeToolkitLinesToTheLog();

// The application's dark palette, for every widget it shows: windows, the
// menu bar and its menus, dialogs and tool tips. Set it on the application
// before the first window is made.
QPalette applicationPalette();

} // namespace solvane::shell
