/*
 * Keeps a list of client processes in a System V shared memory segment, with each one's name,
 * device, texts and change mark. Each operation on the list takes the lock, copies the segment
 * into a local list, works on that and, if something changed, copies it back whole. The lock has
 * two levels, a mutex for the threads of this process and a file lock between processes. If the
 * segment cannot be attached, the same operations run on a private list in this process's memory.
 */
#include "CHVSharedMemoryAccess.h"

#include "WriteLogMessage.h"

#include "HvSharedSegment.h"

#include "platform/folders/Folders.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kSourceFile = "controlservice/ControlServiceLayer/clientlist/CHVSharedMemoryAccess.cpp";
constexpr int kMode = hvsegment::kSegmentMode;

void logError(const char* function, int line, const char* text)
{
    WriteLogMessage("%d %d %s %s %d %s", csl::kLogLevelError, csl::kLogCategoryError, kSourceFile, function, line,
                    text);
}

// Base 0 accepts decimal, 0x hexadecimal and leading-zero octal. The whole text must be a number:
// "12ab" is refused, because the end pointer stops at the "a". The range test is needed since long
// can be wider than the key.
std::optional<key_t> keyFromEnv(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise be taken for its own.
    errno = 0;
    const long key = std::strtol(value, &end, 0);
    if (errno != 0 || *end != '\0' || key < INT32_MIN || key > INT32_MAX)
        return std::nullopt;
    return static_cast<key_t>(key);
}

bool processRunning(int32_t pid)
{
    // Signal 0 delivers nothing and only tests whether the process exists. EPERM means it exists
    // but belongs to someone else, so it counts as running. Zero and negative numbers are excluded
    // because kill would address process groups with them.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// Copies a text into a fixed field, always terminated.
void setText(char* field, size_t size, const char* text)
{
    std::memset(field, 0, size);
    if (text)
        std::strncpy(field, text, size - 1);
}

// The result points into the list passed in, usually a local copy, so changes made through it
// reach the segment only with writeList. It expects a count within capacity, which readList
// ensures.
ClientListEntry* findEntry(ClientListSegment& list, int32_t processId)
{
    for (uint32_t i = 0; i < list.count; ++i)
        if (list.entries[i].processId == processId)
            return &list.entries[i];
    return nullptr;
}

// Holds both levels of the list lock for one operation.
class ListLock {
public:
    explicit ListLock(CHVSharedMemoryAccess& list) : m_list(list) { m_list.LockObject(); }
    ~ListLock() { m_list.UnlockObject(); }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;

private:
    CHVSharedMemoryAccess& m_list;
};

} // namespace

ClientListKeys ClientListKeys::fromEnvironment()
{
    ClientListKeys keys;
    // Each key is overridden on its own; a missing or unusable variable leaves that key's default.
    keys.clientList = keyFromEnv("SOLVANE_CLIENT_LIST_KEY").value_or(keys.clientList);
    keys.cameraList = keyFromEnv("SOLVANE_CAMERA_LIST_KEY").value_or(keys.cameraList);
    keys.cameraList2 = keyFromEnv("SOLVANE_CAMERA_LIST2_KEY").value_or(keys.cameraList2);
    return keys;
}

CHVSharedMemoryAccess::CHVSharedMemoryAccess() : CHVSharedMemoryAccess(ClientListKeys::fromEnvironment()) {}

CHVSharedMemoryAccess::CHVSharedMemoryAccess(const ClientListKeys& keys)
    : m_keys(keys), m_fallback(std::make_unique<ClientListSegment>())
{
    ResetRefCount();
    std::memset(m_fallback.get(), 0, sizeof(ClientListSegment));
    // The private list is in place before the attach, so m_segment points at usable memory even if
    // every later step fails. The lock file has to be opened before attach, which already takes
    // the lock.
    m_segment = m_fallback.get();
    openLockFile();
    attach();
}

CHVSharedMemoryAccess::~CHVSharedMemoryAccess()
{
    // The segment stays for the other processes.
    if (isShared())
        ::shmdt(m_segment);
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

void CHVSharedMemoryAccess::openLockFile()
{
    const auto runtime = platform::folders::runtimeFolder();
    if (!runtime) {
        logError("CHVSharedMemoryAccess", __LINE__, "No runtime folder for the client list lock");
        return;
    }
    // The key is part of the name, so processes using different lists do not wait for each other.
    const std::string path = (*runtime / ("solvane-clientlist-" + std::to_string(m_keys.clientList) + ".lock")).string();
    // O_CLOEXEC matters for the lock: a flock belongs to the open file, and a program started from
    // here would otherwise inherit it. O_NOFOLLOW refuses a symbolic link as the last part of the
    // path. If the open fails, LockObject leaves out the file lock and only the threads of this
    // process exclude each other.
    m_lockFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kMode);
    if (m_lockFd < 0)
        logError("CHVSharedMemoryAccess", __LINE__, "Unable to open the client list lock");
}

