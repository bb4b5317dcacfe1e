#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "BGLCameraDevice.h"
#include "BGLPtpIpService.h"
#include "BGLQueue.h"
#include "BGLSupportUtil.h"
#include "platform/folders/Folders.h"
#include "platform/runloop/RunLoop.h"

using namespace bellgate;

namespace {

Bytes responsePacket(std::size_t parameters, std::size_t tail = 0)
{
    Bytes p{0, 0, 0, 0, 7, 0, 0, 0, 0x01, 0x20, 5, 0, 0, 0};
    for (std::size_t i = 0; i < parameters; ++i)
        p.insert(p.end(), {std::uint8_t(i + 1), 0, 0, 0});
    p.insert(p.end(), tail, 0xEE);
    p[0] = std::uint8_t(p.size());
    return p;
}

std::uint32_t le32(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

// A listening socket on a free loopback port (-1 on failure), its address in `address`.
int loopbackListener(sockaddr_in& address)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    address = sockaddr_in{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    socklen_t length = sizeof address;
    if (listener < 0 || (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) | ::listen(listener, 4) |
                         ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length)) != 0)
        return -1;
    return listener;
}

} // namespace

TEST(BGLPtpIpService, ConvertsResponsesOfAnyParameterCount)
{
    EXPECT_THROW(BGLPtpIpService::convertPtpResponseFrom(Bytes(13, 0)), BGLException);
    const Bytes one = BGLPtpIpService::convertPtpResponseFrom(responsePacket(1, 3)); // 21 bytes
    EXPECT_EQ(one.size(), 16u);
    EXPECT_EQ(le32(one, 0), 16u);
    EXPECT_EQ(one[4], 3);
    EXPECT_EQ(le32(one, 8), 5u);
    EXPECT_EQ(le32(one, 12), 1u);
    // Six parameters are converted, but such a response reads as a general error.
    const Bytes six = BGLPtpIpService::convertPtpResponseFrom(responsePacket(6));
    EXPECT_EQ(six.size(), 36u);
    EXPECT_EQ(BGLPtpIpService::getOperationResponseCode(six), 0x2002);
    EXPECT_TRUE(BGLPtpIpService::isError(six));
    const Bytes five = BGLPtpIpService::convertPtpResponseFrom(responsePacket(5));
    EXPECT_EQ(BGLPtpIpService::getOperationResponseCode(five), 0x2001);
    EXPECT_TRUE(BGLPtpIpService::isError(std::nullopt));
    EXPECT_EQ(BGLPtpIpService::getOperationResponseCode(Bytes{12, 0, 0, 0, 2, 0, 1, 0x20, 0, 0, 0, 0}), 0x2002);
    const Bytes ok{12, 0, 0, 0, 3, 0, 0x01, 0x20, 0, 0, 0, 0};
    EXPECT_TRUE(BGLPtpIpService::isNoError(ok));
    EXPECT_TRUE(BGLPtpIpService::isNoError(five));
    EXPECT_FALSE(BGLPtpIpService::isNoError(six));
    EXPECT_FALSE(BGLPtpIpService::isNoError(std::nullopt));
}

TEST(BGLPtpIpService, ADataRangeRunsFromItsStartAndKeepsToTheLimit)
{
    const struct {
        std::size_t start, end, length;
    } cases[] = {{0, 10, 10}, {100, 100 + 65535, 65535}, {100, 100 + 65536, 65535}, {7, 3, 0}, {5, 5, 0}};
    for (const auto& c : cases) {
        const auto range = BGLPtpIpService::getDataRangeFrom(c.start, c.end);
        EXPECT_EQ(range.location, c.start) << c.start << ".." << c.end;
        EXPECT_EQ(range.length, c.length) << c.start << ".." << c.end;
    }
}

