#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dnssd/DnssdExport.h"

namespace platform::dnssd {

using TxtRecord = std::map<std::string, std::vector<std::uint8_t>>;

// "_ptp._tcp." and "_ptp._tcp" name the same type.
inline std::string withoutTrailingDots(std::string text)
{
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// Runs a callable on the thread that should see a result (its run loop).
using Executor = std::function<void(std::function<void()>)>;

// One announced service. The same object stands for the service from its find
// to its removal; resolving fills host name, port, addresses and TXT record.
class SLV_DNSSD_API Service : public std::enable_shared_from_this<Service> {
public:
    using Resolver = std::function<void(Service&, std::function<void(bool)>)>;

    Service(std::string name, std::string type, std::string domain);

    const std::string& name() const { return name_; }
    const std::string& type() const { return type_; }
    const std::string& domain() const { return domain_; }

    std::string hostName() const;
    std::uint16_t port() const;
    std::vector<std::string> addresses() const;
    TxtRecord txtRecord() const;
    bool isResolved() const;

    // Resolves once; done(true) when an address is known. Reports go through the
    // executor the browser was started with.
    void resolve(std::function<void(bool)> done);

    // Filled by the backend.
    void setResolver(Resolver resolver);
    void setResolved(std::string hostName, std::uint16_t port, std::vector<std::string> addresses, TxtRecord txt);

private:
    const std::string name_, type_, domain_;
    mutable std::mutex mutex_;
    std::string hostName_;
    std::uint16_t port_ = 0;
    std::vector<std::string> addresses_;
    TxtRecord txt_;
    bool resolved_ = false;
    Resolver resolver_;
};

} // namespace platform::dnssd
