/*
 * The path of a program comes from stagedHelper, and runProgram blocks until that program has
 * closed its output and ended. The child gets the caller's environment, so variables a test sets
 * with setenv reach it.
 */
#pragma once

// Test helper: runs a staged program with arguments (no shell), collects its
// standard output and its exit status.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

struct ProgramResult {
    int exitCode = -1; // -1 when it did not end through exit()
    std::string output;
};

inline std::filesystem::path stagedHelper(const std::string& name)
{
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    return std::filesystem::path(stage ? stage : "") / "libexec/solvane" / name;
}

inline ProgramResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    ProgramResult result;
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 puts on standard
    // output loses that flag and stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::vector<std::string> args = {program.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of args, so args must not change until the spawn is
    // done.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // The parent's write end is closed by now; while it stayed open, read would never report the
    // end of the output.
    if (spawned == 0) {
        char buffer[512];
        ssize_t got = 0;
        while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
            result.output.append(buffer, static_cast<std::size_t>(got));
        // Waiting comes after the output is drained, because a child blocked on a full pipe would
        // never exit.
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
    }
    ::close(pipeFds[0]);
    return result;
}

} // namespace testsupport
