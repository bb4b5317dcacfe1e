// Downloads a 50 MiB object from the camera simulator over PTP-IP through the
// driver entry and prints its rate beside a raw loopback socket copy of the
// same size, measured in the same run. Not a test: run it by hand.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BGLTypes.h"
#include "HvDriverEntry.h"
#include "platform/runloop/RunLoop.h"
#include "simulator/core/CameraCore.h"
#include "simulator/ptpip/PtpIpResponder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kObjectBytes = 50u << 20;
constexpr std::uint32_t kCardRawHandle = 0x60000001;

double rate(std::size_t bytes, Clock::duration took)
{
    return double(bytes) / (1 << 20) / std::chrono::duration<double>(took).count();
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
    return received == bytes ? rate(bytes, took) : 0;
}

std::string modelPath()
{
    const char* source = std::getenv("SOLVANE_SOURCE_DIR");
    return std::string(source ? source : SOLVANE_SOURCE_ROOT) + "/simulator/models/Y20.json";
}

} // namespace

int main()
{
    // A private home for the host GUID and pairing store of this run.
    char home[] = "/tmp/ptpip-bench.XXXXXX";
    if (!::mkdtemp(home))
        return 1;
    ::setenv("XDG_CONFIG_HOME", (std::string(home) + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (std::string(home) + "/data").c_str(), 1);
    std::filesystem::create_directories(std::string(home) + "/data/Halvo");
    std::ofstream(std::string(home) + "/data/Halvo/Radiobridge.pref")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>PairedDevicesGUID</key>)"
        << R"(<array><string>BE0C4</string></array></dict></plist>)";

    sim::CameraModel model = sim::CameraModel::load(modelPath());
    model.pictures.rawWidth = 5120; // 5120 x 5120 x 2 bytes: 50 MiB of samples
    model.pictures.rawHeight = 5120;
    sim::CameraCore core(model);
    sim::ResponderOptions options;
    options.port = 0; // any free port; the event connection follows it
    sim::PtpIpResponder responder(core, options);
    std::string error;
    if (!responder.start(error)) {
        std::fprintf(stderr, "simulator: %s\n", error.c_str());
        return 1;
    }
    bellgate::bglSettings().eventPort = responder.port();
    const std::string list = R"([{"name": "bench", "host": "127.0.0.1", "port": )" +
                             std::to_string(responder.port()) +
                             R"(, "txt": {"guid": "BE0C4", "vid": "0", "pid": "0", "seq": "0", "ver": "1", "apps": "$DSC"}}])";
    ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
    ::setenv("SOLVANE_DNSSD_STATIC", list.c_str(), 1);

    HVD_REQUEST r{};
    std::memcpy(&r, HVD_VERSION_TEXT, 4);
    if (HvDriverMacOSXEntry(HVD_SEL_OPEN_DRIVER, &r, nullptr) != 0)
        return 1;
    auto* context = reinterpret_cast<HVD_CONTEXT*>(r.Word[4]);
    std::uint64_t handle = 0;
    for (const auto until = Clock::now() + std::chrono::seconds(10); handle == 0 && Clock::now() < until;) {
        HVD_REQUEST list{};
        list.Word[0] = HVD_INTERFACE_LEVEL;
        list.Word[1] = 1;
        list.Word[2] = reinterpret_cast<std::uintptr_t>(&handle);
        if (HvDriverMacOSXEntry(HVD_SEL_GET_DEVICELIST, &list, context) != 0)
            platform::RunLoop::current().runOnce(std::chrono::milliseconds(50));
    }
    HVD_REQUEST open{};
    open.Word[0] = handle;
    if (handle == 0 || HvDriverMacOSXEntry(HVD_SEL_OPEN_DEVICE, &open, context) != 0) {
        std::fprintf(stderr, "no camera\n");
        return 1;
    }
    HVD_PTP_BLOCK command{0x1009, 0, 1, {kCardRawHandle}};
    HVD_PTP_BLOCK response{};
    std::vector<std::uint8_t> buffer(kObjectBytes + (1 << 20));
    HVD_REQUEST io{};
    io.Word[0] = open.Word[1];
    io.Word[1] = HVD_DATA_IN;
    io.Word[5] = sizeof command;
    io.Word[6] = reinterpret_cast<std::uintptr_t>(&command);
    io.Word[7] = buffer.size();
    io.Word[8] = reinterpret_cast<std::uintptr_t>(buffer.data());
    io.Word[9] = sizeof response;
    io.Word[10] = reinterpret_cast<std::uintptr_t>(&response);
    const auto started = Clock::now();
    const HVD_RESULT result = HvDriverMacOSXEntry(HVD_SEL_EXECUTE_IO, &io, context);
    const auto took = Clock::now() - started;
    const std::size_t got = io.Word[7];

    HVD_REQUEST close{};
    close.Word[1] = open.Word[1];
    HvDriverMacOSXEntry(HVD_SEL_CLOSE_DEVICE, &close, context);
    HVD_REQUEST shut{};
    HvDriverMacOSXEntry(HVD_SEL_CLOSE_DRIVER, &shut, context);
    responder.stop();
    std::filesystem::remove_all(home);

    if (result != 0 || response.Code != 0x2001 || got < kObjectBytes) {
        std::fprintf(stderr, "download failed: result 0x%x, response 0x%04x, %zu bytes\n", result, response.Code, got);
        return 1;
    }
    std::printf("PTP-IP download through the driver: %zu bytes in %.3f s, %.1f MB/s\n", got,
                std::chrono::duration<double>(took).count(), rate(got, took));
    std::printf("raw loopback socket copy:           %zu bytes, %.1f MB/s\n", kObjectBytes, loopbackCopy(kObjectBytes));
    return 0;
}
