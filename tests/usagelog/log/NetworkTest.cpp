// One exchange of the network class against a loopback server.
#include "CNetwork.h"

#include "LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace {

using testsupport::LoopbackHttpServer;

TEST(CNetwork, MapsHttpStatusesToResultCodes)
{
    struct Case {
        long http;
        int expected;
    };
    const Case cases[] = {{200, 0}, {404, 203}, {0, 203}, {408, 202}, {504, 202}, {500, 204}, {503, 204}, {505, 203}};
    for (const Case& c : cases)
        EXPECT_EQ(CNetwork::ConvertStatus(c.http), c.expected) << c.http;
}

TEST(CNetwork, PostsTheRequestAndKeepsTheReply)
{
    int status = 200;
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
    EXPECT_EQ(std::string(reply, static_cast<std::size_t>(length)), "<ulgReply/>");
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, "<ulgRequest/>");
    EXPECT_NE(seen[0].head.find("Content-Type: text/xml; charset=utf-8"), std::string::npos);

    status = 503;
    network.ActivateProduct(&result, server.url().c_str(), "<ulgRequest/>", 5000);
    EXPECT_EQ(result, 204);

    network.ReleaseResponse();
    EXPECT_EQ(network.GetResponse(&length), nullptr);
    EXPECT_EQ(length, 0);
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
    EXPECT_EQ(server.requests().size(), 1u);

    network.ActivateProduct(&result, nullptr, "x", 1000);
    EXPECT_EQ(result, 372);
    network.ActivateProduct(&result, "http://127.0.0.1/", nullptr, 1000);
    EXPECT_EQ(result, 373);
    network.ActivateProduct(&result, "http://127.0.0.1/", "x", 0);
    EXPECT_EQ(result, 374);
}

TEST(CNetwork, ReachabilityOfTheServerHost)
{
    CNetwork network;
    int status = 0;
    network.IsNetworkAvailable(&status, "http://127.0.0.1:9/u");
    EXPECT_EQ(status, kUlixHostReachable);
    network.IsNetworkAvailable(&status, "");
    EXPECT_EQ(status, kUlixHostUnreachable);
    network.IsNetworkAvailable(&status, "http://10.1.2.3/u");
    EXPECT_EQ(status, kUlixHostUnreachable);
}

} // namespace
