/*
 * Moves a captured file into the transfer folder under a name built from the user's naming rule.
 * saveImageOnPC picks a base name, changes it while checkRenameFilePathExists finds it taken,
 * moves the file with moveNoReplace and lets updateSerialNumber advance the stored counter. The
 * raw and the other image of one shot are meant to share a base name, so the clash test, the
 * remembered previous name and the counter step treat pairs apart. Names and counters live in
 * app.OptionObj and change along the way, so the order of these steps matters.
 */
#include "app/utilities/Utilities.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>

namespace solvane::utilities {
namespace {

constexpr std::string_view kRawExtension = "hvr";
constexpr const char* kInsufficientSpaceMessageKey = "IDS_WARNING_TRANSFER_FILE_INSUFFICIENT_PC";
constexpr std::array<std::string_view, 4> kStillExtensions = {"hvr", "jpg", "hif", "tif"};

// The folder part goes first, so a dot in a folder name is not taken for the extension:
// "/a.b/shot" gives an empty text. The case is kept, so "JPG" does not equal "jpg".
std::string extensionOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    return dot == std::string::npos ? std::string() : last.substr(dot + 1);
}

// Three digits are a minimum, not a limit: 7 gives "007" and 1234 gives "1234".
std::string counterText(int counter)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", counter);
    return buf;
}

} // namespace

// Moves without ever replacing an existing file; across file systems the data
// is copied to the target (created exclusively) and the source removed.
bool Utilities::moveNoReplace(const std::string& from, const std::string& to, std::string& error)
{
    // The kernel tests and renames in one step, so a file that appears after the caller's own name
    // check is still not overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only a move between file systems goes on to the copy; every other error, a taken target
    // included, ends here.
    if (errno != EXDEV) {
        error = std::strerror(errno);
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, ec)) {
        error = ec.message();
        return false;
    }
    // A source that cannot be removed does not turn the result into a failure, as the target is
    // complete by then.
    std::filesystem::remove(from, ec);
    return true;
}

bool Utilities::checkRenameFilePathExists(AppState& app, const std::string& fileName, const std::string& formate,
    bool checkFileTypeByFileName)
{
    auto exists = [&](std::string_view ext) { return checkFileExists(app, fileName + "." + std::string(ext)); };
    // Only the still-image extensions: a movie whose name is taken with its
    // own extension fails to move and keeps the camera's name.
    auto anyStill = [&] {
        for (std::string_view ext : kStillExtensions)
            if (exists(ext))
                return true;
        return false;
    };
    // A raw file of a pair looks only for its own extension, so "x.hvr" may join an existing
    // "x.jpg". Its partner is held against all four extensions, so it does not settle beside an
    // unrelated raw.
    if (checkFileTypeByFileName)
        return formate == kRawExtension ? exists(kRawExtension) : anyStill();
    if (app.isFileTypeRAWJPEGByName)
        return exists(formate);
    return anyStill();
}

void Utilities::updateSerialNumber(AppState& app)
{
    if (!app.OptionObj || !app.OptionObj->Transfer.name_convention)
        return;
    auto& nc = *app.OptionObj->Transfer.name_convention;
    // With the card as the only destination the counter stands still. An unknown destination does
    // not equal Card, so there it advances.
    if (app.saveMediaIndex() == static_cast<int>(SaveMediaTag::Card))
        return;
    auto save = [&] { app.services().saveOptionJsonFile(); };
    if (nc.type == 0 && nc.Serial) {
        const std::int64_t n = nc.Serial->start_number.value_or(0);
        // The serial number starts again at 0 after kStartNumberMax; the date counter below has no
        // such limit.
        nc.Serial->start_number = n < kStartNumberMax ? n + 1 : 0;
        save();
    }
    if (nc.type == 1 && nc.Date) {
        nc.Date->startDateNumber = nc.Date->startDateNumber.value_or(0) + 1;
        save();
    }
}

