#include "CProcess.h"

#include "UlixTypes.h"

#include "platform/bundle/Bundle.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::optional<std::string> programPath(const char* name)
{
    if (!name || !*name)
        return std::nullopt;
    const std::filesystem::path named(name);
    std::filesystem::path path;
    if (named.is_absolute())
        path = named;
    else if (named.filename() == named && std::string_view(name) != "." && std::string_view(name) != "..") {
        const auto helper = platform::bundle::helperProgramPath(name);
        if (!helper)
            return std::nullopt;
        path = *helper;
    } else
        return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || ::access(path.c_str(), X_OK) != 0)
        return std::nullopt;
    return path.string();
}

} // namespace

CProcess& CProcess::shared()
{
    static CProcess table;
    return table;
}

int CProcess::StartProcess(int slot, int count, char** arguments)
{
    if (slot < 0 || slot >= kSlots || count < 1 || !arguments)
        return kUlixBadSlot;
    const auto program = programPath(arguments[0]);
    if (!program)
        return kUlixNoValue;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program->c_str()));
    for (int i = 1; i < count; ++i) {
        if (!arguments[i])
            return kUlixNoValue;
        argv.push_back(arguments[i]);
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, program->c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return kUlixPlatform2;
    pids_[static_cast<std::size_t>(slot)] = pid;
    return 0;
}

int CProcess::KillProcess(int slot)
{
    if (slot < 0 || slot >= kSlots)
        return kUlixBadSlot;
    pid_t& pid = pids_[static_cast<std::size_t>(slot)];
    if (pid <= 0)
        return kUlixNoRecord;
    int state = 0;
    if (::waitpid(pid, &state, WNOHANG) == 0)
        ::kill(pid, SIGTERM);
    return 0;
}
