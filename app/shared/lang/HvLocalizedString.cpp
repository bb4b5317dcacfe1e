#include "app/shared/lang/HvLocalizedString.h"

#include "app/shared/lang/QM5String.h"

#include "platform/plist/PlistValue.h"

std::string HvLocalizedString(std::string_view key)
{
    const char* value = QM5GetLocalizedString(std::string(key).c_str());
    if (!value || !platform::plist::isUtf8Text(value))
        return std::string(key);
    return value;
}

std::string HvLocalizationLocalizedString(std::string_view key) { return HvLocalizedString(key); }

std::string HvLocalizedString1(std::string_view key) { return HvLocalizedString(key); }

std::string HvLocalizedString2(std::string_view key, std::string_view) { return HvLocalizedString1(key); }

std::string QM5GetLocalizedStringMac(const char* key)
{
    if (!key)
        return {};
    const char* value = QM5GetLocalizedString(key);
    return value ? value : key;
}

int HvLocalizationLoadHalvoLoalizatoinFile(const char* language, const char*, const char* fileName,
                                           const std::filesystem::path* resourcesFolder)
{
    return QM5LoadStrings(language, fileName, resourcesFolder);
}
