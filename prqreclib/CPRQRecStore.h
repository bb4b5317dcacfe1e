#pragma once

// The registration store: the machine-wide property-list file that holds one
// record dictionary per group and item. One store object serves one operation.
#include "StoreLock.h"
#include "platform/plist/PlistValue.h"

#include <optional>
#include <string>

namespace PRQRecStore {

using platform::plist::Dictionary;

// The store file: $SOLVANE_PRQREC_STORE when set, else "com.halvo.PRQ2.plist"
// in the preferences folder for all users (/etc/xdg/Halvo).
std::string registrationStorePath();

class CPRQRecStore {
public:
    enum class Access {
        Read,    // never saves
        Change,  // holds the store's lock from loading to saving
    };

    explicit CPRQRecStore(Access access = Access::Read);
    CPRQRecStore(const CPRQRecStore&) = delete;
    CPRQRecStore& operator=(const CPRQRecStore&) = delete;

    // The root dictionary, loaded at the first call; an unusable file gives an
    // empty one.
    Dictionary& Root();
    // Writes the root back; true when the file now holds it.
    bool Save();

    // A record is available unless its "path" names nothing on disk.
    static bool IsRecordAvailable(const Dictionary* record);

private:
    Access access_;
    std::string path_;
    std::optional<platform::plist::Value> root_;
    bool unreadable_ = false;
    StoreLock lock_;
};

}  // namespace PRQRecStore
