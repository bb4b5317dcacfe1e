// The module's benchmarks, through the SDK of the staged Tavmod.so against a
// `camera-sim` process on loopback:
//   liveview  frames per second delivered to the client's procedure, CPU time
//             per frame, and the time between a frame leaving the camera and
//             reaching the client (median and 99th percentile);
//   connect   ConnectDevice up to the last GetCapability of every listed
//             capability, beside `gphoto2 --list-all-config`;
//   release   a single release up to the last file saved in the folder, beside
//             the raw loopback transfer time of the same bytes.
// The camera listens on 15741; a relay in a child process of this program
// takes PTP-IP's port 15740, passes every byte on and notes when each data
// phase has left the camera. So run it in a network namespace of its own:
//   unshare -rn -- sh -c 'ip link set lo up && exec module-bench [liveview|connect|release]...'
// Not a test: run it by hand.

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BenchProcess.h"
#include "HvTROVSdk.h"
#include "SdkClient.h"
#include "ptp/PtpIpFramer.h"

namespace {

using bench::Child;
using bench::median;
using bench::percentile;
using bench::readLine;
using bench::reap;
using bench::spawn;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr std::uint16_t kRelayPort = 15740;
constexpr std::uint16_t kCameraPort = 15741;
constexpr int kRuns = 5;
constexpr std::size_t kTailBytes = 256;

// Targets the module is held to.
constexpr double kTargetFps = 120;
constexpr double kTargetCores = 1.0;
constexpr double kTargetAddedMs = 3;
constexpr double kTargetConnectMs = 250;
constexpr double kTargetReleaseMs = 20;

constexpr std::uint16_t kOpGetObject = 0x1009, kOpGetPartialObject = 0x101B, kOpGetPartialHighSpeed = 0x9400,
                        kOpGetLiveView = 0x9203, kOpGetLiveViewEx = 0x9428;

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double ms(std::int64_t ns)
{
    return double(ns) / 1e6;
}

std::uint64_t fnv(const std::uint8_t* bytes, std::size_t n)
{
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

// The last bytes of a frame's picture. The header's picture length counts:
// the module hands over a buffer of the camera's largest frame.
std::uint64_t pictureTailHash(const tagHvTROVLiveViewData& data)
{
    std::size_t n = data.ulLvImageSize;
    if (data.stLiveViewHeader.LvImageLength > 0)
        n = std::min<std::size_t>(n, data.stLiveViewHeader.LvImageLength);
    const std::size_t take = std::min(n, kTailBytes);
    return data.pImageData ? fnv(data.pImageData + n - take, take) : 0;
}

std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// ---------------------------------------------------------------------------
// The relay: a child process between the module and the camera.
// ---------------------------------------------------------------------------

// One data phase as it left the camera: the last byte read by the relay
// (`inNs`) and passed on (`outNs`).
struct Departure {
    std::uint16_t opcode;
    std::uint64_t bytes;
    std::uint64_t tail;
    std::int64_t inNs;
    std::int64_t outNs;
};

int listenOn(std::uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 8) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

int connectTo(std::uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

bool sendAll(int fd, const std::uint8_t* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t sent = ::send(fd, p, n, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        p += sent;
        n -= std::size_t(sent);
    }
    return true;
}

// One module connection and its camera connection. Operation requests name
// the transaction's opcode; the End Data packet closes its data phase.
struct RelayPair {
    int client = -1, camera = -1;
    solvane::ptp::PtpIpFramer fromClient, fromCamera;
    std::map<std::uint32_t, std::uint16_t> opcodes;
    std::map<std::uint32_t, std::pair<std::uint64_t, std::vector<std::uint8_t>>> phases; // bytes, tail
};

void notePackets(RelayPair& pair, bool fromCamera, std::int64_t inNs, std::int64_t outNs, int report)
{
    std::vector<std::uint8_t> packet;
    auto& framer = fromCamera ? pair.fromCamera : pair.fromClient;
    while (framer.next(packet) == solvane::ptp::PtpIpFramer::Status::Packet) {
        const std::uint32_t type = le32(packet.data() + 4);
        if (!fromCamera) {
            if (type == 6 && packet.size() >= 18)
                pair.opcodes[le32(packet.data() + 14)] = std::uint16_t(packet[12] | packet[13] << 8);
            continue;
        }
        if ((type != 10 && type != 12) || packet.size() < 12)
            continue;
        const std::uint32_t tid = le32(packet.data() + 8);
        auto& [bytes, tail] = pair.phases[tid];
        bytes += packet.size() - 12;
        tail.insert(tail.end(), packet.begin() + 12, packet.end());
        if (tail.size() > kTailBytes)
            tail.erase(tail.begin(), tail.end() - kTailBytes);
        if (type == 12) {
            const Departure d{pair.opcodes[tid], bytes, fnv(tail.data(), tail.size()), inNs, outNs};
            [[maybe_unused]] const ssize_t w = ::write(report, &d, sizeof d);
            pair.phases.erase(tid);
            pair.opcodes.erase(tid);
        }
    }
}

// Runs until `control` closes; reports every data phase on `report`.
[[noreturn]] void relay(int control, int report)
{
    const int listener = listenOn(kRelayPort);
    if (listener < 0) {
        std::fprintf(stderr, "relay: port %u is taken; run in a network namespace\n", kRelayPort);
        ::_exit(1);
    }
    std::vector<std::unique_ptr<RelayPair>> pairs;
    std::vector<std::uint8_t> buffer(1 << 20);
    for (;;) {
        std::vector<pollfd> fds{{control, POLLIN, 0}, {listener, POLLIN, 0}};
        for (const auto& p : pairs) {
            fds.push_back({p->client, POLLIN, 0});
            fds.push_back({p->camera, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), 1000) < 0)
            continue;
        if (fds[0].revents != 0)
            ::_exit(0);
        if (fds[1].revents & POLLIN) {
            auto p = std::make_unique<RelayPair>();
            p->client = ::accept(listener, nullptr, nullptr);
            p->camera = connectTo(kCameraPort);
            const int on = 1;
            ::setsockopt(p->client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            if (p->client >= 0 && p->camera >= 0)
                pairs.push_back(std::move(p));
            else {
                ::close(p->client);
                ::close(p->camera);
            }
        }
        std::set<RelayPair*> closed;
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (fds[i].revents == 0)
                continue;
            RelayPair& pair = *pairs[(i - 2) / 2];
            const bool fromCamera = (i - 2) % 2 == 1;
            const ssize_t n = ::recv(fds[i].fd, buffer.data(), buffer.size(), 0);
            const std::int64_t inNs = nowNs();
            if (n <= 0 || !sendAll(fromCamera ? pair.client : pair.camera, buffer.data(), std::size_t(n))) {
                closed.insert(&pair);
                continue;
            }
            const std::int64_t outNs = nowNs();
            (fromCamera ? pair.fromCamera : pair.fromClient).append({buffer.data(), std::size_t(n)});
            notePackets(pair, fromCamera, inNs, outNs, report);
        }
        std::erase_if(pairs, [&](const std::unique_ptr<RelayPair>& p) {
            if (!closed.count(p.get()))
                return false;
            ::close(p->client);
            ::close(p->camera);
            return true;
        });
    }
}

// The parent's record of the relay's reports.
class Departures {
public:
    explicit Departures(int fd) : fd_(fd), reader_([this] { read(); }) {}
    ~Departures()
    {
        reader_.join();
        ::close(fd_);
    }
    std::vector<Departure> since(std::int64_t fromNs)
    {
        std::lock_guard lock(mutex_);
        std::vector<Departure> out;
        for (const Departure& d : all_)
            if (d.inNs >= fromNs)
                out.push_back(d);
        return out;
    }

private:
    void read()
    {
        Departure d;
        while (::read(fd_, &d, sizeof d) == ssize_t(sizeof d)) {
            std::lock_guard lock(mutex_);
            all_.push_back(d);
        }
    }
    int fd_;
    std::mutex mutex_;
    std::vector<Departure> all_;
    std::thread reader_;
};

// A private home with the camera paired, and the camera announced on the relay.
std::string privateHome()
{
    const std::string home = bench::privateHome("module-bench");
    bench::announceCamera(kRelayPort);
    return home;
}

double processCpuSeconds()
{
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Each live-view frame as it reached the client.
struct Frame {
    std::int64_t atNs;
    std::uint64_t tail;
};

std::mutex framesMutex;
std::vector<Frame> framesSeen;

// A fresh SDK session with the camera listed; its device, or 0.
uint32_t openSession(sdkclient::SdkClient& sdk)
{
    std::string error;
    if (!sdk.load(error)) {
        std::fprintf(stderr, "cannot load the module: %s\n", error.c_str());
        return 0;
    }
    if (const int32_t r = sdk.initialize(); r != 0) {
        std::fprintf(stderr, "InitializeSDK: %d\n", r);
        return 0;
    }
    const uint32_t camera = sdk.firstDevice(std::chrono::seconds(10));
    if (camera == 0)
        std::fprintf(stderr, "no camera listed\n");
    return camera;
}

// ---------------------------------------------------------------------------
// The benchmarks
// ---------------------------------------------------------------------------

struct ConnectFigures {
    std::vector<double> ms;
    std::size_t capabilities = 0, read = 0, failedReads = 0;
};

// Each run in an SDK session of its own: the module takes one connection a session.
ConnectFigures connectAndRead()
{
    ConnectFigures f;
    for (int run = 0; run < kRuns; ++run) {
        sdkclient::SdkClient sdk;
        const uint32_t camera = openSession(sdk);
        if (camera == 0)
            return f;
        std::vector<tagHvTROVCapInfo> caps;
        const auto started = Clock::now();
        if (const int32_t r = sdk.connect(camera, &caps); r != 0) {
            std::fprintf(stderr, "ConnectDevice: %d\n", r);
            return f;
        }
        const sdkclient::ReadSweep sweep = sdk.readAll(caps);
        f.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        f.capabilities = caps.size();
        f.read = sweep.read;
        f.failedReads = sweep.failures.size();
    }
    return f;
}

std::vector<double> gphotoListAllConfig()
{
    std::vector<double> took;
    for (int run = 0; run < kRuns; ++run) {
        const auto started = Clock::now();
        Child g = spawn({"gphoto2", "--camera", "PTP/IP Camera", "--port", "ptpip:127.0.0.1", "--list-all-config"});
        if (g.pid < 0)
            break;
        std::size_t lines = 0;
        for (char c; ::read(g.output, &c, 1) == 1;)
            lines += c == '\n';
        ::close(g.output);
        const int status = reap(g.pid);
        if (status != 0 || lines < 10)
            break;
        took.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    return took;
}

struct LiveViewFigures {
    double seconds = 0, cpuSeconds = 0;
    std::size_t frames = 0, distinct = 0, fetched = 0, matched = 0;
    std::vector<double> addedMs, relayMs;
};

LiveViewFigures liveView(sdkclient::SdkClient& sdk, Departures& departures, std::chrono::seconds window)
{
    LiveViewFigures f;
    sdkclient::log().onFrame = [](const tagHvTROVLiveViewData& data) {
        const Frame frame{nowNs(), pictureTailHash(data)};
        std::lock_guard lock(framesMutex);
        framesSeen.push_back(frame);
    };
    if (const int32_t r = sdk.startLiveView(); r != 0) {
        std::fprintf(stderr, "StartLiveView: %d\n", r);
        return f;
    }
    const auto idle = [](sdkclient::ClientLog&) { return false; };
    sdk.waitUntil(idle, std::chrono::seconds(1)); // warm up
    std::size_t first;
    {
        std::lock_guard lock(framesMutex);
        first = framesSeen.size();
    }
    const std::int64_t from = nowNs();
    const double cpuFrom = processCpuSeconds();
    sdk.waitUntil(idle, window);
    const double cpuTo = processCpuSeconds();
    const std::int64_t to = nowNs();
    std::vector<Frame> frames;
    {
        std::lock_guard lock(framesMutex);
        frames.assign(framesSeen.begin() + std::ptrdiff_t(first), framesSeen.end());
    }
    sdk.stopLiveView();
    std::erase_if(frames, [to](const Frame& fr) { return fr.atNs > to; });
    f.seconds = ms(to - from) / 1000;
    f.cpuSeconds = cpuTo - cpuFrom;
    f.frames = frames.size();
    for (std::size_t i = 0; i < frames.size(); ++i)
        f.distinct += i == 0 || frames[i].tail != frames[i - 1].tail;

    // Each frame is matched with the earliest later-unmatched data phase of the
    // same bytes that left the camera before it arrived.
    std::vector<Departure> sent = departures.since(from - std::int64_t(1e9));
    std::erase_if(sent, [](const Departure& d) { return d.opcode != kOpGetLiveView && d.opcode != kOpGetLiveViewEx; });
    for (const Departure& d : sent)
        if (d.inNs >= from && d.inNs <= to)
            ++f.fetched;
    std::size_t next = 0;
    for (const Frame& fr : frames) {
        for (std::size_t j = next; j < sent.size() && sent[j].inNs <= fr.atNs; ++j) {
            if (sent[j].tail == fr.tail) {
                f.addedMs.push_back(ms(fr.atNs - sent[j].inNs));
                f.relayMs.push_back(ms(sent[j].outNs - sent[j].inNs));
                next = j + 1;
                ++f.matched;
                break;
            }
        }
    }
    return f;
}

struct ReleaseFigures {
    std::vector<double> totalMs, afterTransferMs, rawMs;
    std::uint64_t bytes = 0;
    std::size_t files = 0;
};

// Sends `bytes` from one thread to another over a TCP connection on 127.0.0.1.
double loopbackCopyMs(std::size_t bytes)
{
    const int listener = listenOn(0);
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (listener < 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    std::thread sender([listener, bytes] {
        const int peer = ::accept(listener, nullptr, nullptr);
        std::vector<std::uint8_t> block(1 << 16, 0x5A);
        for (std::size_t sent = 0; peer >= 0 && sent < bytes;) {
            const ssize_t n = ::send(peer, block.data(), std::min(block.size(), bytes - sent), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += std::size_t(n);
        }
        if (peer >= 0)
            ::close(peer);
    });
    const auto started = Clock::now();
    const int c = connectTo(ntohs(address.sin_port));
    std::size_t received = 0;
    std::vector<std::uint8_t> buffer(1 << 16);
    for (ssize_t n; c >= 0 && (n = ::recv(c, buffer.data(), buffer.size(), 0)) > 0;)
        received += std::size_t(n);
    const auto took = Clock::now() - started;
    sender.join();
    if (c >= 0)
        ::close(c);
    ::close(listener);
    return received == bytes ? std::chrono::duration<double, std::milli>(took).count() : 0;
}

ReleaseFigures release(sdkclient::SdkClient& sdk, Departures& departures, const std::string& folder)
{
    ReleaseFigures f;
    fs::create_directories(folder);
    for (int run = 0; run < kRuns; ++run) {
        std::size_t before;
        {
            std::lock_guard lock(sdkclient::log().mutex);
            before = sdkclient::log().savedImages.size();
            sdkclient::log().completions.clear();
        }
        const std::int64_t started = nowNs();
        if (const int32_t r = sdk.shootSingle(folder); r != 0) {
            std::fprintf(stderr, "StartShooting: %d\n", r);
            return f;
        }
        // The pair is saved when two files have come, or one and a second of quiet.
        sdk.waitUntil([before](sdkclient::ClientLog& l) { return l.savedImages.size() >= before + 2; },
                      std::chrono::seconds(10));
        sdk.waitUntil([before](sdkclient::ClientLog& l) { return l.savedImages.size() >= before + 2; },
                      std::chrono::seconds(1));
        sdk.waitForCompletion(std::chrono::seconds(5));
        std::vector<std::string> saved;
        std::int64_t last = 0;
        {
            std::lock_guard lock(sdkclient::log().mutex);
            const auto& l = sdkclient::log();
            saved.assign(l.savedImages.begin() + std::ptrdiff_t(before), l.savedImages.end());
            if (!saved.empty())
                last = std::chrono::duration_cast<std::chrono::nanoseconds>(l.savedTimes.back().time_since_epoch())
                           .count();
        }
        if (saved.empty()) {
            std::fprintf(stderr, "no file saved\n");
            return f;
        }
        std::uint64_t fileBytes = 0;
        for (const std::string& name : saved) {
            // The event names the file; a bare name is in the folder.
            const fs::path path = fs::path(name).is_absolute() ? fs::path(name) : fs::path(folder) / name;
            std::error_code error;
            const std::uintmax_t size = fs::file_size(path, error);
            if (error)
                std::fprintf(stderr, "saved file %s: %s\n", path.c_str(), error.message().c_str());
            else
                fileBytes += size;
        }
        std::int64_t transferred = 0;
        for (const Departure& d : departures.since(started))
            if ((d.opcode == kOpGetObject || d.opcode == kOpGetPartialObject || d.opcode == kOpGetPartialHighSpeed) &&
                d.inNs <= last)
                transferred = std::max(transferred, d.inNs);
        f.totalMs.push_back(ms(last - started));
        if (transferred > 0)
            f.afterTransferMs.push_back(ms(last - transferred));
        f.rawMs.push_back(loopbackCopyMs(fileBytes));
        f.bytes = fileBytes;
        f.files = saved.size();
        const auto idle = [](sdkclient::ClientLog&) { return false; };
        sdk.waitUntil(idle, std::chrono::milliseconds(300)); // the camera settles between releases
    }
    return f;
}

// The figures through the SDK; false (with the reason on stderr) when the
// module cannot reach the camera.
bool throughSdk(const std::set<std::string>& modes, Departures& departures, const std::string& home,
                ConnectFigures& connect, LiveViewFigures& live, ReleaseFigures& shots)
{
    if (modes.count("connect")) {
        connect = connectAndRead();
        if (connect.ms.empty())
            return false;
    }
    if (!modes.count("liveview") && !modes.count("release"))
        return true;
    // Each in a session of its own, so one cannot leave the camera busy for the other.
    const auto session = [](const std::function<void(sdkclient::SdkClient&)>& measure) {
        sdkclient::SdkClient sdk;
        const uint32_t camera = openSession(sdk);
        std::vector<tagHvTROVCapInfo> caps;
        if (camera == 0)
            return false;
        if (const int32_t r = sdk.connect(camera, &caps); r != 0) {
            std::fprintf(stderr, "ConnectDevice: %d\n", r);
            return false;
        }
        measure(sdk);
        return true;
    };
    bool reached = true;
    if (modes.count("release"))
        reached = session([&](sdkclient::SdkClient& sdk) { shots = release(sdk, departures, home + "/saved"); });
    if (modes.count("liveview"))
        reached = session([&](sdkclient::SdkClient& sdk) {
            live = liveView(sdk, departures, std::chrono::seconds(5));
        }) && reached;
    return reached;
}

const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

} // namespace

int main(int argc, char** argv)
{
    std::set<std::string> modes;
    for (int i = 1; i < argc; ++i) {
        const std::string mode = argv[i];
        if (mode != "liveview" && mode != "connect" && mode != "release") {
            std::fprintf(stderr, "usage: module-bench [liveview|connect|release]...\n");
            return 2;
        }
        modes.insert(mode);
    }
    if (modes.empty())
        modes = {"liveview", "connect", "release"};

    const std::string home = privateHome();
    ::setenv("SOLVANE_CSL_LIVEVIEW_PASS_MS", "0", 1);
    ::setenv("SOLVANE_STAGE_DIR", SOLVANE_STAGE_ROOT, 0);

    // The relay first, while this process has a single thread.
    int control[2], report[2];
    if (::pipe2(control, O_CLOEXEC) != 0 || ::pipe2(report, O_CLOEXEC) != 0)
        return 1;
    const pid_t relayPid = ::fork();
    if (relayPid == 0) {
        ::close(control[1]);
        ::close(report[0]);
        relay(control[0], report[1]);
    }
    ::close(control[0]);
    ::close(report[1]);

    Child sim = spawn({SOLVANE_CAMERA_SIM, "--port", std::to_string(kCameraPort), "--live-view-fps", "120"});
    const std::string banner = sim.pid > 0 ? readLine(sim.output) : "";
    auto stopChildren = [&] {
        if (sim.pid > 0) {
            ::kill(sim.pid, SIGTERM);
            reap(sim.pid);
            ::close(sim.output);
        }
        ::close(control[1]);
        reap(relayPid);
    };
    if (banner.find("listening") == std::string::npos) {
        std::fprintf(stderr, "camera-sim did not start (%s); run in a network namespace\n", banner.c_str());
        stopChildren();
        fs::remove_all(home);
        return 1;
    }
    Departures departures(report[0]);

    ConnectFigures connect;
    LiveViewFigures live;
    ReleaseFigures shots;
    const bool reached = throughSdk(modes, departures, home, connect, live, shots);
    const std::vector<double> gphoto = modes.count("connect") ? gphotoListAllConfig() : std::vector<double>{};
    stopChildren();
    // gphoto2 again straight to a camera on PTP-IP's port, to show what the relay costs it.
    std::vector<double> gphotoDirect;
    if (modes.count("connect")) {
        Child direct = spawn({SOLVANE_CAMERA_SIM, "--port", std::to_string(kRelayPort)});
        if (direct.pid > 0 && readLine(direct.output).find("listening") != std::string::npos)
            gphotoDirect = gphotoListAllConfig();
        if (direct.pid > 0) {
            ::kill(direct.pid, SIGTERM);
            reap(direct.pid);
            ::close(direct.output);
        }
    }
    fs::remove_all(home);

    if (modes.count("liveview")) {
        const double fps = live.seconds > 0 ? double(live.frames) / live.seconds : 0;
        const double cores = live.seconds > 0 ? live.cpuSeconds / live.seconds : 0;
        const double added = median(live.addedMs), added99 = percentile(live.addedMs, 0.99);
        std::printf("live view through the SDK, pass pause 0, %.1f s (camera makes 120 frames/s)\n", live.seconds);
        std::printf("  frames/s delivered to the client:   %8.1f   target >= %.0f: %s\n", fps, kTargetFps,
                    verdict(fps >= kTargetFps));
        std::printf("  of them new pictures per second:    %8.1f\n",
                    live.seconds > 0 ? double(live.distinct) / live.seconds : 0);
        std::printf("  frames fetched from the camera/s:   %8.1f   (reference: what the wire carried)\n",
                    live.seconds > 0 ? double(live.fetched) / live.seconds : 0);
        std::printf("  CPU of this process: %.3f cores, %.3f ms per frame   target < %.0f core: %s\n", cores,
                    live.frames ? live.cpuSeconds * 1000 / double(live.frames) : 0, kTargetCores,
                    verdict(cores < kTargetCores));
        std::printf("  camera to client (%zu of %zu frames matched): median %.3f ms, 99th %.3f ms   target < %.0f "
                    "ms: %s\n",
                    live.matched, live.frames, added, added99, kTargetAddedMs,
                    verdict(!live.addedMs.empty() && added99 < kTargetAddedMs));
        std::printf("  of it the relay's own pass-on:       median %.3f ms\n", median(live.relayMs));
    }
    if (modes.count("connect")) {
        const double ours = median(connect.ms);
        std::printf("connect plus full capability read, median of %zu runs (%zu listed, %zu read, %zu reads failed)\n",
                    connect.ms.size(), connect.capabilities, connect.read, connect.failedReads);
        std::printf("  ConnectDevice .. last GetCapability: %8.1f ms   target < %.0f ms: %s\n", ours,
                    kTargetConnectMs, verdict(!connect.ms.empty() && ours < kTargetConnectMs));
        if (gphoto.empty())
            std::printf("  gphoto2 --list-all-config:          not run (not installed or failed)\n");
        else
            std::printf("  gphoto2 --list-all-config (whole):   %8.1f ms   straight to the camera: %.1f ms\n",
                        median(gphoto), median(gphotoDirect));
    }
    if (modes.count("release")) {
        std::printf("release to file, median of %zu runs (%zu files, %llu bytes a release)\n", shots.totalMs.size(),
                    shots.files, static_cast<unsigned long long>(shots.bytes));
        std::printf("  StartShooting .. last file saved:     %8.2f ms\n", median(shots.totalMs));
        std::printf("  last byte off the camera .. saved:    %8.2f ms   target < %.0f ms: %s\n",
                    median(shots.afterTransferMs), kTargetReleaseMs,
                    verdict(!shots.afterTransferMs.empty() && median(shots.afterTransferMs) < kTargetReleaseMs));
        std::printf("  raw loopback transfer of the bytes:   %8.2f ms\n", median(shots.rawMs));
    }
    return reached ? 0 : 1;
}
