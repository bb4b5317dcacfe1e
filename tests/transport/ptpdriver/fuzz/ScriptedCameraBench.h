#pragma once

// The bench of the driver's EXECUTE_IO fuzz target: a PTP-IP camera whose
// answer is a script of packets on both connections, and the driver opened on
// it with a session of the bench's own. Shared by the fuzz target and by the
// test of the bench's session rules.
//
// The camera lives in the process: its two connections are carried in memory
// and it answers inside the write that carries a request. Each exchange runs
// on the driver's own loop, whose waits turn that loop, so an exchange costs
// no socket, no thread switch and no wait but the driver's response time for
// a camera that stays silent.
//
// Exchange: byte 0: low two bits the phase (0 none, 1 in, 2 out); bit 2 set:
// no closing answer, and with bit 3 set too the camera then hangs up instead
// of staying silent; buffer or out-data size (u16); then records of one op
// byte and its operands (see ScriptedCamera::play()).

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "BGLStreamManager.h"
#include "BGLTypes.h"
#include "DriverRequest.h"
#include "HvDriverEntry.h"
#include "MemoryConnection.h"
#include "ptp/DeviceInfo.h"
#include "ptp/PtpIpFramer.h"
#include "ptp/PtpIpPacket.h"
#include "platform/runloop/RunLoop.h"

namespace transporttest {

namespace bench {

namespace ptp = solvane::ptp;
using Bytes = std::vector<std::uint8_t>;

inline constexpr const char* kGuid = "7E57F022";
// The ports only tell the camera's two connections apart: nothing listens.
inline constexpr std::uint16_t kCommandPort = 40001;
inline constexpr std::uint16_t kEventPort = 40002;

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
    Bytes rest() { return bytes(size_ - at_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

inline Bytes filler(std::size_t n)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = std::uint8_t(i * 7 + 1);
    return b;
}

inline Bytes makeDeviceInfo()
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

// Announced totals past what a script can send behave alike: they are kept
// under 2 MiB, so that the buffer the driver makes for them costs the
// sanitizer little. All ones announces no length.
inline std::uint64_t announced(std::uint32_t total)
{
    constexpr std::uint32_t kLarge = 1u << 20;
    if (total == UINT32_MAX)
        return UINT64_MAX;
    return total < kLarge ? total : kLarge + (total & (kLarge - 1));
}

} // namespace bench

// The camera at the other end of the driver's connections. Everything it does
// runs on the driver's loop: its handshakes and answers inside the write that
// carries a request, the rest of a paused script on a later turn.
class ScriptedCamera {
public:
    using Bytes = bench::Bytes;

    bellgate::BGLStreamPair connect(const std::string&, std::uint16_t port)
    {
        {
            const std::lock_guard lock(loopMutex_);
            loop_ = platform::RunLoop::current().shared();
        }
        auto connection = MemoryConnection::make();
        MemoryConnection* raw = connection.get();
        auto framer = std::make_shared<bench::ptp::PtpIpFramer>();
        const bool event = port == bench::kEventPort;
        connection->setReceiver([this, raw, framer, event](std::span<const std::uint8_t> bytes) {
            framer->append(bytes);
            Bytes packet;
            while (framer->next(packet) == bench::ptp::PtpIpFramer::Status::Packet)
                received(*raw, event, packet);
        });
        // A new command connection is a new session of the camera: what the
        // old one still had to say is gone with it.
        if (event) {
            event_ = connection;
        } else {
            command_ = connection;
            event_.reset();
            finish();
        }
        return connection->streams();
    }

    // The driver's loop, once the driver has made a connection (asked from
    // any thread).
    std::shared_ptr<platform::RunLoop> loop() const
    {
        const std::lock_guard lock(loopMutex_);
        return loop_;
    }
    // The driver was closed: its loop is gone until it connects again.
    void forgetLoop()
    {
        const std::lock_guard lock(loopMutex_);
        loop_.reset();
    }

