// Feeds arbitrary user-dirs.dirs files to the folder lookup.
#include "platform/folders/Folders.h"

#include "fuzz/RunFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path configFolder()
{
    static const solvane::fuzz::RunFolder folder("userdirs-fuzz");
    static const bool pointed = [] {
        ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
        ::setenv("HOME", folder.path().c_str(), 1);
        return true;
    }();
    (void)pointed;
    return folder.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = configFolder() / "user-dirs.dirs";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    const auto pictures = platform::folders::picturesFolder();
    const auto documents = platform::folders::documentsFolder();
    // Whatever the file says, the answer is an absolute path.
    if (!pictures.is_absolute() || !documents.is_absolute())
        std::abort();
    return 0;
}
