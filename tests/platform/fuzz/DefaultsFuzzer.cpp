// Feeds arbitrary defaults.json files to the store: reads of every type and a
// write must neither crash nor leave the store unusable.
#include "platform/defaults/Defaults.h"

#include "fuzz/RunFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const solvane::fuzz::RunFolder folder("defaults-fuzz");
    const auto file = folder.path() / "defaults.json";
    solvane::fuzz::writeFile(file, data, size);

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
    std::filesystem::remove(folder.path() / "defaults.json.corrupt", ignored);
    return 0;
}
