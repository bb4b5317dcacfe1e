// Textpane's resources as a user or a broken installation could leave them:
// the language table "Constants.plist" and a language's
// "Localizable.strings" (plist or strings text). The input is a u16 length,
// that many bytes of the table, then the strings file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TextpaneDecisions.h"
#include "fuzz/RunFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t tableSize = std::min<std::size_t>(size - 2, data[0] | data[1] << 8);
    static const solvane::fuzz::RunFolder resources("textpane-fuzz");
    static const bool made = std::filesystem::create_directories(resources.path() / "English.lproj");
    (void)made;
    const std::filesystem::path& folder = resources.path();
    solvane::fuzz::writeFile(folder / "Constants.plist", data + 2, tableSize);
    solvane::fuzz::writeFile(folder / "English.lproj" / "Localizable.strings", data + 2 + tableSize,
                             size - 2 - tableSize);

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
