#pragma once

#include "platform/http/HttpExport.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One HTTP exchange at a time, synchronous for the caller (libcurl easy
// interface). Only two kinds of address are accepted: https:// with the
// server's certificate and host name checked against the system's CA store,
// and plain http:// to a loopback address (127.0.0.0/8, ::1, localhost) for
// tests and local relays. Redirects are not followed, no cookie, cache or
// credential is kept between exchanges, and no proxy from the environment is
// used for loopback.
namespace platform::http {

struct Request {
    std::string url;
    std::string method = "POST";
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::uint8_t> body;
    // Whole transfer, connection included. Zero or less: the exchange times
    // out before anything is sent.
    std::chrono::milliseconds timeout {30000};
};

enum class Outcome {
    Completed,      // a reply head arrived; `status` holds its code
    Refused,        // the address is not allowed (scheme, host) or malformed
    TimedOut,       // the time-out passed; `status` holds a code if a head came
    TransportError, // no connection, name lookup, TLS or transfer failure
};

struct Response {
    Outcome outcome = Outcome::TransportError;
    long status = 0;                 // HTTP status code; 0 when no head arrived
    std::vector<std::uint8_t> body;  // empty unless the transfer completed
    std::string error;               // why, for logs
};

// True when `url` is one this client will talk to (see above).
SLV_HTTP_API bool isAllowedUrl(const std::string& url, std::string* why = nullptr);

// The host part of an allowed or refused URL; empty when it cannot be parsed.
SLV_HTTP_API std::string hostOf(const std::string& url);

// Body size limit: a reply larger than this ends the transfer as an error.
inline constexpr std::size_t kMaxReplyBytes = 4 * 1024 * 1024;

SLV_HTTP_API Response perform(const Request& request);

} // namespace platform::http
