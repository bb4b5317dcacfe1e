#pragma once

// The library's fixed texts (names of its folders and files, its own name),
// decoded from their stored form when needed.
#include <optional>
#include <string>

enum class UlixString {
    LibraryName,  // the version record's name
    DataFolder,   // the stores' folder, below the user's data folder
    LogFolder,    // the library log's folder, below the log folder
    LogFile,      // the library log's file name
    RequestName,  // the 4-character name of the upload request (key 1310)
    Server1,      // the default upload addresses (keys 1140, 1150)
    Server2,
};

// Decodes any text in the stored form (through ulix_HashDecrypt).
std::optional<std::string> ulixDecodeString(const unsigned char* bytes, int length);
std::optional<std::string> ulixString(UlixString which);
const unsigned char* ulixEncodedBytes(UlixString which);
int ulixEncodedLength(UlixString which);
