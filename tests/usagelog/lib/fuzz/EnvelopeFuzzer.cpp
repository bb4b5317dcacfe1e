// The envelope's decoders: a sealed store's body deciphered (AES or WAKE)
// and read as a key-value store, and encoded strings.
#include "CKeyValue.h"
#include "Ulix.h"
#include "UlixFrame.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A key table of the fuzzer's own, never the user's.
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("ulix-fuzz-key-" + std::to_string(::getpid()))).string();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::vector<unsigned char> table(kUlixParameterTableSize, 0x5a);
        std::fwrite(table.data(), 1, table.size(), file);
        std::fclose(file);
    }
    ::setenv("SOLVANE_ULOG_KEY_FILE", path.c_str(), 1);
    std::atexit([] { std::remove(path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1 << 20))
        return 0;
    const unsigned kind = data[0] & 1 ? 6 : 7;
    const int length = static_cast<int>(size - 1);
    int error = 0, plainLength = 0;
    ulix_Decrypt(&error, kind, kUlixKeyOffset, kUlixIvOffset, length, data + 1, &plainLength, nullptr);
    if (error == 0 && plainLength >= length) {
        std::vector<unsigned char> plain(static_cast<std::size_t>(plainLength));
        ulix_Decrypt(&error, kind, kUlixKeyOffset, kUlixIvOffset, length, data + 1, &plainLength, plain.data());
        CKeyValue store;
        int status = 0;
        store.Deserialize(&status, plainLength, reinterpret_cast<char*>(plain.data()), nullptr);
    }
    int decoded = 0;
    ulix_HashDecrypt(&error, length, data + 1, &decoded, nullptr, 0);
    if (error == 0) {
        std::vector<unsigned char> text(static_cast<std::size_t>(decoded) + 1);
        ulix_HashDecrypt(&error, length, data + 1, &decoded, text.data(), 0);
    }
    log_flash();  // a long-lived caller empties the trace between calls
    return 0;
}
