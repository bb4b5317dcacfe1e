// Installs the build into a fresh prefix and starts every installed program
// with the build tree out of reach: each must find its libraries from where
// it was installed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    bool stillRunning = false;
    int exitCode = -1;
    std::string errors;
};

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs argv with stderr in a file; a program still running after `patience`
// has loaded and is stopped.
Outcome run(const std::vector<std::string>& argv, const fs::path& errors, std::chrono::seconds patience)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::creat(errors.c_str(), 0600);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::setpgid(0, 0);
        ::execvp(args[0], args.data());
        ::_exit(126);
    }
    Outcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    for (;;) {
        if (::waitpid(child, &status, WNOHANG) == child)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            outcome.stillRunning = true;
            ::kill(-child, SIGKILL);
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!outcome.stillRunning && WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    outcome.errors = readAll(errors);
    return outcome;
}

bool canHideFolders()
{
    const fs::path probe = fs::path(std::getenv("TMPDIR")) / "hide-probe";
    fs::create_directories(probe);
    const Outcome o = run({"unshare", "-m", "--propagation", "private", "--", "mount", "-t", "tmpfs", "none",
                           probe.string()},
                          probe.string() + ".log", std::chrono::seconds(10));
    return !o.stillRunning && o.exitCode == 0;
}

}  // namespace

TEST(Install, ProgramsStartFromAFreshPrefixWithoutTheBuildTree)
{
    const fs::path tmp = std::getenv("TMPDIR");
    const fs::path destdir = tmp / "root";
    const std::string prefix = "/opt/solvane-install-test";
    fs::remove_all(destdir);

    // DESTDIR catches files with absolute destinations too: every file must
    // still land below the prefix.
    const std::string install = "DESTDIR='" + destdir.string() + "' '" CMAKE_COMMAND "' --install '" SOLVANE_BUILD_DIR
                                "' --prefix '" + prefix + "' > '" + (tmp / "install.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << readAll(tmp / "install.log");
    const fs::path root = destdir / prefix.substr(1);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(destdir)) {
        if (entry.is_directory())
            continue;
        ++files;
        const std::string path = entry.path().string();
        EXPECT_EQ(path.rfind(root.string() + "/", 0), 0u) << "installed outside the prefix: " << path;
    }
    EXPECT_GT(files, 0);

    const bool hide = canHideFolders();
    if (!hide)
        std::fprintf(stderr, "no mount namespace here: the build tree stays visible\n");

    struct Program {
        const char* path;
        std::vector<std::string> arguments;
    };
    const Program programs[] = {
        {"libexec/solvane/statprobe", {"-check"}},
        {"libexec/solvane/ULGLS001", {"/S"}},
        {"libexec/solvane/Textpane", {}},
        {"bin/Solvane", {}},
    };
    for (const Program& p : programs) {
        const fs::path program = root / p.path;
        ASSERT_TRUE(fs::exists(program)) << p.path;
        std::vector<std::string> argv;
        if (hide) {
            // The build and source trees are covered by empty folders.
            argv = {"unshare", "-m", "--propagation", "private", "--", "sh", "-c",
                    "mount -t tmpfs none \"$1\" && mount -t tmpfs none \"$2\" && shift 2 && exec \"$@\"", "hide",
                    SOLVANE_BUILD_DIR, SOLVANE_SOURCE_ROOT};
        }
        argv.push_back(program.string());
        argv.insert(argv.end(), p.arguments.begin(), p.arguments.end());
        ::unsetenv("SOLVANE_STAGE_DIR");
        ::unsetenv("LD_LIBRARY_PATH");
        const Outcome o = run(argv, tmp / "program.log", std::chrono::seconds(5));
        EXPECT_EQ(o.errors.find("error while loading shared libraries"), std::string::npos) << p.path << ": " << o.errors;
        EXPECT_TRUE(o.stillRunning || (o.exitCode != 127 && o.exitCode != 126)) << p.path << " exit " << o.exitCode;
    }
}
