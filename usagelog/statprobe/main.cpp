// statprobe: reads ("-check") or stores ("-input 0|1") the user's consent to
// usage information through the usage-log sender, and answers with one
// character on standard output. Exit status 0 on every path.
#include "platform/bundle/Bundle.h"
#include "platform/folders/Folders.h"
#include "platform/launch/Launch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kSenderName = "ULGLS001";
constexpr std::size_t kMaxResultBytes = 4096;

void logMessage(const std::string& text)
{
    ::openlog("statprobe", LOG_PID, LOG_USER);
    ::syslog(LOG_INFO, "%s", text.c_str());
    ::closelog();
}

// A private result file: made with mkstemp in the runtime folder, else in
// $TMPDIR; the sender writes it and we read and delete it.
std::optional<fs::path> makeResultFile()
{
    std::vector<fs::path> folders;
    if (auto runtime = platform::folders::runtimeFolder())
        folders.push_back(*runtime);
    if (const char* tmp = std::getenv("TMPDIR"); tmp && tmp[0] == '/')
        folders.emplace_back(tmp);
    for (const fs::path& folder : folders) {
        std::string pattern = (folder / "HVGlogResults.XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            continue;
        ::close(fd);
        return fs::path(pattern);
    }
    return std::nullopt;
}

bool isUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0)
                extra = 1;
            else if ((c & 0xF0) == 0xE0)
                extra = 2;
            else if ((c & 0xF8) == 0xF0)
                extra = 3;
            else
                return false;
        }
        if (text.size() - i - 1 < extra)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

// The file's first line; none when it cannot be read or is not UTF-8 text.
std::optional<std::string> firstLine(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[1024];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < kMaxResultBytes)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    if (got < 0)
        return std::nullopt;
    if (!isUtf8(text))
        return std::nullopt;
    return text.substr(0, text.find('\n'));
}

void write(const char* answer)
{
    std::fputs(answer, stdout);
}

void check(const fs::path& sender)
{
    auto resultFile = makeResultFile();
    if (!resultFile) {
        write("0");
        return;
    }
    // The sender replaces the empty file's content; a sender that writes
    // nothing leaves it empty, which reads as "0".
    std::error_code error;
    platform::launch::run(sender, {"/S", "/O", resultFile->string()}, error);
    if (!fs::exists(*resultFile, error)) {
        write("0");
        return;
    }
    auto line = firstLine(*resultFile);
    fs::remove(*resultFile, error);
    if (!line) {
        write("0");
        return;
    }
    logMessage("status: " + *line);
    write(*line == "2" ? "2" : "0");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 0;
    const auto sender = platform::bundle::helperProgramPath(kSenderName);
    std::error_code error;
    if (!sender || !fs::exists(*sender, error))
        return 0;
    const std::string first = argv[1];
    if (first == "-check") {
        check(*sender);
    } else if (first == "-input") {
        if (argc >= 3 && (std::strcmp(argv[2], "0") == 0 || std::strcmp(argv[2], "1") == 0)) {
            platform::launch::run(*sender, {"/S", argv[2]}, error);
            write("0");
        }
    }
    std::fflush(stdout);
    return 0;
}
