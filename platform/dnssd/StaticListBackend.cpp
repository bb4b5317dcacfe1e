#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/dnssd/ServiceBrowser.h"
#include "platform/folders/Folders.h"

namespace platform::dnssd {

namespace {

std::string listText()
{
    if (const char* env = std::getenv("SOLVANE_DNSSD_STATIC"); env && *env)
        return env;
    std::ifstream in(platform::folders::configHome() / "Halvo" / "dnssd-static.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A field of the wrong kind counts as missing: the list is the user's file.
std::string text(const nlohmann::json& entry, const char* key, const std::string& fallback)
{
    const auto it = entry.find(key);
    if (it == entry.end())
        return fallback;
    return it->is_string() ? it->get<std::string>() : std::string();
}

// Entries: {"name", "host", "port", "type" (optional), "txt": {key: text}}.
// Entries that lack a name, host or valid port are skipped.
std::vector<std::shared_ptr<Service>> readList(const std::string& type, const std::string& domain)
{
    std::vector<std::shared_ptr<Service>> services;
    const nlohmann::json list = nlohmann::json::parse(listText(), nullptr, false);
    if (!list.is_array())
        return services;
    for (const auto& entry : list) {
        if (!entry.is_object())
            continue;
        const std::string name = text(entry, "name", "");
        const std::string host = text(entry, "host", "");
        const auto found = entry.find("port");
        const long long port = found != entry.end() && found->is_number_integer() ? found->get<long long>() : 0;
        const std::string entryType = text(entry, "type", type);
        if (name.empty() || host.empty() || port <= 0 || port > 65535 || withoutTrailingDots(entryType) != withoutTrailingDots(type))
            continue;
        TxtRecord txt;
        if (auto it = entry.find("txt"); it != entry.end() && it->is_object())
            for (const auto& [key, value] : it->items())
                if (value.is_string()) {
                    const std::string text = value.get<std::string>();
                    txt[key] = std::vector<std::uint8_t>(text.begin(), text.end());
                }
        auto service = std::make_shared<Service>(name, type, domain);
        service->setResolved(host, std::uint16_t(port), {host}, std::move(txt));
        services.push_back(std::move(service));
    }
    return services;
}

class StaticListBackend final : public ServiceBrowserBackend {
public:
    bool start(const std::string& type, const std::string& domain, ServiceBrowserDelegate* delegate,
               Executor executor) override
    {
        alive_ = std::make_shared<std::atomic<bool>>(true);
        auto services = readList(type, domain);
        for (auto& service : services) {
            service->setResolver([executor, alive = alive_](Service&, std::function<void(bool)> done) {
                executor([alive, done] {
                    if (*alive && done)
                        done(true);
                });
            });
        }
        if (!delegate || !executor)
            return true;
        for (std::size_t i = 0; i < services.size(); ++i) {
            const bool more = i + 1 < services.size();
            executor([alive = alive_, delegate, service = services[i], more] {
                if (*alive)
                    delegate->didFindService(service, more);
            });
        }
        return true;
    }

    void stop() override
    {
        if (alive_)
            *alive_ = false;
    }

private:
    std::shared_ptr<std::atomic<bool>> alive_;
};

} // namespace

std::unique_ptr<ServiceBrowserBackend> makeStaticListBackend() { return std::make_unique<StaticListBackend>(); }

} // namespace platform::dnssd
