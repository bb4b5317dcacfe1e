// The module's benchmarks, through the SDK of the staged Tavmod.so against a
// `camera-sim` process on loopback. Each figure is printed as a median with
// its 99th percentile and the number of runs, beside the machine's load:
//   liveview  live view through the SDK at the module's shipped pause between
//             frames, then with the pause at 0 (a tuned setting): frames per
//             second reaching the client's procedure, CPU, and the time
//             between a frame leaving the camera and reaching the client;
//   connect   as whole processes (each started alike, by a small launcher): a
//             program that loads the module, connects
//             and reads every readable capability (on its calling thread) and
//             lets the camera go, beside `gphoto2 --list-all-config` on the
//             same camera; then the steps of one such process;
//   release   single releases into a folder (the save destination set to the
//             computer, as the application does), each step of the time from
//             StartShooting to the last file saved: the camera's own answers,
//             the transfer of the files, the module's own part; then the
//             shooting's completion, which the next release waits for, and
//             how much of the time after the last file is the pauses of the
//             readiness poll (no exchange with the camera in flight); then
//             whole processes in turns: ours, gphoto2's release that
//             downloads as many files as ours saved, and gphoto2's capture
//             and download of one file (printed as not the same work).
// Beside each whole-process figure it prints the camera transactions it made
// (by operation, and the camera's time answering them), how much of it is the
// waits the module and driver must make (the module's pauses between
// listings that found no camera, seen at the driver's entry; the readiness
// poll's pauses; the driver's settle at close), and the figure without them.
// The camera listens on 15741; a relay in a child process takes PTP-IP's port
// 15740, passes every byte on and notes when each transaction's request,
// data and response pass. So run it in a network namespace of its own, and
// in an IPC namespace too (the module's System V keys are machine-wide, so
// runs beside each other collide):
//   unshare -rni -- sh -c 'ip link set lo up && exec module-bench [liveview|connect|release]... [--camera WxH] [--list]'
// --camera gives each model's live-view frames that size (1024x682 without it);
// --list prints, after connect's figures, every transaction of its last whole
// process in turn (whether ConnectDevice made it, the operation, its first parameter).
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
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BenchProcess.h"
#include "HvDriverEntry.h"
#include "HvTROVSdk.h"
#include "OffMain.h"
#include "SdkClient.h"
#include "ptp/PtpCodes.h"
#include "ptp/PtpIpFramer.h"

// The module's camera listings as the driver's entry sees them. This program
// defines the entry itself and exports it, so the module's calls reach it
// first and are passed on to the driver's. A listing that found no camera is
// followed by the module's 50 ms pause before it lists again: the time from
// such a listing to the next is summed, a wait the module must make.
namespace listings {
std::mutex mutex;
std::chrono::steady_clock::time_point emptyAt;
bool lastEmpty = false;
double pausedMs = 0;

double pausesMs()
{
    std::lock_guard lock(mutex);
    return pausedMs;
}
} // namespace listings

extern "C" HVD_RESULT HvDriverMacOSXEntry(uint32_t command, HVD_REQUEST* request, HVD_CONTEXT* context)
{
    // The count query of a listing: no buffer for the handles.
    const bool counting = command == HVD_SEL_GET_DEVICELIST && request != nullptr && request->Word[2] == 0;
    if (counting) {
        std::lock_guard lock(listings::mutex);
        if (listings::lastEmpty)
            listings::pausedMs +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - listings::emptyAt).count();
    }
    const HVD_RESULT result = bench::passToDriver("module-bench", command, request, context);
    if (counting) {
        std::lock_guard lock(listings::mutex);
        listings::lastEmpty = result != 0 || request->Word[1] == 0;
        listings::emptyAt = std::chrono::steady_clock::now();
    }
    return result;
}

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
// The save destination (0 card, 1 computer, 2 both), a capability of the module.
constexpr std::uint32_t kCapSaveMedia = 0x8305;
// Live view's status, image and prohibit flag: the module starts live view
// only on a model that lists all three.
constexpr std::uint32_t kCapLiveViewStatus = 0x823E, kCapGetLiveViewImage = 0x8247, kCapLiveViewProhibit = 0x825E;
// The capability type of a data set, read through a record of the caller's.
constexpr std::uint32_t kTrovTypeDataSet = 14;

// Targets the module is held to.
constexpr double kTargetAddedMs = 10;
constexpr double kTargetReleaseOursMs = 15;
// The driver's settle at every session close: a wait the driver must make.
constexpr double kDriverSettleMs = 500;
// Starts the whole processes, ours and gphoto2's alike (main() makes it first).
bench::Launcher* launcher = nullptr;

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

