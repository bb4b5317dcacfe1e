#pragma once

#include "platform/launch/LaunchExport.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

// Starting other programs: always posix_spawn with an argument list, never a
// shell, so no argument is ever interpreted. The child inherits our
// environment, working folder and standard streams.
namespace platform::launch {

// `program` must be an absolute path to an executable file. The child sees
// `program` as argv[0], then `arguments`. Returns the child's id, or nullopt
// with `error` set (ENOENT, EACCES, EINVAL for a relative path, ...).
SLV_LAUNCH_API std::optional<pid_t> spawn(const std::filesystem::path& program,
                                          const std::vector<std::string>& arguments,
                                          std::error_code& error);

// How a waited-for child ended.
struct ExitStatus {
    bool exited = false;   // ended through exit(); `code` holds its status
    int code = 0;
    int signal = 0;        // the signal that ended it, when not exited
};

// Waits, without a time limit, until the child has ended, and reaps it.
// nullopt when `pid` is not a child of ours.
SLV_LAUNCH_API std::optional<ExitStatus> waitForExit(pid_t pid);

// spawn() and waitForExit() in one call.
SLV_LAUNCH_API std::optional<ExitStatus> run(const std::filesystem::path& program,
                                             const std::vector<std::string>& arguments,
                                             std::error_code& error);

// Starts the program without waiting for it; a detached thread reaps it when
// it ends, so no zombie stays behind. Returns the child's id.
SLV_LAUNCH_API std::optional<pid_t> spawnDetached(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments,
                                                  std::error_code& error);

// Asks a child to end (SIGTERM). False when it no longer exists.
SLV_LAUNCH_API bool terminate(pid_t pid);

} // namespace platform::launch
