#include "platform/dnssd/Service.h"

namespace platform::dnssd {

Service::Service(std::string name, std::string type, std::string domain)
    : name_(std::move(name)), type_(std::move(type)), domain_(std::move(domain))
{
}

std::string Service::hostName() const
{
    std::lock_guard lock(mutex_);
    return hostName_;
}

std::uint16_t Service::port() const
{
    std::lock_guard lock(mutex_);
    return port_;
}

std::vector<std::string> Service::addresses() const
{
    std::lock_guard lock(mutex_);
    return addresses_;
}

TxtRecord Service::txtRecord() const
{
    std::lock_guard lock(mutex_);
    return txt_;
}

bool Service::isResolved() const
{
    std::lock_guard lock(mutex_);
    return resolved_;
}

void Service::resolve(std::function<void(bool)> done)
{
    Resolver resolver;
    {
        std::lock_guard lock(mutex_);
        resolver = resolver_;
    }
    if (resolver)
        resolver(*this, std::move(done));
    else if (done)
        done(isResolved());
}

void Service::setResolver(Resolver resolver)
{
    std::lock_guard lock(mutex_);
    resolver_ = std::move(resolver);
}

void Service::setResolved(std::string hostName, std::uint16_t port, std::vector<std::string> addresses, TxtRecord txt)
{
    std::lock_guard lock(mutex_);
    hostName_ = std::move(hostName);
    port_ = port;
    addresses_ = std::move(addresses);
    txt_ = std::move(txt);
    resolved_ = !addresses_.empty() || !hostName_.empty();
}

} // namespace platform::dnssd
