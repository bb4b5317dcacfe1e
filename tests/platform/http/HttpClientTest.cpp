#include "platform/http/HttpClient.h"

#include "LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using platform::http::Outcome;
using testsupport::LoopbackHttpServer;

TEST(HttpClient, AllowsHttpsAnywhereAndPlainHttpOnlyToLoopback)
{
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.invalid/upload", true},
        {"http://127.0.0.1:8080/u", true},
        {"http://127.2.3.4/u", true},
        {"http://[::1]:81/u", true},
        {"http://localhost/u", true},
        {"http://192.168.1.5/u", false},
        {"http://example.invalid/u", false},
        {"http://127.0.0.1.example.invalid/u", false},
        {"ftp://127.0.0.1/u", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"not a url", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::http::isAllowedUrl(c.url), c.allowed) << c.url;
}

TEST(HttpClient, PostsTheBodyAndHeadersAndReturnsStatusAndReply)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) {
        return LoopbackHttpServer::Reply {201, "echo:" + r.body};
    });
    platform::http::Request request;
    request.url = server.url("/path?q=1");
    request.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    const std::string body(100000, 'x');
    request.body.assign(body.begin(), body.end());
    const auto response = platform::http::perform(request);
    EXPECT_EQ(response.outcome, Outcome::Completed) << response.error;
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(std::string(response.body.begin(), response.body.end()), "echo:" + body);
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/path?q=1");
    EXPECT_NE(seen[0].head.find("Content-Type: text/xml; charset=utf-8"), std::string::npos);
}

TEST(HttpClient, RefusedAddressSendsNothing)
{
    platform::http::Request request;
    request.url = "http://10.0.0.1:9/u";
    const auto response = platform::http::perform(request);
    EXPECT_EQ(response.outcome, Outcome::Refused);
    EXPECT_EQ(response.status, 0);
}

TEST(HttpClient, TimeOutsAndTransportFailuresHaveNoReply)
{
    LoopbackHttpServer slow([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Reply {200, "late", 1500ms};
    });
    platform::http::Request request;
    request.url = slow.url();
    request.timeout = 300ms;
    auto response = platform::http::perform(request);
    EXPECT_EQ(response.outcome, Outcome::TimedOut);
    EXPECT_TRUE(response.body.empty());

    request.timeout = 0ms;
    response = platform::http::perform(request);
    EXPECT_EQ(response.outcome, Outcome::TimedOut);

    LoopbackHttpServer dropping([](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Reply reply;
        reply.dropConnection = true;
        return reply;
    });
    request.url = dropping.url();
    request.timeout = 5000ms;
    response = platform::http::perform(request);
    EXPECT_EQ(response.outcome, Outcome::TransportError);
    EXPECT_EQ(response.status, 0);

    // Nobody listens on the port of a server that is gone.
    int freedPort = 0;
    {
        LoopbackHttpServer gone([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {}; });
        freedPort = gone.port();
    }
    request.url = "http://127.0.0.1:" + std::to_string(freedPort) + "/u";
    response = platform::http::perform(request);
    EXPECT_EQ(response.outcome, Outcome::TransportError);
}

} // namespace
