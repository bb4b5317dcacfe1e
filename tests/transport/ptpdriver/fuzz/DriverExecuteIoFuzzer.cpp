// The driver's EXECUTE_IO into a caller's buffer against a PTP-IP camera whose
// answer is a script of packets on both connections: data phases of any
// shape and transaction, answers early, late, twice or never, raw bytes,
// events, pauses and hang-ups. The buffer is freed as soon as the call
// returns, so a byte the driver writes after that is a fault the sanitizer
// sees. The driver stays open across inputs; a camera it drops is listed
// again before the next one.
//
// Input: phase (byte 0: low two bits 0 none, 1 in, 2 out; bit 2 set: no
// closing answer), buffer or out-data size (u16), then records of one op
// byte and its operands (see play()).

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "BGLTypes.h"
#include "DriverRequest.h"
#include "HostileResponder.h"
#include "HvDriverEntry.h"
#include "ptp/DeviceInfo.h"

namespace {

using transporttest::HostileResponder;
namespace ptp = solvane::ptp;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

constexpr const char* kGuid = "7E57F022";

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    std::uint8_t u8() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t u16() { return std::uint16_t(u8() | u8() << 8); }
    std::uint32_t u32() { return std::uint32_t(u16()) | std::uint32_t(u16()) << 16; }
    Bytes bytes(std::size_t n)
    {
        n = std::min(n, size_ - at_);
        Bytes b(data_ + at_, data_ + at_ + n);
        at_ += n;
        return b;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

Bytes filler(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = std::uint8_t(i * 7 + 1);
    return b;
}

Bytes deviceInfo()
{
    ptp::DeviceInfo info;
    info.vendorExtensionDesc = "scripted camera of the driver's fuzz target";
    info.operationsSupported = {0x1001, 0x1002, 0x1003, 0x1009, 0x90C2};
    info.manufacturer = "Halvo";
    info.model = "Y 20";
    info.deviceVersion = "1.00";
    info.serialNumber = "0000001";
    return ptp::encodeDeviceInfo(info);
}

// Plays one script as the camera's answer to the request.
void play(HostileResponder& r, std::uint32_t transaction, const Bytes& script, bool closingAnswer)
{
    Input in(script.data(), script.size());
    const auto id = [&] { return transaction + std::uint32_t(std::int8_t(in.u8())); };
    while (in.more() && !r.stopping) {
        switch (in.u8() % 9) {
        case 0:
            r.sendCommand(in.bytes(in.u8()));
            break;
        case 1:
            r.sendEvent(in.bytes(in.u8()));
            break;
        case 2: {
            const std::uint32_t t = id();
            r.sendCommand(ptp::StartData{t, in.u32()});
            break;
        }
        case 3: {
            const std::uint32_t t = id();
            r.sendCommand(ptp::DataPacket{t, filler(in.u16())});
            break;
        }
        case 4: {
            const std::uint32_t t = id();
            r.sendCommand(ptp::EndData{t, filler(in.u16())});
            break;
        }
        case 5: {
            const std::uint32_t t = id();
            const std::uint16_t code = in.u16();
            r.sendCommand(ptp::OperationResponse{code, t, std::vector<std::uint32_t>(in.u8() % 6, 1)});
            break;
        }
        case 6: {
            const std::uint16_t code = in.u16();
            r.sendEvent(ptp::EventPacket{code, transaction, std::vector<std::uint32_t>(in.u8() % 5, 2)});
            break;
        }
        case 7:
            // A pause that lets the driver read what came so far; an answer
            // later than the driver waits comes as the next input's.
            in.u8();
            std::this_thread::yield();
            break;
        default:
            if (in.u8() == 0xA5)
                r.hangUp();
            break;
        }
    }
    if (closingAnswer)
        r.respond(transaction);
}

// The camera, the driver and the script of the current input.
struct Bench {
    Bench()
    {
        char name[] = "/tmp/solvane-fuzz-driver-XXXXXX";
        if (::mkdtemp(name))
            home = name;
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
            ::setenv(variable, home.c_str(), 1);
        // Short bounds: an answer that never comes costs a few milliseconds.
        ::setenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS", "500", 1);
        bellgate::BGLSettings& settings = bellgate::bglSettings();
        settings.responseTimeout = 3ms;
        settings.handshakeTimeout = 100ms;
        settings.reconnectFirst = 1ms;
        settings.reconnectLimit = 2ms;
        settings.deviceInfoRetryPause = 1ms;

        HostileResponder::Options options;
        options.again = true;
        camera = std::make_unique<HostileResponder>(
            [this](HostileResponder& r, const ptp::OperationRequest& q) { answer(r, q); }, options);
        settings.eventPort = camera->port();
        const std::string list = R"([{"name": "Y 20 fuzz", "host": "127.0.0.1", "port": )" +
                                 std::to_string(camera->port()) + R"(, "txt": {"guid": ")" + kGuid +
                                 R"(", "vid": "04b0", "pid": "0001", "seq": "1", "ver": "1.0", "apps": "$DSC"}}])";
        ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
        ::setenv("SOLVANE_DNSSD_STATIC", list.c_str(), 1);
        std::filesystem::create_directories(home + "/Halvo");
        std::ofstream(home + "/Halvo/Radiobridge.pref")
            << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>PairedDevicesGUID</key>)"
            << "<array><string>" << kGuid << "</string></array></dict></plist>\n";

        HVD_REQUEST r{};
        std::memcpy(&r, HVD_VERSION_TEXT, 4);
        if (HvDriverMacOSXEntry(HVD_SEL_OPEN_DRIVER, &r, nullptr) == 0)
            context = reinterpret_cast<HVD_CONTEXT*>(r.Word[4]);
    }
    ~Bench()
    {
        HVD_REQUEST r{};
        if (context)
            HvDriverMacOSXEntry(HVD_SEL_CLOSE_DRIVER, &r, context);
        camera.reset();
        std::error_code ignored;
        if (!home.empty())
            std::filesystem::remove_all(home, ignored);
    }

    void answer(HostileResponder& r, const ptp::OperationRequest& q)
    {
        if (q.code == 0x1001) {
            r.sendDataPhase(q.transactionId, deviceInfo(), 65536);
            r.respond(q.transactionId);
            return;
        }
        Bytes played;
        bool closing = true;
        {
            std::lock_guard lock(mutex);
            if (q.code != 0x1009 || !script) {
                r.respond(q.transactionId);
                return;
            }
            played = std::move(*script);
            closing = closingAnswer;
            script.reset();
            playing = true;
        }
        play(r, q.transactionId, played, closing);
        std::lock_guard lock(mutex);
        playing = false;
        ended.notify_all();
    }

    // A listed camera with a session of ours, or false when none comes in time.
    bool session(std::uint64_t& handle)
    {
        if (sessionHandle != 0 && !refresh) {
            handle = sessionHandle;
            return true;
        }
        const auto until = std::chrono::steady_clock::now() + 3s;
        while (context && std::chrono::steady_clock::now() < until) {
            HVD_REQUEST r{};
            r.Word[0] = HVD_INTERFACE_LEVEL;
            std::uint64_t listed = 0;
            if (HvDriverMacOSXEntry(HVD_SEL_GET_DEVICELIST, &r, context) == 0 && r.Word[1] == 1 &&
                (r.Word[2] = reinterpret_cast<std::uintptr_t>(&listed),
                 HvDriverMacOSXEntry(HVD_SEL_GET_DEVICELIST, &r, context) == 0)) {
                refresh = false;
                if (listed == device && sessionHandle != 0) {
                    handle = sessionHandle;
                    return true;
                }
                HVD_REQUEST open{};
                open.Word[0] = listed;
                if (HvDriverMacOSXEntry(HVD_SEL_OPEN_DEVICE, &open, context) == 0) {
                    device = listed;
                    sessionHandle = handle = open.Word[1];
                    return true;
                }
            }
            std::this_thread::sleep_for(100us);
        }
        return false;
    }

    std::string home;
    std::unique_ptr<HostileResponder> camera;
    HVD_CONTEXT* context = nullptr;
    std::uint64_t device = 0;
    std::uint64_t sessionHandle = 0;
    bool refresh = true; // the camera may have gone: list it again first

    std::mutex mutex;
    std::condition_variable ended;
    std::optional<Bytes> script;
    bool closingAnswer = true;
    bool playing = false;
};

