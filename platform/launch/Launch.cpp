#include "platform/launch/Launch.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace platform::launch {

std::optional<pid_t> spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           std::error_code& error)
{
    error.clear();
    if (!program.is_absolute()) {
        error = std::make_error_code(std::errc::invalid_argument);
        return std::nullopt;
    }
    struct stat info {};
    if (::stat(program.c_str(), &info) != 0) {
        error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode) || ::access(program.c_str(), X_OK) != 0) {
        error = std::make_error_code(std::errc::permission_denied);
        return std::nullopt;
    }

    const std::string path = program.string();
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int result = ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        error = std::error_code(result, std::generic_category());
        return std::nullopt;
    }
    return pid;
}

std::optional<ExitStatus> waitForExit(pid_t pid)
{
    if (pid <= 0)
        return std::nullopt;
    int status = 0;
    pid_t waited = 0;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid)
        return std::nullopt;
    ExitStatus exit;
    if (WIFEXITED(status)) {
        exit.exited = true;
        exit.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        exit.signal = WTERMSIG(status);
    }
    return exit;
}

std::optional<ExitStatus> run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                              std::error_code& error)
{
    auto pid = spawn(program, arguments, error);
    if (!pid)
        return std::nullopt;
    return waitForExit(*pid);
}

std::optional<pid_t> spawnDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                   std::error_code& error)
{
    auto pid = spawn(program, arguments, error);
    if (!pid)
        return std::nullopt;
    const pid_t child = *pid;
    std::thread([child] { waitForExit(child); }).detach();
    return pid;
}

bool terminate(pid_t pid)
{
    return pid > 0 && ::kill(pid, SIGTERM) == 0;
}

} // namespace platform::launch
