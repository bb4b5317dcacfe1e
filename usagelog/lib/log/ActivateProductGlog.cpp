// One upload request to the usage-log server and the recording of its reply.
#include "CNetwork.h"
#include "CXML.h"
#include "UlixFeedback.h"
#include "UlixStrings.h"
#include "RequestTemplate.h"
#include "UsageLog.h"
#include "UsageLogFrame.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace usagelog;

namespace {

constexpr int kUploadLockTries = 3;
constexpr int kUploadLockWaitMs = 1000;
// The template's value slots; later ones carry no value.
constexpr std::size_t kSlotCount = 37;

using TextCallback = void (*)(const char*);

// The product's feedback XML (empty when there is none).
std::string feedbackXml(std::uint16_t productId)
{
    int status = 0;
    int size = 0;
    ulix_feedback_encode_xml(&status, productId, nullptr, &size);
    if (status != 0 || size <= 0)
        return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    ulix_feedback_encode_xml(&status, productId, text.data(), &size);
    if (status != 0)
        return {};
    text.resize(std::strlen(text.c_str()));
    return text;
}

bool validCategory(int category)
{
    return (category >= 1 && category <= 9) || category == 91 || category == 92;
}

// Index of the category's flag in record 5250.
int flagOfCategory(int category)
{
    return category <= 9 ? category - 1 : category - 91 + 9;
}

std::optional<std::vector<char>> pcInfoBytes(int key)
{
    int status = 0;
    int size = 0;
    ulix_GetPCInfo(&status, key, &size, nullptr);
    if (status != 0 || size < 0)
        return std::nullopt;
    std::vector<char> bytes(static_cast<std::size_t>(size) + 1, 0);
    if (size > 0) {
        ulix_GetPCInfo(&status, key, &size, bytes.data());
        if (status != 0)
            return std::nullopt;
    }
    return bytes;
}

// A text key; empty when the read fails, `fallback` when it gives "".
SlotValue pcInfoText(int key, const char* fallback = nullptr)
{
    SlotValue value;
    value.form = SlotForm::Escaped;
    auto bytes = pcInfoBytes(key);
    if (!bytes)
        return value;
    value.text = std::string(bytes->data());
    if (value.text.empty() && fallback)
        value.text = fallback;
    return value;
}

SlotValue escaped(const char* field, std::size_t size)
{
    return {std::string(field, strnlen(field, size)), SlotForm::Escaped};
}

std::string decimal(long value)
{
    char text[16] = {};
    ltoa_s(value, text);
    return text;
}

// "vv.vv.vv" from the three version texts: each character adds
// (character - '0') to ten times the number so far, unchecked. The number is
// taken modulo 100 so that each part stays two digits: the request carries it
// unescaped.
std::string productVersion(const ulix_ProductInfo& product)
{
    std::string out;
    for (const char* part : {product.version1, product.version2, product.version3}) {
        long v = 0;
        for (std::size_t i = 0; i < 16 && part[i]; ++i)
            v = (v * 10 + (part[i] - '0')) % 100;
        if (v < 0)
            v += 100;
        if (!out.empty())
            out += '.';
        out += static_cast<char>('0' + v / 10);
        out += static_cast<char>('0' + v % 10);
    }
    return out;
}

// The values the request gathers itself: the version record, the category
// and type, the adapters, screens and machine identifiers, the product's
// number and version, and the feedback when no upload text is given.
void directValues(std::vector<SlotValue>& slots, int category, int requestType, const ulix_ProductInfo& product,
    const char* uploadText)
{
    {
        int status = 0;
        ulix_VersionInfo version {};
        ulix_GetVersionInfo(&status, &version);
        if (status == 0)
            slots[2] = escaped(version.version, sizeof version.version);
    }
    slots[3].text = {static_cast<char>('0' + category / 10), static_cast<char>('0' + category % 10)};
    slots[4].text = {static_cast<char>('0' + requestType % 10)};
    slots[8].form = slots[9].form = SlotForm::Escaped;
    if (auto gpus = pcInfoBytes(1780); !gpus || gpus->size() < 2) {
        slots[8].text = "UNKNOWN";
    } else {
        const auto count = static_cast<unsigned char>((*gpus)[0]);
        std::size_t at = 1;
        for (unsigned i = 0; i < count && i < 2 && at < gpus->size() - 1; ++i) {
            const auto length = static_cast<unsigned char>((*gpus)[at]);
            const std::size_t room = gpus->size() - 1 - (at + 1);
            std::string name(gpus->data() + at + 1, strnlen(gpus->data() + at + 1, std::min<std::size_t>(length, room)));
            if (i == 0 && (length == 0 || name.empty()))
                name = "UNKNOWN";
            slots[8 + i].text = name;
            at += 1 + length;
        }
    }
    if (auto screens = pcInfoBytes(1800); screens && screens->size() > 1 && (*screens)[0] != 0) {
        screens->resize(std::max<std::size_t>(screens->size(), 48), 0);
        for (int i = 0; i < 4; ++i) {
            std::int64_t number = 0;
            std::memcpy(&number, screens->data() + 1 + 8 * i, sizeof number);
            slots[11 + static_cast<std::size_t>(i)].text = decimal(static_cast<long>(number));
        }
    }
    if (auto ids = pcInfoBytes(1130); ids && !ids->empty()) {
        const auto count = std::min<int>(static_cast<unsigned char>((*ids)[0]), 3);
        for (int i = 0; i < count; ++i) {
            const std::size_t at = 1 + 65 * static_cast<std::size_t>(i);
            if (at + 65 > ids->size() - 1)
                break;
            const auto type = static_cast<unsigned char>((*ids)[at]);
            std::string hex;
            for (std::size_t k = 0; k < 64; ++k) {
                const char c = (*ids)[at + 1 + k];
                if (std::isxdigit(static_cast<unsigned char>(c)))
                    hex += c;
            }
            slots[20 + 2 * static_cast<std::size_t>(i)].text = {'0', static_cast<char>('0' + type % 10)};
            slots[21 + 2 * static_cast<std::size_t>(i)].text = hex;
        }
    }
    slots[29].text = decimal(product.productId);
    slots[32].text = productVersion(product);
    if (!uploadText)
        slots[36].text = feedbackXml(product.productId);
}

// The product record's texts and the upload text.
void givenValues(std::vector<SlotValue>& slots, const ulix_ProductInfo& product, const char* uploadText)
{
    slots[26] = escaped(product.uploadText2, sizeof product.uploadText2);
    slots[27] = escaped(product.group, sizeof product.group);
    slots[28] = escaped(product.item, sizeof product.item);
    slots[30] = escaped(product.region, sizeof product.region);
    slots[31] = escaped(product.language, sizeof product.language);
    slots[33] = escaped(product.uploadText1, sizeof product.uploadText1);
    slots[34].text = "00000000000000";
    slots[35] = escaped(product.delivery, sizeof product.delivery);
    if (uploadText)
        slots[36].text = uploadText;
}

// The values of the PC-information keys, in slot order.
void keyedValues(std::vector<SlotValue>& slots)
{
    slots[0] = pcInfoText(1310);
    slots[1] = pcInfoText(1320);
    slots[5] = pcInfoText(1710, "UNKNOWN");
    slots[6] = pcInfoText(1720, "UNKNOWN");
    slots[7] = pcInfoText(1770, "UNKNOWN");
    slots[10] = pcInfoText(1790);
    slots[15] = pcInfoText(1730, "UNKNOWN");
    slots[16] = pcInfoText(1740, "UNKNOWN");
    if (auto pcId = pcInfoBytes(1110))
        slots[17] = escaped(pcId->data(), 16);
    slots[18] = pcInfoText(1120);
    slots[19] = pcInfoText(1330);
}

// NUL at the last byte of each text field, so no read runs past it.
void terminateFields(ulix_ProductInfo& product)
{
    product.group[255] = 0;
    product.item[255] = 0;
    for (char* field : {product.delivery, product.region, product.language, product.version1, product.version2,
             product.version3})
        field[7] = 0;
    product.uploadText1[31] = 0;
    product.uploadText2[41] = 0;
}

template <typename T>
std::optional<T> pcInfoValue(int key)
{
    auto bytes = pcInfoBytes(key);
    if (!bytes || bytes->size() < sizeof(T) + 1)
        return std::nullopt;
    T value {};
    std::memcpy(&value, bytes->data(), sizeof value);
    return value;
}

// A callback whose pointer cannot be read is skipped, as an unset one is.
void callBack(int key, const char* text)
{
    TextCallback callback = nullptr;
    allocates([&] { callback = pcInfoValue<TextCallback>(key).value_or(nullptr); });
    if (callback)
        callback(text);
}

// Step 12 with address 1, then step 13 with address 2 when that failed and
// is not empty; an address is sent to only when its time-out could be read
// too. `result` stays -1 when no exchange could be tried. False when memory
// ran out for an address: the call has failed at the step's position.
bool exchange(UlixCall& call, CNetwork& network, const std::string& request, int& result, int& addressUsed,
    std::string& address)
{
    result = -1;
    for (int n = 1; n <= 2 && result != 0; ++n) {
        const int step = 11 + n;
        call.step(step);
        const bool made = allocatesAt(call, step, [&] {
            auto text = pcInfoBytes(n == 1 ? 1140 : 1150);
            if (!text || text->size() < 2 || (n == 2 && (*text)[0] == '\0'))
                return;
            const auto timeout = pcInfoValue<std::int32_t>(n == 1 ? 1160 : 1170);
            if (!timeout)
                return;
            network.ActivateProduct(&result, text->data(), request.c_str(), *timeout);
            addressUsed = n;
            address = text->data();
        });
        if (!made)
            return false;
    }
    return true;
}

// A number from its characters as the reply's fields are read: each one adds
// (character - '0') to ten times the number so far, unchecked.
std::uint32_t replyNumber(const char* text, std::size_t length)
{
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < length; ++i)
        number = number * 10u + static_cast<std::uint32_t>(text[i] - '0');
    return number;
}

