#pragma once

// The usage-log library's side of the upload exchange: one POST of a request
// document and the reply's bytes kept for the parser. The transfer itself is
// platform/http (https with certificate checks, plain http only to loopback).
#include "CDecryptedText.h"

#include <vector>

// Result codes of the exchange.
enum UlixNetworkResult : int {
    kUlixHostReachable = 107,
    kUlixHostUnreachable = 108,
    kUlixHttpTimeout = 202,       // HTTP 408 or 504
    kUlixHttpFailed = 203,        // any other status, or no reply at all
    kUlixHttpServerError = 204,   // HTTP 500 to 503
    kUlixUploadStopped = 205,     // stopped by request between two chunks
    kUlixReplyNotXml = 211,       // empty body or not a reply document
    kUlixReplyRefused = 212,      // a reply document that did not accept the upload
};

class INetwork {
public:
    virtual ~INetwork() = default;
    virtual void IsNetworkAvailable(int* status) = 0;
    virtual void ActivateProduct(int* status, const char* address, const char* request, int timeoutMs) = 0;
    virtual const char* GetResponse(int* length) = 0;
    virtual void ReleaseResponse() = 0;
};

class CNetwork : public INetwork, public CDecryptedTextSource {
public:
    // 107 when the host of the library's stored server address resolves to
    // an address this computer can use (or is loopback), else 108; the
    // decoding's failure (360, 301, 361), 322 when the text makes no URL.
    void IsNetworkAvailable(int* status) override;
    // 0 for HTTP 200 (a body becomes the reply; without one the reply kept
    // stays), else ConvertStatus; 203 when no reply came; 372 no address, 373
    // no request, 374 a time-out of 0 or less; the first failure decoding
    // the method, the header value and the header name (360, 361, 301).
    void ActivateProduct(int* status, const char* address, const char* request, int timeoutMs) override;
    // The reply bytes (not NUL-terminated) or null, and their number.
    const char* GetResponse(int* length) override;
    void ReleaseResponse() override;

    static int ConvertStatus(long httpStatus);

private:
    std::vector<char> reply_;
    bool hasReply_ = false;
};
