#include "CXML.h"

#include "CNetwork.h"
#include "ReplyDocument.h"
#include "Ulix.h"
#include "UlixStrings.h"

#include <algorithm>
#include <cstring>
#include <cstddef>
#include <exception>
#include <new>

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

int CXML::CreateDecryptedText(int encodedLength, const unsigned char* encoded, int* length, char** text, int mode)
{
    int error = 0;
    int decoded = 0;
    ulix_HashDecrypt(&error, encodedLength, encoded, &decoded, nullptr, mode);
    if (error != 0)
        return 360;
    auto* buffer = new (std::nothrow) char[static_cast<std::size_t>(decoded) + 1]();
    if (!buffer)
        return 301;
    ulix_HashDecrypt(&error, encodedLength, encoded, &decoded, reinterpret_cast<unsigned char*>(buffer), mode);
    if (error != 0) {
        delete[] buffer;
        return 361;
    }
    buffer[decoded] = '\0';
    if (length)
        *length = decoded + 1;
    if (text)
        *text = buffer;
    else
        delete[] buffer;
    return 0;
}

void CXML::ReleaseDecryptedText(char** text)
{
    if (!text)
        return;
    delete[] *text;
    *text = nullptr;
}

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
            char* path = nullptr;
            int pathLength = 0;
            decoding = CreateDecryptedText(ulixEncodedLength(field.path), ulixEncodedBytes(field.path), &pathLength,
                &path, 0);
            if (decoding != 0)
                continue;
            struct Release {
                CXML& xml;
                char*& text;
                ~Release() { xml.ReleaseDecryptedText(&text); }
            } release{*this, path};
            const auto values = document->select(path);
            if (values.size() != 1)
                continue;
            std::memcpy(bytes + field.offset, values[0].data(), std::min(values[0].size(), field.size));
        }
        *status = decoding;
    } catch (const std::exception&) {
        *status = 321;
    }
}