    void setScript(Bytes script, bool closingAnswer, bool hangUpAfter)
    {
        script_ = std::move(script);
        closingAnswer_ = closingAnswer;
        hangUpAfter_ = hangUpAfter;
    }
    // Turns the loop (bounded) until the last script has been played to its end.
    void waitPlayed()
    {
        using namespace std::chrono_literals;
        script_.reset();
        const auto until = std::chrono::steady_clock::now() + 3s;
        while (playing_ && std::chrono::steady_clock::now() < until)
            platform::RunLoop::current().runOnce(until - std::chrono::steady_clock::now(), false);
    }
    // The next GetDeviceInfo is answered with an error and no dataset: the
    // listing that asks it leaves the camera out (on the driver's loop).
    void refuseDeviceInfo() { refuseDeviceInfo_ = true; }
    // Ends both connections, as a camera switched off does (on the driver's loop).
    void hangUp()
    {
        if (command_)
            command_->hangUp();
        if (event_)
            event_->hangUp();
    }

private:
    void received(MemoryConnection& connection, bool event, const Bytes& packet)
    {
        namespace ptp = bench::ptp;
        const auto decoded = ptp::decodePtpIpPacket(packet);
        if (!decoded.ok())
            return;
        if (std::holds_alternative<ptp::InitCommandRequest>(decoded.value) && !event) {
            ptp::InitCommandAck ack;
            ack.connectionNumber = 1;
            ack.friendlyName = "scripted";
            connection.send(ptp::encodePtpIpPacket(ack));
        } else if (std::holds_alternative<ptp::InitEventRequest>(decoded.value) && event) {
            connection.send(ptp::encodePtpIpPacket(ptp::InitEventAck{}));
        } else if (const auto* request = std::get_if<ptp::OperationRequest>(&decoded.value); request && !event) {
            answer(*request);
        }
    }

    void sendCommand(const Bytes& bytes)
    {
        if (command_)
            command_->send(bytes);
    }
    void sendEvent(const Bytes& bytes)
    {
        if (event_)
            event_->send(bytes);
    }
    void sendCommand(const bench::ptp::PtpIpPacket& packet) { sendCommand(bench::ptp::encodePtpIpPacket(packet)); }
    void sendEvent(const bench::ptp::PtpIpPacket& packet) { sendEvent(bench::ptp::encodePtpIpPacket(packet)); }
    void respond(std::uint32_t transaction, std::uint16_t code = 0x2001)
    {
        sendCommand(bench::ptp::OperationResponse{code, transaction, {}});
    }

    void answer(const bench::ptp::OperationRequest& q)
    {
        namespace ptp = bench::ptp;
        if (q.code == 0x1001 && refuseDeviceInfo_) {
            refuseDeviceInfo_ = false;
            respond(q.transactionId, 0x2002);
            return;
        }
        if (q.code == 0x1001) {
            static const Bytes info = bench::makeDeviceInfo();
            sendCommand(ptp::StartData{q.transactionId, info.size()});
            sendCommand(ptp::EndData{q.transactionId, info});
            respond(q.transactionId);
            return;
        }
        if (q.code != 0x1009 || !script_ || playing_) {
            respond(q.transactionId);
            return;
        }
        Bytes script = std::move(*script_);
        script_.reset();
        playing_ = true;
        transaction_ = q.transactionId;
        play(std::move(script));
    }

    // Plays a script from its start; a pause leaves the rest for later.
    void play(Bytes script)
    {
        namespace ptp = bench::ptp;
        bench::Input in(script.data(), script.size());
        const auto id = [&] { return transaction_ + std::uint32_t(std::int8_t(in.u8())); };
        while (in.more()) {
            const std::uint8_t op = in.u8() % 9;
            switch (op) {
            case 0:
                sendCommand(in.bytes(in.u8()));
                break;
            case 1:
                sendEvent(in.bytes(in.u8()));
                break;
            case 2: {
                const std::uint32_t t = id();
                sendCommand(ptp::StartData{t, bench::announced(in.u32())});
                break;
            }
            case 3:
            case 4: {
                // Data of a phase; 4 sends it as the phase's last packet.
                const std::uint32_t t = id();
                Bytes data = bench::filler(in.u16());
                if (op == 3)
                    sendCommand(ptp::DataPacket{t, std::move(data)});
                else
                    sendCommand(ptp::EndData{t, std::move(data)});
                break;
            }
            case 5: {
                const std::uint32_t t = id();
                const std::uint16_t code = in.u16();
                sendCommand(ptp::OperationResponse{code, t, std::vector<std::uint32_t>(in.u8() % 6, 1)});
                break;
            }
            case 6: {
                const std::uint16_t code = in.u16();
                sendEvent(ptp::EventPacket{code, transaction_, std::vector<std::uint32_t>(in.u8() % 5, 2)});
                break;
            }
            case 7:
                // A pause: the rest comes once the driver has read what came
                // so far, so a packet may arrive after the answer it follows.
                in.u8();
                pause(in.rest());
                return;
            default:
                if (in.u8() == 0xA5)
                    hangUp();
                break;
            }
        }
        if (closingAnswer_)
            respond(transaction_);
        else if (hangUpAfter_)
            hangUp();
        finish();
    }

