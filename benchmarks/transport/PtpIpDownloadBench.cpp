// Downloads the camera simulator's RAW picture at 1, 10, 50 and 200 MiB and
// prints, for each size, in one run:
// - whole processes: this program's `--download-only` (load the driver, find
//   the camera, open a session, one GetObject into its buffer, close) beside
//   `gphoto2 --get-file` of the same object, each with its peak memory;
// - transfers: one GetObject through the driver on an open session (camera-sim
//   as a process of its own) beside a raw loopback socket copy of the size.
// Then, at 50 MiB, the PTP-IP service from a camera whose answer is ready in
// memory (what the initiator itself can take) and the in-process USB road
// beside a plain memory copy. Every figure is a median with its 99th
// percentile and the number of runs; the machine's load is printed.
// The camera listens on PTP-IP's port 15740 (gphoto2 knows no other), so run
// it in a network namespace of its own, and in an IPC namespace too, as every
// bench (System V keys are machine-wide: runs beside each other would share them):
//   unshare -rni -- sh -c 'ip link set lo up && exec ptpip-download-bench'
// Not a test: run it by hand.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BGLPtpIpService.h"
#include "BenchProcess.h"
#include "HostileResponder.h"
#include "HvDriverEntry.h"
#include "platform/runloop/RunLoop.h"
#include "platform/usbcamera/InProcessCamera.h"
#include "platform/usbcamera/UsbBackend.h"
#include "platform/usbcamera/UsbCameraBrowser.h"
#include "ptp/PtpCodes.h"
#include "ptp/PtpContainer.h"
#include "simulator/core/CameraCore.h"
#include "simulator/usb/UsbAdapter.h"

namespace {

using bench::Child;
using bench::median;
using bench::readLine;
using bench::reap;
using bench::spawn;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
constexpr std::size_t kObjectBytes = 50u << 20;
// The RAW picture's sides for each size (16-bit samples).
struct Size {
    std::size_t mib;
    int width, height;
};
constexpr Size kSizes[] = {{1, 512, 1024}, {10, 2560, 2048}, {50, 5120, 5120}, {200, 10240, 10240}};
constexpr std::uint32_t kCardRawHandle = 0x60000001;
constexpr std::uint16_t kPort = 15740;
constexpr int kRuns = 5;

// GetObject of the card's raw picture, as a USB-form command container.
std::vector<std::uint8_t> getRawObjectCommand()
{
    namespace ptp = solvane::ptp;
    return ptp::encodeContainer(ptp::makeCommand(ptp::op::STC_GetObject, 0, {kCardRawHandle})).value;
}

double mibPerSecond(std::size_t bytes, Clock::duration took)
{
    return double(bytes) / (1 << 20) / std::chrono::duration<double>(took).count();
}

double msOf(Clock::duration took) { return std::chrono::duration<double, std::milli>(took).count(); }

// Sends `bytes` from one thread to another over a TCP connection on 127.0.0.1.
double loopbackCopy(std::size_t bytes)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    std::thread sender([listener, bytes] {
        const int peer = ::accept(listener, nullptr, nullptr);
        std::vector<std::uint8_t> block(1 << 20, 0x5A);
        for (std::size_t sent = 0; peer >= 0 && sent < bytes;) {
            const ssize_t n = ::send(peer, block.data(), std::min(block.size(), bytes - sent), 0);
            if (n <= 0)
                break;
            sent += std::size_t(n);
        }
        if (peer >= 0)
            ::close(peer);
    });
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    std::size_t received = 0;
    const auto started = Clock::now();
    if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        std::vector<std::uint8_t> buffer(131070);
        for (ssize_t n; (n = ::recv(client, buffer.data(), buffer.size(), 0)) > 0;)
            received += std::size_t(n);
    }
    const auto took = Clock::now() - started;
    sender.join();
    ::close(client);
    ::close(listener);
    return received == bytes ? mibPerSecond(bytes, took) : 0;
}

std::string sourceRoot()
{
    const char* source = std::getenv("SOLVANE_SOURCE_DIR");
    return source ? source : SOLVANE_SOURCE_ROOT;
}

