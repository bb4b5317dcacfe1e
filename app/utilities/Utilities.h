#pragma once

#include "app/utilities/AppState.h"
#include "app/utilities/NamingTypes.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The application's shared utilities: the name of each captured file, its
// saving under that name, and the checks on the transfer folder and on the
// camera's image quality. All of them work on the application state given.
namespace solvane::utilities {

class Utilities {
public:
    // Captured-file naming.
    static std::string convertDateFormatIntoDefault(std::int64_t Index);
    static std::string convertTimeFormatIntoDefault(std::int64_t Index);
    // The base name for the next saved file, without folder or extension; may
    // be empty. Always a single safe path component (see safeBaseName).
    static std::string createImageFileName(const AppState& app);

    // Captured-file saving: the new full path, or empty when the file keeps its name.
    static std::string saveImageOnPC(AppState& app, const std::string& imageOldName, bool isPathFound);
    static bool checkRenameFilePathExists(AppState& app, const std::string& fileName, const std::string& formate,
        bool checkFileTypeByFileName);
    // Moves a file without ever replacing one at the target; false with the
    // reason when it did not move.
    static bool moveNoReplace(const std::string& from, const std::string& to, std::string& error);
    static void updateSerialNumber(AppState& app);
    // The date rule's day counter starts again at 1 when its last-use day is
    // not today by the state's clock (an absent day counts as today), whatever
    // rule is chosen; the options file is not written.
    static void checkdate(AppState& app);
    // The date rule's last-use moment becomes now (nothing without the rule's settings).
    static void stampDateRuleLastUse(AppState& app);

    // Transfer-folder and file-type checks.
    static std::string transferFolder(const AppState& app);
    static std::uint64_t getMemoryInformationPCFolder(const AppState& app);
    static bool checkFileExists(const AppState& app, const std::string& fileName);
    static bool checkFilePathExists(const std::string& fileName);
    static bool checkCompressionLevelFileType(AppState& app);
    static int checkCompressionLevelFileTypeFormate(const AppState& app);
    static bool checkFileTypeByFileName(AppState& app, const std::string& fileName);

    // False when two switched-on shortcuts share a key combination.
    static bool isValidShortCutKey(const settings::OptionsModal& optionObj);

    // Names that reach a path: no "/", no "..", no control characters, at most
    // kMaxBaseNameBytes bytes (cut at a character boundary).
    static std::string safeBaseName(std::string_view name);
    static constexpr std::size_t kMaxBaseNameBytes = 200;

    // A date-formatter pattern ("yyyy", "yy", "MM", "dd", "HH", "mm", "ss";
    // anything else literal) applied to a local time.
    static std::string formatDate(std::string_view pattern, const std::tm& local);
    // The clock read now, formatted with a row of the date table ("m" taken as
    // month) or of the time table ("h" as the 24-hour clock).
    static std::string formatDateRow(const AppState& app, std::int64_t row);
    static std::string formatTimeRow(const AppState& app, std::int64_t row);
    // Separator codes 0 "_", 1 "-", 2 " ", 3 none; anything else "_".
    static std::string separatorText(const std::optional<std::int64_t>& code);

    // The free space, in bytes, at or under which a failed save warns and
    // cancels the shooting: a volume that is full, not one merely low.
    static constexpr std::uint64_t kLowSpaceBytes = 100;
    static bool lowSpaceForAFailedSave(std::uint64_t freeBytes) { return freeBytes <= kLowSpaceBytes; }
    // Passes of the name-clash loop before a save gives up.
    static constexpr int kMaxClashPasses = 10000;
};

} // namespace solvane::utilities
