// The module through its SDK, as an application uses it: the staged
// Tavmod.so loaded with dlopen, against the simulated camera on PTP-IP
// (the reference listing runs `camera-sim` as a process of its own). Prints medians of:
// - connect plus a full read: ConnectDevice to the last read of every listed
//   capability (gphoto2 --list-all-config on the same camera beside it, when
//   installed);
// - release to file saved: StartShooting to the image-saved event of the JPEG;
// - live view with no pause between frames: frames per second reaching the
//   client's procedure, the time between frames and this process's CPU time
//   per frame (the simulated camera runs in this process and is counted).
// The camera listens on PTP-IP's port 15740, so run it in namespaces of its own:
//   unshare -n -i -- sh -c 'ip link set lo up && exec module-sdk-bench [runs] [live-view-seconds]'
// Not a test: run it by hand.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "SdkClient.h"
#include "SimulatedCamera.h"
#include "platform/runloop/RunLoop.h"

using namespace sdkclient;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

constexpr const char* kGuid = "5AF0A1B2";

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

pid_t spawn(const std::vector<std::string>& argv, bool quiet)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int reap(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Private HOME and XDG folders, the camera on the static list and paired.
fs::path privateEnvironment()
{
    char pattern[] = "/tmp/module-sdk-bench.XXXXXX";
    const fs::path root = mkdtemp(pattern) != nullptr ? fs::path(pattern) : fs::temp_directory_path();
    for (const char* name : {"home", "config/Halvo/Solvane", "data/Halvo", "state", "cache", "runtime", "tmp"}) {
        fs::create_directories(root / name);
    }
    fs::permissions(root / "runtime", fs::perms::owner_all);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
    setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
    const std::string list = std::string(R"([{"name": "Y 20 sim", "host": "127.0.0.1", "port": 15740, "txt": {"guid": ")") +
                             kGuid + R"(", "vid": "04b0", "pid": "0001", "seq": "1", "ver": "1.0", "apps": "$DSC"}}])";
    setenv("SOLVANE_DNSSD_STATIC", list.c_str(), 1);
    std::ofstream(root / "data/Halvo/Radiobridge.pref")
        << R"(<?xml version="1.0" encoding="UTF-8"?>)" << "\n"
        << R"(<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">)"
        << "\n" << R"(<plist version="1.0"><dict><key>PairedDevicesGUID</key><array><string>)" << kGuid
        << "</string></array></dict></plist>\n";
    // Live view without the pause between frames.
    setenv("SOLVANE_CSL_LIVEVIEW_PASS_MS", "0", 1);
    if (getenv("SOLVANE_STAGE_DIR") == nullptr) {
        setenv("SOLVANE_STAGE_DIR", SOLVANE_STAGE_ROOT, 1);
    }
    return root;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int liveSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const fs::path root = privateEnvironment();

    // The camera in this process: a camera-sim process is not found by the
    // module's discovery yet.
    SimulatedCamera camera(Road::PtpIp);
    std::string startError;
    if (!camera.start(startError)) {
        std::fprintf(stderr, "the simulated camera did not start: %s\n", startError.c_str());
        return 1;
    }
    camera.core()->setLiveViewRate(120);
    int status = 0;
    {
        SdkClient sdk;
        std::string error;
        if (!sdk.load(error) || sdk.initialize() != kHvTROVResult_OK) {
            std::fprintf(stderr, "the SDK does not open: %s\n", error.c_str());
            status = 1;
        }
        uint32_t device = status == 0 ? sdk.firstDevice(std::chrono::seconds(20)) : 0;
        if (status == 0 && device == 0) {
            std::fprintf(stderr, "no camera; is port 15740 free? Run in a network namespace.\n");
            status = 1;
        }

        std::vector<double> connectRead, release;
        size_t capabilities = 0;
        for (int run = 0; status == 0 && run < runs; ++run) {
            std::vector<tagHvTROVCapInfo> caps;
            const auto started = Clock::now();
            const int32_t connected = sdk.connect(device, &caps);
            if (connected != kHvTROVResult_OK) {
                std::fprintf(stderr, "connect %d failed: %d\n", run + 1, connected);
                status = 1;
                break;
            }
            const ReadSweep sweep = sdk.readAll(caps);
            connectRead.push_back(ms(Clock::now() - started));
            capabilities = sweep.read;

            const fs::path folder = freshFolder("bench-shot-" + std::to_string(run));
            const size_t before = sdk.savedImages().size();
            const auto released = Clock::now();
            if (sdk.shootSingle(folder) == kHvTROVResult_OK &&
                sdk.waitUntil([&](ClientLog& l) { return l.savedImages.size() > before; }, std::chrono::seconds(20))) {
                release.push_back(ms(Clock::now() - released));
            }
            sdk.waitForCompletion(std::chrono::seconds(20));
            if (run + 1 < runs) {
                // A second connection in one SDK session is refused (-92), so
                // each run opens the SDK afresh.
                sdk.disconnect();
                sdk.free();
                if (sdk.initialize() != kHvTROVResult_OK ||
                    (device = sdk.firstDevice(std::chrono::seconds(20))) == 0) {
                    std::fprintf(stderr, "the SDK does not open again\n");
                    status = 1;
                }
            }
        }

        double fps = 0, interval = 0, cpuPerFrame = 0;
        size_t frames = 0;
        if (status == 0 && sdk.startLiveView() == kHvTROVResult_OK) {
            sdk.waitUntil([](ClientLog& l) { return l.frames > 0; }, std::chrono::seconds(10));
            const size_t first = sdk.frameCount();
            const double cpu = cpuSeconds();
            const auto started = Clock::now();
            sdk.waitUntil([](ClientLog&) { return false; }, std::chrono::seconds(liveSeconds));
            const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
            frames = sdk.frameCount() - first;
            fps = static_cast<double>(frames) / seconds;
            cpuPerFrame = frames != 0 ? (cpuSeconds() - cpu) * 1000.0 / static_cast<double>(frames) : 0;
            std::vector<double> gaps;
            {
                std::lock_guard lock(log().mutex);
                const auto& times = log().frameTimes;
                for (size_t i = first + 1; i < times.size(); ++i) {
                    gaps.push_back(ms(times[i] - times[i - 1]));
                }
            }
            interval = median(gaps);
            sdk.stopLiveView();
        }
        if (status == 0) {
            sdk.disconnect();
        }

        if (status == 0) {
            std::printf("connect + full read (%zu capabilities), median of %zu: %8.1f ms\n", capabilities,
                        connectRead.size(), median(connectRead));
            std::printf("release to JPEG saved, median of %zu:               %8.1f ms\n", release.size(),
                        median(release));
            std::printf("live view 1024x682 at 120 frames/s offered: %zu frames in %d s: %.1f frames/s, "
                        "median %.2f ms between frames, %.2f ms CPU per frame (whole process)\n",
                        frames, liveSeconds, fps, interval, cpuPerFrame);
        }
    }
    camera.stopResponder();

    // The same camera listed by a third-party PTP-IP initiator, for reference.
    if (status == 0) {
        const pid_t again = spawn({SOLVANE_CAMERA_SIM, "--port", "15740", "--model", "Y20"}, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::vector<double> listings;
        for (int run = 0; run < std::min(runs, 3); ++run) {
            const auto started = Clock::now();
            const pid_t g = spawn({"gphoto2", "--port", "ptpip:127.0.0.1", "--list-all-config"}, true);
            if (g <= 0 || reap(g) != 0) {
                break;
            }
            listings.push_back(ms(Clock::now() - started));
        }
        if (!listings.empty()) {
            std::printf("gphoto2 --list-all-config (whole command), median of %zu: %8.1f ms\n", listings.size(),
                        median(listings));
        }
        kill(again, SIGTERM);
        reap(again);
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return status;
}
