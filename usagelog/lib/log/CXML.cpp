#include "CXML.h"

#include "CNetwork.h"
#include "ReplyDocument.h"
#include "UlixStrings.h"

#include <algorithm>
#include <cstring>
#include <cstddef>
#include <exception>

namespace {

struct Field {
    UlixString path;
    std::size_t offset;
    std::size_t size;
};

// The seven reply fields, each with the stored path of its element.
constexpr Field kFields[] = {
    {UlixString::ReplyText1, offsetof(ulix_ResponseInfo, text1), sizeof(ulix_ResponseInfo::text1)},
    {UlixString::ReplyDate, offsetof(ulix_ResponseInfo, date), sizeof(ulix_ResponseInfo::date)},
    {UlixString::ReplyPcId, offsetof(ulix_ResponseInfo, pcId), sizeof(ulix_ResponseInfo::pcId)},
    {UlixString::ReplyMessage, offsetof(ulix_ResponseInfo, message), sizeof(ulix_ResponseInfo::message)},
    {UlixString::ReplyStatus, offsetof(ulix_ResponseInfo, status), sizeof(ulix_ResponseInfo::status)},
    {UlixString::ReplyText6, offsetof(ulix_ResponseInfo, text6), sizeof(ulix_ResponseInfo::text6)},
    {UlixString::ReplyNumber, offsetof(ulix_ResponseInfo, number), sizeof(ulix_ResponseInfo::number)},
};

} // namespace

void CXML::DeserializeResponse(int* status, ulix_ResponseInfo* reply, int length, const char* text)
{
    if (!status)
        return;
    *status = 0;
    if (!reply) {
        *status = 372;
        return;
    }
    if (length < 1) {
        *status = 373;
        return;
    }
    if (!text) {
        *status = 374;
        return;
    }
    try {
        // The whole body is the document: the length counts no terminator.
        auto document = ReplyDocument::parse(std::string_view(text, static_cast<std::size_t>(length)));
        if (!document || document->select("/ulgReply").size() != 1) {
            *status = kUlixReplyNotXml;
            return;
        }
        std::memset(reply, 0, sizeof *reply);
        auto* bytes = reinterpret_cast<char*>(reply);
        int decoding = 0;
        for (const Field& field : kFields) {
            CDecryptedText path(*this);
            decoding = path.decode(field.path);
            if (decoding != 0)
                continue;
            const auto values = document->select(path.text());
            if (values.size() != 1)
                continue;
            std::memcpy(bytes + field.offset, values[0].data(), std::min(values[0].size(), field.size));
        }
        *status = decoding;
    } catch (const std::exception&) {
        *status = 321;
    }
}
