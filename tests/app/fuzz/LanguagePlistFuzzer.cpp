// The installation's preferences plist (any bytes, XML or binary), read for
// its "Language" when the application starts and for the language key of
// the string table.

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProgramEntry.h"
#include "QM5String.h"
#include "platform/defaults/Defaults.h"

namespace {

// Made once; in memory where the system has it, as every write of the store
// is synced.
const std::filesystem::path& folder()
{
    static const std::filesystem::path made = [] {
        std::error_code error;
        const auto base = std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0
                              ? std::filesystem::path("/dev/shm")
                              : std::filesystem::temp_directory_path();
        std::string pattern = (base / "language-plist-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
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
    static platform::Defaults defaults(folder() / "defaults.json");
    const auto plist = folder() / "com.halvo.Solvane.plist";
    writeFile(plist, data, size);

    // Starts from a store without the program's list each time.
    defaults.remove(solvane::shell::kAppleLanguagesKey);
    // What is stored is one of the interface languages, never the file's text.
    if (solvane::shell::SetupUserDomainAppleLanguagesFromLocalDomainLanguage(defaults, plist)) {
        const auto languages = defaults.stringArrayValue(solvane::shell::kAppleLanguagesKey);
        if (languages && (languages->size() != 1 || languages->front().size() > 7))
            std::abort();
    }
    std::string key;
    if (CreatePropertyString(plist.string(), "language", key) && key.empty())
        std::abort();
    return 0;
}