// The Y 20 model with a RAW picture of `width` x `height` 16-bit samples.
std::string modelText(int width, int height)
{
    std::ifstream in(sourceRoot() + "/simulator/models/Y20.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string model = text.str();
    for (auto [from, to] : {std::pair{std::string("\"rawWidth\": 768"), "\"rawWidth\": " + std::to_string(width)},
                            std::pair{std::string("\"rawHeight\": 512"), "\"rawHeight\": " + std::to_string(height)}}) {
        const auto at = model.find(from);
        if (at != std::string::npos)
            model.replace(at, from.size(), to);
    }
    return model;
}

// The driver's view of the network camera announced on 127.0.0.1:15740.
class DriverSession {
public:
    bool open()
    {
        bench::announceCamera(kPort);
        HVD_REQUEST r{};
        std::memcpy(&r, HVD_VERSION_TEXT, 4);
        if (HvDriverMacOSXEntry(HVD_SEL_OPEN_DRIVER, &r, nullptr) != 0)
            return false;
        context_ = reinterpret_cast<HVD_CONTEXT*>(r.Word[4]);
        std::uint64_t handle = 0;
        for (const auto until = Clock::now() + std::chrono::seconds(10); handle == 0 && Clock::now() < until;) {
            HVD_REQUEST list{};
            list.Word[0] = HVD_INTERFACE_LEVEL;
            list.Word[1] = 1;
            list.Word[2] = reinterpret_cast<std::uintptr_t>(&handle);
            if (HvDriverMacOSXEntry(HVD_SEL_GET_DEVICELIST, &list, context_) != 0)
                platform::RunLoop::current().runOnce(std::chrono::milliseconds(50));
        }
        HVD_REQUEST open{};
        open.Word[0] = handle;
        if (handle == 0 || HvDriverMacOSXEntry(HVD_SEL_OPEN_DEVICE, &open, context_) != 0)
            return false;
        session_ = open.Word[1];
        return true;
    }
    // One GetObject of the RAW picture into the caller's buffer; its bytes, or 0.
    std::size_t download(std::uint8_t* buffer, std::size_t capacity)
    {
        HVD_PTP_BLOCK command{0x1009, 0, 1, {kCardRawHandle}};
        HVD_PTP_BLOCK response{};
        HVD_REQUEST io{};
        io.Word[0] = session_;
        io.Word[1] = HVD_DATA_IN;
        io.Word[5] = sizeof command;
        io.Word[6] = reinterpret_cast<std::uintptr_t>(&command);
        io.Word[7] = capacity;
        io.Word[8] = reinterpret_cast<std::uintptr_t>(buffer);
        io.Word[9] = sizeof response;
        io.Word[10] = reinterpret_cast<std::uintptr_t>(&response);
        const HVD_RESULT result = HvDriverMacOSXEntry(HVD_SEL_EXECUTE_IO, &io, context_);
        return result == 0 && response.Code == 0x2001 ? std::size_t(io.Word[7]) : 0;
    }
    // Closes the session, then the driver; the time each took, in ms.
    std::pair<double, double> close()
    {
        if (!context_)
            return {0, 0};
        const auto started = Clock::now();
        HVD_REQUEST close{};
        close.Word[1] = session_;
        HvDriverMacOSXEntry(HVD_SEL_CLOSE_DEVICE, &close, context_);
        const auto closed = Clock::now();
        HVD_REQUEST shut{};
        HvDriverMacOSXEntry(HVD_SEL_CLOSE_DRIVER, &shut, context_);
        context_ = nullptr;
        return {std::chrono::duration<double, std::milli>(closed - started).count(),
                std::chrono::duration<double, std::milli>(Clock::now() - closed).count()};
    }
    ~DriverSession() { close(); }

private:
    HVD_CONTEXT* context_ = nullptr;
    std::uint64_t session_ = 0;
};

// A private home for the host GUID and the pairing store of this run.
std::string privateHome()
{
    return bench::privateHome("ptpip-bench");
}

// The caller's buffer as a program would take it: not filled before the
// transfer writes it (the kernel hands out zeroed pages as they are touched).
std::unique_ptr<std::uint8_t[]> uninitialised(std::size_t bytes)
{
    return std::unique_ptr<std::uint8_t[]>(new std::uint8_t[bytes]);
}

// The program the whole-process figure times; prints its steps on one line.
int downloadOnly(std::size_t bytes)
{
    const auto started = Clock::now();
    const std::string home = privateHome();
    const std::size_t capacity = bytes + (1 << 20);
    const auto buffer = uninitialised(capacity);
    std::size_t got = 0;
    double opened = 0, transferred = 0;
    std::pair<double, double> closing{0, 0};
    {
        DriverSession session;
        if (session.open()) {
            opened = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            got = session.download(buffer.get(), capacity);
            transferred = std::chrono::duration<double, std::milli>(Clock::now() - started).count() - opened;
        }
        closing = session.close();
    }
    fs::remove_all(home);
    std::printf("steps %.2f %.2f %.2f %.2f\n", opened, transferred, closing.first, closing.second);
    return got >= bytes ? 0 : 1;
}

// The initiator's own ceiling: the same download through the PTP-IP service
// from a camera whose answer is ready in memory (a thread of this process);
// the time of each whole download, in ms.
std::vector<double> preparedCamera()
{
    std::vector<std::uint8_t> object(kObjectBytes, 0x5A);
    std::vector<std::uint8_t> answer;
    transporttest::HostileResponder camera([&](transporttest::HostileResponder& r,
                                               const solvane::ptp::OperationRequest& q) {
        if (q.code != 0x1001) {
            // Packets of the same 64 KiB as the camera simulator's, made once.
            answer.clear();
            const auto start = solvane::ptp::encodePtpIpPacket(solvane::ptp::StartData{q.transactionId, object.size()});
            answer.insert(answer.end(), start.begin(), start.end());
            for (std::size_t at = 0; at < object.size(); at += 0x10000) {
                const std::size_t n = std::min<std::size_t>(0x10000, object.size() - at);
                const auto header = solvane::ptp::encodePtpIpPacket(
                    solvane::ptp::DataPacket{q.transactionId, std::vector<std::uint8_t>(object.begin() + at, object.begin() + at + n)});
                answer.insert(answer.end(), header.begin(), header.end());
            }
            const auto response = solvane::ptp::encodePtpIpPacket(solvane::ptp::OperationResponse{0x2001, q.transactionId, {}});
            answer.insert(answer.end(), response.begin(), response.end());
            r.sendCommand(answer);
            return;
        }
        r.sendDataPhase(q.transactionId, std::vector<std::uint8_t>(200, 1), 0x10000);
        r.respond(q.transactionId);
    });
    bellgate::bglSettings().eventPort = camera.port();
    bellgate::BGLPtpIpService service("127.0.0.1", camera.port(), "127.0.0.1");
    bool connected = false;
    service.connectPtpIp([&](std::optional<bellgate::Bytes>, bellgate::BGLErrorOpt e) { connected = !e; });
    for (const auto until = Clock::now() + std::chrono::seconds(5); !connected && Clock::now() < until;)
        platform::RunLoop::current().runOnce(std::chrono::milliseconds(10));
    const auto buffer = uninitialised(kObjectBytes + (1 << 20));
    std::vector<double> times;
    for (int run = 0; connected && run < kRuns; ++run) {
        auto sink = std::make_shared<bellgate::BGLDataSink>();
        sink->data = buffer.get();
        sink->capacity = kObjectBytes + (1 << 20);
        bool done = false;
        service.incrementTransactionId();
        const std::vector<std::uint8_t> command = getRawObjectCommand();
        const auto started = Clock::now();
        service.sendGenericPtp(
            command, std::nullopt,
            [&](std::optional<bellgate::Bytes>, std::optional<bellgate::Bytes>, bellgate::BGLErrorOpt) { done = true; },
            bellgate::BGLCommandInputStream::kMaxDataPhase, sink);
        while (!done && Clock::now() - started < std::chrono::seconds(20))
            platform::RunLoop::current().runOnce(std::chrono::milliseconds(10));
        if (done && sink->written == kObjectBytes)
            times.push_back(msOf(Clock::now() - started));
    }
    service.closeStreams();
    camera.stop();
    return times;
}

// The same object over the in-process USB road, through the USB camera layer,
// and a plain copy of it: the time of each, in ms.
std::vector<double> usbRoad(std::vector<double>& memcpyTimes)
{
    sim::CameraModel model = sim::CameraModel::load(sourceRoot() + "/simulator/models/Y20.json");
    model.pictures.rawWidth = 5120;
    model.pictures.rawHeight = 5120;
    auto core = std::make_shared<sim::CameraCore>(model);
    platform::usbcamera::attachInProcessCamera(std::make_shared<sim::usb::UsbAdapter>(core));
    platform::usbcamera::UsbCameraBrowser browser(
        {[] { return platform::usbcamera::UsbCameraBrowser::defaultBackends()[1](); }});
    struct Found : platform::usbcamera::UsbCameraBrowserDelegate {
        void usbCameraAdded(const std::shared_ptr<platform::usbcamera::UsbCamera>& c, bool) override { camera = c; }
        void usbCameraRemoved(const std::shared_ptr<platform::usbcamera::UsbCamera>&, bool) override {}
        void usbCamerasEnumerated() override {}
        std::shared_ptr<platform::usbcamera::UsbCamera> camera;
    } found;
    browser.start(&found, [](std::function<void()> task) { task(); });
    for (const auto until = Clock::now() + std::chrono::seconds(5); !found.camera && Clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!found.camera)
        return {};
    std::atomic<bool> opened{false};
    found.camera->openSession([&](std::optional<platform::usbcamera::LinkError>) { opened = true; });
    while (!opened)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        std::atomic<std::size_t> got{0};
        std::atomic<bool> done{false};
        const std::vector<std::uint8_t> command = getRawObjectCommand();
        std::vector<std::uint8_t> object;
        const auto started = Clock::now();
        found.camera->sendCommand(command, std::nullopt,
                                  [&](std::vector<std::uint8_t>* in, const std::vector<std::uint8_t>&,
                                      std::optional<platform::usbcamera::LinkError>) {
                                      if (in)
                                          object = std::move(*in);
                                      got = object.size();
                                      done = true;
                                  });
        while (!done)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        const auto took = Clock::now() - started;
        if (got >= kObjectBytes)
            times.push_back(msOf(took));
        // A plain copy of the same bytes into a fresh buffer, for scale.
        const auto copyStarted = Clock::now();
        std::vector<std::uint8_t> copy(object.size());
        std::memcpy(copy.data(), object.data(), object.size());
        memcpyTimes.push_back(msOf(Clock::now() - copyStarted));
    }
    browser.stop();
    return times;
}

