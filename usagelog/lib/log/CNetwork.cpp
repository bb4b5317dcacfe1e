#include "CNetwork.h"

#include "UlixTypes.h"

#include "platform/http/HttpClient.h"

#include <netdb.h>
#include <sys/socket.h>

#include <chrono>
#include <exception>
#include <string>

int CNetwork::ConvertStatus(long httpStatus)
{
    if (httpStatus == 200)
        return 0;
    if (httpStatus == 408 || httpStatus == 504)
        return kUlixHttpTimeout;
    if (httpStatus >= 500 && httpStatus <= 503)
        return kUlixHttpServerError;
    return kUlixHttpFailed;
}

void CNetwork::IsNetworkAvailable(int* status)
{
    if (!status)
        return;
    try {
        CDecryptedText address(*this);
        if (const int decoded = address.decode(UlixString::ReachabilityServer); decoded != 0) {
            *status = decoded;
            return;
        }
        std::string host = platform::http::hostOf(address.text());
        if (host.empty()) {
            *status = kUlixPlatform1;
            return;
        }
        *status = kUlixHostUnreachable;
        if (host.size() > 2 && host.front() == '[' && host.back() == ']')
            host = host.substr(1, host.size() - 2);
        addrinfo hints {};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0 && found) {
            *status = kUlixHostReachable;
            ::freeaddrinfo(found);
        }
    } catch (const std::exception&) {
        *status = 321;
    }
}

void CNetwork::ActivateProduct(int* status, const char* address, const char* request, int timeoutMs)
{
    if (!status)
        return;
    *status = 0;
    if (!address) {
        *status = 372;
        return;
    }
    if (!request) {
        *status = 373;
        return;
    }
    if (timeoutMs <= 0) {
        *status = 374;
        return;
    }
    try {
        // The words are decoded for this request only, all three, and the
        // first failure counts.
        CDecryptedText method(*this), value(*this), name(*this);
        for (const int decoded : {method.decode(UlixString::RequestMethod), value.decode(UlixString::RequestHeaderValue),
                 name.decode(UlixString::RequestHeaderName)}) {
            if (decoded != 0) {
                *status = decoded;
                return;
            }
        }
        platform::http::Request exchange;
        exchange.url = address;
        exchange.method = method.text();
        exchange.headers = {{name.text(), value.text()}};
        const std::string_view body(request);
        exchange.body.assign(body.begin(), body.end());
        // The transfer time-out is counted in whole seconds.
        exchange.timeout = std::chrono::seconds(timeoutMs / 1000);

        platform::http::Response response = platform::http::perform(exchange);
        if (response.outcome != platform::http::Outcome::Completed) {
            // A failing head that came before the time-out names the failure;
            // a 200 whose body never came is no reply, so no success either.
            const bool failingHead = response.outcome == platform::http::Outcome::TimedOut &&
                                     response.status != 0 && response.status != 200;
            *status = failingHead ? ConvertStatus(response.status) : kUlixHttpFailed;
            return;
        }
        *status = ConvertStatus(response.status);
        if (*status != 0)
            return;
        // An empty body brings nothing to keep: the earlier reply, if any, stays.
        if (response.body.empty())
            return;
        ReleaseResponse();
        reply_.assign(response.body.begin(), response.body.end());
        hasReply_ = true;
    } catch (const std::bad_alloc&) {
        ReleaseResponse();
        *status = 301;
    } catch (const std::exception&) {
        *status = 321;
    }
}

const char* CNetwork::GetResponse(int* length)
{
    if (length)
        *length = hasReply_ ? static_cast<int>(reply_.size()) : 0;
    return hasReply_ && !reply_.empty() ? reply_.data() : nullptr;
}

void CNetwork::ReleaseResponse()
{
    reply_.clear();
    reply_.shrink_to_fit();
    hasReply_ = false;
}
