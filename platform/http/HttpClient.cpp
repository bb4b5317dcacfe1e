#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <arpa/inet.h>

#include <memory>
#include <mutex>

namespace platform::http {

namespace {

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct UrlParts {
    std::string scheme;
    std::string host;
};

bool splitUrl(const std::string& url, UrlParts& parts)
{
    globalInit();
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return false;
    char* scheme = nullptr;
    char* host = nullptr;
    const bool ok = curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                    curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK;
    if (ok) {
        parts.scheme = scheme;
        parts.host = host;
    }
    curl_free(scheme);
    curl_free(host);
    return ok;
}

bool isLoopbackHost(std::string host)
{
    if (host == "localhost")
        return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    in_addr v4 {};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6 {};
    if (::inet_pton(AF_INET6, host.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

struct Transfer {
    std::vector<std::uint8_t> body;
    bool tooLarge = false;
};

size_t onData(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > kMaxReplyBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

} // namespace

std::string hostOf(const std::string& url)
{
    UrlParts parts;
    return splitUrl(url, parts) ? parts.host : std::string();
}

bool isAllowedUrl(const std::string& url, std::string* why)
{
    auto refuse = [why](const char* reason) {
        if (why)
            *why = reason;
        return false;
    };
    UrlParts parts;
    if (url.empty() || !splitUrl(url, parts))
        return refuse("malformed address");
    if (parts.scheme == "https")
        return true;
    if (parts.scheme == "http")
        return isLoopbackHost(parts.host) ? true : refuse("plain http only to a loopback address");
    return refuse("scheme not allowed");
}

Response perform(const Request& request)
{
    Response response;
    if (!isAllowedUrl(request.url, &response.error)) {
        response.outcome = Outcome::Refused;
        return response;
    }
    if (request.timeout.count() <= 0) {
        response.outcome = Outcome::TimedOut;
        response.error = "time-out of zero";
        return response;
    }

    globalInit();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.error = "no transfer handle";
        return response;
    }
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (!grown) {
            response.error = "out of memory";
            return response;
        }
        headers.release();
        headers.reset(grown);
    }
    // An empty Expect keeps curl from waiting for "100 Continue" on large bodies.
    if (curl_slist* grown = curl_slist_append(headers.get(), "Expect:")) {
        headers.release();
        headers.reset(grown);
    }

    Transfer transfer;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (isLoopbackHost(hostOf(request.url)))
        curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    if (request.method == "POST" || !request.body.empty()) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.empty() ? "" : reinterpret_cast<const char*>(request.body.data()));
    }
    if (request.method != "POST" && request.method != "GET")
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());

    const CURLcode result = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    if (result == CURLE_OK) {
        response.outcome = Outcome::Completed;
        response.body = std::move(transfer.body);
        return response;
    }
    response.outcome = result == CURLE_OPERATION_TIMEDOUT ? Outcome::TimedOut : Outcome::TransportError;
    response.error = transfer.tooLarge ? std::string("reply too large")
                     : errorText[0]    ? std::string(errorText)
                                       : std::string(curl_easy_strerror(result));
    return response;
}

} // namespace platform::http
