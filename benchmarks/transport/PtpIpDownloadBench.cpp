// Downloads the camera simulator's RAW picture at 1, 10, 50 and 200 MiB and
// prints, for each size, in one run:
// - whole processes: this program's `--download-only` (load the driver, find
//   the camera, open a session, one GetObject into its buffer, write the file
//   as the application does, close) beside `gphoto2 --get-file` of the same
//   object, which writes it too, run in turns (ours, gphoto2's, ours, ...)
//   with the ratio of each pair; each program's own peak memory (both are
//   started by a launcher that never held the bench's buffers); and ours
//   again without the driver's settle at the session's close, a wait the
//   driver must make, which gphoto2 does not. Of ours' first step, the
//   driver's open waits only for the local listing; the camera it was told
//   of is found by the listings that follow, asked each millisecond;
// - transfers, each timed on an open connection warmed by one GetObject,
//   into a buffer ready beforehand: one GetObject through the driver and the
//   same GetObject by a minimal PTP-IP client of the same simulator (the
//   simulator's own ceiling: each data packet read straight into the
//   buffer, nothing else done), in turns, with the ratio of each pair; and a
//   raw loopback socket copy of the size.
// Then, at 50 MiB, the PTP-IP service from a camera whose answer is ready in
// memory (what the initiator itself can take) and the in-process USB road
// beside a plain memory copy of the object into a buffer already in use.
// Every figure is a median with its 99th percentile and the number of runs;
// the machine's load is printed.
// The camera listens on PTP-IP's port 15740 (gphoto2 knows no other), so run
// it in a network namespace of its own, and in an IPC namespace too, as every
// bench (System V keys are machine-wide: runs beside each other would share them):
//   unshare -rni -- sh -c 'ip link set lo up && exec ptpip-download-bench'
// Not a test: run it by hand.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
// Transfers in turns, the driver's and the client's: more pairs than whole
// runs, since each is short and the machine's other work moves single ones.
constexpr int kTransferPairs = 9;
// The driver's settle at every session close: a wait the driver must make.
constexpr double kDriverSettleMs = 500;

// GetObject of the card's raw picture, as a USB-form command container.
std::vector<std::uint8_t> getRawObjectCommand()
{
    namespace ptp = solvane::ptp;
    return ptp::encodeContainer(ptp::makeCommand(ptp::op::STC_GetObject, 0, {kCardRawHandle})).value;
}

double msOf(Clock::duration took) { return std::chrono::duration<double, std::milli>(took).count(); }

