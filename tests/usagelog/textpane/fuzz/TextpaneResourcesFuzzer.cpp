// Textpane's resources as a user or a broken installation could leave them:
// the language table "Constants.plist" and a language's
// "Localizable.strings" (plist or strings text). The input is a u16 length,
// that many bytes of the table, then the strings file.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TextpaneDecisions.h"

namespace {

const std::filesystem::path& resources()
{
    static const std::filesystem::path made = [] {
        std::error_code error;
        const auto base = std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0
                              ? std::filesystem::path("/dev/shm")
                              : std::filesystem::temp_directory_path();
        std::string pattern = (base / "textpane-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        std::filesystem::create_directories(std::filesystem::path(pattern) / "English.lproj");
        return std::filesystem::path(pattern);
    }();
    return made;
}

void writeFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0)
            std::abort();
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t tableSize = std::min<std::size_t>(size - 2, data[0] | data[1] << 8);
    const auto& folder = resources();
    writeFile(folder / "Constants.plist", data + 2, tableSize);
    writeFile(folder / "English.lproj" / "Localizable.strings", data + 2 + tableSize, size - 2 - tableSize);

    const std::vector<std::string> arguments {"/usr/libexec/solvane/Textpane", "English", "Japanese"};
    const std::string language = textpane::chooseLanguage(arguments, folder, [](const std::string&) {});
    const auto table = textpane::localizedStringsDictionary(folder, language);
    const auto english = textpane::localizedStringsDictionary(folder, "English");
    for (const char* key : {"Next", "Title", ""}) {
        textpane::localizedString(table, key);
        textpane::localizedString(english, key);
    }
    textpane::usageInformationDocument(folder, language);
    return 0;
}