// A whole program run: its time and peak resident memory; time 0 when it failed.
struct ProcessRun {
    double ms = 0;
    double peakMiB = 0;
    std::string lastLine;
};

ProcessRun timeProcess(const std::vector<std::string>& argv, const std::string& workDir = {})
{
    const auto started = Clock::now();
    Child c = spawn(argv, workDir);
    if (c.pid < 0)
        return {};
    std::string last;
    for (std::string line; !(line = readLine(c.output)).empty();)
        last = line;
    ::close(c.output);
    int status = 0;
    rusage usage{};
    if (::wait4(c.pid, &status, 0, &usage) != c.pid)
        return {};
    const double took = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return {took, double(usage.ru_maxrss) / 1024, last};
}

struct SizeFigures {
    std::size_t bytes = 0;
    std::vector<double> transferMs, rawMs, oursMs, oursMiB, gphotoMs, gphotoMiB;
    std::vector<double> openMs, getMs, closeDeviceMs, closeDriverMs; // steps of ours
};

// gphoto2 numbers the files itself: the RAW picture's number in its list.
std::string gphotoRawNumber()
{
    std::string rawNumber;
    if (Child list = spawn({"gphoto2", "--port", "ptpip:127.0.0.1", "--list-files"}); list.pid > 0) {
        for (std::string line; !(line = readLine(list.output)).empty();)
            if (line.rfind('#', 0) == 0 && line.find(".HRW") != std::string::npos)
                rawNumber = line.substr(1, line.find_first_of(" \t") - 1);
        ::close(list.output);
        reap(list.pid);
    }
    return rawNumber;
}