TEST(BGLPtpIpService, BuildsPacketsWithTheCurrentTransaction)
{
    BGLPtpIpService service("127.0.0.1", 9, "127.0.0.1");
    service.incrementTransactionId();
    const Bytes request = service.buildPtpCommandPacket(0x1007, {{0x01, 0, 1, 0}}, 1);
    ASSERT_EQ(request.size(), 22u);
    EXPECT_EQ(le32(request, 4), 6u);
    EXPECT_EQ(le32(request, 8), 1u);
    EXPECT_EQ(request[12] | request[13] << 8, 0x1007);
    EXPECT_EQ(le32(request, 14), 1u);
    EXPECT_EQ(le32(request, 18), 0x00010001u);

    const Bytes start = service.buildStartDataPacket(-1);
    EXPECT_EQ(start.size(), 20u);
    EXPECT_EQ(le32(start, 12), 0xFFFFFFFFu);
    EXPECT_EQ(le32(start, 16), 0xFFFFFFFFu); // sign-extended to 64 bits

    const Bytes init = service.buildInitCommandReqPacket();
    EXPECT_EQ(le32(init, 4), 1u);
    const std::string expectedName = service.hostName();
    EXPECT_EQ(expectedName.rfind("RBU-", 0), 0u);
    EXPECT_EQ(init.size(), 8 + 16 + 2 * (expectedName.size() + 1) + 4);
    EXPECT_EQ(le32(init, init.size() - 4), 0x00010000u);
    const auto guid = BGLSupportUtil::getGuid();
    EXPECT_TRUE(std::equal(guid.begin(), guid.end(), init.begin() + 8));
}

TEST(BGLSupportUtil, HostGuidIsStoredOnceAndTheFileWins)
{
    const auto first = BGLSupportUtil::getGuid();
    EXPECT_EQ(BGLSupportUtil::getGuid(), first);
    char text[39];
    BGLSupportUtil::setGuidStringTo(text);
    EXPECT_EQ(std::string(text).size(), 38u);
    EXPECT_EQ(text[0], '{');

    // The one file read is the system-wide one; nothing under the user's own
    // folder stands in for it.
    const std::string own = BGLSupportUtil::configFolder() + "/Halvo/ptpitcp.guid";
    std::filesystem::create_directories(BGLSupportUtil::configFolder() + "/Halvo");
    std::ofstream(own, std::ios::binary) << std::string(16, '\x7F');
    EXPECT_EQ(BGLSupportUtil::getGuid(), first);
    std::remove(own.c_str());

    const std::filesystem::path folder = platform::folders::systemPreferencesFolder();
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "ptpitcp.guid").string();
    {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const char bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        std::fwrite(bytes, 1, sizeof bytes, f);
        std::fclose(f);
    }
    const auto fromFile = BGLSupportUtil::getGuid();
    EXPECT_EQ(fromFile[0], 1);
    EXPECT_EQ(fromFile[15], 16);
    std::remove(file.c_str());
    EXPECT_EQ(BGLSupportUtil::getGuid(), first); // the stored value was left alone
}

TEST(BGLQueue, BoundedFifoWithIdentityRemoval)
{
    BGLQueue<int> queue(255);
    for (int i = 0; i < 256; ++i)
        queue.enqueue(i);
    EXPECT_EQ(queue.count(), 255);
    EXPECT_EQ(queue.dequeue(), 1);
    queue.enqueue(std::nullopt);
    EXPECT_EQ(queue.count(), 254);

    BGLQueue<std::shared_ptr<int>> objects(4);
    auto a = std::make_shared<int>(1);
    auto equal = std::make_shared<int>(1);
    objects.enqueue(a);
    objects.enqueue(a);
    objects.removeSame(equal);
    EXPECT_EQ(objects.count(), 2);
    objects.removeSame(a);
    EXPECT_EQ(objects.count(), 1);
    objects.removeAll();
    EXPECT_FALSE(objects.dequeue());
}