// Returns the full path of the moved file, or an empty text when nothing was moved.
std::string Utilities::saveImageOnPC(AppState& app, const std::string& imageOldName, bool isPathFound)
{
    // An empty name names no file: nothing is moved, no counter moves on.
    if (imageOldName.empty() && !isPathFound)
        return {};
    // A name from the camera joined to the folder must stay a name inside it.
    if (isPathFound && (imageOldName.empty() || safeBaseName(imageOldName) != imageOldName)) {
        *app.console << "Ooops! Something went wrong: unsafe file name\n";
        return {};
    }
    const bool inFolder = checkFileExists(app, imageOldName);
    // With isPathFound the name is relative to the transfer folder; otherwise it is already the
    // path to move from.
    const std::string oldPath = isPathFound ? transferFolder(app) + "/" + imageOldName : imageOldName;
    const std::string ext = extensionOf(oldPath);
    const bool isRaw = ext == kRawExtension;
    const auto media = app.saveMediaIndex();

    settings::TransferModal* transfer = app.OptionObj ? &app.OptionObj->Transfer : nullptr;
    settings::NameConventionModal* nc = transfer && transfer->name_convention ? &*transfer->name_convention : nullptr;
    auto rule = [&]() -> std::optional<std::int64_t> { return nc ? nc->type : std::nullopt; };
    auto previous = [&] { return transfer && transfer->imageTransferPreviousName ? *transfer->imageTransferPreviousName : std::string(); };
    auto setPrevious = [&](const std::string& name) {
        if (transfer)
            transfer->imageTransferPreviousName = name;
    };
    auto pairFlag = [&] { return checkFileTypeByFileName(app, imageOldName); };

    std::string base;
    const auto r0 = rule();
    // For rules 1 to 4 the raw of a pair takes the remembered name. Rule 0 needs no memory: the
    // partner saved before it left the counter alone, so building the name again gives the same
    // number.
    if (isRaw && !previous().empty() && r0 && *r0 >= 1 && *r0 <= 4 && pairFlag()) {
        base = safeBaseName(previous());
    } else {
        base = createImageFileName(app);
        setPrevious(base);
    }
    std::string newName = base + "." + ext;

    // clashCounter numbers only the suffixed names, while pass counts every attempt and so bounds
    // the loop even when only the rule's counter moves.
    int clashCounter = 0;
    for (int pass = 0; checkRenameFilePathExists(app, base, ext, pairFlag()); ++pass) {
        if (pass >= kMaxClashPasses) {
            *app.console << "Ooops! Something went wrong: no free name for " << base << "\n";
            return {};
        }
        const auto r = rule();
        // The counter rules advance their counter; a name that does not change
        // with it (no settings, no number in the name) takes the numbered form below.
        if ((r == 0 && nc->Serial) || (r == 1 && nc->Date)) {
            if (r == 0) {
                const std::int64_t n = nc->Serial->start_number.value_or(0);
                // Advanced in memory only; the options file is written after a successful move. If
                // 7 is taken and 8 is free, the file gets 8 and updateSerialNumber then stores 9.
                nc->Serial->start_number = n >= kStartNumberMax ? 0 : n + 1;
            } else {
                nc->Date->startDateNumber = nc->Date->startDateNumber.value_or(0) + 1;
            }
            const std::string next = createImageFileName(app);
            // The new name goes back through the clash test. An unchanged one would clash again,
            // so it falls to the numbered form.
            if (next != base) {
                base = next;
                newName = base + "." + ext;
                if (r == 1 && !isRaw)
                    setPrevious(base);
                continue;
            }
        }
        // Each attempt starts from the plain name, so the suffix is replaced and not stacked: 001
        // is followed by 002, not by 001002.
        const std::string plain = createImageFileName(app);
        ++clashCounter;
        std::string sep;
        if (inFolder && r == 3 && media == static_cast<int>(SaveMediaTag::PC_Card))
            sep = "_";
        // The partner's name is tried once; when it is taken too, the numbered form follows.
        const bool reusePrevious = isRaw && !previous().empty() && pairFlag() && base != safeBaseName(previous());
        // Rule 2 puts the clash number between time and suffix. With prefix "A", suffix "B" and
        // separator "-", the first try is "A-", date, "-", time, "-001-B". An empty prefix or
        // suffix brings no separator.
        if (r == 2) {
            const settings::IntervalModal interval = nc->Interval.value_or(settings::IntervalModal{});
            sep = separatorText(interval.seperator);
            const std::string dateTime = formatDateRow(app, interval.date.value_or(0)) + sep
                + formatTimeRow(app, interval.interval.value_or(0));
            const std::string prefix = transfer && transfer->prefix ? *transfer->prefix : std::string();
            const std::string suffix = transfer && transfer->suffix ? *transfer->suffix : std::string();
            const std::string prefixPart = prefix.empty() ? std::string() : prefix + sep;
            const std::string suffixPart = suffix.empty() ? std::string() : sep + suffix;
            if (reusePrevious) {
                base = safeBaseName(previous());
            } else {
                base = safeBaseName(prefixPart + dateTime + sep + counterText(clashCounter) + suffixPart);
                setPrevious(base);
            }
        } else if (inFolder && reusePrevious) {
            base = safeBaseName(previous());
        } else {
            base = safeBaseName(plain + sep + counterText(clashCounter));
            // Remembered so that the raw of the same shot can follow its partner to the numbered
            // name.
            if (inFolder)
                setPrevious(base);
        }
        newName = base + "." + ext;
    }

    const std::string target = transferFolder(app) + "/" + newName;
    std::string error;
    if (!moveNoReplace(oldPath, target, error)) {
        *app.console << "Ooops! Something went wrong: " << error << "\n";
        // The space warning and the cancel come only when the computer is a destination and space
        // is low; other failures are just logged.
        if (media != static_cast<int>(SaveMediaTag::Card) && lowSpaceForAFailedSave(getMemoryInformationPCFolder(app))) {
            app.services().showWarning(kInsufficientSpaceMessageKey);
            app.services().cancelShooting();
        }
        return {};
    }
    // The first image of a pair leaves the counter for its raw, which advances it. With the serial
    // at 7, both are saved under 7 and the next shot gets 8.
    if (!pairFlag() || isRaw)
        updateSerialNumber(app);
    return target;
}

} // namespace solvane::utilities