bool CHVSharedMemoryAccess::LockObject()
{
    m_mutex.lock();
    // The depth is touched only with the mutex held. The file lock is taken at the outermost level
    // alone, because flock does not count: an inner unlock would release it for the outer holder
    // too.
    if (m_lockDepth++ == 0 && m_lockFd >= 0) {
        // A wait broken off by a signal is started again.
        while (::flock(m_lockFd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    return true;
}

bool CHVSharedMemoryAccess::UnlockObject()
{
    // The file lock goes first, while the mutex still keeps other threads of this process from
    // changing the depth.
    if (--m_lockDepth == 0 && m_lockFd >= 0)
        ::flock(m_lockFd, LOCK_UN);
    m_mutex.unlock();
    return true;
}

bool CHVSharedMemoryAccess::attachSegment(bool create)
{
    // IPC_EXCL makes creation fail if the segment exists, so a create never quietly opens an
    // existing one.
    m_shmId = ::shmget(m_keys.clientList, sizeof(ClientListSegment), kMode | (create ? IPC_CREAT | IPC_EXCL : 0));
    if (m_shmId < 0)
        return false;
    if (!hvsegment::ownSegment(m_shmId)) {
        logError("attach", __LINE__, "client list segment belongs to another user");
        m_shmId = -1;
        return false;
    }
    WriteLogMessage("%d %d %s %s %d %s %d", csl::kLogLevelInfo, csl::kLogCategoryInfo, kSourceFile, "attach",
                    __LINE__, "shmget =====", m_shmId);
    void* address = ::shmat(m_shmId, nullptr, 0);
    // shmat reports failure with the address -1, not null. The segment pointer is changed only
    // after this test, so a failure leaves the private list in use.
    if (address == reinterpret_cast<void*>(-1)) {
        logError("attach", __LINE__, "shmat failed");
        return false;
    }
    m_segment = static_cast<ClientListSegment*>(address);
    return true;
}

// Creation, the stale check and its reset run under the inter-process lock,
// so two processes starting together end up on one list. The segments that
// are there are used again: a start never removes one (a removed key comes
// back as a new segment, and the camera lists' identifiers with it), and
// the camera lists keep themselves current (a dead holder frees its camera).
void CHVSharedMemoryAccess::attach()
{
    ListLock lock(*this);
    if (!attachSegment(false)) {
        logError("attach", __LINE__, "shmget failed");
        // A new segment is filled with zeros by the system, which is already an empty list, so
        // this branch returns without a reset.
        if (!attachSegment(true)) {
            logError("attach", __LINE__, "shmget create failed");
            m_segment = m_fallback.get();
        }
        return;
    }
    // An existing list is stale when none of its processes still runs: it
    // is emptied in place (processes already attached keep seeing it).
    const ClientListSegment list = readList();
    // One running process is enough to keep the list as it is, entries of ended processes
    // included. A count out of range was read as 0, so such a list skips the loop and is emptied
    // too.
    for (uint32_t i = 0; i < list.count; ++i)
        if (processRunning(list.entries[i].processId))
            return;
    std::memset(m_segment, 0, sizeof(ClientListSegment));
}

ClientListSegment CHVSharedMemoryAccess::readList()
{
    ClientListSegment list;
    std::memcpy(&list, m_segment, sizeof list);
    // The count is tested in the local copy before anything uses it as a loop bound. Terminating
    // the three texts afterwards lets callers treat them as C strings whatever the segment held.
    if (list.count > kClientListCapacity) {
        WriteLogMessage("%d %d %s %s %d %s %u", csl::kLogLevelError, csl::kLogCategoryError, kSourceFile, "readList",
                        __LINE__, "client list count out of range:", list.count);
        list.count = 0;
    }
    for (uint32_t i = 0; i < list.count; ++i) {
        ClientListEntry& entry = list.entries[i];
        entry.clientName[sizeof entry.clientName - 1] = '\0';
        entry.firstText[sizeof entry.firstText - 1] = '\0';
        entry.secondText[sizeof entry.secondText - 1] = '\0';
    }
    return list;
}

// Replaces the entire segment, so the lock must be held from the readList before it; otherwise
// changes made by another process in between would be lost.
void CHVSharedMemoryAccess::writeList(const ClientListSegment& list)
{
    std::memcpy(m_segment, &list, sizeof list);
}

bool CHVSharedMemoryAccess::AddClient(int32_t processId, const char* clientName)
{
    // Process 0 stands for no client: it is reported as success and nothing is stored.
    if (processId == 0)
        return true;
    ListLock lock(*this);
    ClientListSegment list = readList();
    if (list.count >= kClientListCapacity) {
        logError("AddClient", __LINE__, "client list full");
        return false;
    }
    ClientListEntry& entry = list.entries[list.count++];
    std::memset(&entry, 0, sizeof entry);
    entry.processId = processId;
    setText(entry.clientName, sizeof entry.clientName, clientName);
    writeList(list);
    return true;
}

void CHVSharedMemoryAccess::RemoveClient(int32_t processId)
{
    if (processId == 0)
        return;
    ListLock lock(*this);
    ClientListSegment list = readList();
    for (uint32_t i = 0; i < list.count; ++i) {
        if (list.entries[i].processId != processId)
            continue;
        // Closes the gap so that the used entries stay at the front. Removing index 1 of 4 moves
        // two entries down, the count becomes 3 and slot 3 is cleared; for the last entry nothing
        // is moved.
        std::memmove(&list.entries[i], &list.entries[i + 1], (list.count - i - 1) * sizeof(ClientListEntry));
        --list.count;
        std::memset(&list.entries[list.count], 0, sizeof(ClientListEntry));
        writeList(list);
        return;
    }
}

bool CHVSharedMemoryAccess::SetClientDevice(int32_t processId, int32_t deviceId, const char* firstText,
                                            const char* secondText)
{
    if (processId == 0)
        return true;
    ListLock lock(*this);
    ClientListSegment list = readList();
    ClientListEntry* entry = findEntry(list, processId);
    // A process not yet in the list is added here, with an empty client name.
    if (!entry) {
        if (list.count >= kClientListCapacity) {
            logError("SetClientDevice", __LINE__, "client list full");
            return false;
        }
        entry = &list.entries[list.count++];
        std::memset(entry, 0, sizeof *entry);
        entry->processId = processId;
    }
    entry->deviceId = deviceId;
    // A null text keeps the stored one, while an empty text clears it.
    if (firstText)
        setText(entry->firstText, sizeof entry->firstText, firstText);
    if (secondText)
        setText(entry->secondText, sizeof entry->secondText, secondText);
    writeList(list);
    return true;
}

void CHVSharedMemoryAccess::SignalDeviceInfoChanged(uint8_t flag, int32_t processId, int32_t factor)
{
    ListLock lock(*this);
    ClientListSegment list = readList();
    for (uint32_t i = 0; i < list.count; ++i) {
        ClientListEntry& entry = list.entries[i];
        entry.changed = flag;
        // Every client gets the flag, but only the named process gets the factor; the others are
        // set to 0. With process 0 the factor is 0 for all.
        entry.factor = processId != 0 && entry.processId == processId ? factor : 0;
    }
    writeList(list);
}

// Only reads: the mark stays until ClearClientEvent or a new signal changes it. Without an entry
// the flag becomes false and the factor keeps the caller's value.
bool CHVSharedMemoryAccess::GetClientEvent(int32_t processId, bool& flag, int32_t& factor)
{
    ListLock lock(*this);
    ClientListSegment list = readList();
    const ClientListEntry* entry = findEntry(list, processId);
    flag = entry && entry->changed != 0;
    if (entry)
        factor = entry->factor;
    return entry != nullptr;
}

void CHVSharedMemoryAccess::ClearClientEvent(int32_t processId, uint8_t flag, int32_t factor)
{
    ListLock lock(*this);
    ClientListSegment list = readList();
    ClientListEntry* entry = findEntry(list, processId);
    if (!entry)
        return;
    entry->changed = flag;
    // A stored factor other than 0 is not replaced by another one: with 3 stored, 5 leaves 3 and 0
    // clears it. With 0 stored, 5 is taken over.
    if (factor == 0 || entry->factor == 0)
        entry->factor = factor;
    writeList(list);
}

std::vector<ClientListEntry> CHVSharedMemoryAccess::Entries()
{
    ListLock lock(*this);
    const ClientListSegment list = readList();
    // Returns copies, so the caller can use them after the lock is released; later changes to the
    // list do not show in them.
    return std::vector<ClientListEntry>(list.entries, list.entries + list.count);
}
