// Feeds arbitrary defaults.json files to the store: reads of every type and a
// write must neither crash nor leave the store unusable.
#include "platform/defaults/Defaults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The store's folder, made once for the whole run. In memory when the system
// has a shared-memory file system: every write of the store is synced, which
// on a disk costs more than all the parsing.
class StoreFolder {
public:
    StoreFolder()
    {
        std::error_code error;
        const auto base = std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0
                              ? std::filesystem::path("/dev/shm")
                              : std::filesystem::temp_directory_path();
        std::string pattern = (base / "defaults-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
    }
    ~StoreFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path file() const { return path_ / "defaults.json"; }
    std::filesystem::path corrupt() const { return path_ / "defaults.json.corrupt"; }

private:
    std::filesystem::path path_;
};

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
    static const StoreFolder folder;
    const auto file = folder.file();
    writeFile(file, data, size);

    {
        platform::Defaults store(file);
        for (const char* key : {"guid", "a", "", "0"}) {
            store.contains(key);
            store.boolValue(key, false);
            store.intValue(key, 0);
            store.doubleValue(key, 0);
            store.stringValue(key);
            store.dataValue(key);
            store.stringArrayValue(key);
        }
        if (!store.setInt("written", 7) || platform::Defaults(file).intValue("written", 0) != 7)
            std::abort();
    }
    // A file that did not read is kept aside once; the next input starts clean.
    std::error_code ignored;
    std::filesystem::remove(folder.corrupt(), ignored);
    return 0;
}