Bench& bench()
{
    static Bench b;
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bench& b = bench();
    std::uint64_t session = 0;
    if (size < 3 || !b.session(session))
        return 0;
    Input in(data, size);
    const std::uint8_t flags = in.u8();
    const std::uint64_t phase = flags & 3;
    const std::size_t length = in.u16();
    {
        std::lock_guard lock(b.mutex);
        b.script = in.bytes(size);
        b.closingAnswer = (flags & 4) == 0;
    }

    // Exactly the caller's size, on the heap: a byte past it or after the
    // call is seen by the sanitizer.
    std::unique_ptr<std::uint8_t[]> buffer(length ? new std::uint8_t[length] : nullptr);
    if (phase == HVD_DATA_OUT && length)
        std::memcpy(buffer.get(), filler(length).data(), length);
    HVD_PTP_BLOCK command{}, response{};
    command.Code = 0x1009;
    command.Count = 1;
    command.Param[0] = 1;
    response.Count = 5;
    HVD_REQUEST r = transporttest::executeIoRequest(session, phase, command, sizeof command, buffer.get(), length,
                                                    response);
    const HVD_RESULT result = HvDriverMacOSXEntry(HVD_SEL_EXECUTE_IO, &r, b.context);
    buffer.reset();
    // The driver never says it wrote more than the caller's buffer holds.
    if (phase == HVD_DATA_IN && r.Word[7] > length)
        std::abort();
    if (result != 0 && result != 0x11007 && result != 0x21008)
        std::abort();
    b.refresh = result == 0x21008;

    // The camera plays its script to the end before the next input's answer.
    std::unique_lock lock(b.mutex);
    b.script.reset();
    b.ended.wait_for(lock, 3s, [&b] { return !b.playing; });
    return 0;
}