// Takes the reply over into the stores. Returns 0 when the server accepted
// the upload, else 212: the sender deletes what was uploaded on success, so a
// refusal must not count as one.
int recordReply(const ulix_ResponseInfo& reply, int category, const ulix_ProductInfo& product)
{
    int ignored = 0;
    ulix_SetRecordInfo(&ignored, 2020, sizeof reply, reinterpret_cast<const char*>(&reply));
    const auto year = static_cast<std::uint16_t>(replyNumber(reply.date, 4));
    char date[7] = {static_cast<char>(year >> 8), static_cast<char>(year & 0xFF)};
    for (int i = 0; i < 5; ++i)
        date[2 + i] = static_cast<char>(replyNumber(reply.date + 4 + 2 * i, 2));
    ulix_SetRecordInfo(&ignored, 5150, sizeof date, date);
    static const char kNothing = 0;
    ulix_SetRecordInfo(&ignored, 9300, 0, &kNothing);
    ulix_SetRecordInfo(&ignored, 9400, 0, &kNothing);

    std::int32_t state = 2;
    if (reply.message[0] != '\0') {
        ulix_SetRecordInfo(&ignored, 5260, sizeof state, reinterpret_cast<const char*>(&state));
        return kUlixReplyRefused;
    }
    const bool success = reply.status[2] == '0' && reply.status[3] == '0';
    if (!success)
        state = (static_cast<std::int32_t>(static_cast<signed char>(reply.status[2])) << 8) |
                static_cast<std::int32_t>(static_cast<signed char>(reply.status[3]));
    ulix_SetRecordInfo(&ignored, 5260, sizeof state, reinterpret_cast<const char*>(&state));
    ulix_SetPCInfo(&ignored, 1110, 16, reply.pcId);
    if (reply.number[0] != '\0') {
        const auto number = static_cast<std::int32_t>(replyNumber(reply.number, strnlen(reply.number, sizeof reply.number)));
        ulix_SetRecordInfo(&ignored, 5200, sizeof number, reinterpret_cast<const char*>(&number));
    }
    if (!success)
        return kUlixReplyRefused;
    char flags[32] = {};
    int size = sizeof flags;
    int status = 0;
    ulix_GetRecordInfo(&status, 5250, &size, flags);
    if (status != 0)
        std::memset(flags, 0, sizeof flags);
    flags[flagOfCategory(category)] = 1;
    ulix_SetRecordInfo(&ignored, 5250, sizeof flags, flags);
    ulix_SetRecordInfo(&ignored, 2010, sizeof product, reinterpret_cast<const char*>(&product));
    return 0;
}

} // namespace