// One PTP transaction as the relay saw it pass: the operation request passed
// on to the camera, the last byte of the camera's data phase read (`dataNs`,
// 0 without one) and passed on, and the response passed on to the module.
struct Transaction {
    std::uint16_t opcode;
    std::uint32_t parameter; // the first, 0 without one
    std::uint64_t bytes;
    std::uint64_t tail;
    std::int64_t requestNs;
    std::int64_t dataNs;
    std::int64_t dataOutNs;
    std::int64_t responseNs;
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

// One module connection and its camera connection. Operation requests open a
// transaction; its response closes it.
struct RelayPair {
    int client = -1, camera = -1;
    solvane::ptp::PtpIpFramer fromClient, fromCamera;
    std::map<std::uint32_t, Transaction> open;
    std::map<std::uint32_t, std::vector<std::uint8_t>> tails;
};

void notePackets(RelayPair& pair, bool fromCamera, std::int64_t inNs, std::int64_t outNs, int report)
{
    std::vector<std::uint8_t> packet;
    auto& framer = fromCamera ? pair.fromCamera : pair.fromClient;
    while (framer.next(packet) == solvane::ptp::PtpIpFramer::Status::Packet) {
        const std::uint32_t type = le32(packet.data() + 4);
        if (!fromCamera) {
            if (type == 6 && packet.size() >= 18)
                pair.open[le32(packet.data() + 14)] =
                    Transaction{std::uint16_t(packet[12] | packet[13] << 8),
                                packet.size() >= 22 ? le32(packet.data() + 18) : 0, 0, 0, outNs, 0, 0, 0};
            continue;
        }
        if (type == 7 && packet.size() >= 14) {
            const std::uint32_t tid = le32(packet.data() + 10);
            const auto at = pair.open.find(tid);
            if (at == pair.open.end())
                continue;
            at->second.responseNs = outNs;
            [[maybe_unused]] const ssize_t w = ::write(report, &at->second, sizeof at->second);
            pair.open.erase(at);
            pair.tails.erase(tid);
            continue;
        }
        if ((type != 10 && type != 12) || packet.size() < 12)
            continue;
        const std::uint32_t tid = le32(packet.data() + 8);
        const auto at = pair.open.find(tid);
        if (at == pair.open.end())
            continue;
        auto& tail = pair.tails[tid];
        at->second.bytes += packet.size() - 12;
        tail.insert(tail.end(), packet.begin() + 12, packet.end());
        if (tail.size() > kTailBytes)
            tail.erase(tail.begin(), tail.end() - kTailBytes);
        if (type == 12) {
            at->second.tail = fnv(tail.data(), tail.size());
            at->second.dataNs = inNs;
            at->second.dataOutNs = outNs;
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

// The record of the relay's reports, read on a thread of its own.
class Transactions {
public:
    explicit Transactions(int fd) : fd_(fd), reader_([this] { read(); }) {}
    ~Transactions() { drain(); }
    // Waits for the relay's last report: call it once the relay has stopped.
    void drain()
    {
        if (reader_.joinable()) {
            reader_.join();
            ::close(fd_);
        }
    }
    // Those whose request passed at or after `fromNs` (and before `toNs`).
    std::vector<Transaction> since(std::int64_t fromNs, std::int64_t toNs = std::numeric_limits<std::int64_t>::max())
    {
        std::lock_guard lock(mutex_);
        std::vector<Transaction> out;
        for (const Transaction& t : all_)
            if (t.requestNs >= fromNs && t.requestNs < toNs)
                out.push_back(t);
        return out;
    }

private:
    void read()
    {
        Transaction t;
        while (::read(fd_, &t, sizeof t) == ssize_t(sizeof t)) {
            std::lock_guard lock(mutex_);
            all_.push_back(t);
        }
    }
    int fd_;
    std::mutex mutex_;
    std::vector<Transaction> all_;
    std::thread reader_;
};

// The relay as a child process; it ends when `stop` is called.
struct Relay {
    pid_t pid = -1;
    int control = -1;
    int report = -1;
    // Forks the relay; call it while this process has a single thread.
    bool start()
    {
        int c[2], r[2];
        if (::pipe2(c, O_CLOEXEC) != 0 || ::pipe2(r, O_CLOEXEC) != 0)
            return false;
        pid = ::fork();
        if (pid == 0) {
            ::close(c[1]);
            ::close(r[0]);
            relay(c[0], r[1]);
        }
        ::close(c[0]);
        ::close(r[1]);
        control = c[1];
        report = r[0];
        return pid > 0;
    }
    void stop()
    {
        if (control >= 0)
            ::close(control);
        control = -1;
        if (pid > 0)
            reap(pid);
        pid = -1;
    }
};

// What one whole process asked of the camera, as the relay saw it: its
// transactions by operation, and the time the camera took to answer them.
struct Tally {
    std::size_t count = 0;
    double cameraMs = 0;
    std::map<std::uint16_t, std::size_t> byOperation;
};

// The moments a whole process started and ended, to tally its transactions by.
struct RunSpan {
    std::int64_t fromNs, toNs;
};

struct Tallies {
    std::vector<double> counts, cameraMs;
    Tally last;
};

// Each run's tally; call it once the relay has stopped and its reports are drained.
Tallies tallyRuns(Transactions& transactions, const std::vector<RunSpan>& runs)
{
    Tallies out;
    for (const RunSpan& run : runs) {
        Tally t;
        for (const Transaction& one : transactions.since(run.fromNs, run.toNs)) {
            ++t.count;
            t.cameraMs += ms(one.responseNs - one.requestNs);
            ++t.byOperation[one.opcode];
        }
        out.counts.push_back(double(t.count));
        out.cameraMs.push_back(t.cameraMs);
        out.last = std::move(t);
    }
    return out;
}

// "camera transactions a run: median N, 99th N (R runs); in the last run: OPERATION COUNT, ...; the camera
// answering them: ..."
std::string describe(const Tallies& t)
{
    std::vector<std::pair<std::size_t, std::uint16_t>> operations;
    for (const auto& [code, count] : t.last.byOperation)
        operations.emplace_back(count, code);
    std::sort(operations.rbegin(), operations.rend());
    std::string text = "camera transactions a run: " + bench::spread(t.counts, "", 0);
    text.erase(text.find(" ("), 1); // no unit
    text += "; in the last run:";
    for (const auto& [count, code] : operations) {
        char one[80];
        const auto name = solvane::ptp::operationName(code);
        if (name)
            std::snprintf(one, sizeof one, " %.*s %zu,", int(name->size()), name->data(), count);
        else
            std::snprintf(one, sizeof one, " 0x%04X %zu,", unsigned(code), count);
        text += one;
    }
    if (text.back() == ',')
        text.pop_back();
    return text + "; the camera answering them: " + bench::spread(t.cameraMs, "ms");
}

// With --list: every transaction of a whole process in turn, by its step
// (ConnectDevice or the rest), operation and first parameter.
bool listTransactions = false;

void printTransactionList(Transactions& transactions, const RunSpan& run, const RunSpan& connect)
{
    std::size_t n = 0;
    for (const Transaction& one : transactions.since(run.fromNs, run.toNs)) {
        const bool connecting = one.requestNs >= connect.fromNs && one.requestNs < connect.toNs;
        const auto name = solvane::ptp::operationName(one.opcode);
        std::printf("      %4zu %-13s %-24s 0x%04X\n", ++n, connecting ? "ConnectDevice" : "after", name ?
                    std::string(*name).c_str() : "?", unsigned(one.parameter));
    }
}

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

double msSince(Clock::time_point started)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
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

// A session connected to the camera; false (with the reason on stderr) when not.
bool connectSession(sdkclient::SdkClient& sdk, std::vector<tagHvTROVCapInfo>& caps)
{
    const uint32_t camera = openSession(sdk);
    if (camera == 0)
        return false;
    if (const int32_t r = sdk.connect(camera, &caps); r != 0) {
        std::fprintf(stderr, "ConnectDevice: %d\n", r);
        return false;
    }
    return true;
}

const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// ---------------------------------------------------------------------------
// connect: whole processes
// ---------------------------------------------------------------------------

// Reads every readable capability on the calling thread, as an application's
// refresh after connecting does; data sets through a zeroed record.
sdkclient::ReadSweep readEverything(sdkclient::SdkClient& sdk, const std::vector<tagHvTROVCapInfo>& caps)
{
    sdkclient::ReadSweep sweep;
    for (const tagHvTROVCapInfo& cap : caps) {
        if ((cap.ulOperations & kHvTROVOperation_Get) == 0 || cap.ulType == kHvTROVCapType_Procedure ||
            sdkclient::SdkClient::getIsRefused(cap.ulID))
            continue;
        if (cap.ulType == kTrovTypeDataSet) {
            const std::optional<int32_t> read = sdk.readDataSetZeroed(cap.ulID);
            if (!read)
                ++sweep.skipped;
            else if (*read == kHvTROVResult_OK)
                ++sweep.read;
            else
                sweep.failures.push_back(std::to_string(cap.ulID));
            continue;
        }
        if (sdk.readHere(cap.ulID) == kHvTROVResult_OK)
            ++sweep.read;
        else
            sweep.failures.push_back(std::to_string(cap.ulID));
    }
    return sweep;
}

// The program the connect benchmark times as a whole: one session from
// loading the module to FreeSDK; prints its steps on one line.
int readOnceProcess()
{
    const auto started = Clock::now();
    int status = 1;
    double listed = 0, connected = 0, read = 0, released = 0;
    // ConnectDevice's start and end on the clock the relay notes by, for --list.
    std::int64_t connectFromNs = 0, connectToNs = 0;
    std::size_t readCount = 0, failed = 0, skipped = 0;
    std::string failures;
    {
        sdkclient::SdkClient sdk;
        const uint32_t camera = openSession(sdk);
        listed = msSince(started);
        std::vector<tagHvTROVCapInfo> caps;
        connectFromNs = nowNs();
        if (camera != 0 && sdk.connect(camera, &caps) == 0) {
            connectToNs = nowNs();
            connected = msSince(started);
            const sdkclient::ReadSweep sweep = readEverything(sdk, caps);
            read = msSince(started);
            readCount = sweep.read;
            failed = sweep.failures.size();
            skipped = sweep.skipped;
            for (const std::string& id : sweep.failures)
                failures += " " + id;
            sdk.disconnect();
            released = msSince(started);
            status = failed == 0 && readCount > 0 ? 0 : 1;
        }
    }
    // The capabilities that did not read follow the figures, for the failure's message.
    std::printf("steps %.2f %.2f %.2f %.2f %.2f %zu %zu %zu %.2f %lld %lld%s\n", listed, connected - listed,
                read - connected, released - read, msSince(started) - released, readCount, failed, skipped,
                listings::pausesMs(), static_cast<long long>(connectFromNs), static_cast<long long>(connectToNs),
                failures.c_str());
    return status;
}

// A whole process's five steps, each onto its figures.
void appendSteps(const double (&steps)[5], std::initializer_list<std::vector<double>*> figures)
{
    std::size_t i = 0;
    for (std::vector<double>* f : figures)
        f->push_back(steps[i++]);
}

struct ConnectFigures {
    std::vector<double> wholeMs, listMs, connectMs, readMs, disconnectMs, freeMs, listingPausesMs;
    std::vector<RunSpan> spans;
    RunSpan lastConnect{0, 0};
    std::size_t read = 0, failed = 0, skipped = 0;
};

ConnectFigures connectWholeProcesses(const std::string& self)
{
    ConnectFigures f;
    for (int run = 0; run < kRuns; ++run) {
        const std::int64_t from = nowNs();
        const bench::Launcher::Run r = launcher->run({self, "--read-once"});
        f.spans.push_back({from, nowNs()});
        const std::string& last = r.lastLine;
        const double whole = r.ms;
        double steps[5] = {}, listingPauses = 0;
        std::size_t read = 0, failed = 0, skipped = 0;
        long long connectFrom = 0, connectTo = 0;
        if (std::sscanf(last.c_str(), "steps %lf %lf %lf %lf %lf %zu %zu %zu %lf %lld %lld", &steps[0], &steps[1],
                        &steps[2], &steps[3], &steps[4], &read, &failed, &skipped, &listingPauses, &connectFrom,
                        &connectTo) != 11 || whole == 0) {
            std::fprintf(stderr, "read-once run %d failed: %s\n", run, r.failure().c_str());
            f.failed = failed;
            break;
        }
        f.wholeMs.push_back(whole);
        f.listingPausesMs.push_back(listingPauses);
        f.lastConnect = {connectFrom, connectTo};
        appendSteps(steps, {&f.listMs, &f.connectMs, &f.readMs, &f.disconnectMs, &f.freeMs});
        f.read = read;
        f.skipped = skipped;
    }
    return f;
}

std::vector<double> gphotoListAllConfig(std::vector<RunSpan>& spans)
{
    std::vector<double> took;
    for (int run = 0; run < kRuns; ++run) {
        const std::int64_t from = nowNs();
        const double ms = launcher->run({"gphoto2", "--camera", "PTP/IP Camera", "--port", "ptpip:127.0.0.1",
            "--list-all-config"}).ms;
        if (ms == 0)
            break;
        spans.push_back({from, nowNs()});
        took.push_back(ms);
    }
    return took;
}

// ---------------------------------------------------------------------------
// liveview: one process for each pause, since the module reads it once
// ---------------------------------------------------------------------------

struct LiveViewFigures {
    double seconds = 0, cpuSeconds = 0;
    std::size_t frames = 0, distinct = 0, fetched = 0, matched = 0;
    std::vector<double> addedMs, gapMs;
};

LiveViewFigures liveView(sdkclient::SdkClient& sdk, Transactions& transactions, std::chrono::seconds window)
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
    for (std::size_t i = 0; i < frames.size(); ++i) {
        f.distinct += i == 0 || frames[i].tail != frames[i - 1].tail;
        if (i > 0)
            f.gapMs.push_back(ms(frames[i].atNs - frames[i - 1].atNs));
    }

    // Each frame came from the latest data phase of the same bytes that left
    // the camera before it arrived: the module hands a frame over before it
    // fetches the next. The camera's pictures repeat in a cycle, so an older
    // phase of the same bytes is a picture of an earlier turn, not this frame.
    std::vector<Transaction> sent = transactions.since(from - std::int64_t(1e9));
    std::erase_if(sent, [](const Transaction& t) {
        return (t.opcode != kOpGetLiveView && t.opcode != kOpGetLiveViewEx) || t.bytes == 0;
    });
    std::sort(sent.begin(), sent.end(), [](const Transaction& a, const Transaction& b) { return a.dataNs < b.dataNs; });
    for (const Transaction& t : sent)
        if (t.dataNs >= from && t.dataNs <= to)
            ++f.fetched;
    for (const Frame& fr : frames) {
        auto j = std::upper_bound(sent.begin(), sent.end(), fr.atNs,
                                  [](std::int64_t at, const Transaction& t) { return at < t.dataNs; });
        while (j != sent.begin()) {
            --j;
            if (j->tail == fr.tail) {
                f.addedMs.push_back(ms(fr.atNs - j->dataNs));
                ++f.matched;
                break;
            }
        }
    }
    return f;
}

// One live-view measurement in this process (started by the parent with the
// pause in the environment): its own relay, then the figures on stdout.
int liveViewProcess(const std::string& label)
{
    Relay relayProcess;
    if (!relayProcess.start())
        return 1;
    LiveViewFigures live;
    bool reached = false, offered = true;
    {
        Transactions transactions(relayProcess.report);
        {
            sdkclient::SdkClient sdk;
            std::vector<tagHvTROVCapInfo> caps;
            if (connectSession(sdk, caps)) {
                const auto listed = [&caps](std::uint32_t id) {
                    return std::any_of(caps.begin(), caps.end(), [id](const tagHvTROVCapInfo& c) { return c.ulID == id; });
                };
                offered = listed(kCapLiveViewStatus) && listed(kCapGetLiveViewImage) &&
                          listed(kCapLiveViewProhibit);
                if (offered) {
                    live = liveView(sdk, transactions, std::chrono::seconds(5));
                    reached = live.frames > 0;
                }
            }
        }
        relayProcess.stop();
    }
    if (!offered) {
        std::printf("live view through the SDK, %s: not offered: the model's capability list lacks live view's status, image or prohibit flag\n", label.c_str());
        return 0;
    }
    const double fps = live.seconds > 0 ? double(live.frames) / live.seconds : 0;
    const double cores = live.seconds > 0 ? live.cpuSeconds / live.seconds : 0;
    std::printf("live view through the SDK, %s, %.1f s (the camera makes 120 frames/s)\n", label.c_str(),
                live.seconds);
    std::printf("  frames reaching the client: %.1f /s; new pictures %.1f /s; fetched from the camera %.1f /s\n", fps,
                live.seconds > 0 ? double(live.distinct) / live.seconds : 0,
                live.seconds > 0 ? double(live.fetched) / live.seconds : 0);
    std::printf("  CPU of the client process: %.3f cores, %.3f ms a frame\n", cores,
                live.frames ? live.cpuSeconds * 1000 / double(live.frames) : 0);
    std::printf("  time between frames at the client: %s, longest %.2f ms\n", bench::spread(live.gapMs, "ms", 2, "gaps").c_str(),
                live.gapMs.empty() ? 0.0 : *std::max_element(live.gapMs.begin(), live.gapMs.end()));
    std::printf("  camera to client (%zu of %zu frames matched): %s   target 99th < %.0f ms: %s\n", live.matched,
                live.frames, bench::spread(live.addedMs, "ms", 3, "frames").c_str(), kTargetAddedMs,
                verdict(!live.addedMs.empty() && percentile(live.addedMs, 0.99) < kTargetAddedMs));
    std::fflush(stdout);
    return reached ? 0 : 1;
}

// ---------------------------------------------------------------------------
// release
// ---------------------------------------------------------------------------

struct ReleaseFigures {
    std::vector<double> totalMs, cameraMs, transferMs, oursMs, saveMs, rawMs;
    // StartShooting .. the completion; the last file .. the completion, and of it no exchange in flight.
    std::vector<double> completedMs, afterSaveMs, pollPausesMs;
    std::uint64_t bytes = 0;
    std::size_t files = 0, exchanges = 0;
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
    const double took = msSince(started);
    sender.join();
    if (c >= 0)
        ::close(c);
    ::close(listener);
    return received == bytes ? took : 0;
}

// The save destination as the application's connection pane sets it: the
// computer. The camera keeps the card after an earlier session let it go.
bool saveToComputer(sdkclient::SdkClient& sdk)
{
    using SetFn = int32_t (*)(uint32_t, void*, uint32_t);
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    const std::string path = std::string(stage != nullptr ? stage : "build/stage") + "/lib/solvane/Tavmod.so";
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    auto set = module ? reinterpret_cast<SetFn>(::dlsym(module, "SetCapability")) : nullptr;
    const int32_t r = set ? sdksupport::offMain([&] {
        return set(kCapSaveMedia, reinterpret_cast<void*>(std::uintptr_t(1)),
                   kHvTROVDataType_UnsignedInteger);
    })
                          : -1;
    if (module)
        ::dlclose(module);
    (void)sdk;
    if (r != 0)
        std::fprintf(stderr, "SetCapability(SaveMedia, computer): %d\n", r);
    return r == 0;
}

ReleaseFigures release(sdkclient::SdkClient& sdk, Transactions& transactions, const std::string& folder)
{
    ReleaseFigures f;
    fs::create_directories(folder);
    if (!saveToComputer(sdk))
        return f;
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
        // The pair is saved when two files have come, or one and a second of
        // quiet. The completion is noted as the waits see it (within their 5 ms turns).
        std::int64_t completed = 0;
        const auto note = [&](sdkclient::ClientLog& l) {
            if (completed == 0 && !l.completions.empty())
                completed = nowNs();
        };
        sdk.waitUntil([&](sdkclient::ClientLog& l) { note(l); return l.savedImages.size() >= before + 2; },
                      std::chrono::seconds(10));
        sdk.waitUntil([&](sdkclient::ClientLog& l) { note(l); return l.savedImages.size() >= before + 2; },
                      std::chrono::seconds(1));
        sdk.waitUntil([&](sdkclient::ClientLog& l) { note(l); return completed != 0; }, std::chrono::seconds(5));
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
            std::fprintf(stderr, "no file saved (completion %d)\n", sdk.completionResult());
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
        // The camera's time: from each request reaching it to its response
        // leaving it, as the relay saw them; the rest is the module's.
        double camera = 0, transfer = 0;
        std::int64_t lastByte = 0;
        std::size_t exchanges = 0;
        for (const Transaction& t : transactions.since(started)) {
            if (t.responseNs > last)
                continue;
            ++exchanges;
            const double took = ms(t.responseNs - t.requestNs);
            if (t.opcode == kOpGetObject || t.opcode == kOpGetPartialObject || t.opcode == kOpGetPartialHighSpeed) {
                transfer += took;
                lastByte = std::max(lastByte, t.dataNs);
            } else {
                camera += took;
            }
        }
        const double total = ms(last - started);
        if (completed > last) {
            // Between the last file and the completion: the time with no exchange in flight.
            std::int64_t busy = 0, reached = last;
            for (const Transaction& t : transactions.since(last)) {
                const std::int64_t from = std::max(t.requestNs, reached), to = std::min(t.responseNs, completed);
                if (to > from)
                    busy += to - from;
                reached = std::max(reached, to);
            }
            f.completedMs.push_back(ms(completed - started));
            f.afterSaveMs.push_back(ms(completed - last));
            f.pollPausesMs.push_back(ms(completed - last - busy));
        }
        f.totalMs.push_back(total);
        f.cameraMs.push_back(camera);
        f.transferMs.push_back(transfer);
        f.oursMs.push_back(total - camera - transfer);
        if (lastByte > 0)
            f.saveMs.push_back(ms(last - lastByte));
        f.rawMs.push_back(loopbackCopyMs(fileBytes));
        f.bytes = fileBytes;
        f.files = saved.size();
        f.exchanges = exchanges;
        const auto idle = [](sdkclient::ClientLog&) { return false; };
        sdk.waitUntil(idle, std::chrono::milliseconds(300)); // the camera settles between releases
    }
    return f;
}

// The program the whole-process release times: load, connect, one release
// into `folder` until the shooting's completion, disconnect, FreeSDK. Prints
// its steps and, on the steady clock every process shares, when the last
// file was saved and when the completion came.
int releaseOnceProcess(const std::string& folder)
{
    const auto started = Clock::now();
    int status = 1;
    double listed = 0, connected = 0, released = 0, disconnected = 0;
    std::int64_t lastSaved = 0, completed = 0;
    std::size_t files = 0;
    {
        sdkclient::SdkClient sdk;
        const uint32_t camera = openSession(sdk);
        listed = msSince(started);
        std::vector<tagHvTROVCapInfo> caps;
        if (camera != 0 && sdk.connect(camera, &caps) == 0 && saveToComputer(sdk)) {
            connected = msSince(started);
            fs::create_directories(folder);
            if (sdk.shootSingle(folder) == 0) {
                const auto note = [&](sdkclient::ClientLog& l) {
                    if (completed == 0 && !l.completions.empty())
                        completed = nowNs();
                };
                sdk.waitUntil([&](sdkclient::ClientLog& l) { note(l); return l.savedImages.size() >= 2; },
                              std::chrono::seconds(10));
                sdk.waitUntil([&](sdkclient::ClientLog& l) { note(l); return completed != 0; }, std::chrono::seconds(5));
                std::lock_guard lock(sdkclient::log().mutex);
                files = sdkclient::log().savedImages.size();
                if (files > 0)
                    lastSaved = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        sdkclient::log().savedTimes.back().time_since_epoch()).count();
            }
            released = msSince(started);
            sdk.disconnect();
            disconnected = msSince(started);
            status = files > 0 && completed != 0 ? 0 : 1;
        }
    }
    std::printf("steps %.2f %.2f %.2f %.2f %.2f %zu %lld %lld %.2f\n", listed, connected - listed,
                released - connected, disconnected - released, msSince(started) - disconnected, files,
                static_cast<long long>(lastSaved), static_cast<long long>(completed), listings::pausesMs());
    return status;
}

struct WholeReleaseFigures {
    std::vector<double> oursMs, lessWaitsMs, gphotoMs, ratios, lessWaitsRatios, pollPausesMs, disconnectMs;
    std::vector<double> listMs, connectMs, releaseMs, freeMs, listingPausesMs, gphotoOneMs;
    std::vector<RunSpan> oursSpans, gphotoSpans, gphotoOneSpans;
    std::size_t files = 0, gphotoFiles = 0, gphotoOneFiles = 0;
};

// Runs gphoto2 with `arguments` into `folder`, its span noted; its time in
// ms and the files it saved, or 0 when it failed or saved none.
double gphotoRelease(const std::vector<std::string>& arguments, const std::string& folder,
                     std::vector<RunSpan>& spans, std::size_t& saved)
{
    std::vector<std::string> argv {"gphoto2", "--port", "ptpip:127.0.0.1"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::int64_t from = nowNs();
    const double took = launcher->run(argv, folder).ms;
    const std::int64_t to = nowNs();
    saved = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        saved += entry.is_regular_file();
    if (took == 0 || saved == 0)
        return 0;
    spans.push_back({from, to});
    return took;
}

// Whole processes in turns: ours (a release to the computer), gphoto2's
// release that downloads as many files as ours saved, and gphoto2's capture
// and download (the one file it fetches), each into a folder of its own.
WholeReleaseFigures wholeReleases(const std::string& self, const std::string& home, Transactions& transactions)
{
    WholeReleaseFigures f;
    for (int run = 0; run < kRuns; ++run) {
        const std::string ours = home + "/release-ours", theirs = home + "/release-gphoto2",
                          theirsOne = home + "/release-gphoto2-one";
        for (const auto& folder : {ours, theirs, theirsOne}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        const std::int64_t from = nowNs();
        const bench::Launcher::Run r = launcher->run({self, "--release-once", ours});
        const RunSpan span {from, nowNs()};
        const double whole = r.ms;
        double steps[5] = {}, listingPauses = 0;
        std::size_t files = 0;
        long long lastSaved = 0, completed = 0;
        if (whole == 0 || std::sscanf(r.lastLine.c_str(), "steps %lf %lf %lf %lf %lf %zu %lld %lld %lf", &steps[0],
                              &steps[1], &steps[2], &steps[3], &steps[4], &files, &lastSaved, &completed,
                              &listingPauses) != 9) {
            std::fprintf(stderr, "release-once run %d failed: %s\n", run, r.failure().c_str());
            break;
        }
        f.oursSpans.push_back(span);
        // The readiness poll's pauses: no exchange in flight between the last file and the completion.
        std::int64_t busy = 0, reached = lastSaved;
        for (const Transaction& t : transactions.since(lastSaved)) {
            const std::int64_t from = std::max<std::int64_t>(t.requestNs, reached), to = std::min<std::int64_t>(t.responseNs, completed);
            if (to > from)
                busy += to - from;
            reached = std::max(reached, to);
        }
        const double pauses = completed > lastSaved ? ms(completed - lastSaved - busy) : 0;
        const double lessWaits = whole - pauses - std::min(steps[3], kDriverSettleMs) - listingPauses;
        f.oursMs.push_back(whole);
        f.pollPausesMs.push_back(pauses);
        f.listingPausesMs.push_back(listingPauses);
        f.lessWaitsMs.push_back(lessWaits);
        appendSteps(steps, {&f.listMs, &f.connectMs, &f.releaseMs, &f.disconnectMs, &f.freeMs});
        f.files = files;
        std::size_t saved = 0;
        // Released, then each file the camera announces downloaded until as many as ours saved have come.
        if (const double g = gphotoRelease({"--trigger-capture", "--wait-event-and-download=" + std::to_string(files) + "f",
                                            "--force-overwrite"}, theirs, f.gphotoSpans, saved); g > 0) {
            f.gphotoFiles = saved;
            f.gphotoMs.push_back(g);
            f.ratios.push_back(whole / g);
            f.lessWaitsRatios.push_back(lessWaits / g);
        }
        if (const double g = gphotoRelease({"--capture-image-and-download", "--force-overwrite"}, theirsOne,
                                           f.gphotoOneSpans, saved); g > 0) {
            f.gphotoOneFiles = saved;
            f.gphotoOneMs.push_back(g);
        }
    }
    return f;
}

// Every mode against one simulated model, the camera started for it.
bool measureModel(const char* model, const std::set<std::string>& modes, const std::string& home,
                  const std::string& self)
{
    Child sim = spawn({SOLVANE_CAMERA_SIM, "--port", std::to_string(kCameraPort), "--model", model,
                       "--live-view-fps", "120"});
    const std::string banner = sim.pid > 0 ? readLine(sim.output) : "";
    if (banner.find("listening") == std::string::npos) {
        std::fprintf(stderr, "camera-sim did not start (%s); run in a network namespace\n", banner.c_str());
        bench::stop(sim);
        return false;
    }
    bool passed = true;

    // Each mode in sessions of its own, so one cannot leave the camera busy for another.
    if (modes.count("liveview"))
        passed = bench::runAtShippedPauseAndZero({"--liveview-once"}) && passed;

    if (modes.count("release")) {
        Relay relayProcess;
        ReleaseFigures shots;
        WholeReleaseFigures whole;
        Tallies ourTally, gphotoTally, gphotoOneTally;
        if (relayProcess.start()) {
            Transactions transactions(relayProcess.report);
            {
                sdkclient::SdkClient sdk;
                std::vector<tagHvTROVCapInfo> caps;
                if (connectSession(sdk, caps))
                    shots = release(sdk, transactions, home + "/saved");
            }
            whole = wholeReleases(self, home, transactions);
            relayProcess.stop();
            transactions.drain();
            ourTally = tallyRuns(transactions, whole.oursSpans);
            gphotoTally = tallyRuns(transactions, whole.gphotoSpans);
            gphotoOneTally = tallyRuns(transactions, whole.gphotoOneSpans);
        }
        passed = !shots.totalMs.empty() && passed;
        std::printf("release to file, single shots, %zu files and %llu bytes a release, %zu PTP exchanges\n",
                    shots.files, static_cast<unsigned long long>(shots.bytes), shots.exchanges);
        std::printf("  StartShooting .. last file saved:          %s\n", bench::spread(shots.totalMs, "ms", 2).c_str());
        std::printf("  of it the camera answering (capture, events, settings): %s\n",
                    bench::spread(shots.cameraMs, "ms", 2).c_str());
        std::printf("  of it the camera sending the files:        %s\n",
                    bench::spread(shots.transferMs, "ms", 2).c_str());
        std::printf("  of it the module's own part (the rest):     %s   target < %.0f ms: %s\n",
                    bench::spread(shots.oursMs, "ms", 2).c_str(), kTargetReleaseOursMs,
                    verdict(!shots.oursMs.empty() && median(shots.oursMs) < kTargetReleaseOursMs));
        std::printf("    last byte off the camera .. file saved:  %s\n", bench::spread(shots.saveMs, "ms", 2).c_str());
        std::printf("  raw loopback transfer of the same bytes:   %s\n", bench::spread(shots.rawMs, "ms", 2).c_str());
        std::printf("  StartShooting .. the shooting's completion (what the next release waits for): %s, %s\n",
                    bench::spread(shots.completedMs, "ms", 2).c_str(), bench::loadNow().c_str());
        std::printf("    of it last file saved .. completion:     %s\n", bench::spread(shots.afterSaveMs, "ms", 2).c_str());
        std::printf("      of that no exchange in flight (the readiness poll's 100 ms pauses, a wait the module must "
                    "make): %s\n", bench::spread(shots.pollPausesMs, "ms", 2).c_str());
        std::printf("  whole processes in turns, through the relay, %s:\n", bench::loadNow().c_str());
        std::printf("    module-bench --release-once (load .. a release to the computer, %zu files, .. its completion .. "
                    "FreeSDK): %s\n", whole.files, bench::spread(whole.oursMs, "ms").c_str());
        std::printf("      %s\n", describe(ourTally).c_str());
        std::printf("      of it waits the module and driver must make (the pauses between listings that found no camera "
                    "%s; the readiness poll's pauses %s; the driver's %.0f ms settle at close): without them %s\n",
                    bench::spread(whole.listingPausesMs, "ms").c_str(), bench::spread(whole.pollPausesMs, "ms").c_str(),
                    kDriverSettleMs, bench::spread(whole.lessWaitsMs, "ms").c_str());
        bench::printSteps("      ", {{"load, InitializeSDK, camera listed", whole.listMs},
                                     {"  of it pauses between listings that found no camera", whole.listingPausesMs},
                                     {"ConnectDevice, the save destination set", whole.connectMs},
                                     {"StartShooting .. the completion", whole.releaseMs},
                                     {"DisconnectDevice (the driver's settle)", whole.disconnectMs},
                                     {"FreeSDK and the rest", whole.freeMs}});
        if (whole.gphotoMs.empty()) {
            std::printf("    gphoto2 --trigger-capture --wait-event-and-download=%zuf: not run (not installed or failed)\n",
                        whole.files);
        } else {
            std::printf("    gphoto2 --trigger-capture --wait-event-and-download=%zuf (%zu files): %s\n", whole.files,
                        whole.gphotoFiles, bench::spread(whole.gphotoMs, "ms").c_str());
            std::printf("      %s\n", describe(gphotoTally).c_str());
            std::printf("    ours / gphoto2's per pair, %zu files against %zu: %s; without the waits: %s   ours no slower "
                        "once the waits are subtracted: %s\n", whole.files, whole.gphotoFiles,
                        bench::ratios(whole.ratios).c_str(), bench::ratios(whole.lessWaitsRatios).c_str(),
                        verdict(!whole.lessWaitsRatios.empty() && median(whole.lessWaitsRatios) <= 1
                                && whole.files == whole.gphotoFiles));
        }
        if (!whole.gphotoOneMs.empty()) {
            std::printf("    gphoto2 --capture-image-and-download (%zu file, not the same work as ours): %s\n",
                        whole.gphotoOneFiles, bench::spread(whole.gphotoOneMs, "ms").c_str());
            std::printf("      %s\n", describe(gphotoOneTally).c_str());
        }
        std::fflush(stdout);
    }

    if (modes.count("connect")) {
        Relay relayProcess;
        ConnectFigures connect;
        std::vector<double> gphoto;
        std::vector<RunSpan> gphotoSpans;
        Tallies ourTally, gphotoTally;
        if (relayProcess.start()) {
            Transactions transactions(relayProcess.report);
            connect = connectWholeProcesses(self);
            gphoto = gphotoListAllConfig(gphotoSpans);
            relayProcess.stop();
            transactions.drain();
            ourTally = tallyRuns(transactions, connect.spans);
            gphotoTally = tallyRuns(transactions, gphotoSpans);
            if (listTransactions && !connect.spans.empty()) {
                std::printf("the last whole process's transactions, in turn:\n");
                printTransactionList(transactions, connect.spans.back(), connect.lastConnect);
            }
        }
        passed = !connect.wholeMs.empty() && passed;
        std::printf("connect and read every readable capability, whole processes through the relay "
                    "(%zu read, %zu failed; %zu data sets left out: read through no record or one that names what to read)\n",
                    connect.read, connect.failed, connect.skipped);
        // The waits: the driver's settle at close, and the module's pauses between listings that found no camera.
        std::vector<double> lessWaits, perTransaction;
        for (std::size_t i = 0; i < connect.wholeMs.size(); ++i) {
            lessWaits.push_back(connect.wholeMs[i] - std::min(connect.disconnectMs[i], kDriverSettleMs)
                                - connect.listingPausesMs[i]);
            if (i < ourTally.counts.size() && ourTally.counts[i] > 0)
                perTransaction.push_back(lessWaits.back() / ourTally.counts[i]);
        }
        std::vector<double> gphotoPerTransaction;
        for (std::size_t i = 0; i < gphoto.size() && i < gphotoTally.counts.size(); ++i)
            if (gphotoTally.counts[i] > 0)
                gphotoPerTransaction.push_back(gphoto[i] / gphotoTally.counts[i]);
        std::printf("  module-bench --read-once (load .. FreeSDK): %s, %s\n", bench::spread(connect.wholeMs, "ms").c_str(),
                    bench::loadNow().c_str());
        std::printf("    %s\n", describe(ourTally).c_str());
        std::printf("    of it waits the module and driver must make (the pauses between listings that found no camera, "
                    "%s; the driver's %.0f ms settle at the session's close): without them %s\n",
                    bench::spread(connect.listingPausesMs, "ms").c_str(), kDriverSettleMs,
                    bench::spread(lessWaits, "ms").c_str());
        if (gphoto.empty()) {
            std::printf("  gphoto2 --list-all-config:                  not run (not installed or failed)\n");
        } else {
            std::printf("  gphoto2 --list-all-config:                  %s\n", bench::spread(gphoto, "ms").c_str());
            std::printf("    %s\n", describe(gphotoTally).c_str());
            // Not the same work: each reads what it reads. Beside the whole
            // times, the time a transaction of each.
            std::printf("  ours < gphoto2's, whole: %s; once the waits are subtracted: %s (%.0f transactions against "
                        "%.0f)\n", verdict(!connect.wholeMs.empty() && median(connect.wholeMs) < median(gphoto)),
                        verdict(!lessWaits.empty() && median(lessWaits) <= median(gphoto)), median(ourTally.counts),
                        median(gphotoTally.counts));
            std::printf("  a transaction's share of the whole, ours without the waits: %s; gphoto2's: %s\n",
                        bench::spread(perTransaction, "ms", 3).c_str(), bench::spread(gphotoPerTransaction, "ms", 3).c_str());
        }
        bench::printSteps("  ", {{"load, InitializeSDK, camera listed", connect.listMs},
                                 {"  of it pauses between listings that found no camera", connect.listingPausesMs},
                                 {"ConnectDevice", connect.connectMs},
                                 {"every read on the calling thread", connect.readMs},
                                 {"DisconnectDevice (the driver's fixed wait on close)", connect.disconnectMs},
                                 {"FreeSDK and the rest", connect.freeMs}});
        std::fflush(stdout);
    }
    bench::stop(sim);
    return passed;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string self = "/proc/self/exe";
    ::setenv("SOLVANE_STAGE_DIR", SOLVANE_STAGE_ROOT, 0);
    if (argc == 2 && std::string(argv[1]) == "--read-once")
        return readOnceProcess();
    if (argc == 3 && std::string(argv[1]) == "--liveview-once")
        return liveViewProcess(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--release-once")
        return releaseOnceProcess(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--bench-launcher")
        return bench::Launcher::serve(std::atoi(argv[2]), std::atoi(argv[3]));
    bench::Launcher processes;
    launcher = &processes;

    std::set<std::string> modes;
    int frameWidth = 0, frameHeight = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string mode = argv[i];
        if (mode == "--camera" && i + 1 < argc && bench::parseSize(argv[i + 1], frameWidth, frameHeight)) {
            ++i;
            continue;
        }
        if (mode == "--list") {
            listTransactions = true;
            continue;
        }
        if (mode != "liveview" && mode != "connect" && mode != "release") {
            std::fprintf(stderr, "usage: module-bench [liveview|connect|release]... [--camera WxH] [--list]\n");
            return 2;
        }
        modes.insert(mode);
    }
    if (modes.empty())
        modes = {"liveview", "connect", "release"};

    const std::string home = privateHome();
    bench::printLoad("at the start");
    bool passed = true;
    for (const char* model : {"Y20", "Y5", "Q700"}) {
        std::string chosen = model;
        if (frameWidth > 0) {
            const auto shipped = fs::path(SOLVANE_CAMERA_SIM).parent_path() / "camera-sim-models" / (chosen + ".json");
            chosen = bench::cameraModelOfSize(shipped.string(), home, frameWidth, frameHeight);
            if (chosen.empty()) {
                std::fprintf(stderr, "cannot write the camera model %s\n", model);
                passed = false;
                continue;
            }
            std::printf("=== camera model %s, live-view frames %dx%d ===\n", model, frameWidth, frameHeight);
        } else {
            std::printf("=== camera model %s ===\n", model);
        }
        std::fflush(stdout);
        passed = measureModel(chosen.c_str(), modes, home, self) && passed;
    }
    fs::remove_all(home);
    bench::printLoad("at the end");
    return passed ? 0 : 1;
}