    void pause(Bytes rest)
    {
        const auto resume = [this, rest = std::move(rest), command = command_.get()]() mutable {
            // A connection made meanwhile is another session: the script ended with the old one.
            if (command_.get() == command && playing_)
                play(std::move(rest));
        };
        if (!command_)
            return finish();
        command_->whenDrained([this, resume = std::move(resume)]() mutable {
            if (event_)
                event_->whenDrained(std::move(resume));
            else
                resume();
        });
    }

    void finish() { playing_ = false; }

    mutable std::mutex loopMutex_;
    std::shared_ptr<platform::RunLoop> loop_;
    std::shared_ptr<MemoryConnection> command_;
    std::shared_ptr<MemoryConnection> event_;
    std::uint32_t transaction_ = 0;
    std::optional<Bytes> script_;
    bool closingAnswer_ = true;
    bool hangUpAfter_ = false;
    bool playing_ = false;
    bool refuseDeviceInfo_ = false;
};

// What one exchange did.
struct Exchange {
    bool ran = false; // false: no session came in time, nothing was asked
    HVD_RESULT result = 0;
    std::uint64_t phase = 0;
    std::size_t length = 0;  // the caller's buffer or out data
    std::uint64_t given = 0; // word 8 as the driver left it
};

// The camera, the driver and the session the exchanges use.
struct Bench {
    Bench()
    {
        using namespace std::chrono_literals;
        char name[] = "/tmp/solvane-fuzz-driver-XXXXXX";
        if (::mkdtemp(name))
            home = name;
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
            ::setenv(variable, home.c_str(), 1);
        ::setenv("SOLVANE_DRIVER_WAIT_TIMEOUT_MS", "500", 1);
        // The camera answers as soon as it is asked: the framework's waits for
        // a camera that settles, is tried again or answers late would only idle.
        bellgate::BGLSettings& settings = bellgate::bglSettings();
        settings.responseTimeout = 100us;
        settings.handshakeTimeout = 100ms;
        settings.settleDelay = 0us;
        settings.reconnectFirst = 0ms;
        settings.reconnectLimit = 0ms;
        settings.deviceInfoRetryPause = 0ms;
        settings.eventPort = bench::kEventPort;
        bellgate::setBGLStreamPairMaker(
            [this](const std::string& host, std::uint16_t port) { return camera.connect(host, port); });

        const std::string list = R"([{"name": "Y 20 fuzz", "host": "127.0.0.1", "port": )" +
                                 std::to_string(bench::kCommandPort) + R"(, "txt": {"guid": ")" + bench::kGuid +
                                 R"(", "vid": "04b0", "pid": "0001", "seq": "1", "ver": "1.0", "apps": "$DSC"}}])";
        ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
        ::setenv("SOLVANE_DNSSD_STATIC", list.c_str(), 1);
        std::filesystem::create_directories(home + "/Halvo");
        std::ofstream(home + "/Halvo/Radiobridge.pref")
            << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>PairedDevicesGUID</key>)"
            << "<array><string>" << bench::kGuid << "</string></array></dict></plist>\n";

        open();
    }
    ~Bench()
    {
        close();
        bellgate::setBGLStreamPairMaker(nullptr);
        std::error_code ignored;
        if (!home.empty())
            std::filesystem::remove_all(home, ignored);
    }

    void open()
    {
        HVD_REQUEST r{};
        std::memcpy(&r, HVD_VERSION_TEXT, 4);
        if (HvDriverMacOSXEntry(HVD_SEL_OPEN_DRIVER, &r, nullptr) == 0)
            context = reinterpret_cast<HVD_CONTEXT*>(r.Word[4]);
        device = sessionHandle = 0;
        refresh = true;
    }
    void close()
    {
        HVD_REQUEST r{};
        if (context)
            HvDriverMacOSXEntry(HVD_SEL_CLOSE_DRIVER, &r, context);
        context = nullptr;
        camera.forgetLoop();
    }

    // Runs the task on the driver's loop (where the driver made its last
    // connection) and waits for it; false when the driver has made none yet.
    bool onDriverLoop(const std::function<void()>& task)
    {
        std::promise<void> done;
        const auto loop = camera.loop();
        if (!loop || !loop->post([&task, &done] {
                task();
                done.set_value();
            }))
            return false;
        done.get_future().wait();
        return true;
    }

    // A listed camera with a session of ours, or false when none comes in
    // time. On the driver's loop: a camera being connected again is, while
    // the loop turns here.
    //
    // Each listing makes the driver's table anew, and a camera it leaves out
    // is dropped with every session on it, even when the next listing names
    // the same camera again. So a session stays ours only while every listing
    // since its open has named its camera.
    bool session(std::uint64_t& handle)
    {
        using namespace std::chrono_literals;
        if (sessionHandle != 0 && !refresh) {
            handle = sessionHandle;
            return true;
        }
        // A listing that left the camera out because it refused one answer
        // lists it when asked again (the session it closed is opened anew),
        // though nothing may turn the loop meanwhile: the pause between two
        // listings is short.
        constexpr auto kPauseBetweenListings = 2ms;
        const auto until = std::chrono::steady_clock::now() + 3s;
        while (context && std::chrono::steady_clock::now() < until) {
            // One listing that expects the one camera (a refresh asks the
            // camera twice): any other count is refused.
            HVD_REQUEST r{};
            r.Word[0] = HVD_INTERFACE_LEVEL;
            std::uint64_t listed = 0;
            r.Word[1] = 1;
            r.Word[2] = reinterpret_cast<std::uintptr_t>(&listed);
            const HVD_RESULT listing = HvDriverMacOSXEntry(HVD_SEL_GET_DEVICELIST, &r, context);
            if (listing != 0 || listed != device)
                device = sessionHandle = 0;
            if (listing == 0) {
                refresh = false;
                if (sessionHandle != 0) {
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
            const std::chrono::nanoseconds left = until - std::chrono::steady_clock::now();
            platform::RunLoop::current().runOnce(std::min<std::chrono::nanoseconds>(left, kPauseBetweenListings),
                                                 false);
        }
        return false;
    }

    // One exchange (see the top of this file), on the driver's loop.
    Exchange run(const std::uint8_t* data, std::size_t size)
    {
        Exchange e;
        std::uint64_t handle = 0;
        if (!session(handle))
            return e;
        bench::Input in(data, size);
        const std::uint8_t flags = in.u8();
        e.phase = flags & 3;
        e.length = in.u16();
        camera.setScript(in.rest(), (flags & 4) == 0, (flags & 12) == 12);

        // Exactly the caller's size, on the heap: a byte past it or after the
        // call is seen by the sanitizer.
        std::unique_ptr<std::uint8_t[]> buffer(e.length ? new std::uint8_t[e.length] : nullptr);
        if (e.phase == HVD_DATA_OUT && e.length)
            std::memcpy(buffer.get(), bench::filler(e.length).data(), e.length);
        HVD_PTP_BLOCK command{}, response{};
        command.Code = 0x1009;
        command.Count = 1;
        command.Param[0] = 1;
        response.Count = 5;
        HVD_REQUEST r = executeIoRequest(handle, e.phase, command, sizeof command, buffer.get(), e.length, response);
        e.result = HvDriverMacOSXEntry(HVD_SEL_EXECUTE_IO, &r, context);
        e.ran = true;
        e.given = r.Word[7];
        buffer.reset();

        // The camera plays its script to the end before the next exchange:
        // the driver is idle between them. After a failed exchange the camera
        // is listed again now; one that left after an exchange that answered
        // 0 is not looked for, as the driver answers the next exchange on it
        // with 0x21008.
        camera.waitPlayed();
        refresh = e.result == 0x21008;
        if (refresh)
            session(handle);
        return e;
    }

    std::string home;
    ScriptedCamera camera;
    HVD_CONTEXT* context = nullptr;
    std::uint64_t device = 0;
    std::uint64_t sessionHandle = 0;
    bool refresh = true; // the camera may have gone: list it again first
};

} // namespace transporttest
