/*
 * Keeps a shared log object in a slot guarded by instanceMutex and writes its lines to a file
 * named after the day. m_writeMutex guards the descriptor and the few bytes held back in
 * m_pending. A new object drops text until InitializeAllReferences has opened the file; after that
 * AppendLogText holds or writes it, and the destructor flushes what remains. A log line that comes
 * through withInstance takes instanceMutex first and m_writeMutex second, so no code may take them
 * the other way round.
 */
#include "CHVLogFileReadWrite.h"

#include "WriteLogMessage.h"

#include "platform/folders/Folders.h"
#include "platform/sysinfo/SystemInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>

namespace csl::logdetail {

// The function-local static is built on first use, so logging works even while other static
// objects are being initialized. The mutex is not recursive: code run by withInstance must not
// call instance or WriteLogMessage, or it would block on itself.
std::mutex& instanceMutex()
{
    static std::mutex mutex;
    return mutex;
}

CHVLogFileReadWrite*& instanceSlot()
{
    static CHVLogFileReadWrite* slot = nullptr;
    return slot;
}

} // namespace csl::logdetail

namespace {

constexpr const char* kSourceFile = "controlservice/ControlServiceLayer/log/CHVLogFileReadWrite.cpp";

// Owner read and write. open applies a mode when it creates a file and leaves an existing one
// alone, so InitializeAllReferences sets it again with fchmod.
constexpr mode_t kFileMode = 0600;

// Says on standard error why the module writes no log, once for each path
// and reason, so a client that restarts the module is not repeated.
void sayWhyNoLog(const std::filesystem::path& path, int error)
{
    static std::mutex mutex;
    static std::string said;
    const std::string why = path.string() + ": " + std::strerror(error);
    std::lock_guard lock(mutex);
    if (why == said)
        return;
    said = why;
    std::fprintf(stderr, "Tavmod: writing no module log: %s\n", why.c_str());
}

std::string megabytes(std::uint64_t bytes)
{
    return std::to_string(bytes >> 20) + " MB";
}

} // namespace

CHVLogFileReadWrite::CHVLogFileReadWrite()
{
    ResetRefCount();
}

CHVLogFileReadWrite::~CHVLogFileReadWrite()
{
    {
        // Waits for a line being written through the slot, then empties it.
        std::lock_guard slotLock(csl::logdetail::instanceMutex());
        // After destroyInstance the slot is already empty or holds a newer instance, and the
        // comparison keeps that newer one from being cleared.
        if (csl::logdetail::instanceSlot() == this)
            csl::logdetail::instanceSlot() = nullptr;
    }
    std::lock_guard lock(m_writeMutex);
    if (m_enabled && !m_pending.empty())
        writeToFile(m_pending);
    if (m_fd >= 0)
        ::close(m_fd);
}

int32_t CHVLogFileReadWrite::StartLevel()
{
    const char* text = std::getenv("SOLVANE_CSL_LOG_LEVEL");
    if (text == nullptr || *text == '\0')
        return kDefaultLevel;
    char* end = nullptr;
    errno = 0;
    const long level = std::strtol(text, &end, 10);
    // Accepts whole decimal numbers from 0 to 3: "3" gives 3, while "5", "-1", "2x" and "abc" fall
    // back to 2. errno is cleared beforehand because strtol sets it on overflow but does not reset
    // it on success.
    if (errno != 0 || *end != '\0' || level < 0 || level > kHighestLevel)
        return kDefaultLevel;
    return static_cast<int32_t>(level);
}

CHVLogFileReadWrite* CHVLogFileReadWrite::instance()
{
    CHVLogFileReadWrite* log = nullptr;
    withInstance([&](CHVLogFileReadWrite& created) { log = &created; }, true);
    return log;
}

void CHVLogFileReadWrite::destroyInstance()
{
    CHVLogFileReadWrite* gone = nullptr;
    {
        // The slot is emptied under the lock but the delete comes after it, because the destructor
        // takes the same mutex and would deadlock. With no instance, gone stays null and the
        // delete does nothing.
        std::lock_guard lock(csl::logdetail::instanceMutex());
        std::swap(gone, csl::logdetail::instanceSlot());
    }
    delete gone;
}

std::string CHVLogFileReadWrite::LogFileName(int year, int month, int day)
{
    return "Log_" + std::to_string(year) + "_" + std::to_string(month) + "_" + std::to_string(day) + ".log";
}

std::filesystem::path CHVLogFileReadWrite::LogFolder()
{
    return platform::folders::productPreferencesFolder();
}

