#pragma once

#include <memory>
#include <string>

#include "platform/dnssd/DnssdExport.h"
#include "platform/dnssd/Service.h"

namespace platform::dnssd {

class ServiceBrowserDelegate {
public:
    virtual ~ServiceBrowserDelegate() = default;
    virtual void didFindService(const std::shared_ptr<Service>& service, bool moreComing) = 0;
    virtual void didRemoveService(const std::shared_ptr<Service>& service, bool moreComing) = 0;
    virtual void didNotSearch() {}
    // The search failed or could not start; `description` says why. By
    // default the same as didNotSearch().
    virtual void didFailSearch(const std::string& description)
    {
        (void)description;
        didNotSearch();
    }
};

// One DNS-SD browse backend; reports go through the executor.
class ServiceBrowserBackend {
public:
    virtual ~ServiceBrowserBackend() = default;
    virtual bool start(const std::string& type, const std::string& domain, ServiceBrowserDelegate* delegate,
                       Executor executor) = 0;
    // Returns when no report is running or will come.
    virtual void stop() = 0;
};

// Browses for a service type. Uses the Avahi daemon when one answers; otherwise
// the static list: the environment variable SOLVANE_DNSSD_STATIC (the list as
// JSON text) or the file "Halvo/dnssd-static.json" in the user's config folder,
// whose entries are all reported as found at start. SOLVANE_DNSSD_BACKEND set
// to "static" skips the daemon.
class SLV_DNSSD_API ServiceBrowser {
public:
    ServiceBrowser();
    ~ServiceBrowser();
    ServiceBrowser(const ServiceBrowser&) = delete;
    ServiceBrowser& operator=(const ServiceBrowser&) = delete;

    // False (and delegate->didFailSearch()) when no backend could start.
    bool start(const std::string& type, const std::string& domain, ServiceBrowserDelegate* delegate,
               Executor executor);
    void stop();

private:
    std::unique_ptr<ServiceBrowserBackend> backend_;
};

std::unique_ptr<ServiceBrowserBackend> makeAvahiBackend();
std::unique_ptr<ServiceBrowserBackend> makeStaticListBackend();

} // namespace platform::dnssd
