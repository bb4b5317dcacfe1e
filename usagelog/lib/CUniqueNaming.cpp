/*
 * Derives a file path from a product id and a kind by hashing both into a file name. Lock kinds
 * start from the runtime folder and other kinds from the data home, with an optional subfolder
 * before the name. Each kind of failure leaves its own code in status, and no exception gets out.
 */
#include "CUniqueNaming.h"

#include "CFileIO.h"
#include "CHash.h"
#include "UlixTypes.h"

#include "platform/folders/Folders.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

void CUniqueNaming::GetFilePath(int* status, const char* folder, unsigned productId, int kind, int* size,
    char* buffer)
{
    if (!status)
        return;
    *status = 0;
    if (kind == kKindRegistry) {
        *status = kUlixNothing;
        return;
    }
    if (!size) {
        *status = kUlixNoArg375;
        return;
    }
    try {
        std::filesystem::path base;
        if (ulixKindIsLock(kind)) {
            const auto runtime = platform::folders::runtimeFolder();
            if (!runtime) {
                *status = 322;
                return;
            }
            base = *runtime;
        } else {
            base = platform::folders::dataHome();
        }
        if (base.empty()) {
            *status = 323;
            return;
        }
        // Only the low 16 bits of the id and the low 8 of the kind count: id 0x10102 with kind 3
        // gives the bytes 01 02 03, the same as id 0x0102.
        const std::uint8_t named[3] = {static_cast<std::uint8_t>(productId >> 8), static_cast<std::uint8_t>(productId),
            static_cast<std::uint8_t>(kind)};
        std::uint8_t hash[4];
        try {
            CHashCRC32().GenerateHash(hash, named, sizeof named);
        } catch (...) {
            *status = 352;
            return;
        }
        char name[16];
        // The hash bytes are joined first byte highest, so 0a 1b 2c 3d gives 0a1b2c3d.dat.
        std::snprintf(name, sizeof name, "%08x.dat",
            static_cast<unsigned>(hash[0]) << 24 | static_cast<unsigned>(hash[1]) << 16
                | static_cast<unsigned>(hash[2]) << 8 | hash[3]);
        std::filesystem::path path = base;
        if (folder && *folder)
            path /= folder;
        path /= name;
        const std::string text = path.string();
        *status = CFileIO::UpdateSizeOrValueFromNSString(size, buffer, &text);
    } catch (...) {
        *status = 361;
    }
}