TEST(BGLDevice, DeviceInfoCheckAndParse)
{
    Bytes block(129, 0);
    EXPECT_FALSE(BGLDevice::checkDeviceData(Bytes(128, 1)));
    block[70] = 1;
    EXPECT_FALSE(BGLDevice::checkDeviceData(block)); // second window all zero
    block[128] = 1;
    EXPECT_TRUE(BGLDevice::checkDeviceData(block));

    // StdVersion, ext id, ext version, desc "", mode, five arrays, four strings.
    Bytes ds{100, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0};
    const Bytes ops{2, 0, 0, 0, 0x0E, 0x10, 0x07, 0x92};
    ds.insert(ds.end(), ops.begin(), ops.end());
    for (int i = 0; i < 4; ++i)
        ds.insert(ds.end(), {0, 0, 0, 0});
    ds.insert(ds.end(), {3, 'H', 0, 'v', 0, 0, 0});
    ds.insert(ds.end(), {2, 'Y', 0, 0, 0});
    ds.insert(ds.end(), {0, 0});
    const BGLPtpDeviceInfo info = BGLDevice::constructPtpDeviceInfo(ds);
    EXPECT_EQ(info.listOpcode, (std::vector<std::uint16_t>{0x100E, 0x9207}));
    EXPECT_EQ(info.Manufacturer, std::string("Hv\0", 3)); // the terminator stays
    EXPECT_EQ(info.Model, std::string("Y\0", 2));
    ds.pop_back();
    EXPECT_THROW(BGLDevice::constructPtpDeviceInfo(ds), BGLException);
}

TEST(BGLCameraDevice, ClockTextIsSixteenUnitsWithTerminator)
{
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    t.tm_isdst = -1;
    const Bytes text = BGLCameraDevice::clockText(std::mktime(&t));
    ASSERT_EQ(text.size(), 33u);
    EXPECT_EQ(text[0], 16);
    std::string ascii;
    for (std::size_t i = 1; i + 2 < text.size(); i += 2)
        ascii.push_back(char(text[i]));
    EXPECT_EQ(ascii, "20240305T070809");
    EXPECT_EQ(text[31], 0);
    EXPECT_EQ(text[32], 0);
}

TEST(BGLPtpIpService, SilentCameraFailsTheHandshakeInTime)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    const auto saved = bglSettings().handshakeTimeout;
    bglSettings().handshakeTimeout = std::chrono::milliseconds(300);
    BGLPtpIpService service("127.0.0.1", ntohs(address.sin_port), "127.0.0.1");
    std::optional<BGLErrorOpt> outcome;
    service.connectPtpIp([&](std::optional<Bytes>, BGLErrorOpt error) { outcome = error; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!outcome && std::chrono::steady_clock::now() < until)
        platform::RunLoop::current().runOnce(std::chrono::milliseconds(50));
    bglSettings().handshakeTimeout = saved;
    ::close(listener);
    ASSERT_TRUE(outcome);
    ASSERT_TRUE(*outcome);
    EXPECT_EQ((*outcome)->userInfo["description"], "PTP-IP handshake timed out.");
}

TEST(BGLPtpIpService, RefusedEventConnectionFailsTheConnection)
{
    // The command connection is answered; nothing listens on the event port (port 1).
    sockaddr_in address{};
    const int listener = loopbackListener(address);
    ASSERT_GE(listener, 0);
    std::thread camera([listener] {
        const int c = ::accept(listener, nullptr, nullptr);
        std::uint8_t buffer[512];
        if (c >= 0 && ::recv(c, buffer, sizeof buffer, 0) > 0) {
            const std::uint8_t ack[] = {12, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0};
            ::send(c, ack, sizeof ack, MSG_NOSIGNAL);
            while (::recv(c, buffer, sizeof buffer, 0) > 0) {
            }
        }
        if (c >= 0)
            ::close(c);
    });

    const auto saved = bglSettings().eventPort;
    bglSettings().eventPort = 1;
    std::optional<BGLErrorOpt> outcome;
    {
        BGLPtpIpService service("127.0.0.1", ntohs(address.sin_port), "127.0.0.1");
        service.connectPtpIp([&](std::optional<Bytes>, BGLErrorOpt error) { outcome = error; });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!outcome && std::chrono::steady_clock::now() < until)
            platform::RunLoop::current().runOnce(std::chrono::milliseconds(50));
    } // the service closes its command connection, which ends the camera's thread
    bglSettings().eventPort = saved;
    camera.join();
    ::close(listener);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(*outcome);
}

