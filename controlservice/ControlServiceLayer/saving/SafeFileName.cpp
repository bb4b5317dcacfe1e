/*
 * Cleans text from the camera for use in file names and maps file data types to extensions,
 * without touching the disk.
 */
#include "SafeFileName.h"

#include <cstring>

namespace csl {

std::string safeBaseName(std::string_view name, size_t maxBytes)
{
    std::string safe;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f)
            safe += '_';
        else
            safe += c;
    }
    // Dots are stripped after the replacement, so "../x" becomes ".._x" and then "_x".
    const size_t firstUsable = safe.find_first_not_of('.');
    safe.erase(0, firstUsable == std::string::npos ? safe.size() : firstUsable);
    if (safe.size() > maxBytes) {
        safe.resize(maxBytes);
        // Do not leave half of a UTF-8 sequence at the end.
        while (!safe.empty() && (static_cast<unsigned char>(safe.back()) & 0xC0) == 0x80)
            safe.pop_back();
        // A lead byte at the end goes too: "a€" cut to 2 bytes ends in 0xE2, and only "a" remains.
        if (!safe.empty() && (static_cast<unsigned char>(safe.back()) & 0x80) != 0)
            safe.pop_back();
    }
    return safe;
}

std::string boundedText(const char* field, size_t fieldSize)
{
    if (field == nullptr)
        return {};
    // A field filled to its end without a terminator yields exactly fieldSize bytes.
    return std::string(field, ::strnlen(field, fieldSize));
}

const char* extensionForFileDataType(uint32_t fileDataType)
{
    switch (fileDataType) {
    case 1:
        return ".jpg";
    case 2:
        return ".tif";
    case 4:
        return ".hvr";
    case 6:
        return ".hif";
    case 257:
        return ".qzw";
    default:
        return ".dat";
    }
}

} // namespace csl
