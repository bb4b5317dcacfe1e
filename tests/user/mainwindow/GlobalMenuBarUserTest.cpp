// A desktop that offers a global menu bar (its registrar on the session bus)
// gets the main window's menus, all of them, "Window" and "Help" too, which
// the 400-point window's own row has no room for. The shipped program runs as
// a process of its own on a session bus of the test's.
#include "UserDisplay.h"

#include "TransportTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A child process whose standard output the test reads line by line (or
// which writes it to a file); ended with SIGTERM when the test lets it go.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, const fs::path& outFile = {})
    {
        int out[2];
        if (!outFile.empty()) {
            out[0] = -1;
            out[1] = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        } else if (::pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        std::vector<std::string> env(extraEnv);
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
    }
    ~Child()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0)
            ::close(out_);
    }
    bool started() const { return pid_ > 0; }
    // The next line that starts with `prefix`, within the limit.
    std::optional<std::string> lineStarting(const std::string& prefix, std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        for (;;) {
            for (auto end = said_.find('\n'); end != std::string::npos; end = said_.find('\n')) {
                std::string line = said_.substr(0, end);
                said_.erase(0, end + 1);
                if (line.rfind(prefix, 0) == 0)
                    return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd p {out_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0)
                return std::nullopt;
            char buffer[512];
            const auto n = ::read(out_, buffer, sizeof buffer);
            if (n <= 0)
                return std::nullopt;
            said_.append(buffer, std::size_t(n));
        }
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string said_;
};

} // namespace

TEST(GlobalMenuBarUser, TheDesktopsMenuBarGetsEveryMenu)
{
    auto& display = usertest::UserDisplay::instance();
    ASSERT_TRUE(display.failure().empty()) << display.failure();
    Child bus({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"}, {});
    ASSERT_TRUE(bus.started()) << "dbus-daemon did not start (is the dbus-daemon package installed?)";
    const auto address = bus.lineStarting("unix:", 10s);
    ASSERT_TRUE(address) << "the session bus gave no address";
    const std::string onBus = "DBUS_SESSION_BUS_ADDRESS=" + *address;
    Child registrar({SOLVANE_TEST_MENU_REGISTRAR}, {onBus});
    ASSERT_TRUE(registrar.lineStarting("ready", 10s)) << "the registrar did not take the bus";

    const fs::path program = fs::path(transporttest::env("SOLVANE_STAGE_DIR")) / "bin" / "Solvane";
    Child solvane({program.string()}, {onBus}, fs::path(transporttest::env("SOLVANE_TEST_TMP")) / "program.out");
    ASSERT_TRUE(solvane.started());
    const auto menus = registrar.lineStarting("menus: ", 30s);
    ASSERT_TRUE(menus) << "the program registered no menu with the desktop";
    for (const char* title : {"File", "Camera", "Environment", "Window", "Help"})
        EXPECT_NE(menus->find(title), std::string::npos) << title << " is not in the desktop's menu bar: " << *menus;
}
