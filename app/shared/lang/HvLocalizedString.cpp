#include "HvLocalizedString.h"

#include "QM5String.h"

bool isValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not text.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string HvLocalizedString(std::string_view key)
{
    const char* value = QM5GetLocalizedString(std::string(key).c_str());
    if (!value || !isValidUtf8(value))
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
