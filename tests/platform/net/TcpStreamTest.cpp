/*
 * Drives a TcpStream pair against a plain loopback socket in the same process. Stream events are
 * gathered by handlers while pump turns the current thread's run loop, so a state change is
 * awaited through pump, not by sleeping. The first test follows one connection from opening
 * through a large write and a short read to the end; the second connects to a port nobody listens
 * on.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/net/TcpStream.h"
#include "platform/runloop/RunLoop.h"

using namespace platform::net;
using namespace std::chrono_literals;

namespace {

struct Listener {
    // Port 0 in the zeroed address lets the kernel pick a free port; getsockname reads it back for
    // the streams to connect to.
    Listener()
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 4);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
    }
    ~Listener() { ::close(fd); }
    int fd = -1;
    std::uint16_t port = 0;
};

// Gives up after five seconds so a lost event fails the test instead of hanging it. The final call
// to done decides, so a condition met in the last turn still counts.
bool pump(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < until)
        platform::RunLoop::current().runOnce(50ms);
    return done();
}

} // namespace

TEST(TcpStream, OpensCarriesLargeWritesAndSeesTheEnd)
{
    Listener listener;
    auto pair = makeStreamPair("127.0.0.1", listener.port);
    std::vector<StreamEvent> inEvents, outEvents;
    pair.input->setHandler([&](StreamEvent e) { inEvents.push_back(e); });
    pair.output->setHandler([&](StreamEvent e) { outEvents.push_back(e); });
    pair.input->open();
    pair.output->open();
    ASSERT_TRUE(pump([&] { return pair.input->status() == StreamStatus::open && pair.output->status() == StreamStatus::open; }));
    // The kernel completes the handshake from the listen backlog, so the streams can be open
    // before this call. The one accepted socket serves both directions.
    const int peer = ::accept(listener.fd, nullptr, nullptr);
    ASSERT_GE(peer, 0);

    // More than the socket takes at once: the rest goes out as it drains.
    const std::vector<std::uint8_t> block(8 << 20, 0x42);
    EXPECT_EQ(pair.output->write(block.data(), block.size()), ssize_t(block.size()));
    std::size_t received = 0;
    std::thread reader([&] {
        std::vector<std::uint8_t> buffer(1 << 16);
        while (received < block.size()) {
            const ssize_t n = ::recv(peer, buffer.data(), buffer.size(), 0);
            if (n <= 0)
                break;
            received += std::size_t(n);
        }
    });
    // Drops the events from opening, so the space event awaited below belongs to the large write.
    outEvents.clear();
    // Not an ASSERT: returning here with the reader thread unjoined would terminate the process.
    EXPECT_TRUE(pump([&] { return pair.output->pendingBytes() == 0 && !outEvents.empty(); }));
    reader.join();
    EXPECT_EQ(received, block.size());
    EXPECT_EQ(outEvents.back(), StreamEvent::hasSpaceAvailable);

    ::send(peer, "hello", 5, 0);
    ASSERT_TRUE(pump([&] { return pair.input->hasBytesAvailable(); }));
    std::uint8_t text[8];
    EXPECT_EQ(pair.input->read(text, sizeof text), 5);
    ::close(peer);
    ASSERT_TRUE(pump([&] { return !inEvents.empty() && inEvents.back() == StreamEvent::hasBytesAvailable; }));
    EXPECT_FALSE(pair.input->hasBytesAvailable());
    EXPECT_EQ(pair.input->read(text, sizeof text), 0);
    EXPECT_EQ(pair.input->status(), StreamStatus::atEnd);
    pair.input->close();
    pair.output->close();
}

TEST(TcpStream, RefusedConnectionIsAnError)
{
    std::uint16_t port;
    {
        // The inner scope closes the listener, which leaves a port number that was just valid and
        // now refuses connections.
        Listener closed;
        port = closed.port;
    }
    auto pair = makeStreamPair("127.0.0.1", port);
    std::vector<StreamEvent> events;
    pair.input->setHandler([&](StreamEvent e) { events.push_back(e); });
    pair.input->open();
    ASSERT_TRUE(pump([&] { return !events.empty(); }));
    EXPECT_EQ(events[0], StreamEvent::errorOccurred);
    EXPECT_EQ(pair.input->status(), StreamStatus::error);
    EXPECT_NE(pair.input->error(), 0);
    EXPECT_EQ(pair.output->write(reinterpret_cast<const std::uint8_t*>("x"), 1), -1);
}
