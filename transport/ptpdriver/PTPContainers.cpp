#include "PTPContainers.h"

#include <cstdio>

namespace hvdriver {

namespace {

constexpr const char* kResponseNames[] = {
    "PTPResponseCodeUndefined",
    "PTPResponseCodeOK",
    "PTPResponseCodeGeneralError",
    "PTPResponseCodeSessionNotOpen",
    "PTPResponseCodeInvalidTransactionID",
    "PTPResponseCodeOperationNotSupported",
    "PTPResponseCodeParameterNotSupported",
    "PTPResponseCodeIncompleteTransfer",
    "PTPResponseCodeInvalidStorageID",
    "PTPResponseCodeInvalidObjectHandle",
    "PTPResponseCodeDevicePropNotSupported",
    "PTPResponseCodeInvalidObjectFormatCode",
    "PTPResponseCodeStoreFull",
    "PTPResponseCodeObjectWriteProtected",
    "PTPResponseCodeStoreReadOnly",
    "PTPResponseCodeAccessDenied",
    "PTPResponseCodeNoThumbnailPresent",
    "PTPResponseCodeSelfTestFailed",
    "PTPResponseCodePartialDeletion",
    "PTPResponseCodeStoreNotAvailable",
    "PTPResponseCodeSpecificationByFormatUnsupported",
    "PTPResponseCodeNoValidObjectInfo",
    "PTPResponseCodeInvalidCodeFormat",
    "PTPResponseCodeUnknownVendorCode",
    "PTPResponseCodeCaptureAlreadyTerminated",
    "PTPResponseCodeDeviceBusy",
    "PTPResponseCodeInvalidParentObject",
    "PTPResponseCodeInvalidDevicePropFormat",
    "PTPResponseCodeInvalidDevicePropValue",
    "PTPResponseCodeInvalidParameter",
    "PTPResponseCodeSessionAlreadyOpen",
    "PTPResponseCodeTransactionCancelled",
    "PTPResponseCodeSpecificationOfDestinationUnsupported",
};

std::uint32_t get32(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t get16(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }

void put(Bytes& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

std::string format(const char* fmt, unsigned long long value)
{
    char text[96];
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

std::string header(const char* cls, const void* self)
{
    char text[96];
    std::snprintf(text, sizeof text, "<%s: %p>\n", cls, self);
    return text;
}

template <std::size_t N>
std::string body(std::uint32_t tid, std::uint16_t count, const std::array<std::uint32_t, N>& params)
{
    std::string s = format("  transactionID       : 0x%08x\n", tid);
    s += format("  numberOfParameters  : %d\n", count);
    for (std::size_t i = 0; i < count && i < N; ++i)
        s += format("  parameters          : 0x%08X\n", params[i]);
    return s;
}

std::string trimmed(std::string s)
{
    const auto first = s.find_first_not_of(" \n\t");
    const auto last = s.find_last_not_of(" \n\t");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// Reads a container of the given type and bounds; parameters never past the data.
template <std::size_t N>
bool parse(const std::optional<Bytes>& data, std::uint16_t type, std::size_t maxLength, std::uint16_t& code,
           std::uint32_t& tid, std::uint16_t& count, std::array<std::uint32_t, N>& params)
{
    if (!data || data->size() < 12 || data->size() > maxLength)
        return false;
    const std::uint32_t length = get32(*data, 0);
    if (length < 12 || length > maxLength || get16(*data, 4) != type)
        return false;
    code = get16(*data, 6);
    tid = get32(*data, 8);
    count = std::uint16_t((length - 12) / 4);
    for (std::size_t i = 0; i < count && i < N && 12 + 4 * i + 4 <= data->size(); ++i)
        params[i] = get32(*data, 12 + 4 * i);
    return true;
}

} // namespace

Bytes PTPOperationRequest::commandBuffer() const
{
    const std::uint16_t count = std::min<std::uint16_t>(numberOfParameters, 5);
    Bytes b;
    put(b, 12u + 4u * count, 4);
    put(b, 1, 2);
    put(b, operationCode, 2);
    put(b, transactionID, 4);
    for (std::size_t i = 0; i < count; ++i)
        put(b, parameters[i], 4);
    return b;
}

std::string PTPOperationRequest::description() const
{
    std::string s = header("PTPOperationRequest", this);
    s += format("  operationCode       : 0x%04x\n", operationCode);
    s += body(transactionID, std::min<std::uint16_t>(numberOfParameters, 5), parameters);
    std::string hex;
    for (auto byte : commandBuffer())
        hex += format("%02x", byte);
    s += "  command buffer: <" + hex + ">\n";
    return trimmed(s);
}

std::optional<PTPOperationResponse> PTPOperationResponse::initWithData(const std::optional<Bytes>& data)
{
    PTPOperationResponse r;
    if (!parse(data, 3, 32, r.responseCode, r.transactionID, r.numberOfParameters, r.parameters))
        return std::nullopt;
    return r;
}

std::string PTPOperationResponse::description() const
{
    std::string s = header("PTPOperationResponse", this);
    s += format("  responseCode        : 0x%04x\n", responseCode);
    s += body(transactionID, numberOfParameters, parameters);
    return trimmed(s);
}

std::optional<PTPEvent> PTPEvent::initWithData(const std::optional<Bytes>& data)
{
    PTPEvent e;
    if (!parse(data, 4, 24, e.eventCode, e.transactionID, e.numberOfParameters, e.parameters))
        return std::nullopt;
    return e;
}

std::string PTPEvent::description() const
{
    char head[64];
    std::snprintf(head, sizeof head, "\n%s <%p>:\n", "PTPEvent", static_cast<const void*>(this));
    std::string s = head;
    s += format("  eventCode           : 0x%04x\n", eventCode);
    s += body(transactionID, numberOfParameters, parameters);
    return s + "\n";
}

const char* ptpResponseCodeName(std::uint16_t code)
{
    if (code < 0x2000 || code > 0x2020)
        return nullptr;
    return kResponseNames[code - 0x2000];
}

} // namespace hvdriver