// Every figure of one size, the camera started with a picture of that size.
bool measureSize(const Size& size, const std::string& home, const std::string& self, SizeFigures& f)
{
    const std::string modelFile = home + "/Y20-" + std::to_string(size.mib) + "MiB.json";
    std::ofstream(modelFile) << modelText(size.width, size.height);
    Child sim = spawn({SOLVANE_CAMERA_SIM, "--port", std::to_string(kPort), "--model", modelFile});
    const std::string banner = sim.pid > 0 ? readLine(sim.output) : "";
    if (banner.find("listening") == std::string::npos) {
        std::fprintf(stderr, "camera-sim did not start (%s); is port %u free? Run in a network namespace.\n",
                     banner.c_str(), kPort);
        bench::stop(sim);
        return false;
    }
    const std::size_t capacity = (size.mib << 20) + (1 << 20);
    bool passed = true;
    {
        const auto buffer = uninitialised(capacity);
        DriverSession session;
        if (!session.open()) {
            std::fprintf(stderr, "no camera\n");
            passed = false;
        }
        for (int run = 0; passed && run < kRuns; ++run) {
            const auto started = Clock::now();
            const std::size_t got = session.download(buffer.get(), capacity);
            const double took = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            if (got == 0) {
                std::fprintf(stderr, "download failed at %zu MiB\n", size.mib);
                passed = false;
                break;
            }
            f.bytes = got;
            f.transferMs.push_back(took);
        }
    }
    for (int run = 0; passed && run < kRuns; ++run) {
        const double rate = loopbackCopy(f.bytes);
        f.rawMs.push_back(rate > 0 ? double(f.bytes) / (1 << 20) / rate * 1000 : 0);
    }
    for (int run = 0; passed && run < kRuns; ++run) {
        const ProcessRun r = timeProcess({self, "--download-only", std::to_string(f.bytes)});
        if (r.ms == 0) {
            std::fprintf(stderr, "--download-only failed at %zu MiB\n", size.mib);
            passed = false;
            break;
        }
        f.oursMs.push_back(r.ms);
        f.oursMiB.push_back(r.peakMiB);
        double steps[4] = {};
        if (std::sscanf(r.lastLine.c_str(), "steps %lf %lf %lf %lf", &steps[0], &steps[1], &steps[2], &steps[3]) == 4) {
            f.openMs.push_back(steps[0]);
            f.getMs.push_back(steps[1]);
            f.closeDeviceMs.push_back(steps[2]);
            f.closeDriverMs.push_back(steps[3]);
        }
    }
    const std::string rawNumber = passed ? gphotoRawNumber() : "";
    const std::string downloads = home + "/gphoto2";
    fs::create_directories(downloads);
    for (int run = 0; !rawNumber.empty() && run < kRuns; ++run) {
        const ProcessRun r =
            timeProcess({"gphoto2", "--port", "ptpip:127.0.0.1", "--get-file", rawNumber, "--force-overwrite"},
                        downloads);
        std::error_code error;
        if (r.ms == 0 || fs::file_size(downloads + "/HLV_0001.HRW", error) != f.bytes)
            break;
        f.gphotoMs.push_back(r.ms);
        f.gphotoMiB.push_back(r.peakMiB);
    }
    bench::stop(sim);
    return passed;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::string(argv[1]) == "--download-only")
        return downloadOnly(std::size_t(std::strtoull(argv[2], nullptr, 10)));

    const std::string home = privateHome();
    bench::printLoad("at the start");
    bool passed = true;
    std::printf("GetObject of the camera's RAW picture over PTP-IP, camera-sim as its own process\n");
    for (const Size& size : kSizes) {
        SizeFigures f;
        passed = measureSize(size, home, "/proc/self/exe", f) && passed;
        std::printf("%zu MiB (%zu bytes):\n", size.mib, f.bytes);
        std::printf("  whole process, ptpip-download-bench --download-only: %s, peak memory %s\n",
                    bench::spread(f.oursMs, "ms").c_str(), bench::spread(f.oursMiB, "MiB").c_str());
        if (f.gphotoMs.empty())
            std::printf("  whole process, gphoto2 --get-file:  not run (not installed or failed)\n");
        else
            std::printf("  whole process, gphoto2 --get-file:                  %s, peak memory %s   ours no slower: %s\n",
                        bench::spread(f.gphotoMs, "ms").c_str(), bench::spread(f.gphotoMiB, "MiB").c_str(),
                        median(f.oursMs) <= median(f.gphotoMs) ? "met" : "MISSED");
        bench::printSteps("    ", {{"start, find the camera, open its session", f.openMs},
                                   {"GetObject", f.getMs},
                                   {"close the session (the driver's fixed wait)", f.closeDeviceMs},
                                   {"close the driver", f.closeDriverMs}});
        std::printf("  transfer, GetObject on an open session:             %s\n",
                    bench::spread(f.transferMs, "ms", 2).c_str());
        std::printf("  transfer, raw loopback copy (connect included):     %s   rate ours / raw = %.2f\n",
                    bench::spread(f.rawMs, "ms", 2).c_str(),
                    median(f.transferMs) > 0 ? median(f.rawMs) / median(f.transferMs) : 0.0);
        std::fflush(stdout);
    }

    const std::vector<double> prepared = preparedCamera();
    std::vector<double> memcpyTimes;
    const std::vector<double> usb = usbRoad(memcpyTimes);
    fs::remove_all(home);
    // The rate beside each is the object's size over the median time.
    const auto rate = [](const std::vector<double>& ms) {
        return ms.empty() ? 0.0 : double(kObjectBytes) / (1 << 20) / (median(ms) / 1000);
    };
    std::printf("50 MiB, in this process:\n");
    std::printf("  PTP-IP service, answer ready in memory: %s, %.1f MiB/s\n", bench::spread(prepared, "ms", 2).c_str(),
                rate(prepared));
    std::printf("  in-process USB road:                    %s, %.1f MiB/s\n", bench::spread(usb, "ms", 2).c_str(),
                rate(usb));
    std::printf("  plain memory copy of the object:        %s, %.1f MiB/s   USB / memcpy = %.2f\n",
                bench::spread(memcpyTimes, "ms", 2).c_str(), rate(memcpyTimes),
                rate(memcpyTimes) > 0 ? rate(usb) / rate(memcpyTimes) : 0.0);
    bench::printLoad("at the end");
    return passed ? 0 : 1;
}