// The camera answers one transaction at a time: a second request made while
// the first waits for its answer is sent after that answer, and each caller
// gets its own.
TEST(BGLPtpIpService, RequestMadeWhileAnotherWaitsIsSentAfterItsAnswer)
{
    sockaddr_in address{};
    const int listener = loopbackListener(address);
    ASSERT_GE(listener, 0);
    // (operation code, transaction) of each request in the order the camera read them
    std::vector<std::pair<std::uint16_t, std::uint32_t>> asked;
    std::atomic<bool> overlapped{false};
    std::thread camera([listener, &asked, &overlapped] {
        const auto readPacket = [](int fd, Bytes& packet) {
            packet.assign(4, 0);
            if (::recv(fd, packet.data(), 4, MSG_WAITALL) != 4)
                return false;
            const std::uint32_t size = le32(packet, 0);
            if (size < 8 || size > 4096)
                return false;
            packet.resize(size);
            return ::recv(fd, packet.data() + 4, size - 4, MSG_WAITALL) == ssize_t(size - 4);
        };
        const int command = ::accept(listener, nullptr, nullptr);
        Bytes packet;
        if (command < 0 || !readPacket(command, packet))
            return;
        const std::uint8_t ack[] = {12, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0};
        ::send(command, ack, sizeof ack, MSG_NOSIGNAL);
        const int event = ::accept(listener, nullptr, nullptr);
        while (asked.size() < 2 && readPacket(command, packet)) {
            if (le32(packet, 4) != 6) // operation requests only
                continue;
            const std::uint16_t code = std::uint16_t(packet[12] | packet[13] << 8);
            asked.emplace_back(code, le32(packet, 14));
            // A slow camera: anything more arriving before the answer overlaps.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::uint8_t early = 0;
            if (::recv(command, &early, 1, MSG_PEEK | MSG_DONTWAIT) > 0 && asked.size() == 1)
                overlapped = true;
            Bytes answer{14, 0, 0, 0, 7, 0, 0, 0, 0x01, 0x20, 0, 0, 0, 0};
            std::copy_n(packet.begin() + 14, 4, answer.begin() + 10);
            ::send(command, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::close(command);
        if (event >= 0)
            ::close(event);
    });

    const auto savedPort = bglSettings().eventPort;
    bglSettings().eventPort = ntohs(address.sin_port);
    std::vector<std::pair<int, std::uint32_t>> answered; // (caller, transaction of its answer)
    {
        BGLPtpIpService service("127.0.0.1", ntohs(address.sin_port), "127.0.0.1");
        std::optional<BGLErrorOpt> connected;
        service.connectPtpIpCheck([&](BGLErrorOpt error) { connected = error; });
        const auto pumpUntil = [](const std::function<bool()>& done) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!done() && std::chrono::steady_clock::now() < until)
                platform::RunLoop::current().runOnce(std::chrono::milliseconds(20));
        };
        pumpUntil([&] { return connected.has_value(); });
        ASSERT_TRUE(connected && !*connected);
        const auto container = [](std::uint16_t code) {
            return Bytes{12, 0, 0, 0, 1, 0, std::uint8_t(code), std::uint8_t(code >> 8), 0, 0, 0, 0};
        };
        for (int caller : {1, 2}) {
            service.incrementTransactionId();
            service.sendGenericPtp(container(caller == 1 ? 0x1015 : 0x1014), std::nullopt,
                                   [&answered, caller](std::optional<Bytes> response, std::optional<Bytes>,
                                                       BGLErrorOpt error) {
                                       if (!error && response)
                                           answered.emplace_back(caller, le32(*response, 8));
                                   });
        }
        pumpUntil([&] { return answered.size() == 2; });
    }
    bglSettings().eventPort = savedPort;
    camera.join();
    ::close(listener);
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, 0x1015);
    EXPECT_EQ(asked[1].first, 0x1014);
    EXPECT_LT(asked[0].second, asked[1].second);
    ASSERT_EQ(answered.size(), 2u);
    EXPECT_EQ(answered[0], std::make_pair(1, asked[0].second));
    EXPECT_EQ(answered[1], std::make_pair(2, asked[1].second));
}
