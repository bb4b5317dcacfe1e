// Feeds arbitrary defaults.json files to the store: reads of every type and a
// write must neither crash nor leave the store unusable.
#include "platform/defaults/Defaults.h"

#include "FuzzFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path storeFolder()
{
    static const platform::fuzz::FuzzFolder folder("defaults-fuzz");
    return folder.path() / "store";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto folder = storeFolder();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    const auto file = folder / "defaults.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    platform::Defaults store(file);
    for (const char* key : {"guid", "a", "", "0"}) {
        store.contains(key);
        store.boolValue(key, false);
        store.intValue(key, 0);
        store.doubleValue(key, 0);
        store.stringValue(key);
        store.dataValue(key);
    }
    if (!store.setInt("written", 7) || platform::Defaults(file).intValue("written", 0) != 7)
        std::abort();
    return 0;
}
