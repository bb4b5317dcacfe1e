/*
 * Loads the registration store on first use, hands out its root dictionary and writes it back
 * whole on request. Root settles what Save may do: when changing, it takes the lock, and it
 * remembers whether an existing file was unreadable. An operation therefore calls Root, edits
 * through the returned reference, then calls Save on the same object.
 */
#include "CPRQRecStore.h"

#include "RLFoundationExtend.h"
#include "RecDiagnostic.h"
#include "platform/folders/Folders.h"
#include "platform/plist/PlistFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PRQRecStore {
namespace {

using platform::plist::ReadResult;
using platform::plist::Value;

constexpr const char* kStoreFileName = "com.halvo.PRQ2.plist";
// Readable by every user's programs, written by the installers only.
constexpr mode_t kStoreMode = 0644;
constexpr std::chrono::milliseconds kDefaultLockTimeout{10000};

std::chrono::milliseconds lockTimeout()
{
    const char* text = std::getenv("SOLVANE_PRQREC_LOCK_TIMEOUT_MS");
    if (!text || !*text)
        return kDefaultLockTimeout;
    char* end = nullptr;
    // The whole text must be a non-negative number: "250" gives 250 ms, while "10s" stops at the s
    // and gets the default.
    long ms = std::strtol(text, &end, 10);
    if (*end != '\0' || ms < 0)
        return kDefaultLockTimeout;
    return std::chrono::milliseconds(ms);
}

// Gives an existing store its mode through a descriptor of the file itself:
// never through a link, and only to a regular file of this user's.
bool setStoreMode(const std::string& path)
{
    // O_NONBLOCK keeps the open from hanging on a FIFO. Checking and changing through one
    // descriptor means the file cannot be exchanged in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    const bool set = ours && ::fchmod(fd, kStoreMode) == 0;
    ::close(fd);
    return set;
}

}  // namespace

std::string registrationStorePath()
{
    if (const char* store = std::getenv("SOLVANE_PRQREC_STORE"); store && *store)
        return store;
    return (platform::folders::systemPreferencesFolder() / kStoreFileName).string();
}

CPRQRecStore::CPRQRecStore(Access access) : access_(access), path_(registrationStorePath()) {}

Dictionary& CPRQRecStore::Root()
{
    if (root_)
        return root_->dictionary();
    // The lock comes before the read, so that no other lock holder saves between this load and the
    // save that follows. Without the lock the load still goes on, but Save then refuses to write.
    if (access_ == Access::Change && !lock_.acquire(path_ + ".lock", lockTimeout()))
        PRQRecDiagnostic::logLine("PRQRecLib: registration store lock not taken: %s", std::strerror(errno));
    ReadResult file = platform::plist::readFile(path_);
    if (file.status == ReadResult::Status::Ok && file.value.isDictionary()) {
        root_ = std::move(file.value);
    } else {
        // A file that exists but cannot be read must not be replaced by a
        // store that holds only this operation's change.
        unreadable_ = file.status == ReadResult::Status::Unreadable;
        root_ = Value(Dictionary{});
    }
    return root_->dictionary();
}

bool CPRQRecStore::Save()
{
    // Nothing was loaded, so nothing can have changed.
    if (!root_)
        return true;
    platform::plist::WriteResult result;
    // When this is skipped the result counts as not written: the existing file keeps its contents
    // and only its mode is set below.
    if (access_ == Access::Change && lock_.held() && !unreadable_)
        result = platform::plist::writeXmlFile(path_, *root_, kStoreMode);
    if (!result.written) {
        PRQRecDiagnostic::logLine("PRQRecLib2: failed to write to file");
        result.permissionsSet = setStoreMode(path_);
    }
    if (!result.permissionsSet)
        PRQRecDiagnostic::logLine("PRQRecLib2: failed to change file attributes");
    return result.written;
}

bool CPRQRecStore::IsRecordAvailable(const Dictionary* record)
{
    if (!record)
        return false;
    const platform::plist::Value* path = record->find("path");
    // A record with no path, an empty one or one that is not a string counts as available.
    if (!RLFoundationExtend::hasCharacters(path))
        return true;
    struct stat st {};
    return ::stat(path->string().c_str(), &st) == 0;
}

}  // namespace PRQRecStore
