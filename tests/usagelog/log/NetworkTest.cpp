// One exchange of the network class against a loopback server.
#include "CLogger.h"
#include "CNetwork.h"
#include "UlixFrame.h"
#include "UlixStrings.h"
#include "UlixTypes.h"

#include "LoopbackHttpServer.h"
#include "UsageLogTestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace {

using testsupport::LoopbackHttpServer;

// Answers one request with a head and a part of the body it announces, then
// holds the connection until the client gives up on it.
class StallingServer {
public:
    // The head announces 100 bytes of body but just the four of "part" follow, so a client gets a
    // complete status line and then waits for 96 bytes that never come.
    explicit StallingServer(int status)
        : answer_("HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: 100\r\n\r\npart")
    {
        // The socket listens before the thread starts, so a client may connect as soon as the
        // constructor returns; its connection waits in the backlog until the thread accepts it.
        listener_ = listenOnLoopback(port_);
        if (listener_ >= 0)
            thread_ = std::jthread([this] { serve(); });
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/upload"; }

private:
    // A listening socket on an ephemeral loopback port; -1 when none.
    static int listenOnLoopback(int& port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed port makes bind pick a free one, so test programs running side by side do not
        // collide.
        sockaddr_in at {};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        auto* any = reinterpret_cast<sockaddr*>(&at);
        // The second getsockname result matters here: it replaces the zero port in the address
        // with the one bind chose, which the url needs. A failure at any point of the chain falls
        // through to the close below.
        if (fd >= 0 && ::bind(fd, any, size) == 0 && ::listen(fd, 1) == 0 && ::getsockname(fd, any, &size) == 0) {
            port = ntohs(at.sin_port);
            return fd;
        }
        if (fd >= 0)
            ::close(fd);
        return -1;
    }

    // Each wait is capped, so a client that never comes does not hold the test.
    static bool readable(int fd)
    {
        pollfd ready {fd, POLLIN, 0};
        // Poll also returns a positive count for a hang-up or an error, so the caller goes on to
        // read and sees the end of the connection there.
        return ::poll(&ready, 1, 10000) > 0;
    }

    void serve()
    {
        // The listener is closed here and not in answerOnce, so each of its early returns still
        // gives the socket back.
        answerOnce();
        ::close(listener_);
    }

    void answerOnce()
    {
        if (!readable(listener_))
            return;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        std::string request;
        char buffer[4096];
        // A request may arrive in pieces, so bytes are collected until the blank line that ends
        // the head. Part of the body may already have come with it; the content is not looked at
        // further.
        while (request.find("\r\n\r\n") == std::string::npos && readable(client)) {
            const ssize_t got = ::read(client, buffer, sizeof buffer);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // MSG_NOSIGNAL turns a client that has already gone into a failed send; without it SIGPIPE
        // would end the whole test program.
        if (::send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(answer_.size())) {
            // The rest of the request, then nothing until the client closes.
            while (readable(client) && ::read(client, buffer, sizeof buffer) > 0) {
            }
        }
        ::close(client);
    }

    std::string answer_;
    // Stays -1 when no socket could be made, and then no thread is started to use it.
    int listener_ = -1;
    int port_ = 0;
    std::jthread thread_; // last: joined before the rest goes
};

TEST(CNetwork, MapsHttpStatusesToResultCodes)
{
    struct Case {
        long http;
        int expected;
    };
    // The class of a status does not decide its code: 504 is a time-out like 408 and gives 202,
    // 500 and 503 give 204, while 505 falls in with 404 at 203. A status of 0 counts as a failure
    // too.
    const Case cases[] = {{200, 0}, {404, 203}, {0, 203}, {408, 202}, {504, 202}, {500, 204}, {503, 204}, {505, 203}};
    for (const Case& c : cases)
        EXPECT_EQ(CNetwork::ConvertStatus(c.http), c.expected) << c.http;
}

TEST(CNetwork, PostsTheRequestAndKeepsTheReply)
{
    int status = 200;
    // The handler refers to the local status, so changing that variable further down changes what
    // the same server answers next.
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Reply {status, status == 200 ? "<ulgReply/>" : "busy"};
    });
    CNetwork network;
    int result = -1;
    network.ActivateProduct(&result, server.url().c_str(), "<ulgRequest/>", 5000);
    EXPECT_EQ(result, 0);
    int length = 0;
    const char* reply = network.GetResponse(&length);
    ASSERT_NE(reply, nullptr);
    // The text is built from the returned length, so extra or missing bytes at the end of the
    // reply show up as a difference.
    EXPECT_EQ(std::string(reply, static_cast<std::size_t>(length)), "<ulgReply/>");
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, "<ulgRequest/>");
    EXPECT_NE(seen[0].head.find("Content-Type: text/xml; charset=utf-8"), std::string::npos);

    status = 503;
    network.ActivateProduct(&result, server.url().c_str(), "<ulgRequest/>", 5000);
    EXPECT_EQ(result, 204);

    // After the release both outputs must be reset: a null pointer, and a length of 0 written over
    // the one from the earlier call.
    network.ReleaseResponse();
    EXPECT_EQ(network.GetResponse(&length), nullptr);
    EXPECT_EQ(length, 0);
}

// The reply the object keeps, its length checked against it; "none" without one.
std::string keptReply(CNetwork& network)
{
    // Starting at -1 shows whether GetResponse writes the length when it has no reply: plain
    // "none" means it wrote 0, and any other length is named in the text.
    int length = -1;
    const char* reply = network.GetResponse(&length);
    if (!reply)
        return length == 0 ? "none" : "none, length " + std::to_string(length);
    return std::string(reply, static_cast<std::size_t>(length));
}

