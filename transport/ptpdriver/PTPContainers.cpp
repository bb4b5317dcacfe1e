/*
 * Converts PTP operation requests into USB container bytes, and received bytes into responses and
 * events, with text descriptions of all three. Requests go out through commandBuffer(), which
 * hands the fields to the container encoder. Incoming data takes one path: both initWithData
 * functions call parse() with their own container limits and yield nothing when it refuses the
 * data. The descriptions share header(), body() and the hexadecimal dump. Nothing here keeps state
 * between calls.
 */
#include "PTPContainers.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "ptp/PtpCodes.h"
#include "ptp/ByteReader.h"
#include "ptp/PtpContainer.h"

namespace hvdriver {

namespace {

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

// Prints the count as given but stops at the N slots of the array, so a count above N can't read
// past its end.
template <std::size_t N>
std::string body(std::uint32_t tid, std::uint16_t count, const std::array<std::uint32_t, N>& params)
{
    std::string s = format("  transactionID       : 0x%08x\n", tid);
    s += format("  numberOfParameters  : %d\n", count);
    for (std::size_t i = 0; i < count && i < N; ++i)
        s += format("  parameters          : 0x%08X\n", params[i]);
    return s;
}

// Reads a container within the given limits. The count follows the length
// field; a parameter that lies past the end of the data stays 0.
template <std::size_t N>
bool parse(const std::optional<Bytes>& data, const solvane::ptp::ContainerLimits& limits, std::uint16_t& code,
           std::uint32_t& tid, std::uint16_t& count, std::array<std::uint32_t, N>& params)
{
    // Two lengths are checked against the limit: the bytes actually held here, and below the
    // length the header claims, since the two may differ.
    if (!data || data->size() > limits.maxLength)
        return false;
    const auto header = solvane::ptp::decodeContainerHeader(*data);
    if (!header || header->length > limits.maxLength || std::uint16_t(header->type) != limits.type)
        return false;
    // The outputs are written only after every check has passed, so a refused container leaves the
    // caller's fields untouched.
    code = header->code;
    tid = header->transactionId;
    // Whole parameters only: a length of 20 gives (20 - 12) / 4 = 2, and a length of 18 gives 1,
    // the two odd bytes being ignored.
    count = std::uint16_t((header->length - solvane::ptp::kContainerHeaderSize) / 4);
    solvane::ptp::ByteReader reader(std::span<const std::uint8_t>(*data).subspan(solvane::ptp::kContainerHeaderSize));
    for (std::size_t i = 0; i < count && i < N; ++i)
        if (!reader.read(params[i]))
            params[i] = 0;
    return true;
}

} // namespace

Bytes PTPOperationRequest::commandBuffer() const
{
    // The slot array holds five parameters; a larger count sends those five.
    const std::uint16_t count = std::min<std::uint16_t>(numberOfParameters, 5);
    return solvane::ptp::encodeContainer(solvane::ptp::makeCommand(
                                             operationCode, transactionID,
                                             std::vector<std::uint32_t>(parameters.begin(), parameters.begin() + count)))
        .value;
}

std::string PTPOperationRequest::description() const
{
    std::string s = header("PTPOperationRequest", this);
    s += format("  operationCode       : 0x%04x\n", operationCode);
    // Clamped as in commandBuffer(), so the count printed here agrees with the parameters in the
    // dump below.
    s += body(transactionID, std::min<std::uint16_t>(numberOfParameters, 5), parameters);
    s += "  command buffer: " + dataDescription(commandBuffer()) + "\n";
    return trimmedDescription(s);
}

std::optional<PTPOperationResponse> PTPOperationResponse::initWithData(const std::optional<Bytes>& data)
{
    PTPOperationResponse r;
    if (!parse(data, solvane::ptp::kResponseContainerLimits, r.responseCode, r.transactionID, r.numberOfParameters, r.parameters))
        return std::nullopt;
    return r;
}

std::string PTPOperationResponse::description() const
{
    std::string s = header("PTPOperationResponse", this);
    s += format("  responseCode        : 0x%04x\n", responseCode);
    s += body(transactionID, numberOfParameters, parameters);
    return trimmedDescription(s);
}

std::optional<PTPEvent> PTPEvent::initWithData(const std::optional<Bytes>& data)
{
    PTPEvent e;
    if (!parse(data, solvane::ptp::kEventContainerLimits, e.eventCode, e.transactionID, e.numberOfParameters, e.parameters))
        return std::nullopt;
    return e;
}

// Unlike the other two descriptions, this one isn't trimmed: it keeps its leading line end and
// closes with an empty line.
std::string PTPEvent::description() const
{
    char head[64];
    std::snprintf(head, sizeof head, "\n%s <%p>:\n", "PTPEvent", static_cast<const void*>(this));
    std::string s = head;
    s += format("  eventCode           : 0x%04x\n", eventCode);
    s += body(transactionID, numberOfParameters, parameters);
    return s + "\n";
}

std::string dataDescription(const Bytes& data)
{
    std::string s = "<";
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The space goes before bytes 4, 8 and so on, so a buffer of exactly four bytes has no
        // trailing space.
        if (i > 0 && i % 4 == 0)
            s += ' ';
        // The high half comes first: 0x3f is written as "3", then "f".
        s += "0123456789abcdef"[data[i] >> 4];
        s += "0123456789abcdef"[data[i] & 0xf];
    }
    return s + ">";
}

std::string trimmedDescription(const std::string& text)
{
    constexpr const char* kSpace = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(kSpace);
    const auto last = text.find_last_not_of(kSpace);
    // Text of white space alone has no first position and gives an empty string. For " ab\n",
    // first is 1 and last is 2, so two characters are kept.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

const char* ptpResponseCodeName(std::uint16_t code)
{
    // The code table's names are literals, so the view's text ends in a NUL.
    const auto name = solvane::ptp::responseName(code);
    // The pointer outlives the local optional because it refers to the table's literal; callers
    // must not free it, and must expect null for a code without a name.
    return name ? name->data() : nullptr;
}

} // namespace hvdriver
