#include "platform/dnssd/ServiceBrowser.h"

#include <cstdlib>
#include <string_view>

namespace platform::dnssd {

ServiceBrowser::ServiceBrowser() = default;

ServiceBrowser::~ServiceBrowser() { stop(); }

bool ServiceBrowser::start(const std::string& type, const std::string& domain, ServiceBrowserDelegate* delegate,
                           Executor executor)
{
    stop();
    const char* choice = std::getenv("SOLVANE_DNSSD_BACKEND");
    if (!choice || std::string_view(choice) != "static") {
        backend_ = makeAvahiBackend();
        if (backend_->start(type, domain, delegate, executor))
            return true;
    }
    backend_ = makeStaticListBackend();
    if (backend_->start(type, domain, delegate, executor))
        return true;
    backend_.reset();
    if (delegate && executor)
        executor([delegate] { delegate->didFailSearch("no browser could start"); });
    return false;
}

void ServiceBrowser::stop()
{
    if (backend_)
        backend_->stop();
    backend_.reset();
}

} // namespace platform::dnssd
