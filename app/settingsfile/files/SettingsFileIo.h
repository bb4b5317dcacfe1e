#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reading and writing a settings file on disk, and the panels' path rules.
// No Qt: the controller's panels hand paths in and show what comes back.
namespace solvane::settingsfile {

// The chosen save path with the extension "hsf" (an other or no extension is
// replaced: "Evening" and "set.old" give "Evening.hsf" and "set.hsf").
std::string correctedHsfPath(const std::string& chosen);
// The folder of a chosen file, as both panels remember it.
std::string folderOf(const std::string& path);
// Where the panels start: the remembered folder when it is an absolute path
// to a folder that exists, else the Documents folder.
std::string panelStartFolder(const std::optional<std::string>& remembered, const std::string& documents);
// The folder itself when it exists, else the nearest one above it that does
// (a home without a Documents folder: the home): a panel never starts in a
// folder it cannot show, which would leave it in another chooser's last one.
std::string nearestExistingFolder(const std::string& folder);

struct FileBytes {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string error;
};
// The whole file; files beyond `limit` bytes are refused, not read.
FileBytes readWholeFile(const std::string& path, std::size_t limit = 1 << 20);

enum class WriteResult { written, exists, failed };
struct FileWrite {
    WriteResult result = WriteResult::failed;
    std::string error;
};
// Writes a temporary file in the target's folder (created new, never through
// a link), syncs it and renames it onto the target. A link at `path` is
// written through to the file it leads to, and a file saved over keeps its
// permissions. Without `replace` anything at `path` is left alone and
// `exists` answered.
FileWrite writeFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes, bool replace);

} // namespace solvane::settingsfile
