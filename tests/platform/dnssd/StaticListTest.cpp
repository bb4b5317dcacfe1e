#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>

#include "platform/dnssd/ServiceBrowser.h"

using namespace platform::dnssd;

namespace {

struct Found : ServiceBrowserDelegate {
    void didFindService(const std::shared_ptr<Service>& s, bool more) override
    {
        services.push_back(s);
        moreFlags.push_back(more);
    }
    void didRemoveService(const std::shared_ptr<Service>&, bool) override {}
    std::vector<std::shared_ptr<Service>> services;
    std::vector<bool> moreFlags;
};

// Reports are queued here and run by the test, as a run loop would.
struct Queue {
    std::deque<std::function<void()>> tasks;
    Executor executor()
    {
        return [this](std::function<void()> t) { tasks.push_back(std::move(t)); };
    }
    void drain()
    {
        while (!tasks.empty()) {
            auto t = std::move(tasks.front());
            tasks.pop_front();
            t();
        }
    }
};

std::string configFile()
{
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/Halvo/dnssd-static.json";
}

} // namespace

TEST(StaticList, EnvironmentListIsReportedAtStartAndResolves)
{
    ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
    ::setenv("SOLVANE_DNSSD_STATIC",
             R"([{"name": "one", "host": "127.0.0.1", "port": 15740, "txt": {"guid": "AB", "apps": "$DSC"}},
                 {"name": "no port", "host": "127.0.0.1"},
                 {"name": "bad port", "host": "127.0.0.1", "port": 70000},
                 {"name": "printer", "host": "127.0.0.1", "port": 631, "type": "_ipp._tcp"},
                 "junk",
                 {"name": 7, "host": "127.0.0.1", "port": 15740},
                 {"name": "text port", "host": "127.0.0.1", "port": "15740"},
                 {"name": "odd type", "host": ["127.0.0.1"], "port": 15740, "type": 3},
                 {"name": "two", "host": "localhost", "port": 15741, "type": "_ptp._tcp"}])",
             1);
    Found found;
    Queue queue;
    ServiceBrowser browser;
    ASSERT_TRUE(browser.start("_ptp._tcp.", "local.", &found, queue.executor()));
    queue.drain();
    ASSERT_EQ(found.services.size(), 2u);
    EXPECT_EQ(found.moreFlags, (std::vector<bool>{true, false}));
    const auto& one = found.services[0];
    EXPECT_EQ(one->name(), "one");
    EXPECT_EQ(one->port(), 15740);
    EXPECT_EQ(one->txtRecord().at("apps"), (std::vector<std::uint8_t>{'$', 'D', 'S', 'C'}));
    bool resolved = false;
    one->resolve([&](bool ok) { resolved = ok; });
    queue.drain();
    EXPECT_TRUE(resolved);
    EXPECT_EQ(one->addresses(), (std::vector<std::string>{"127.0.0.1"}));

    browser.stop();
    bool late = false;
    found.services[1]->resolve([&](bool) { late = true; });
    queue.drain();
    EXPECT_FALSE(late); // nothing is reported after stop
}

TEST(StaticList, ConfigFileServesWhenTheEnvironmentIsSilent)
{
    ::setenv("SOLVANE_DNSSD_BACKEND", "static", 1);
    ::unsetenv("SOLVANE_DNSSD_STATIC");
    Found found;
    Queue queue;
    {
        ServiceBrowser browser;
        browser.start("_ptp._tcp.", "local.", &found, queue.executor());
        queue.drain();
        EXPECT_TRUE(found.services.empty()); // no file: an empty list, no failure
    }
    std::filesystem::create_directories(std::filesystem::path(configFile()).parent_path());
    std::ofstream(configFile()) << R"([{"name": "file", "host": "127.0.0.1", "port": 15740, "txt": {}}])";
    ServiceBrowser browser;
    browser.start("_ptp._tcp.", "local.", &found, queue.executor());
    queue.drain();
    ASSERT_EQ(found.services.size(), 1u);
    EXPECT_EQ(found.services[0]->name(), "file");
    std::ofstream(configFile()) << "{ not json";
    found.services.clear();
    ServiceBrowser broken;
    broken.start("_ptp._tcp.", "local.", &found, queue.executor());
    queue.drain();
    EXPECT_TRUE(found.services.empty());
}

TEST(StaticList, ServesWhenNoDaemonAnswers)
{
    // No backend chosen: the daemon is asked first, and on a bus with nobody
    // behind it the static list takes over.
    ::unsetenv("SOLVANE_DNSSD_BACKEND");
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + std::string(std::getenv("XDG_CONFIG_HOME")) + "/no-bus").c_str(),
             1);
    ::setenv("SOLVANE_DNSSD_STATIC", R"([{"name": "fallback", "host": "127.0.0.1", "port": 15740}])", 1);
    Found found;
    Queue queue;
    ServiceBrowser browser;
    const bool started = browser.start("_ptp._tcp.", "local.", &found, queue.executor());
    queue.drain();
    EXPECT_TRUE(started);
    ASSERT_EQ(found.services.size(), 1u) << "the fallback list is reported";
    EXPECT_EQ(found.services[0]->name(), "fallback");
}
