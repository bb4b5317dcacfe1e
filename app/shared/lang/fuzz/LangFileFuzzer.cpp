// Feeds arbitrary bytes to the language-file loader as a file.
#include "app/shared/lang/HvLocalizedString.h"
#include "app/shared/lang/QM5String.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made once per process and shared by every input; each run overwrites the one file in it.
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/fuzz-lang-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::filesystem::path(made ? made : "/tmp");
    }();
    const auto path = folder / "SolvaneLang.nlf";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    QM5LoadStrings("EN", "US", "SolvaneLang.nlf", &folder);
    // Replaces what the region load stored, so the lookups below see the table of the load that
    // takes all regions.
    QM5LoadStrings("EN", "SolvaneLang.nlf", &folder);
    (void)HvLocalizedString("IDS_MENU_APP");
    (void)HvLocalizedString("HVLANG");
    return 0;
}
