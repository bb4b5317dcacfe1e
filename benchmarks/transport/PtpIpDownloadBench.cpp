// Downloads a 50 MiB object from the camera simulator and prints, in one run:
// - over PTP-IP through the driver entry, with `camera-sim` as a process of its
//   own, the rate and this process's peak resident memory;
// - a raw loopback socket copy of the same size;
// - gphoto2 fetching the same object from the same camera, when installed;
// - through the PTP-IP service from a camera whose answer is ready in memory
//   (what the initiator itself can take);
// - over the in-process USB road, the rate beside a plain memory copy of the
//   same size.
// The camera listens on PTP-IP's port 15740 (gphoto2 knows no other), so run
// it in a network namespace of its own:
//   unshare -n -- sh -c 'ip link set lo up && exec ptpip-download-bench'
// With --download-only it makes one PTP-IP download from a camera already
// listening on 15740 and prints nothing (for timing whole processes).
// Not a test: run it by hand.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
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

std::size_t peakResidentMiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return std::size_t(usage.ru_maxrss) / 1024;
}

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

// The Y 20 model with a RAW picture of 5120 x 5120 16-bit samples: 50 MiB.
std::string bigModelText()
{
    std::ifstream in(sourceRoot() + "/simulator/models/Y20.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string model = text.str();
    for (auto [from, to] : {std::pair{"\"rawWidth\": 768", "\"rawWidth\": 5120"},
                            std::pair{"\"rawHeight\": 512", "\"rawHeight\": 5120"}}) {
        const auto at = model.find(from);
        if (at != std::string::npos)
            model.replace(at, std::strlen(from), to);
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
    std::size_t download(std::vector<std::uint8_t>& buffer)
    {
        HVD_PTP_BLOCK command{0x1009, 0, 1, {kCardRawHandle}};
        HVD_PTP_BLOCK response{};
        HVD_REQUEST io{};
        io.Word[0] = session_;
        io.Word[1] = HVD_DATA_IN;
        io.Word[5] = sizeof command;
        io.Word[6] = reinterpret_cast<std::uintptr_t>(&command);
        io.Word[7] = buffer.size();
        io.Word[8] = reinterpret_cast<std::uintptr_t>(buffer.data());
        io.Word[9] = sizeof response;
        io.Word[10] = reinterpret_cast<std::uintptr_t>(&response);
        const HVD_RESULT result = HvDriverMacOSXEntry(HVD_SEL_EXECUTE_IO, &io, context_);
        return result == 0 && response.Code == 0x2001 ? std::size_t(io.Word[7]) : 0;
    }
    ~DriverSession()
    {
        if (!context_)
            return;
        HVD_REQUEST close{};
        close.Word[1] = session_;
        HvDriverMacOSXEntry(HVD_SEL_CLOSE_DEVICE, &close, context_);
        HVD_REQUEST shut{};
        HvDriverMacOSXEntry(HVD_SEL_CLOSE_DRIVER, &shut, context_);
    }

private:
    HVD_CONTEXT* context_ = nullptr;
    std::uint64_t session_ = 0;
};

// A private home for the host GUID and the pairing store of this run.
std::string privateHome()
{
    return bench::privateHome("ptpip-bench");
}

int downloadOnly()
{
    const std::string home = privateHome();
    std::vector<std::uint8_t> buffer(kObjectBytes + (1 << 20));
    std::size_t got = 0;
    {
        DriverSession session;
        if (session.open())
            got = session.download(buffer);
    }
    fs::remove_all(home);
    return got >= kObjectBytes ? 0 : 1;
}

// The initiator's own ceiling: the same download through the PTP-IP service
// from a camera whose answer is ready in memory (a thread of this process).
double preparedCamera()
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
    std::vector<std::uint8_t> buffer(kObjectBytes + (1 << 20));
    std::vector<double> rates;
    for (int run = 0; connected && run < kRuns; ++run) {
        auto sink = std::make_shared<bellgate::BGLDataSink>();
        sink->data = buffer.data();
        sink->capacity = buffer.size();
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
            rates.push_back(mibPerSecond(kObjectBytes, Clock::now() - started));
    }
    service.closeStreams();
    camera.stop();
    return median(rates);
}

// The same object over the in-process USB road, through the USB camera layer.
double usbRoad(std::vector<double>& memcpyRates)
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
        return 0;
    std::atomic<bool> opened{false};
    found.camera->openSession([&](std::optional<platform::usbcamera::LinkError>) { opened = true; });
    while (!opened)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<double> rates;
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
            rates.push_back(mibPerSecond(got, took));
        // A plain copy of the same bytes into a fresh buffer, for scale.
        const auto copyStarted = Clock::now();
        std::vector<std::uint8_t> copy(object.size());
        std::memcpy(copy.data(), object.data(), object.size());
        memcpyRates.push_back(mibPerSecond(copy.size(), Clock::now() - copyStarted));
    }
    browser.stop();
    return median(rates);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--download-only")
        return downloadOnly();

    const std::string home = privateHome();
    const std::string modelFile = home + "/Y20-50MiB.json";
    std::ofstream(modelFile) << bigModelText();
    Child sim = spawn({SOLVANE_CAMERA_SIM, "--port", std::to_string(kPort), "--model", modelFile});
    const std::string banner = sim.pid > 0 ? readLine(sim.output) : "";
    if (banner.find("listening") == std::string::npos) {
        std::fprintf(stderr, "camera-sim did not start (%s); is port %u free? Run in a network namespace.\n",
                     banner.c_str(), kPort);
        return 1;
    }

    std::vector<double> ptpip;
    std::size_t peak = 0;
    {
        std::vector<std::uint8_t> buffer(kObjectBytes + (1 << 20));
        DriverSession session;
        if (!session.open()) {
            std::fprintf(stderr, "no camera\n");
            ::kill(sim.pid, SIGTERM);
            return 1;
        }
        for (int run = 0; run < kRuns; ++run) {
            const auto started = Clock::now();
            const std::size_t got = session.download(buffer);
            const auto took = Clock::now() - started;
            if (got < kObjectBytes) {
                std::fprintf(stderr, "download failed (%zu bytes)\n", got);
                ::kill(sim.pid, SIGTERM);
                return 1;
            }
            ptpip.push_back(mibPerSecond(got, took));
        }
        peak = peakResidentMiB();
    }

    std::vector<double> loopback;
    for (int run = 0; run < kRuns; ++run)
        loopback.push_back(loopbackCopy(kObjectBytes));

    // gphoto2 numbers the files itself: find the RAW picture's number in its list.
    std::string rawNumber;
    if (Child list = spawn({"gphoto2", "--port", "ptpip:127.0.0.1", "--list-files"}); list.pid > 0) {
        for (std::string line; !(line = readLine(list.output)).empty() || rawNumber.empty();) {
            if (line.empty())
                break;
            if (line.rfind('#', 0) == 0 && line.find(".HRW") != std::string::npos)
                rawNumber = line.substr(1, line.find_first_of(" \t") - 1);
        }
        ::close(list.output);
        reap(list.pid);
    }
    std::vector<double> gphoto;
    const std::string downloads = home + "/gphoto2";
    fs::create_directories(downloads);
    for (int run = 0; !rawNumber.empty() && run < kRuns; ++run) {
        const auto started = Clock::now();
        Child g = spawn({"gphoto2", "--port", "ptpip:127.0.0.1", "--get-file", rawNumber, "--force-overwrite"},
                        downloads);
        if (g.pid < 0)
            break;
        while (!readLine(g.output).empty()) {
        }
        ::close(g.output);
        const int status = reap(g.pid);
        const auto took = Clock::now() - started;
        std::error_code error;
        if (status != 0 || fs::file_size(downloads + "/HLV_0001.HRW", error) < kObjectBytes)
            break;
        gphoto.push_back(mibPerSecond(kObjectBytes, took));
    }
    ::kill(sim.pid, SIGTERM);
    reap(sim.pid);
    ::close(sim.output);

    const double prepared = preparedCamera();
    std::vector<double> memcpyRates;
    const double usb = usbRoad(memcpyRates);
    fs::remove_all(home);

    const double ours = median(ptpip), raw = median(loopback), plain = median(memcpyRates);
    std::printf("50 MiB object, medians of %d runs (MiB/s)\n", kRuns);
    std::printf("PTP-IP through the driver (camera-sim process): %8.1f\n", ours);
    std::printf("raw loopback socket copy:                       %8.1f   PTP-IP / raw = %.2f\n", raw, ours / raw);
    if (gphoto.empty())
        std::printf("gphoto2:                                        not run (not installed or failed)\n");
    else
        std::printf("gphoto2 --get-file (whole command):             %8.1f   PTP-IP / gphoto2 = %.2f\n",
                    median(gphoto), ours / median(gphoto));
    std::printf("PTP-IP service, answer ready in memory:         %8.1f   / raw = %.2f\n", prepared, prepared / raw);
    std::printf("peak resident memory of this process after the PTP-IP downloads: %zu MiB (object 50 MiB)\n", peak);
    std::printf("in-process USB road:                            %8.1f\n", usb);
    std::printf("plain memory copy of the object:                %8.1f   USB / memcpy = %.2f\n", plain,
                usb / plain);
    return 0;
}
