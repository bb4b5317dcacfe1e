#pragma once

#include "platform/plist/PlistExport.h"
#include "platform/plist/PlistValue.h"

#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform::plist {

// Parses an XML or binary property list held in memory. Returns false (and
// leaves `out` alone) for anything that is not a well-formed property list or
// nests deeper than kMaxDepth.
SLV_PLIST_API bool parse(std::string_view bytes, Value& out);

inline constexpr size_t kMaxDepth = 256;
inline constexpr size_t kMaxFileSize = 64u * 1024u * 1024u;

struct ReadResult {
    enum class Status {
        Ok,          // `value` holds the file's property list
        Missing,     // nothing at the path
        Unreadable,  // exists but could not be opened or read (errno in `error`)
        Invalid,     // read, but not a property list we accept
    };
    Status status = Status::Missing;
    int error = 0;
    Value value;
};

// A symbolic link at `path` is not followed: it reads as Unreadable (ELOOP).
SLV_PLIST_API ReadResult readFile(const std::string& path);

// The XML form of a property list.
SLV_PLIST_API std::string toXml(const Value& value);

struct WriteResult {
    bool written = false;         // the file now holds the new list
    bool permissionsSet = false;  // its mode was set as asked
    int error = 0;                // errno of the first failure
};

// Writes `value` as XML next to `path` under a temporary name and renames it
// over `path`, so readers see the old file or the new one, never a part. The
// new file gets `mode`, and the owner and group of the file it replaces when
// the process may set them. A missing parent folder is created. A symbolic
// link at `path` is refused (ELOOP), never replaced or followed.
SLV_PLIST_API WriteResult writeXmlFile(const std::string& path, const Value& value, mode_t mode);

}  // namespace platform::plist
