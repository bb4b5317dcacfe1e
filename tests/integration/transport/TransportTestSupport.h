#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DriverRequest.h"
#include "HvDriverEntry.h"
#include "platform/runloop/RunLoop.h"

namespace transporttest {

using namespace std::chrono_literals;

inline std::string sourceDir()
{
    const char* dir = std::getenv("SOLVANE_SOURCE_DIR");
    return dir ? dir : ".";
}

inline std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The camera as the static DNS-SD list announces it, in camera-control mode.
inline void announceCamera(const std::string& guid, std::uint16_t port = 15740, const std::string& apps = "$DSC")
{
    ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
    const std::string list = R"([{"name": "Y 20 sim", "host": "127.0.0.1", "port": )" + std::to_string(port) +
                             R"(, "txt": {"guid": ")" + guid +
                             R"(", "vid": "04b0", "pid": "0001", "seq": "1", "ver": "1.0", "apps": ")" + apps +
                             R"("}}])";
    ::setenv("SOLVANE_DNSSD_STATIC", list.c_str(), 1);
}

// The wireless utility's pairing store under the user's Application Support folder.
inline void pairCamera(const std::vector<std::string>& guids, const std::string& folder = env("XDG_DATA_HOME"))
{
    std::filesystem::create_directories(folder + "/Halvo");
    std::ofstream out(folder + "/Halvo/Radiobridge.pref");
    out << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>PairedDevicesGUID</key><array>)";
    for (const auto& g : guids)
        out << "<string>" << g << "</string>";
    out << "</array></dict></plist>\n";
}

// Turns this thread's run loop until done() or the limit.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        platform::RunLoop::current().runOnce(50ms);
    }
    return true;
}

struct Driver {
    HVD_CONTEXT* context = nullptr;

    static HVD_RESULT call(std::uint32_t command, HVD_REQUEST& r, HVD_CONTEXT* c = nullptr)
    {
        return HvDriverMacOSXEntry(command, &r, c);
    }
    HVD_RESULT open()
    {
        HVD_REQUEST r{};
        std::memcpy(&r, HVD_VERSION_TEXT, 4);
        const HVD_RESULT result = call(HVD_SEL_OPEN_DRIVER, r);
        context = reinterpret_cast<HVD_CONTEXT*>(r.Word[4]);
        return result;
    }
    HVD_RESULT close()
    {
        HVD_REQUEST r{};
        return call(HVD_SEL_CLOSE_DRIVER, r, context);
    }
    std::uint64_t count()
    {
        HVD_REQUEST r{};
        r.Word[0] = HVD_INTERFACE_LEVEL;
        return call(HVD_SEL_GET_DEVICELIST, r, context) == 0 ? r.Word[1] : 0;
    }
    // Waits until the list holds n cameras (network cameras join a moment after the open).
    bool waitForCameras(std::uint64_t n, std::chrono::milliseconds limit = 15s)
    {
        return pumpUntil([&] { return count() == n; }, limit);
    }
    std::vector<std::uint64_t> handles()
    {
        HVD_REQUEST r{};
        r.Word[0] = HVD_INTERFACE_LEVEL;
        if (call(HVD_SEL_GET_DEVICELIST, r, context) != 0)
            return {};
        std::vector<std::uint64_t> list(r.Word[1]);
        r.Word[2] = reinterpret_cast<std::uintptr_t>(list.data());
        return call(HVD_SEL_GET_DEVICELIST, r, context) == 0 ? list : std::vector<std::uint64_t>{};
    }
    HVD_RESULT openDevice(std::uint64_t device, std::uint64_t& session, HVD_NOTIFY_PROC notify = nullptr,
                          std::uint64_t value = 0)
    {
        HVD_REQUEST r{};
        r.Word[0] = device;
        r.Word[3] = reinterpret_cast<std::uintptr_t>(notify);
        r.Word[4] = value;
        const HVD_RESULT result = call(HVD_SEL_OPEN_DEVICE, r, context);
        session = r.Word[1];
        return result;
    }
    HVD_RESULT closeDevice(std::uint64_t session)
    {
        HVD_REQUEST r{};
        r.Word[1] = session;
        return call(HVD_SEL_CLOSE_DEVICE, r, context);
    }

    struct Io {
        HVD_RESULT result = 0;
        HVD_PTP_BLOCK response{};
        std::vector<std::uint8_t> data;
    };
    // One transaction; phase 1 reads into a buffer of `capacity` bytes, phase 2 sends `out`.
    Io execute(std::uint64_t session, std::uint16_t code, std::vector<std::uint32_t> params, std::uint64_t phase = 0,
               std::size_t capacity = 0, std::vector<std::uint8_t> out = {}, std::uint64_t blockSize = 28,
               std::uint64_t asyncWord = 0)
    {
        HVD_PTP_BLOCK command{};
        command.Code = code;
        command.Count = std::uint32_t(params.size());
        for (std::size_t i = 0; i < params.size() && i < 5; ++i)
            command.Param[i] = params[i];
        Io io;
        io.response.Count = 5;
        io.data = phase == HVD_DATA_OUT ? std::move(out) : std::vector<std::uint8_t>(capacity);
        HVD_REQUEST r =
            executeIoRequest(session, phase, command, blockSize, io.data.data(), io.data.size(), io.response, asyncWord);
        io.result = call(HVD_SEL_EXECUTE_IO, r, context);
        if (phase == HVD_DATA_IN)
            io.data.resize(r.Word[7]);
        return io;
    }
    std::string identity(std::uint64_t device, std::size_t slot)
    {
        HVD_REQUEST r{};
        char texts[256];
        r.Word[0] = device;
        r.Word[1] = sizeof texts;
        r.Word[3] = reinterpret_cast<std::uintptr_t>(texts);
        if (call(HVD_SEL_GET_DEVICEINFO, r, context) != 0)
            return "?";
        return std::string(texts + 64 * slot);
    }
};

} // namespace transporttest
