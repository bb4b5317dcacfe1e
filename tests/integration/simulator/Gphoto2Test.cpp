// A standard third-party PTP-IP initiator (the gphoto2 command line) against camera-sim.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../../simulator/SimTestSupport.h"
#include "simulator/core/PtpCodes.h"

// posix_spawnp takes the environment as an argument, so the parent's own is handed on. The
// children thus see the same HOME and PATH as the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Both fields stay at -1 when nothing was started. There is no destructor: whoever holds a Child
// closes output and reaps pid. A pid of -1 must never reach kill(), where it addresses every
// process the caller may signal, so callers check it first.
struct Child {
    pid_t pid = -1;
    int output = -1; // read end of the child's stdout and stderr
};

// Starts a program with an argument list (never a shell), its output on a pipe.
Child spawn(const std::vector<std::string>& argv, const fs::path& workDir = {})
{
    int fds[2];
    // O_CLOEXEC keeps both ends out of every program started later. The dup2 copies on descriptors
    // 1 and 2 do not inherit the flag, so this child holds the write end only as its stdout and
    // stderr.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    // The directory changes in the child alone; the test process keeps its own, so relative paths
    // elsewhere are not disturbed.
    if (!workDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    // The pointers borrow from the strings in argv, which outlive the spawn call. The list needs a
    // closing null pointer, since no count is passed.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    Child c;
    // posix_spawnp reports failure through its return value, and the pid is unspecified then, so
    // it is set back to -1 for the callers' checks.
    if (posix_spawnp(&c.pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        c.pid = -1;
    // The parent then gives up its own write end. If it stayed open, the pipe would never report
    // end of file after the child exits, and readUntil() would run to its time limit.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    c.output = fds[0];
    return c;
}

// Reads until `marker` appears, the pipe closes or the time is up.
std::string readUntil(int fd, const std::string& marker, std::chrono::milliseconds limit)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // An empty marker means reading to the end of the stream. The search covers all text gathered
    // so far, so a marker split over two reads is still found.
    while (std::chrono::steady_clock::now() < deadline && (marker.empty() || text.find(marker) == std::string::npos)) {
        pollfd pfd{fd, POLLIN, 0};
        // Waiting in slices of 100 ms brings the loop back to the deadline even when the child is
        // silent. A closed pipe also wakes poll, and the read then returns 0 and ends the loop.
        if (::poll(&pfd, 1, 100) <= 0)
            continue;
        char buf[4096];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    // The text may run past the marker, or lack it after a timeout or an early close, so callers
    // search the result themselves.
    return text;
}

// Waits for the child with a bound; answers its exit status, or -1 (then it is killed).
int reap(pid_t pid, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        // WNOHANG makes this a poll, repeated every 20 ms. Death by signal maps to 128 plus its
        // number, so SIGTERM (15) gives 143. Exit statuses lie between 0 and 255, which leaves -1
        // free to mean a timeout.
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(20ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

// Runs the client to its end and returns everything it printed, followed by a line such as "[exit
// 0]". That line is added here, not by gphoto2, and lets one string carry both the output and the
// status to the tests.
std::string gphoto2(const std::vector<std::string>& arguments, const fs::path& workDir = {})
{
    // No port is named, so the client uses its default PTP-IP port, 15740. The simulator has to
    // listen exactly there.
    std::vector<std::string> argv{"gphoto2", "--port", "ptpip:127.0.0.1"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Child c = spawn(argv, workDir);
    if (c.pid < 0)
        return "cannot start gphoto2";
    // The output is drained before the child is reaped. In the other order, a child with more
    // output than the pipe holds would block in write and never exit.
    const std::string out = readUntil(c.output, "", 60s);
    ::close(c.output);
    const int status = reap(c.pid, 10s);
    return out + "\n[exit " + std::to_string(status) + "]";
}

// A file that cannot be opened gives an empty vector, not an error, so a comparison needs expected
// bytes that are known not to be empty.
std::vector<std::uint8_t> fileBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own camera-sim process, so captures or settings of one test do not reach the
// next. The port is fixed, so two of these tests cannot run at the same time on one loopback
// interface.
class Gphoto2Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* stage = std::getenv("SOLVANE_STAGE_DIR");
        ASSERT_NE(stage, nullptr);
        // gphoto2 keeps its settings under HOME, which the test wrapper made private.
        sim_ = spawn({std::string(stage) + "/libexec/solvane/camera-sim", "--port", "15740"});
        ASSERT_GT(sim_.pid, 0);
        // The banner is the sign that the port is open. A client started earlier could find its
        // connection refused.
        const std::string banner = readUntil(sim_.output, "listening", 10s);
        ASSERT_NE(banner.find("listening on 127.0.0.1:15740"), std::string::npos) << banner;
    }
    void TearDown() override
    {
        // TearDown also runs after a fatal failure in SetUp, when there may be no process to
        // signal.
        if (sim_.pid > 0) {
            ::kill(sim_.pid, SIGTERM);
            // The status must be 0, so the program has to handle the signal and exit by itself.
            // Plain death by SIGTERM would come back as 143, a hang as -1.
            EXPECT_EQ(reap(sim_.pid, 5s), 0) << "camera-sim stops cleanly on SIGTERM";
            ::close(sim_.output);
        }
    }
    Child sim_;
};

// Three client runs, each with a connection of its own, against one simulator process: the
// simulator has to accept a new initiator after each one leaves.
TEST_F(Gphoto2Test, SummaryListAndDownload)
{
    const std::string summary = gphoto2({"--summary"});
    EXPECT_NE(summary.find("Manufacturer: Halvo Corporation"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Model: Y 20"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Version: V1.10"), std::string::npos) << summary;
    EXPECT_NE(summary.find("VolumeLabel: Y20_CARD"), std::string::npos) << summary;
    EXPECT_NE(summary.find("[exit 0]"), std::string::npos) << summary;

    const std::string list = gphoto2({"--list-files"});
    EXPECT_NE(list.find("There are 3 files in folder '/store_00010001'"), std::string::npos) << list;
    for (const char* name : {"HLV_0001.JPG", "HLV_0001.HRW", "HLV_0002.MOV"})
        EXPECT_NE(list.find(name), std::string::npos) << name << "\n" << list;

    const char* tmp = std::getenv("SOLVANE_TEST_TMP");
    const fs::path dir = fs::path(tmp ? tmp : "/tmp") / "gphoto2-download";
    fs::create_directories(dir);
    // The client writes into its working directory under the camera's file names, which is why dir
    // is passed on and why the names below can be looked up in it.
    const std::string get = gphoto2({"--get-file", "1-3"}, dir);
    EXPECT_NE(get.find("[exit 0]"), std::string::npos) << get;

    // The same model in this process makes the same objects, byte for byte.
    sim::CameraCore reference(simtest::y20());
    ASSERT_EQ(simtest::run(reference, sim::code::kOpenSession, {1}).code, sim::code::kOk);
    const std::pair<const char*, std::uint32_t> files[] = {
        {"HLV_0001.JPG", 0x58000001}, {"HLV_0001.HRW", 0x60000001}, {"HLV_0002.MOV", 0x70000002}};
    for (const auto& [name, handle] : files) {
        const std::vector<std::uint8_t> expected = simtest::run(reference, sim::code::kGetObject, {handle}).data;
        // Without this check, a missing download and an empty reference object would compare as
        // equal.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(fileBytes(dir / name), expected) << name;
    }
}

TEST_F(Gphoto2Test, ReadsTheWholeConfiguration)
{
    // Every property description the camera lists must be one the initiator can read.
    const std::string out = gphoto2({"--camera", "PTP/IP Camera", "--list-all-config"});
    // Three checks together: the status, the absence of an error printed along the way, and at
    // least one label, since empty output would satisfy the second check alone.
    EXPECT_NE(out.find("[exit 0]"), std::string::npos) << out;
    EXPECT_EQ(out.find("*** Error"), std::string::npos) << out;
    EXPECT_NE(out.find("Label:"), std::string::npos) << out;
}

TEST_F(Gphoto2Test, CaptureEventsReachTheInitiator)
{
    // The standard capture announces its objects on the event connection; gphoto2 waits for them.
    const char* tmp = std::getenv("SOLVANE_TEST_TMP");
    const fs::path dir = fs::path(tmp ? tmp : "/tmp") / "gphoto2-capture";
    fs::create_directories(dir);
    const std::string out = gphoto2({"--capture-image-and-download"}, dir);
    // A fresh simulator already holds HLV_0001 and HLV_0002, so the first capture gets number 3.
    // The text stops at the dot to leave the extension open.
    EXPECT_NE(out.find("New file is in location /store_00010001/HLV_0003."), std::string::npos) << out;
    EXPECT_NE(out.find("[exit 0]"), std::string::npos) << out;
    std::size_t files = 0;
    // Each entry adds 1 or 0. The name is tested first, so only matching files are asked for their
    // size, and an empty download does not count.
    for (const auto& entry : fs::directory_iterator(dir))
        files += entry.path().filename().string().starts_with("HLV_0003.") && fs::file_size(entry.path()) > 0;
    EXPECT_EQ(files, 1u);
}

// Stands outside the fixture because it starts camera-sim itself, with options that differ from
// run to run.
TEST(CameraSimProgram, RefusesBadOptionsAndEndsASingleSession)
{
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    const std::string program = std::string(stage) + "/libexec/solvane/camera-sim";
    // The first element spells out its type so that the whole braced list can be deduced as a list
    // of vectors. Port 70000 is above 65535, the highest a 16-bit port can hold; the frame rates
    // try a value on each side of the accepted ones.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{program, "--port", "70000"},
                                                 {program, "--fault", "explode:1"},
                                                 {program, "--model", "../../etc/passwd"},
                                                 {program, "--live-view-fps", "121"},
                                                 {program, "--live-view-fps", "0"},
                                                 {program, "--unknown"}}) {
        Child c = spawn(bad);
        ASSERT_GT(c.pid, 0);
        // Reads until the program closes its output; the text itself is not needed.
        readUntil(c.output, "", 5s);
        ::close(c.output);
        EXPECT_NE(reap(c.pid, 5s), 0) << bad.back();
    }
    // No port is given, so this part also relies on the program's default being the one that
    // gphoto2 dials.
    Child single = spawn({program, "--single-session"});
    ASSERT_GT(single.pid, 0);
    ASSERT_NE(readUntil(single.output, "listening", 10s).find("listening"), std::string::npos);
    const std::string summary = gphoto2({"--summary"});
    EXPECT_NE(summary.find("Model: Y 20"), std::string::npos) << summary;
    // No signal is sent here. The program must end by itself within 5 s of the client leaving, or
    // reap() kills it and answers -1.
    EXPECT_EQ(reap(single.pid, 5s), 0) << "a single-session simulator ends after its initiator";
    ::close(single.output);
}

} // namespace
