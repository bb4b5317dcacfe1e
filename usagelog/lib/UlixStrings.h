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
    RequestTemplate, // the upload request with its '%' value slots
    ReplyText1,   // the paths of the reply record's seven fields, in order
    ReplyDate,
    ReplyPcId,
    ReplyMessage,
    ReplyStatus,
    ReplyText6,
    ReplyNumber,
    RequestMethod, // the upload exchange's method and its header field
    RequestHeaderName,
    RequestHeaderValue,
    ReachabilityServer, // the upload server's address whose host the reachability check looks up
};

class UlixCall;

// The decoding of ulix_HashDecrypt without its call frame, for look-ups that
// must leave the trace alone (the log flush's own file name); with a frame
// given, its steps are traced there. The shared objects must exist.
struct UlixDecodeFailure {
    int position = 0;
    int code = 0;
};
UlixDecodeFailure ulixHashDecode(int length, const unsigned char* encoded, int* decodedLength, unsigned char* destination,
    UlixCall* traced = nullptr);

// Decodes any text in the stored form (through ulix_HashDecrypt, or quietly).
std::optional<std::string> ulixDecodeString(const unsigned char* bytes, int length);
std::optional<std::string> ulixString(UlixString which);
std::optional<std::string> ulixQuietString(UlixString which);
const unsigned char* ulixEncodedBytes(UlixString which);
int ulixEncodedLength(UlixString which);
// For tests: other stored bytes stand in for a text until null bytes restore it.
void ulixReplaceEncoded(UlixString which, const unsigned char* bytes, int length);
