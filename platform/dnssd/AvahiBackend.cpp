#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>

#include <atomic>
#include <map>
#include <tuple>

#include "platform/dnssd/AvahiTxt.h"
#include "platform/dnssd/ServiceBrowser.h"

namespace platform::dnssd {

namespace {

// Browses through the Avahi daemon. Avahi calls back on its own poll thread;
// every report is handed on through the executor.
class AvahiBackend final : public ServiceBrowserBackend {
public:
    ~AvahiBackend() override { stop(); }

    bool start(const std::string& type, const std::string& domain, ServiceBrowserDelegate* delegate,
               Executor executor) override
    {
        delegate_ = delegate;
        executor_ = std::move(executor);
        type_ = type;
        domain_ = domain;
        alive_ = std::make_shared<std::atomic<bool>>(true);
        poll_ = avahi_threaded_poll_new();
        if (!poll_)
            return false;
        int error = 0;
        client_ = avahi_client_new(avahi_threaded_poll_get(poll_), AvahiClientFlags(0), &AvahiBackend::clientChanged,
                                   this, &error);
        if (!client_) { // no daemon answers
            stop();
            return false;
        }
        browser_ = avahi_service_browser_new(client_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, withoutTrailingDots(type).c_str(),
                                             withoutTrailingDots(domain).c_str(), AvahiLookupFlags(0),
                                             &AvahiBackend::browsed, this);
        if (!browser_ || avahi_threaded_poll_start(poll_) < 0) {
            stop();
            return false;
        }
        return true;
    }

    void stop() override
    {
        if (alive_)
            *alive_ = false;
        if (poll_)
            avahi_threaded_poll_stop(poll_);
        if (browser_)
            avahi_service_browser_free(browser_);
        browser_ = nullptr;
        if (client_)
            avahi_client_free(client_);
        client_ = nullptr;
        if (poll_)
            avahi_threaded_poll_free(poll_);
        poll_ = nullptr;
        services_.clear();
    }

private:
    using Key = std::tuple<AvahiIfIndex, AvahiProtocol, std::string>;

    void post(std::function<void(ServiceBrowserDelegate&)> call)
    {
        if (!executor_ || !delegate_)
            return;
        executor_([alive = alive_, delegate = delegate_, call = std::move(call)] {
            if (*alive)
                call(*delegate);
        });
    }

    static void clientChanged(AvahiClient*, AvahiClientState, void*) {}

    static void browsed(AvahiServiceBrowser*, AvahiIfIndex iface, AvahiProtocol protocol, AvahiBrowserEvent event,
                        const char* name, const char*, const char*, AvahiLookupResultFlags, void* self)
    {
        auto* backend = static_cast<AvahiBackend*>(self);
        if (event == AVAHI_BROWSER_FAILURE) {
            const char* why = backend->client_ ? avahi_strerror(avahi_client_errno(backend->client_)) : nullptr;
            backend->post([why = std::string(why ? why : "browsing failed")](ServiceBrowserDelegate& d) {
                d.didFailSearch(why);
            });
            return;
        }
        if (!name)
            return;
        const Key key{iface, protocol, name};
        if (event == AVAHI_BROWSER_NEW) {
            auto service = std::make_shared<Service>(name, backend->type_, backend->domain_);
            service->setResolver([backend, iface, protocol, alive = backend->alive_](Service& s,
                                                                                   std::function<void(bool)> done) {
                if (!*alive)
                    return;
                avahi_threaded_poll_lock(backend->poll_);
                auto* request = new Resolve{backend, s.shared_from_this(), std::move(done)};
                if (!avahi_service_resolver_new(backend->client_, iface, protocol, s.name().c_str(),
                                                withoutTrailingDots(backend->type_).c_str(),
                                                withoutTrailingDots(backend->domain_).c_str(), AVAHI_PROTO_UNSPEC,
                                                AvahiLookupFlags(0), &AvahiBackend::resolved, request))
                    delete request;
                avahi_threaded_poll_unlock(backend->poll_);
            });
            backend->services_[key] = service;
            backend->post([service](ServiceBrowserDelegate& d) { d.didFindService(service, false); });
        } else if (event == AVAHI_BROWSER_REMOVE) {
            auto it = backend->services_.find(key);
            if (it == backend->services_.end())
                return;
            auto service = it->second;
            backend->services_.erase(it);
            backend->post([service](ServiceBrowserDelegate& d) { d.didRemoveService(service, false); });
        }
    }

    struct Resolve {
        AvahiBackend* backend;
        std::shared_ptr<Service> service;
        std::function<void(bool)> done;
    };

    static void resolved(AvahiServiceResolver* resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                         const char*, const char*, const char*, const char* host, const AvahiAddress* address,
                         uint16_t port, AvahiStringList* txt, AvahiLookupResultFlags, void* data)
    {
        std::unique_ptr<Resolve> request(static_cast<Resolve*>(data));
        bool ok = false;
        if (event == AVAHI_RESOLVER_FOUND && address) {
            char text[AVAHI_ADDRESS_STR_MAX];
            avahi_address_snprint(text, sizeof text, address);
            request->service->setResolved(host ? host : "", port, {text}, txtRecordOf(txt));
            ok = true;
        }
        avahi_service_resolver_free(resolver);
        auto alive = request->backend->alive_;
        request->backend->executor_([alive, done = std::move(request->done), ok] {
            if (*alive && done)
                done(ok);
        });
    }

    ServiceBrowserDelegate* delegate_ = nullptr;
    Executor executor_;
    std::string type_, domain_;
    std::shared_ptr<std::atomic<bool>> alive_;
    AvahiThreadedPoll* poll_ = nullptr;
    AvahiClient* client_ = nullptr;
    AvahiServiceBrowser* browser_ = nullptr;
    std::map<Key, std::shared_ptr<Service>> services_;
};

} // namespace

std::unique_ptr<ServiceBrowserBackend> makeAvahiBackend() { return std::make_unique<AvahiBackend>(); }

} // namespace platform::dnssd
