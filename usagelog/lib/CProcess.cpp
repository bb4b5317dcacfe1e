#include "CProcess.h"

#include "UlixTypes.h"

#include "platform/bundle/Bundle.h"
#include "platform/launch/Launch.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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
    std::vector<std::string> passed;
    for (int i = 1; i < count; ++i) {
        if (!arguments[i])
            return kUlixNoValue;
        passed.emplace_back(arguments[i]);
    }
    std::error_code error;
    const auto pid = platform::launch::spawn(*program, passed, error);
    if (!pid)
        return kUlixPlatform2;
    // The slot's earlier program keeps running; reap it if it has ended.
    pid_t& slotPid = pids_[static_cast<std::size_t>(slot)];
    if (slotPid > 0) {
        int state = 0;
        ::waitpid(slotPid, &state, WNOHANG);
    }
    slotPid = *pid;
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