// Sends `bytes` from one thread to another over a TCP connection on
// 127.0.0.1, timed as the transfers are: the connection open and a first
// byte through, the receiving buffer ready; the time in ms, 0 when it failed.
double loopbackCopy(std::size_t bytes, std::uint8_t* into)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    int go[2];
    if (::pipe(go) != 0)
        return 0;
    std::thread sender([listener, bytes, wait = go[0]] {
        const int peer = ::accept(listener, nullptr, nullptr);
        std::vector<std::uint8_t> block(1 << 20, 0x5A);
        char start = 0;
        if (peer >= 0 && ::send(peer, &start, 1, 0) == 1 && ::read(wait, &start, 1) == 1)
            for (std::size_t sent = 0; sent < bytes;) {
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
    Clock::duration took {};
    char first = 0;
    if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::recv(client, &first, 1, 0) == 1) {
        const auto started = Clock::now();
        if (::write(go[1], &first, 1) == 1)
            for (ssize_t n; received < bytes && (n = ::recv(client, into + received, std::min<std::size_t>(bytes - received, 1 << 20), 0)) > 0;)
                received += std::size_t(n);
        took = Clock::now() - started;
    } else {
        [[maybe_unused]] const auto released = ::write(go[1], &first, 1);
    }
    sender.join();
    ::close(go[0]);
    ::close(go[1]);
    ::close(client);
    ::close(listener);
    return received == bytes ? msOf(took) : 0;
}

// A minimal PTP-IP initiator of the simulator: one connection, a session,
// GetObject read straight into the caller's buffer. What the simulator can
// deliver, the ceiling for any initiator of it.
class MinimalClient {
public:
    ~MinimalClient()
    {
        for (int fd : {command_, event_})
            if (fd >= 0)
                ::close(fd);
    }
    bool open()
    {
        namespace ptp = solvane::ptp;
        command_ = connectTo();
        ptp::InitCommandRequest init;
        init.guid = ptp::Guid::fromBytes(std::vector<std::uint8_t>(16, 0x42)).value_or(ptp::Guid {});
        init.friendlyName = "bench";
        std::vector<std::uint8_t> ack;
        if (command_ < 0 || !send(command_, ptp::encodePtpIpPacket(init)) || !packet(command_, ack) || type(ack) != 2
            || ack.size() < 12)
            return false;
        ptp::InitEventRequest event;
        event.connectionNumber = word(ack, 8);
        event_ = connectTo();
        std::vector<std::uint8_t> eventAck;
        if (event_ < 0 || !send(event_, ptp::encodePtpIpPacket(event)) || !packet(event_, eventAck) || type(eventAck) != 4)
            return false;
        return transact(0x1002, {1}, nullptr, 0) > 0; // OpenSession
    }
    // GetObject of the RAW picture into `into`; the bytes it brought, 0 when it failed.
    std::size_t getObject(std::uint8_t* into, std::size_t capacity) { return transact(0x1009, {kCardRawHandle}, into, capacity); }

private:
    static int connectTo()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(kPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            // A request leaves at once, as the driver's do.
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            return fd;
        }
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    static bool send(int fd, const std::vector<std::uint8_t>& bytes)
    {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // Fills every buffer of `parts` in turn from `fd`, waiting until all has come.
    static bool receive(int fd, iovec* parts, std::size_t count)
    {
        while (count > 0) {
            msghdr message {};
            message.msg_iov = parts;
            message.msg_iovlen = count;
            ssize_t n = ::recvmsg(fd, &message, MSG_WAITALL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            for (; count > 0 && std::size_t(n) >= parts->iov_len; ++parts, --count)
                n -= ssize_t(parts->iov_len);
            if (count > 0) {
                parts->iov_base = static_cast<std::uint8_t*>(parts->iov_base) + n;
                parts->iov_len -= std::size_t(n);
            }
        }
        return true;
    }
    static bool readExactly(int fd, std::uint8_t* into, std::size_t bytes)
    {
        iovec part {into, bytes};
        return bytes == 0 || receive(fd, &part, 1);
    }
    static std::uint32_t word(const std::uint8_t* b)
    {
        return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    }
    static std::uint32_t word(const std::vector<std::uint8_t>& b, std::size_t at) { return word(b.data() + at); }
    static std::uint32_t type(const std::vector<std::uint8_t>& b) { return b.size() >= 8 ? word(b, 4) : 0; }
    // One whole packet, header included.
    static bool packet(int fd, std::vector<std::uint8_t>& out)
    {
        out.resize(8);
        if (!readExactly(fd, out.data(), 8) || word(out, 0) < 8 || word(out, 0) > (1u << 24))
            return false;
        out.resize(word(out, 0));
        return readExactly(fd, out.data() + 8, out.size() - 8);
    }
    // One transaction. Every packet of its answer is at least 12 bytes long
    // (length, type and the transaction id or the response code), and a data
    // packet is always followed by another: so each data packet's bytes go
    // straight into `into` in the same read as the next packet's first 12
    // bytes, one call a packet and no copy. The bytes of the data phase (1
    // for none), 0 when it failed.
    std::size_t transact(std::uint16_t code, std::vector<std::uint32_t> parameters, std::uint8_t* into, std::size_t capacity)
    {
        namespace ptp = solvane::ptp;
        ptp::OperationRequest request;
        request.code = code;
        request.transactionId = ++transaction_;
        request.parameters = std::move(parameters);
        std::uint8_t head[12];
        if (!send(command_, ptp::encodePtpIpPacket(request)) || !readExactly(command_, head, sizeof head))
            return 0;
        for (std::size_t got = 0;;) {
            const std::uint32_t length = word(head), kind = word(head + 4);
            if (length < sizeof head)
                return 0;
            if (kind == 10 || kind == 12) { // Data, End Data: the transaction id, then the bytes
                const std::size_t bytes = length - sizeof head;
                if (got + bytes > capacity)
                    return 0;
                iovec parts[2] = {{into + got, bytes}, {head, sizeof head}};
                if (!receive(command_, parts, 2))
                    return 0;
                got += bytes;
                continue;
            }
            if (length > (1u << 24))
                return 0;
            std::vector<std::uint8_t> rest(length - sizeof head);
            if (!readExactly(command_, rest.data(), rest.size()))
                return 0;
            if (kind == 7) // the response: its code follows the header
                return (head[8] | head[9] << 8) == 0x2001 ? std::max<std::size_t>(got, 1) : 0;
            if (!readExactly(command_, head, sizeof head))
                return 0;
        }
    }

    int command_ = -1, event_ = -1;
    std::uint32_t transaction_ = 0;
};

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
    // The driver's open and the listing that found the camera, in ms.
    struct Opening {
        double driverMs = 0, listingMs = 0;
    };
    bool open(Opening* took = nullptr)
    {
        bench::announceCamera(kPort);
        const auto started = Clock::now();
        HVD_REQUEST r{};
        std::memcpy(&r, HVD_VERSION_TEXT, 4);
        if (HvDriverMacOSXEntry(HVD_SEL_OPEN_DRIVER, &r, nullptr) != 0)
            return false;
        context_ = reinterpret_cast<HVD_CONTEXT*>(r.Word[4]);
        const auto driverOpen = Clock::now();
        std::uint64_t handle = 0;
        for (const auto until = Clock::now() + std::chrono::seconds(10); handle == 0 && Clock::now() < until;) {
            HVD_REQUEST list{};
            list.Word[0] = HVD_INTERFACE_LEVEL;
            list.Word[1] = 1;
            list.Word[2] = reinterpret_cast<std::uintptr_t>(&handle);
            // The driver tells of no camera found before a device is open: asked
            // again each millisecond, so the wait ends within one of the camera's arrival.
            if (HvDriverMacOSXEntry(HVD_SEL_GET_DEVICELIST, &list, context_) != 0)
                platform::RunLoop::current().runOnce(std::chrono::milliseconds(1));
        }
        if (took)
            *took = {msOf(driverOpen - started), msOf(Clock::now() - driverOpen)};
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

// Writes the object as the application saves a picture: a new file under a
// temporary name, renamed once whole. The time it took in ms, -1 when it failed.
double writeFile(const std::uint8_t* bytes, std::size_t size, const std::string& name)
{
    const auto started = Clock::now();
    const std::string temporary = name + ".part";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    std::size_t at = 0;
    for (ssize_t n; at < size && (n = ::write(fd, bytes + at, size - at)) > 0;)
        at += std::size_t(n);
    const bool whole = at == size && ::close(fd) == 0;
    if (!whole || ::rename(temporary.c_str(), name.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return -1;
    }
    return msOf(Clock::now() - started);
}

// The program the whole-process figure times, in the folder to write the
// file in; prints its steps on one line.
int downloadOnly(std::size_t bytes)
{
    const auto started = Clock::now();
    const std::string home = privateHome();
    const std::size_t capacity = bytes + (1 << 20);
    const auto buffer = uninitialised(capacity);
    std::size_t got = 0;
    double opened = 0, transferred = 0, written = -1;
    std::pair<double, double> closing{0, 0};
    DriverSession::Opening opening;
    {
        DriverSession session;
        if (session.open(&opening)) {
            opened = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            got = session.download(buffer.get(), capacity);
            transferred = std::chrono::duration<double, std::milli>(Clock::now() - started).count() - opened;
            if (got >= bytes)
                written = writeFile(buffer.get(), got, "HLV_0001.HRW");
        }
        closing = session.close();
    }
    fs::remove_all(home);
    std::printf("steps %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", opened, transferred, written, closing.first,
                closing.second, opening.driverMs, opening.listingMs);
    return got >= bytes && written >= 0 ? 0 : 1;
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
    // The copy's target is written once before, as a buffer a program reuses:
    // the figure is the copy, not the kernel's first touch of fresh pages.
    std::vector<std::uint8_t> copy(kObjectBytes + (1 << 20), 0x5A);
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
        // A plain copy of the same bytes, for scale.
        if (object.size() > copy.size())
            continue;
        const auto copyStarted = Clock::now();
        std::memcpy(copy.data(), object.data(), object.size());
        asm volatile("" : : "r"(copy.data()) : "memory"); // the copy is kept, not optimised away
        memcpyTimes.push_back(msOf(Clock::now() - copyStarted));
    }
    browser.stop();
    return times;
}

bench::Launcher* launcher = nullptr;

struct SizeFigures {
    std::size_t bytes = 0;
    std::vector<double> transferMs, minimalMs, minimalRatios, rawMs, oursMs, oursMiB, gphotoMs, gphotoMiB, ratios;
    std::vector<double> openMs, getMs, writeMs, closeDeviceMs, closeDriverMs; // steps of ours
    std::vector<double> openDriverMs, listingMs, openRestMs; // of the first step
    std::vector<double> oursLessWaitsMs, lessWaitsRatios;
    std::string load;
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
    // Through the driver and by the minimal client in turns, into one buffer:
    // the camera serves one initiator at a time, so each turn opens a
    // connection of its own and warms it, and the buffer, with one GetObject
    // left untimed.
    const auto buffer = uninitialised(capacity);
    for (int run = 0; passed && run < kTransferPairs; ++run) {
        {
            DriverSession session;
            std::size_t got = 0;
            double took = 0;
            if (session.open() && session.download(buffer.get(), capacity) > 0) {
                const auto started = Clock::now();
                got = session.download(buffer.get(), capacity);
                took = msOf(Clock::now() - started);
            }
            if (got == 0) {
                std::fprintf(stderr, "download through the driver failed at %zu MiB\n", size.mib);
                passed = false;
                break;
            }
            f.bytes = got;
            f.transferMs.push_back(took);
        }
        MinimalClient client;
        if (client.open() && client.getObject(buffer.get(), capacity) == f.bytes) {
            const auto started = Clock::now();
            if (client.getObject(buffer.get(), capacity) == f.bytes) {
                f.minimalMs.push_back(msOf(Clock::now() - started));
                f.minimalRatios.push_back(f.transferMs.back() / f.minimalMs.back());
            }
        }
    }
    for (int run = 0; passed && run < kRuns; ++run)
        if (const double ms = loopbackCopy(f.bytes, buffer.get()); ms > 0)
            f.rawMs.push_back(ms);
    // The whole processes in turns, each writing the file into a folder of its own.
    const std::string rawNumber = passed ? gphotoRawNumber() : "";
    const std::string ours = home + "/ours", theirs = home + "/gphoto2";
    for (int run = 0; passed && run < kRuns; ++run) {
        for (const auto& folder : {ours, theirs}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        const bench::Launcher::Run r = launcher->run({self, "--download-only", std::to_string(f.bytes)}, ours);
        std::error_code error;
        if (r.ms == 0 || fs::file_size(ours + "/HLV_0001.HRW", error) != f.bytes) {
            std::fprintf(stderr, "--download-only failed at %zu MiB: %s\n", size.mib, r.failure().c_str());
            passed = false;
            break;
        }
        f.oursMs.push_back(r.ms);
        f.oursMiB.push_back(r.peakMiB);
        double steps[7] = {};
        const bool stepped = std::sscanf(r.lastLine.c_str(), "steps %lf %lf %lf %lf %lf %lf %lf", &steps[0],
                                 &steps[1], &steps[2], &steps[3], &steps[4], &steps[5], &steps[6]) == 7;
        if (stepped) {
            f.openMs.push_back(steps[0]);
            f.openDriverMs.push_back(steps[5]);
            f.listingMs.push_back(steps[6]);
            f.openRestMs.push_back(steps[0] - steps[5] - steps[6]);
            f.getMs.push_back(steps[1]);
            f.writeMs.push_back(steps[2]);
            f.closeDeviceMs.push_back(steps[3]);
            f.closeDriverMs.push_back(steps[4]);
            f.oursLessWaitsMs.push_back(r.ms - std::min(steps[3], kDriverSettleMs));
        }
        if (rawNumber.empty())
            continue;
        const bench::Launcher::Run g = launcher->run(
            {"gphoto2", "--port", "ptpip:127.0.0.1", "--get-file", rawNumber, "--force-overwrite"}, theirs);
        if (g.ms == 0 || fs::file_size(theirs + "/HLV_0001.HRW", error) != f.bytes)
            continue;
        f.gphotoMs.push_back(g.ms);
        f.gphotoMiB.push_back(g.peakMiB);
        f.ratios.push_back(r.ms / g.ms);
        if (stepped)
            f.lessWaitsRatios.push_back(f.oursLessWaitsMs.back() / g.ms);
    }
    f.load = bench::loadNow();
    bench::stop(sim);
    return passed;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::string(argv[1]) == "--download-only")
        return downloadOnly(std::size_t(std::strtoull(argv[2], nullptr, 10)));
    if (argc == 4 && std::string(argv[1]) == "--bench-launcher")
        return bench::Launcher::serve(std::atoi(argv[2]), std::atoi(argv[3]));
    // First, while this process holds no buffer.
    bench::Launcher processes;
    launcher = &processes;

    const std::string home = privateHome();
    bench::printLoad("at the start");
    bool passed = true;
    std::printf("GetObject of the camera's RAW picture over PTP-IP, camera-sim as its own process\n");
    for (const Size& size : kSizes) {
        SizeFigures f;
        passed = measureSize(size, home, "/proc/self/exe", f) && passed;
        std::printf("%zu MiB (%zu bytes), %s:\n", size.mib, f.bytes, f.load.c_str());
        std::printf("  whole process, ours (--download-only, file written): %s, own peak memory %s\n",
                    bench::spread(f.oursMs, "ms").c_str(), bench::spread(f.oursMiB, "MiB").c_str());
        std::printf("    of which waits the driver must make (the settle at the session's close, %.0f ms): ours "
                    "without them %s\n", kDriverSettleMs, bench::spread(f.oursLessWaitsMs, "ms").c_str());
        if (f.gphotoMs.empty()) {
            std::printf("  whole process, gphoto2 --get-file:  not run (not installed or failed)\n");
        } else {
            std::printf("  whole process, gphoto2 --get-file (file written):   %s, own peak memory %s\n",
                        bench::spread(f.gphotoMs, "ms").c_str(), bench::spread(f.gphotoMiB, "MiB").c_str());
            std::printf("  ours / gphoto2's, in turns, per pair:   %s\n", bench::ratios(f.ratios).c_str());
            std::printf("  the same without the waits:             %s   ours no slower once the waits are "
                        "subtracted: %s\n", bench::ratios(f.lessWaitsRatios).c_str(),
                        !f.lessWaitsRatios.empty() && median(f.lessWaitsRatios) <= 1 ? "met" : "MISSED");
        }
        bench::printSteps("    ", {{"start, find the camera, open its session", f.openMs},
                                   {"  of it the driver's open, with the camera's connection", f.openDriverMs},
                                   {"  of it the camera listed (asked each ms)", f.listingMs},
                                   {"  of it the rest (private home, device's open)", f.openRestMs},
                                   {"GetObject", f.getMs},
                                   {"write the file", f.writeMs},
                                   {"close the session (the driver's settle)", f.closeDeviceMs},
                                   {"close the driver", f.closeDriverMs}});
        std::printf("  transfer on an open, warm session into a ready buffer, the driver's and the client's in turns:\n");
        std::printf("    GetObject through the driver:          %s\n", bench::spread(f.transferMs, "ms", 2).c_str());
        std::printf("    minimal PTP-IP client of the simulator: %s   ours / minimal client = %.2f, per pair: %s\n",
                    bench::spread(f.minimalMs, "ms", 2).c_str(),
                    median(f.minimalMs) > 0 ? median(f.transferMs) / median(f.minimalMs) : 0.0,
                    bench::ratios(f.minimalRatios).c_str());
        std::printf("    raw loopback copy:                     %s   ours / raw = %.2f\n",
                    bench::spread(f.rawMs, "ms", 2).c_str(),
                    median(f.rawMs) > 0 ? median(f.transferMs) / median(f.rawMs) : 0.0);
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
    std::printf("  plain memory copy, into a warm buffer:  %s, %.1f MiB/s   USB / memcpy = %.2f\n",
                bench::spread(memcpyTimes, "ms", 2).c_str(), rate(memcpyTimes),
                rate(memcpyTimes) > 0 ? rate(usb) / rate(memcpyTimes) : 0.0);
    bench::printLoad("at the end");
    return passed ? 0 : 1;
}