int32_t CHVLogFileReadWrite::InitializeAllReferences()
{
    {
        std::lock_guard lock(m_writeMutex);
        // Logging goes off before the old descriptor is closed, so a repeated call that fails
        // further down leaves the object disabled, with no stale descriptor.
        m_enabled = false;
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
        // The folder is never created here: without it logging stays off.
        m_folder = LogFolder();
        struct stat info {};
        if (m_folder.empty() || ::stat(m_folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return 0;
        const std::time_t now = std::time(nullptr);
        std::tm local {};
        ::localtime_r(&now, &local);
        // tm counts years from 1900 and months from 0, hence the two corrections. The name is
        // fixed here: a process running past midnight stays with this file until the next call.
        m_filePath = m_folder / LogFileName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        // O_APPEND keeps lines of several processes sharing the day's file whole.
        m_fd = ::open(m_filePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, kFileMode);
        if (m_fd < 0) {
            // The log is optional: a link planted at its path or a file left
            // by another user must not keep the module from starting.
            sayWhyNoLog(m_filePath, errno);
            return 0;
        }
        // A file of the day left readable to others by an earlier version is closed to them.
        ::fchmod(m_fd, kFileMode);
        // Set last, so m_enabled implies an open descriptor, which writeToFile relies on.
        m_enabled = true;
    }
    // Runs after the block has released m_writeMutex, because the report goes through
    // AppendLogText, which locks it again.
    writeSystemReport();
    return 0;
}

void CHVLogFileReadWrite::AppendLogText(std::string_view text)
{
    if (text.empty() || GetLogLevel() == 0)
        return;
    std::lock_guard lock(m_writeMutex);
    if (!m_enabled)
        return;
    // m_pending never exceeds kPendingCapacity, so the subtraction cannot wrap. With a capacity of
    // 9, texts of 4 and 5 bytes are both held; a following one of 3 no longer fits, so the 9 bytes
    // are written and the 3 held. Longer text is written at once, after the held bytes, to keep
    // the order.
    if (text.size() <= kPendingCapacity - m_pending.size()) {
        m_pending += text;
        return;
    }
    if (!m_pending.empty())
        writeToFile(m_pending);
    if (text.size() <= kPendingCapacity) {
        m_pending = text;
    } else {
        m_pending.clear();
        writeToFile(text);
    }
}

void CHVLogFileReadWrite::SetLogLevel(int32_t level)
{
    std::lock_guard lock(m_levelMutex);
    m_level.store(level, std::memory_order_relaxed);
}

// Callers hold m_writeMutex and have checked m_enabled. write may take just part of the text: if
// 60 of 100 bytes go out, the loop drops those and tries the other 40. An interrupted call is
// retried; any other failure gives up the rest.
void CHVLogFileReadWrite::writeToFile(std::string_view text)
{
    // Write errors are ignored: the log must never stop the caller.
    while (!text.empty()) {
        const ssize_t n = ::write(m_fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<size_t>(n));
    }
}

// The machine facts read directly from the system (no program is run).
void CHVLogFileReadWrite::writeSystemReport()
{
    // Fills the five leading conversions and hands text to the sixth. The lines go to this object
    // directly, without passing through the slot and its lock.
    const auto line = [this](const char* format, const char* function, int sourceLine, const std::string& text) {
        csl::LogLine formatted;
        if (csl::formatLogLineV(formatted, format, csl::kLogLevelError, csl::kLogCategorySystem, kSourceFile,
                                function, sourceLine, text.c_str()) &&
            GetLogLevel() >= formatted.level)
            AppendLogText(formatted.text);
    };
    const auto failure = [this](const char* text, int sourceLine) {
        csl::LogLine formatted;
        if (csl::formatLogLineV(formatted, "%d %d %s %s %d %s", csl::kLogLevelError, csl::kLogCategoryError,
                                kSourceFile, "writeSystemReport", sourceLine, text) &&
            GetLogLevel() >= formatted.level)
            AppendLogText(formatted.text);
    };

    if (const auto os = platform::sysinfo::osRelease()) {
        line("%d %d %s %s %d OS %s", "writeSystemReport", __LINE__, "ProductName: " + os->name);
        line("%d %d %s %s %d OS %s", "writeSystemReport", __LINE__,
             "ProductVersion: " + (os->versionId.empty() ? os->version : os->versionId));
    } else {
        failure("Unable to get System information.", __LINE__);
    }
    if (const auto kernel = platform::sysinfo::kernel())
        line("%d %d %s %s %d OS %s", "writeSystemReport", __LINE__,
             "Kernel: " + kernel->name + " " + kernel->release + " " + kernel->machine);
    const auto cpu = platform::sysinfo::processor();
    const auto memory = platform::sysinfo::memory();
    if (cpu) {
        line("%d %d %s %s %d %s", "writeSystemReport", __LINE__, "Processor Name: " + cpu->model);
        // A physical core count of 0 counts as unknown, and the logical processor count is printed
        // in its place.
        line("%d %d %s %s %d %s", "writeSystemReport", __LINE__,
             "Total Number of Cores: " + std::to_string(cpu->physicalCores ? cpu->physicalCores
                                                                           : cpu->logicalProcessors));
    }
    if (memory)
        line("%d %d %s %s %d %s", "writeSystemReport", __LINE__, "Memory: " + megabytes(memory->totalBytes));
    if (!cpu || !memory)
        failure("Unable to get System information.", __LINE__);
    line("%d %d %s %s %d %s", "writeSystemReport", __LINE__, "Hard Disk Information");
    if (const auto space = platform::sysinfo::volumeSpace(m_folder))
        line("%d %d %s %s %d %s", "writeSystemReport", __LINE__,
             "Volume of " + m_folder.string() + ": total " + megabytes(space->totalBytes) + ", available " +
                 megabytes(space->availableBytes));
    else
        failure("Unable to get System information.", __LINE__);
}
