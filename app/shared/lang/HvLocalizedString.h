#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The lookups the application calls. Each yields the key's text in the loaded
// language file, or the key itself when the table has none (or the text is not
// valid UTF-8); an empty text is a text.
std::string HvLocalizedString(std::string_view key);
std::string HvLocalizationLocalizedString(std::string_view key);
std::string HvLocalizedString1(std::string_view key);
std::string HvLocalizedString2(std::string_view key, std::string_view comment);
// QM5GetLocalizedStringMac: the value, or the key itself.
std::string QM5GetLocalizedStringMac(const char* key);

// Loads `fileName` from `resourcesFolder` (the application's Resources when
// null) for `language`; the region is not used.
int HvLocalizationLoadHalvoLoalizatoinFile(const char* language, const char* region, const char* fileName,
                                           const std::filesystem::path* resourcesFolder = nullptr);
