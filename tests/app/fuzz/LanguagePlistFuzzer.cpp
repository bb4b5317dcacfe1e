// The installation's preferences plist (any bytes, XML or binary), read for
// its "Language" when the application starts and for the language key of
// the string table.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/shared/lang/QM5String.h"
#include "app/shell/ProgramEntry.h"
#include "fuzz/RunFolder.h"
#include "platform/defaults/Defaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const solvane::fuzz::RunFolder folder("language-plist-fuzz");
    static platform::Defaults defaults(folder.path() / "defaults.json");
    const auto plist = folder.path() / "com.halvo.Solvane.plist";
    solvane::fuzz::writeFile(plist, data, size);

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