void ulix_ActivateProductGlog(int* status, int category, int requestType, ulix_ProductInfo* product,
    ulix_ResponseInfo* reply, const char* uploadText)
{
    if (!status)
        return;
    UlixCall call(status, kFnActivateProductGlog);
    if (!call.ok())
        return;
    call.argument(category);
    call.argument(requestType);
    call.begin();
    if (!validCategory(category))
        return call.fail(1, 372);
    if (requestType != 3)
        return call.fail(2, 373);
    if (!product)
        return call.fail(3, 374);
    if (!reply)
        return call.fail(4, 375);
    // Objects whose making failed earlier in this lifetime stay missing.
    UlixObjects& objects = ulixObjects();
    if (!objects.network || !objects.xml)
        return call.fail(1, kUlixStep1);

    call.step(2);
    int lock = 0;
    for (int attempt = 0; attempt < kUploadLockTries; ++attempt) {
        ulix_Lock(&lock, 0, kKindUploadLock);
        if (lock == 0)
            break;
        sleepMilliseconds(kUploadLockWaitMs);
    }
    if (lock != 0) {
        // The lock object made for the tries leaves the held-lock list again.
        int ignored = 0;
        ulix_UnLock(&ignored, 0, kKindUploadLock);
        return call.fail(2, lock);
    }
    struct UploadLock {
        ~UploadLock()
        {
            int ignored = 0;
            ulix_UnLock(&ignored, 0, kKindUploadLock);
        }
    } held;

    // The template is kept only in its stored form.
    call.step(3);
    const int encodedLength = ulixEncodedLength(UlixString::RequestTemplate);
    const unsigned char* encoded = ulixEncodedBytes(UlixString::RequestTemplate);
    int decoded = 0;
    int templateLength = 0;
    ulix_HashDecrypt(&decoded, encodedLength, encoded, &templateLength, nullptr, 0);
    if (decoded != 0)
        return call.fail(5, decoded);
    std::string templ;
    if (!allocatesAt(call, 6, [&] { templ.assign(static_cast<std::size_t>(templateLength) + 1, '\0'); }))
        return;
    ulix_HashDecrypt(&decoded, encodedLength, encoded, &templateLength, reinterpret_cast<unsigned char*>(templ.data()), 0);
    if (decoded != 0)
        return call.fail(7, decoded);
    templ.resize(static_cast<std::size_t>(templateLength));

    call.step(4);
    std::vector<SlotValue> slots;
    if (!allocatesAt(call, 8, [&] { slots.resize(kSlotCount); }))
        return;
    call.step(5);
    terminateFields(*product);
    // A value left out for want of memory would go to the server as if it
    // were empty (the feedback or the chunk among them), so every value's
    // copy fails the call.
    call.step(6);
    if (!allocatesAt(call, 9, [&] { directValues(slots, category, requestType, *product, uploadText); }))
        return;
    call.step(7);
    if (!allocatesAt(call, 9, [&] { givenValues(slots, *product, uploadText); }))
        return;
    call.step(8);
    if (!allocatesAt(call, 9, [&] { keyedValues(slots); }))
        return;
    // The request is sized as it is filled: one buffer serves both steps.
    call.step(9);
    call.step(10);
    std::string request;
    if (!allocatesAt(call, 11, [&] { request = fillTemplate(templ, slots); }))
        return;
    call.step(11);
    callBack(1190, request.c_str());

    CNetwork& network = *objects.network;
    int result = -1;
    int addressUsed = 0;
    std::string address;
    if (!exchange(call, network, request, result, addressUsed, address))
        return;
    call.step(14);
    if (result != 0)
        return call.fail(14, result);

    call.step(15);
    int length = 0;
    const char* body = network.GetResponse(&length);
    const bool told = allocatesAt(call, 15, [&] {
        const std::string replyText = body ? std::string(body, static_cast<std::size_t>(length)) : std::string();
        callBack(1200, replyText.c_str());
        callBack(1200, ("URL(" + std::to_string(addressUsed) + "):" + address).c_str());
    });
    int parsed = 0;
    if (told)
        objects.xml->DeserializeResponse(&parsed, reply, length, body);
    network.ReleaseResponse();
    if (!told)
        return;
    if (parsed != 0)
        return call.fail(15, kUlixReplyNotXml);
    call.step(16);
    if (const int accepted = recordReply(*reply, category, *product); accepted != 0)
        return call.fail(16, accepted);
}

void ulix_IsNetworkAvailable(int* status)
{
    if (!status)
        return;
    // One trace entry of its own and no exit entry; the network object
    // decodes its own address (which traces as any decoding does).
    *status = 0;
    usagelog::frameInit(status);
    if (*status != 0)
        return;
    ulixTrace(1, 1, kFnIsNetworkAvailable, 1, 1);
    if (CNetwork* network = ulixObjects().network.get())
        network->IsNetworkAvailable(status);
    else
        *status = kUlixStep1;
}