TEST(CNetwork, AnAcceptingReplyWithoutABodyLeavesTheKeptReply)
{
    std::string body = "<ulgReply/>";
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, body}; });
    CNetwork network;
    auto post = [&] {
        int result = -1;
        network.ActivateProduct(&result, server.url().c_str(), "<ulgRequest/>", 5000);
        return result;
    };
    ASSERT_EQ(post(), 0);
    // The second answer is a 200 with no body. The call succeeds, yet the text of the first answer
    // stays in place.
    body.clear();
    EXPECT_EQ(post(), 0);
    EXPECT_EQ(keptReply(network), "<ulgReply/>");

    // With the old reply released, the same empty answer leaves nothing to return, which shows
    // that the text seen above was the first reply and not a new one.
    network.ReleaseResponse();
    EXPECT_EQ(post(), 0);
    EXPECT_EQ(keptReply(network), "none");
    EXPECT_EQ(server.requests().size(), 3u);
}

// Stored strings the trace shows decoded since it was last emptied.
int tracedDecodings()
{
    int decodings = 0;
    // Pop takes entries out of the trace and sets more to non-zero once nothing is left, so a
    // second call counts just what was traced after the first.
    for (int more = 0;;) {
        int library = 0, module = 0, function = 0, step = 0, level = 0;
        ulixObjects().logger->Pop(&more, nullptr, &library, &module, &function, &step, &level);
        if (more != 0)
            return decodings;
        // Step 3 of a decoding call writes the decoded bytes.
        if (library == 1 && function == kFnHashDecrypt && step == 3)
            ++decodings;
    }
}

TEST(CNetwork, EachRequestDecodesItsMethodAndHeaderAnew)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, "r"}; });
    CNetwork network;
    int result = -1;
    for (int request = 1; request <= 2; ++request) {
        // Entries from before this request are dropped so that they are not counted. Before the
        // first request there may be no logger yet, and reading the trace would go through a null
        // pointer.
        if (ulixObjects().logger)
            tracedDecodings();
        network.ActivateProduct(&result, server.url().c_str(), "<ulgRequest/>", 5000);
        EXPECT_EQ(result, 0);
        ASSERT_TRUE(ulixObjects().logger);
        // The count must be the same for both requests; a decoded text kept from the first one
        // would make the second count smaller.
        EXPECT_EQ(tracedDecodings(), 3) << "request " << request;
    }
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_NE(seen[1].head.find("\r\nContent-Type: text/xml; charset=utf-8"), std::string::npos);
}

TEST(CNetwork, NoReplyIsAFailureAndNothingIsSentWithoutAnAllowedAddress)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Reply reply;
        reply.dropConnection = true;
        return reply;
    });
    CNetwork network;
    int result = 0;
    network.ActivateProduct(&result, server.url().c_str(), "x", 5000);
    EXPECT_EQ(result, 203);
    // Below one second the transfer has no time at all.
    network.ActivateProduct(&result, server.url().c_str(), "x", 999);
    EXPECT_EQ(result, 203);
    network.ActivateProduct(&result, "http://198.51.100.7/u", "x", 5000);
    EXPECT_EQ(result, 203);
    // Of the three posts above, just the first reached this server: the one with 999 milliseconds
    // ended before it sent anything.
    EXPECT_EQ(server.requests().size(), 1u);

    // Each refused argument has a code of its own: 372 for the address, 373 for the body, 374 for
    // a time-out of 0.
    network.ActivateProduct(&result, nullptr, "x", 1000);
    EXPECT_EQ(result, 372);
    network.ActivateProduct(&result, "http://127.0.0.1/", nullptr, 1000);
    EXPECT_EQ(result, 373);
    network.ActivateProduct(&result, "http://127.0.0.1/", "x", 0);
    EXPECT_EQ(result, 374);
}

TEST(CNetwork, ATimeOutAfterAFailingHeadGivesThatStatusAndAfterAnAcceptingOneStaysAFailure)
{
    struct Case {
        int head;
        int expected;
    };
    // A 200 whose body never came brought no reply: still a failure.
    const Case cases[] = {{503, 204}, {504, 202}, {404, 203}, {200, 203}};
    for (const Case& c : cases) {
        StallingServer server(c.head);
        CNetwork network;
        int result = -1;
        // 1000 is the smallest time-out that gives the transfer any time, so each case waits about
        // a second.
        network.ActivateProduct(&result, server.url().c_str(), "<ulgRequest/>", 1000);
        EXPECT_EQ(result, c.expected) << c.head;
        int length = -1;
        // The four body bytes that did arrive are not kept as a reply, whatever the head said.
        EXPECT_EQ(network.GetResponse(&length), nullptr) << c.head;
        EXPECT_EQ(length, 0) << c.head;
    }
}

TEST(CNetwork, ReachabilityOfTheStoredServerHost)
{
    CNetwork network;
    int status = 0;
    network.IsNetworkAvailable(&status);
    EXPECT_EQ(status, kUlixHostUnreachable) << "the stored address names no real host";
    const auto loopback = testsupport::storedText("http://127.0.0.1:9/u");
    ulixReplaceEncoded(UlixString::ReachabilityServer, loopback.data(), static_cast<int>(loopback.size()));
    network.IsNetworkAvailable(&status);
    // The replacement is ended before the result is checked, while its bytes are still alive, so
    // later tests meet the stored address again.
    ulixReplaceEncoded(UlixString::ReachabilityServer, nullptr, 0);
    EXPECT_EQ(status, kUlixHostReachable);
    network.IsNetworkAvailable(nullptr); // nothing to tell
}

} // namespace
