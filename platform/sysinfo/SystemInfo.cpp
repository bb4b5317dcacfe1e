/*
 * Collects facts about the machine from system files and system calls. Each file reader loads the
 * whole text through readSourceFile and hands it to a parser, which walks it with forEachLine and
 * skips lines it cannot use, so one odd line does not lose the rest. The helpers pass views into
 * that text, while results copy what they keep and outlive it. Failure comes back as nullopt;
 * volumeSpace can also give an errno.
 */
#include "platform/sysinfo/SystemInfo.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <set>
#include <utility>

namespace platform::sysinfo {

namespace {

// The result is a view into the argument, so it lives no longer than that text.
std::string_view trim(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// Calls `line` for every line of `text`, without its end.
template <typename Fn>
void forEachLine(std::string_view text, Fn&& line)
{
    // A closing newline leaves nothing more to visit, so "a\nb\n" gives two calls, while a blank
    // line in between gives a call with empty text.
    while (!text.empty()) {
        const auto end = text.find('\n');
        line(text.substr(0, end));
        // Must come before the prefix is removed: npos + 1 wraps to 0, which would remove nothing
        // and repeat the last line forever.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

bool hasControl(std::string_view text)
{
    // Read as unsigned, so that the bytes of UTF-8 letters, 0x80 and above, do not turn negative
    // and count as control characters.
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7f)
            return true;
    return false;
}

// One os-release value: bare, or quoted with '"' or '\'' (backslash escapes
// the next character inside double quotes). Nullopt for an unclosed quote or
// a control character, which no release name carries.
std::optional<std::string> osReleaseValue(std::string_view raw)
{
    raw = trim(raw);
    if (hasControl(raw))
        return std::nullopt;
    if (raw.empty() || (raw.front() != '"' && raw.front() != '\''))
        return std::string(raw);
    const char quote = raw.front();
    std::string value;
    for (std::size_t i = 1; i < raw.size(); ++i) {
        const char c = raw[i];
        // The escaped character is taken as it stands and skips the quote test: "a\"b" gives a"b.
        // Inside single quotes a backslash is an ordinary character.
        if (quote == '"' && c == '\\' && i + 1 < raw.size()) {
            value.push_back(raw[++i]);
        } else if (c == quote) {
            // Whatever follows the closing quote is dropped.
            return value;
        } else {
            value.push_back(c);
        }
    }
    return std::nullopt;
}

std::optional<unsigned long long> parseUnsigned(std::string_view text)
{
    text = trim(text);
    unsigned long long value = 0;
    // Stops at the first character that is no digit, so "12 x" gives 12. A number too large for
    // the type, or no digit at the start, gives nullopt.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data())
        return std::nullopt;
    return value;
}

// "key<spaces>: value" as in /proc/cpuinfo and /proc/meminfo.
std::optional<std::pair<std::string_view, std::string_view>> splitColon(std::string_view line)
{
    const auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    return std::make_pair(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
}

} // namespace

std::string OsRelease::nameAndVersion() const
{
    if (name.empty())
        return {};
    const std::string& number = versionId.empty() ? version : versionId;
    return number.empty() ? name : name + " " + number;
}

std::optional<OsRelease> parseOsRelease(std::string_view text)
{
    OsRelease release;
    bool any = false;
    forEachLine(text, [&](std::string_view line) {
        line = trim(line);
        if (line.empty() || line.front() == '#')
            return;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            return;
        const std::string_view key = line.substr(0, equals);
        const auto value = osReleaseValue(line.substr(equals + 1));
        if (!value)
            return;
        std::string* field = nullptr;
        if (key == "NAME")
            field = &release.name;
        else if (key == "VERSION")
            field = &release.version;
        else if (key == "VERSION_ID")
            field = &release.versionId;
        else if (key == "PRETTY_NAME")
            field = &release.prettyName;
        else if (key == "ID")
            field = &release.id;
        if (!field)
            return;
        *field = *value;
        // VERSION and ID are stored but do not count on their own, nor does an empty value. A key
        // given twice keeps its last readable value.
        if (key != "VERSION" && key != "ID" && !value->empty())
            any = true;
    });
    if (!any)
        return std::nullopt;
    return release;
}

std::optional<OsRelease> osRelease(const Sources& sources)
{
    for (const auto* path : {&sources.osRelease, &sources.osReleaseFallback}) {
        if (path->empty())
            continue;
        // The first file that can be read decides: the fallback is for an unreadable one, not for
        // text that the parser turns down.
        if (const auto text = readSourceFile(*path))
            return parseOsRelease(*text);
    }
    return std::nullopt;
}

std::optional<Kernel> kernel()
{
    utsname names {};
    if (::uname(&names) != 0)
        return std::nullopt;
    return Kernel {names.sysname, names.release, names.version, names.machine};
}

std::optional<Processor> parseCpuInfo(std::string_view text)
{
    Processor processor;
    std::set<std::pair<std::string, std::string>> cores;
    std::string physicalId;
    std::string coreId;
    // An entry's ids follow its "processor" line, so they are complete only at the next such line
    // or the end of the text. The set counts a shared core once: two processors with physical id 0
    // and core id 0 give two logical processors and one physical core.
    const auto closeEntry = [&] {
        if (!coreId.empty())
            cores.emplace(physicalId, coreId);
        physicalId.clear();
        coreId.clear();
    };
    forEachLine(text, [&](std::string_view line) {
        const auto entry = splitColon(line);
        if (!entry)
            return;
        const auto& [key, value] = *entry;
        if (key == "processor") {
            closeEntry();
            ++processor.logicalProcessors;
        } else if (key == "model name" && processor.model.empty()) {
            processor.model = std::string(value);
        } else if (key == "physical id") {
            physicalId = std::string(value);
        } else if (key == "core id") {
            coreId = std::string(value);
        }
    });
    // The last entry has no "processor" line after it to close it.
    closeEntry();
    if (processor.logicalProcessors == 0)
        return std::nullopt;
    processor.physicalCores = static_cast<unsigned>(cores.size());
    return processor;
}

std::optional<Processor> processor(const Sources& sources)
{
    const auto text = readSourceFile(sources.cpuInfo);
    return text ? parseCpuInfo(*text) : std::nullopt;
}

std::optional<Memory> parseMemInfo(std::string_view text)
{
    std::optional<unsigned long long> total;
    std::optional<unsigned long long> available;
    std::optional<unsigned long long> free;
    forEachLine(text, [&](std::string_view line) {
        const auto entry = splitColon(line);
        if (!entry)
            return;
        auto [key, value] = *entry;
        // Values are given in kB; a missing unit means bytes.
        unsigned long long unit = 1;
        if (value.size() >= 2 && value.substr(value.size() - 2) == "kB") {
            unit = 1024;
            value.remove_suffix(2);
        }
        const auto number = parseUnsigned(value);
        // Tested before multiplying, so a value that would overflow skips its line. "16384 kB"
        // passes and becomes 16777216 bytes.
        if (!number || *number > UINT64_MAX / unit)
            return;
        const unsigned long long bytes = *number * unit;
        if (key == "MemTotal")
            total = bytes;
        else if (key == "MemAvailable")
            available = bytes;
        else if (key == "MemFree")
            free = bytes;
    });
    if (!total || *total == 0)
        return std::nullopt;
    Memory memory;
    memory.totalBytes = *total;
    // MemAvailable wins even when it is 0; MemFree stands in only when it is absent.
    memory.availableBytes = available ? *available : free.value_or(0);
    return memory;
}

std::optional<Memory> memory(const Sources& sources)
{
    const auto text = readSourceFile(sources.memInfo);
    return text ? parseMemInfo(*text) : std::nullopt;
}

std::optional<VolumeSpace> volumeSpace(const std::filesystem::path& folder, int* error)
{
    struct statvfs volume {};
    if (folder.empty() || ::statvfs(folder.c_str(), &volume) != 0) {
        // An empty path never reaches statvfs, so errno would be left from some earlier call. On
        // success `error` is not touched.
        if (error)
            *error = folder.empty() ? ENOENT : errno;
        return std::nullopt;
    }
    // The counts are in units of f_frsize, or of f_bsize when that is 0. They are widened before
    // multiplying: 2000000 blocks of 4096 bytes make 8192000000, more than 32 bits hold.
    const std::uint64_t block = volume.f_frsize ? volume.f_frsize : volume.f_bsize;
    return VolumeSpace {static_cast<std::uint64_t>(volume.f_blocks) * block,
                        static_cast<std::uint64_t>(volume.f_bavail) * block,
                        static_cast<std::uint64_t>(volume.f_bfree) * block};
}

std::optional<std::string> readSourceFile(const std::filesystem::path& path)
{
    // /proc files report a size of 0, so read to the end rather than by size.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[8192];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // A file of exactly the limit passes; one byte more drops everything read, so a caller
        // never parses a cut-off text.
        if (got < 0 || text.size() + static_cast<std::size_t>(got) > kMaxSourceFileSize) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return text;
}

}  // namespace platform::sysinfo
