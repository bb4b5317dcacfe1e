// glog_activate end to end against a loopback server: chunks, requests,
// replies and what they leave in the stores.
#include "CKeyValue.h"
#include "CLogger.h"
#include "CNetwork.h"
#include "CQException.h"
#include "Ulix.h"
#include "UlixFrame.h"
#include "UlixPCInfo.h"
#include "UlixStrings.h"
#include "UsageLog.h"
#include "UsageLogState.h"
#include "UploadChunk.h"

#include "FailingAllocations.h"
#include "LoopbackHttpServer.h"
#include "UsageLogTestSupport.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <atomic>
#include <cstddef>
#include <iterator>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::LoopbackHttpServer;

// The status "0000" together with an empty message makes this reply an accepting one. The
// identifier and the number 12 are values the tests look for in the stores afterwards.
const std::string kAccepted = "<?xml version=\"1.0\"?><ulgReply><text1>t</text1><date>20240131235959</date>"
                              "<pcId>PCID0123456789AB</pcId><message></message><status>0000</status>"
                              "<text6/><number>12</number></ulgReply>";

// The identifier differs from the one in the accepting reply, so a test can tell which reply was
// stored. A message that is not empty turns even the status "0000" into a refusal.
std::string replyWithStatus(const std::string& status, const std::string& message = "", const std::string& number = "")
{
    return "<ulgReply><date>20240131235959</date><pcId>OTHER00000000000</pcId><message>" + message +
           "</message><status>" + status + "</status><number>" + number + "</number></ulgReply>";
}

std::vector<std::uint8_t> base64Decode(const std::string& text)
{
    std::vector<std::uint8_t> out;
    std::uint32_t bits = 0;
    int have = 0;
    for (char c : text) {
        int v = -1;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        // Characters outside the alphabet are skipped, which takes care of the line breaks in the
        // upload text.
        if (v < 0)
            continue;
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        // Four characters of 6 bits make three bytes: "YWJj" is 24, 22, 9, 35, together 0x616263,
        // or "abc". An incomplete last group is dropped; the upload text has none, because its
        // input is filled up to whole groups.
        if (++have == 4) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            have = 0;
        }
    }
    return out;
}

// The PNG carried in a request's upload text; empty when there is none.
std::vector<std::uint8_t> imageOf(const std::string& request)
{
    const std::size_t start = request.find("<![CDATA[");
    const std::size_t end = request.find("]]>");
    if (start == std::string::npos || end == std::string::npos)
        return {};
    // 9 is the length of "<![CDATA[", so the decoded range lies strictly between the two marks.
    auto image = base64Decode(request.substr(start + 9, end - start - 9));
    // 24 bytes reach to the end of the width and height in the IHDR chunk: 8 of signature, 4 of
    // length, 4 of type, 8 of size. Callers may therefore read the width at offset 16 of any image
    // that is not empty.
    if (image.size() < 24 || std::memcmp(image.data() + 1, "PNG", 3) != 0 || std::memcmp(image.data() + 12, "IHDR", 4) != 0)
        return {};
    return image;
}

std::uint32_t bigEndian32(const std::uint8_t* bytes)
{
    // The first byte is widened to unsigned before the shift; as a plain int, a value of 0x80 or
    // more would be shifted into the sign bit.
    return (static_cast<std::uint32_t>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
}

// The width in the IHDR of the PNG carried in a request's upload text.
std::uint32_t imageWidth(const std::string& request)
{
    const auto image = imageOf(request);
    return image.empty() ? 0 : bigEndian32(&image[16]);
}

// The chunk a request carries: the first `length` bytes of its image's one
// row of pixels, after the row's filter byte.
std::vector<std::uint8_t> chunkOf(const std::string& request, std::size_t length)
{
    const auto image = imageOf(request);
    std::vector<std::uint8_t> packed;
    // The walk starts after the 8-byte signature. A PNG chunk takes 12 bytes besides its data:
    // length, type and checksum, 4 each.
    for (std::size_t at = 8; !image.empty() && at + 12 <= image.size();) {
        const std::uint32_t size = bigEndian32(&image[at]);
        // A length that points past the end of the image stops the walk before any of that data is
        // copied.
        if (at + 12 + size > image.size())
            break;
        // The data of several IDAT chunks forms one zlib stream, so the pieces are joined before
        // they are unpacked.
        if (std::memcmp(&image[at + 4], "IDAT", 4) == 0)
            packed.insert(packed.end(), image.begin() + static_cast<std::ptrdiff_t>(at + 8),
                image.begin() + static_cast<std::ptrdiff_t>(at + 8 + size));
        at += 12 + size;
    }
    // A row has one filter byte and three bytes per pixel. At a width of 44 that is 1 + 132 bytes,
    // of which a 44-byte chunk fills the first 44 after the filter byte.
    std::vector<std::uint8_t> row(1 + 3 * static_cast<std::size_t>(imageWidth(request)));
    // Goes in as the room in the row and comes back as the number of bytes unpacked, which is then
    // checked against the length asked for.
    uLongf rowLength = row.size();
    if (packed.empty() || uncompress(row.data(), &rowLength, packed.data(), packed.size()) != Z_OK ||
        rowLength < 1 + length)
        return {};
    return {row.begin() + 1, row.begin() + 1 + static_cast<std::ptrdiff_t>(length)};
}

// Gives each test an initialised library with one product, and takes back afterwards what would
// reach the next test. The stores are shared by the whole program, so setting up and tearing down
// have to mirror each other.
class Upload : public ::testing::Test {
protected:
    static constexpr std::uint16_t kProduct = 1032;

    void SetUp() override
    {
        // The key values live in the library and not in the fixture; values left by an earlier
        // test would otherwise be packed into this one's chunks.
        usagelog::keyValues().clear();
        std::memset(&product, 0, sizeof product);
        std::strcpy(product.group, "Halvo");
        std::strcpy(product.item, "Solvane");
        std::strcpy(product.version1, "1");
        std::strcpy(product.version2, "2");
        std::strcpy(product.version3, "10");
        // The "<" is there on purpose: it has to appear escaped in the request.
        std::strcpy(product.region, "a<b");
        product.productId = kProduct;
        ulix_Init(&status, &product, 0, 500);
        // A failed start ends the set-up here, and the test body does not run against a library
        // that is not ready.
        ASSERT_EQ(status, 0);
        glog_set_mode(&status, 1);
    }

    void TearDown() override
    {
        int ignored = 0;
        ulix_Rollback(&ignored, &product);
        // Both address keys are emptied while the strings behind them still exist, since the
        // members are destroyed after this method.
        ulix_SetPCInfo(&ignored, 1140, 0, "");
        ulix_SetPCInfo(&ignored, 1150, 0, "");
    }

    void useAddresses(const std::string& first, const std::string& second = "")
    {
        // The texts are copied into members before they are handed over, so the bytes given to the
        // library live as long as the fixture and not just for this call.
        first_ = first;
        second_ = second;
        // The size includes the NUL, so an empty second address is passed as one byte.
        ulix_SetPCInfo(&status, 1140, static_cast<unsigned>(first_.size() + 1), first_.c_str());
        ulix_SetPCInfo(&status, 1150, static_cast<unsigned>(second_.size() + 1), second_.c_str());
    }

    std::int32_t record32(int key)
    {
        // The -1 is none of the values the tests expect, so a read that stores nothing is not
        // mistaken for a record.
        std::int32_t value = -1;
        int size = sizeof value;
        ulix_GetRecordInfo(&status, key, &size, &value);
        return value;
    }

    // The index is the request's category less one: an upload of category 7 sets flag 6, one of
    // category 1 sets flag 0. It must stay below 32, the size of the buffer.
    int flagOf(int index)
    {
        char flags[32] = {};
        int size = sizeof flags;
        ulix_GetRecordInfo(&status, 5250, &size, flags);
        return flags[index];
    }

    ulix_ProductInfo product {};
    ulix_ResponseInfo reply {};
    int status = 0;
    std::string first_;
    std::string second_;
};

TEST_F(Upload, AChunkOfNoBytesMakesTheRequestWithTheFeedbackInstead)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    useAddresses(server.url());
    // One stored feedback text: key 5, kind 1, "fb" and the closing NULs. The
    // record store keeps the address, so the bytes outlive the call.
    static const char kFeedback[] = {5, 0, 0, 0, 1, 'f', 'b', 0, 0};
    ulix_SetRecordInfo(&status, 9300, sizeof kFeedback, kFeedback);
    ASSERT_EQ(status, 0);

    int sent = 0;
    // The pointer is valid and the length passed is 0, so it is the length that makes this an
    // empty chunk.
    const std::uint8_t unused = 0;
    glog_activate2(&sent, 7, 3, &product, &reply, &unused, 0);
    EXPECT_EQ(sent, 0);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& body = requests[0].body;
    // The request is still sent, but the place of the image stays empty and the stored feedback is
    // written as elements.
    EXPECT_EQ(body.find("<![CDATA["), std::string::npos) << "no upload text";
    EXPECT_NE(body.find("<feedback_key key=\"5\" type=\"1\">"), std::string::npos) << body;
    EXPECT_NE(body.find("<valstr>fb</valstr>"), std::string::npos) << body;
}

TEST_F(Upload, OneChunkIsSentAsAnImageAndAnAcceptingReplyIsRecorded)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    useAddresses(server.url());
    glog_set_key_value_int_one(&status, kProduct, 5, "ab", 7);
    // The second record has the same key under another product. The image width checked below
    // leaves no room for it, so it must have stayed out of the chunk.
    glog_set_key_value_int_one(&status, kProduct + 1, 5, "other product", 7);

    glog_activate(&status, 7, 3, &product, &reply);
    EXPECT_EQ(status, 0);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& body = requests[0].body;
    // The category is written with two digits, 7 as "07", while the type stays a single digit.
    EXPECT_NE(body.find("<request category=\"07\" type=\"3\"/>"), std::string::npos) << body;
    EXPECT_NE(body.find("version=\"01.02.10\""), std::string::npos);
    EXPECT_NE(body.find("region=\"a&lt;b\""), std::string::npos);
    EXPECT_NE(body.find("id=\"1032\""), std::string::npos);
    // The image is as many pixels wide as the chunk has bytes: 26 + 14 + 4 = 44, where the item is
    // 8 bytes, the name "ab" and a 4-byte value.
    EXPECT_EQ(imageWidth(body), 44u); // header, one 14-byte item, end mark

    EXPECT_EQ(std::string(reply.status, 4), "0000");
    // An accepting reply leaves a 2 in record 5260 and not the characters of its status; the
    // number 12 from the reply goes to record 5200.
    EXPECT_EQ(record32(5260), 2);
    EXPECT_EQ(record32(5200), 12);
    EXPECT_EQ(flagOf(6), 1);
    char pcId[16] = {};
    int size = sizeof pcId;
    // The identifier the server assigned has replaced the local one, and later requests carry it.
    ulix_GetPCInfo(&status, 1110, &size, pcId);
    EXPECT_EQ(std::string(pcId, 16), "PCID0123456789AB");
    // The upload leaves the values to the caller.
    int value = 0;
    glog_get_key_value_int_one(&status, kProduct, 5, "ab", &value);
    EXPECT_EQ(value, 7);
}

TEST_F(Upload, AnIdentifierThatCannotBeReadGoesOutAsTheCharacterZero)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    useAddresses(server.url());
    ulix_SetPCInfo(&status, 1110, 16, "PCID0123456789AB");
    ASSERT_EQ(status, 0);
    glog_set_key_value_int_one(&status, kProduct, 5, "ab", 7);
    std::vector<std::uint8_t> expected(16, 0);
    expected[0] = '0';
    struct Case {
        bool readable;
        std::vector<std::uint8_t> identifier;
    };
    // The literal's closing NUL is left out, so 16 bytes remain, the full width of the identifier.
    const Case cases[] = {{true, std::vector<std::uint8_t>(std::begin("PCID0123456789AB"), std::end("PCID0123456789AB") - 1)},
        {false, expected}};
    for (const Case& c : cases) {
        // Without the PC-info store the identifier cannot be read.
        auto store = c.readable ? nullptr : std::move(ulixObjects().pcInfoStore);
        // The upload has to succeed without the store as well: just the identifier falls back, to
        // the character '0' and 15 zero bytes.
        glog_activate(&status, 7, 3, &product, &reply);
        // The store goes back before anything else uses it; the call at the end of the loop writes
        // the identifier into it again.
        if (store)
            ulixObjects().pcInfoStore = std::move(store);
        EXPECT_EQ(status, 0);
        const auto requests = server.requests();
        ASSERT_FALSE(requests.empty());
        // The server is shared by both cases, so the last request is this case's. 44 is the whole
        // chunk with its one item and end mark.
        const auto chunk = chunkOf(requests.back().body, 44);
        ASSERT_EQ(chunk.size(), 44u);
        // The identifier follows four opening bytes and the two of the product number, which puts
        // it at bytes 6 to 21.
        EXPECT_EQ(std::vector<std::uint8_t>(chunk.begin() + 6, chunk.begin() + 22), c.identifier) << c.readable;
        // An accepted reply replaced the identifier; put it back for the next case.
        ulix_SetPCInfo(&status, 1110, 16, "PCID0123456789AB");
    }
}

TEST_F(Upload, ProductVersionCountsEveryCharacter)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    useAddresses(server.url());
    // Each part is read as a decimal number in which every character adds its distance from '0',
    // digit or not: "1a" is 1 * 10 + 49 = 59. An empty part counts as 0, and each result is
    // written with two digits.
    const struct {
        const char* parts[3];
        const char* sent;
    } cases[] = {
        {{"1", "2", "10"}, "01.02.10"},
        {{"1a", "", "9"}, "59.00.09"},  // 'a' adds 49
        {{"123", "1-", "7"}, "23.07.07"}, // kept to two digits: 123 and 10 - 3
    };
    for (const auto& c : cases) {
        std::strcpy(product.version1, c.parts[0]);
        std::strcpy(product.version2, c.parts[1]);
        std::strcpy(product.version3, c.parts[2]);
        glog_set_key_value_int_one(&status, kProduct, 5, "ab", 7);
        glog_activate(&status, 7, 3, &product, &reply);
        ASSERT_EQ(status, 0);
        const auto requests = server.requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_NE(requests.back().body.find(std::string("version=\"") + c.sent + "\""), std::string::npos)
            << c.sent << " in " << requests.back().body;
    }
}

TEST_F(Upload, NothingToSendMakesNoRequest)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    useAddresses(server.url());
    // A record without values cannot become an item, so no chunk is made. That is a success with
    // nothing sent, not an error.
    glog_set_key_value_int_many(&status, kProduct, 1, "no values", nullptr, 0);
    glog_activate(&status, 1, 3, &product, &reply);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(Upload, FailuresAreNeverCountedAsDelivered)
{
    struct Case {
        const char* what;
        LoopbackHttpServer::Reply reply;
        int expected;
    };
    LoopbackHttpServer::Reply dropped;
    dropped.dropConnection = true;
    // Two groups of codes: 202 to 204 come from the HTTP exchange, 211 and 212 from what the body
    // says. The 503 and 404 cases carry an accepting reply on purpose, to show that the body does
    // not count when the HTTP status failed.
    const Case cases[] = {
        {"server error", {503, kAccepted}, 204},
        {"gateway time-out", {504, ""}, 202},
        {"not found", {404, kAccepted}, 203},
        {"no reply", dropped, 203},
        {"empty body", {200, ""}, 211},
        {"not a reply", {200, "<html>busy</html>"}, 211},
        {"refused status", {200, replyWithStatus("00E1")}, 212},
        {"message", {200, replyWithStatus("0000", "try later")}, 212},
    };
    // One value serves all the cases, because a failed upload leaves it in place to be sent again.
    glog_set_key_value_int_one(&status, kProduct, 5, "ab", 7);
    for (const Case& c : cases) {
        LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) { return c.reply; });
        useAddresses(server.url());
        glog_activate(&status, 1, 3, &product, &reply);
        EXPECT_EQ(status, c.expected) << c.what;
        // The flag marks a delivered upload of this category, so no failure may set it.
        EXPECT_EQ(flagOf(0), 0) << c.what;
    }
}

TEST_F(Upload, ARefusingReplyIsRecordedWithoutTheFlag)
{
    std::string answer;
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, answer}; });
    useAddresses(server.url());
    glog_set_key_value_int_one(&status, kProduct, 5, "ab", 7);
    const char feedback[] = "feedback";
    // All 16 bytes are handed over, so the array is given that size; the characters after "BEFORE"
    // are zero.
    const char before[16] = "BEFORE";
    // Feedback and identifier are put back before each upload, so what is found afterwards is the
    // work of that one reply.
    auto refuse = [&](const std::string& text) {
        answer = text;
        ulix_SetRecordInfo(&status, 9300, sizeof feedback, feedback);
        ulix_SetRecordInfo(&status, 9400, sizeof feedback, feedback);
        ulix_SetPCInfo(&status, 1110, 16, before);
        glog_activate(&status, 1, 3, &product, &reply);
        EXPECT_EQ(status, 212);
        EXPECT_EQ(flagOf(0), 0);
        for (int key : {9300, 9400}) {
            int size = -1;
            // With a null buffer the call reports just the size, and 0 means that the record is
            // empty.
            ulix_GetRecordInfo(&status, key, &size, nullptr);
            EXPECT_EQ(size, 0) << key << " is emptied by any parsed reply";
        }
        unsigned char date[7] = {};
        int size = sizeof date;
        ulix_GetRecordInfo(&status, 5150, &size, date);
        // The reply's date is stored in binary, the year in two bytes with the high one first:
        // 2024 is 07 E8, then 01, 31 as 1F, 23 as 17, and 59 twice as 3B.
        EXPECT_EQ(std::vector<unsigned char>(date, date + 7),
            (std::vector<unsigned char>{0x07, 0xE8, 0x01, 0x1F, 0x17, 0x3B, 0x3B}));
        char pcId[16] = {};
        size = sizeof pcId;
        ulix_GetPCInfo(&status, 1110, &size, pcId);
        // An identifier that fills all 16 bytes has no NUL, hence the bounded length.
        return std::string(pcId, strnlen(pcId, 16));
    };

    EXPECT_EQ(refuse(replyWithStatus("00E1", "", "34")), "OTHER00000000000") << "a refusal still assigns the identifier";
    // 0x4531 is the last two characters of the status "00E1": 'E' is 0x45 and '1' is 0x31.
    EXPECT_EQ(record32(5260), 0x4531);
    EXPECT_EQ(record32(5200), 34);
    // The fields are taken over in turn. A message ends this after the status, so record 5260
    // becomes 2 while the identifier and the number 34 of the reply before stay.
    EXPECT_EQ(refuse(replyWithStatus("0000", "try later", "56")), "BEFORE") << "a message stops after the status";
    EXPECT_EQ(record32(5260), 2);
    EXPECT_EQ(record32(5200), 34);
    refuse(replyWithStatus("00E1", "", "3a"));
    // 3 * 10 + 49 gives 79, the same digit rule as in the product version.
    EXPECT_EQ(record32(5200), 3 * 10 + ('a' - '0')) << "each character counts, unchecked";
}

TEST_F(Upload, ChunksAreSentInTurnAndTheFirstFailureEndsTheUpload)
{
    std::atomic<int> seen {0};
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) {
        return ++seen == 2 ? LoopbackHttpServer::Reply {503, ""} : LoopbackHttpServer::Reply {200, kAccepted};
    });
    useAddresses(server.url());
    // Three values that each fill most of a chunk.
    const std::string big(40000, 'x');
    // Such an item takes 8 + 3 + 40001 = 40012 bytes and two of them do not fit into one chunk, so
    // the three values need three requests.
    for (int key = 1; key <= 3; ++key)
        glog_set_key_value_str_one(&status, kProduct, key, "big", big.c_str());
    glog_activate(&status, 1, 3, &product, &reply);
    EXPECT_EQ(status, 204);
    // The second request is answered with 503, its code becomes the result, and the third chunk is
    // never sent.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(imageWidth(server.requests()[0].body), 26u + 8 + 3 + 40001 + 4);
}

TEST_F(Upload, AStopRequestEndsTheUploadBetweenChunks)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        // The stop comes while the first chunk is still waiting for its answer. That exchange is
        // finished normally, and the request is honoured before the second chunk.
        glog_activate_stop();
        return LoopbackHttpServer::Reply {200, kAccepted};
    });
    useAddresses(server.url());
    const std::string big(40000, 'x');
    for (int key = 1; key <= 2; ++key)
        glog_set_key_value_str_one(&status, kProduct, key, "big", big.c_str());
    glog_activate(&status, 1, 3, &product, &reply);
    EXPECT_EQ(status, kUlixUploadStopped);
    EXPECT_EQ(server.requests().size(), 1u);
}

std::vector<std::string>& callbackTexts()
{
    // The library calls a plain function that gets no context pointer, so the texts have to be
    // kept where such a function can reach them.
    static std::vector<std::string> texts;
    return texts;
}

void rememberText(const char* text)
{
    // The text is copied into a string, so the test does not depend on how long the library keeps
    // its buffer.
    callbackTexts().emplace_back(text);
}

void ignoreText(const char*) {}

TEST_F(Upload, TheSecondAddressIsTriedAfterTheFirstFailsAndCallbacksSeeIt)
{
    LoopbackHttpServer failing([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {503, ""}; });
    LoopbackHttpServer good([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    useAddresses(failing.url(), good.url());
    // The library keeps the function's address itself.
    ulix_SetPCInfo(&status, 1200, sizeof(void*), reinterpret_cast<const void*>(&rememberText));
    callbackTexts().clear();
    glog_set_key_value_int_one(&status, kProduct, 5, "ab", 7);
    glog_activate(&status, 1, 3, &product, &reply);
    int ignored = 0;
    // An empty function takes the place of the recording one, so that uploads of later tests add
    // nothing to the list.
    ulix_SetPCInfo(&ignored, 1200, sizeof(void*), reinterpret_cast<const void*>(&ignoreText));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(callbackTexts().size(), 2u);
    // The reply comes first and the address that worked after it, marked with its number. The
    // failed first address leaves no text of its own.
    EXPECT_EQ(callbackTexts()[0], kAccepted);
    EXPECT_EQ(callbackTexts()[1], "URL(2):" + good.url());
}

// An address whose time-out cannot be read is not sent to: with the first
// one's unreadable the second address takes the request; with the second's
// unreadable too, no request goes out at all.
TEST_F(Upload, AnAddressWhoseTimeOutCannotBeReadIsNotSentTo)
{
    LoopbackHttpServer first([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    LoopbackHttpServer second([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    useAddresses(first.url(), second.url());
    glog_set_key_value_int_one(&status, kProduct, 5, "ab", 7);
    // Key 1160 holds the time-out of the first address and 1170 that of the second. One key is
    // refused at a time: naming 1170 later makes 1160 readable again, which is why the failing
    // server then gets its request.
    ulixRefusePCInfoRead(1160);
    int sent = -1;
    glog_activate(&sent, 1, 3, &product, &reply);
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(first.requests().empty());
    EXPECT_EQ(second.requests().size(), 1u);

    glog_set_key_value_int_one(&status, kProduct, 5, "ab", 8);
    ulixRefusePCInfoRead(1170);
    LoopbackHttpServer failing([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {503, ""}; });
    useAddresses(failing.url(), second.url());
    glog_activate(&sent, 1, 3, &product, &reply);
    // Nothing is refused any more from here on; left in place, the refusal would reach the uploads
    // of later tests.
    ulixRefusePCInfoRead(0);
    // The second address could not be tried, so the result is the first one's 503 and not an error
    // about the time-out.
    EXPECT_EQ(sent, kUlixHttpServerError) << "the first address's answer stands";
    EXPECT_EQ(failing.requests().size(), 1u);
    EXPECT_EQ(second.requests().size(), 1u) << "nothing more went to the second";
}

TEST_F(Upload, BadArgumentsSendNothing)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    useAddresses(server.url());
    int result = 0;
    // The codes follow the arguments: 372 for the category, where 10 is too large, 373 for the
    // type, 374 for the product and 375 for the reply record.
    ulix_ActivateProductGlog(&result, 10, 3, &product, &reply, "x");
    EXPECT_EQ(result, 372);
    ulix_ActivateProductGlog(&result, 1, 2, &product, &reply, "x");
    EXPECT_EQ(result, 373);
    ulix_ActivateProductGlog(&result, 1, 3, nullptr, &reply, "x");
    EXPECT_EQ(result, 374);
    ulix_ActivateProductGlog(&result, 1, 3, &product, nullptr, "x");
    EXPECT_EQ(result, 375);
    EXPECT_TRUE(server.requests().empty());
    // An empty first address is tried and fails like any address that is not allowed.
    useAddresses("");
    ulix_ActivateProductGlog(&result, 1, 3, &product, &reply, "x");
    EXPECT_EQ(result, 203);
}

TEST_F(Upload, ABusyUploadLockSendsNothingAndLeavesNoLockBehind)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    useAddresses(server.url());
    // Someone other than the library holds the upload lock for the whole test, so the library
    // cannot get it in any of its tries.
    testsupport::ForeignLock other(0, kKindUploadLock);
    ASSERT_TRUE(other.held());
    int result = 0;
    ulix_ActivateProductGlog(&result, 1, 3, &product, &reply, "x"); // three tries, a second apart
    EXPECT_EQ(result, kUlixLockHeld);
    EXPECT_TRUE(server.requests().empty());
    int size = -1;
    ulix_GetPCInfo(&status, 2110, &size, nullptr);
    // One lock takes 8 bytes in this list. A larger size would mean that the attempt on the upload
    // lock had left an entry behind.
    EXPECT_EQ(size, 8) << "only the product lock of the fixture is listed";
}

// The reachability check decodes the library's own stored address; the
// sender's upload address (key 1140) is not the one checked. A text that
// makes no URL, or one that cannot be decoded, is the check's failure.
TEST_F(Upload, TheReachabilityCheckDecodesTheLibrarysOwnAddress)
{
    // The upload address names a host that is there. The check still reports an unreachable one,
    // so it cannot have looked at this address.
    useAddresses("http://127.0.0.1:9/upload");
    int result = 0;
    ulix_IsNetworkAvailable(&result);
    EXPECT_EQ(result, kUlixHostUnreachable) << "the stored address names no real host";
    static const unsigned char broken[8] = {0x00, 10, 1, 2, 3, 4, 5, 6};
    struct Case {
        std::vector<unsigned char> stored;
        int expected;
    };
    // The last two cases fail at different points: a text that decodes but makes no URL gives 322,
    // bytes that cannot be decoded give 361.
    const Case cases[] = {
        {testsupport::storedText("http://127.0.0.1:9/"), kUlixHostReachable},
        // The host is there; whether plain http may go to it is the transfer's matter.
        {testsupport::storedText("http://192.0.2.1/u"), kUlixHostReachable},
        {testsupport::storedText("no address"), 322},
        {std::vector<unsigned char>(broken, broken + sizeof broken), 361},
    };
    for (const Case& c : cases) {
        ulixReplaceEncoded(UlixString::ReachabilityServer, c.stored.data(), static_cast<int>(c.stored.size()));
        result = 0;
        ulix_IsNetworkAvailable(&result);
        EXPECT_EQ(result, c.expected) << c.stored.size();
    }
    ulixReplaceEncoded(UlixString::ReachabilityServer, nullptr, 0);
}

struct TraceEntry {
    int library, module, function, step, level;
    // Compares all five numbers, so a test can check a whole entry at once.
    bool operator==(const TraceEntry&) const = default;
};

std::vector<TraceEntry> drainTrace()
{
    std::vector<TraceEntry> entries;
    for (int more = 0;;) {
        TraceEntry e {};
        ulixObjects().logger->Pop(&more, nullptr, &e.library, &e.module, &e.function, &e.step, &e.level);
        // When nothing is left, the entry just declared was not filled, so the function returns
        // before adding it. Entries come out oldest first, and the logger must already exist.
        if (more != 0)
            return entries;
        entries.push_back(e);
    }
}

TEST_F(Upload, TheReachabilityCheckTracesOneEntryOfItsOwn)
{
    const auto stored = testsupport::storedText("http://127.0.0.1:9/");
    ulixReplaceEncoded(UlixString::ReachabilityServer, stored.data(), static_cast<int>(stored.size()));
    // What the set-up and the replacement traced is dropped, so the first entry afterwards belongs
    // to the check itself.
    drainTrace();
    int result = 0;
    ulix_IsNetworkAvailable(&result);
    ulixReplaceEncoded(UlixString::ReachabilityServer, nullptr, 0);
    EXPECT_EQ(result, kUlixHostReachable);
    // Then only the decoding's own calls; no call of the PC information (function 8).
    const auto entries = drainTrace();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), (TraceEntry {1, 1, 15, 1, 1}));
    // Starts at 1 because entry 0 is the check's own; whatever follows may come from the decoding
    // alone.
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].function, kFnHashDecrypt) << i;
}

// What one request traced: its own steps after the arguments; and the
// positions and codes of the failures it left on the error stack.
struct RequestTrace {
    std::vector<int> steps;
    std::vector<std::pair<int, int>> failures;
};

RequestTrace requestTrace()
{
    RequestTrace out;
    for (const TraceEntry& e : drainTrace()) {
        // Step 0 stands for the arguments and is left out, as are the entries of other functions
        // that the request calls.
        if (e.library == 1 && e.function == 1 && e.step != 0)
            out.steps.push_back(e.step);
    }
    CQException& stack = *ulixObjects().exceptions;
    // The whole stack is emptied, but just the failures of the request itself are kept; those of
    // the functions below it are dropped.
    while (!stack.Empty()) {
        int library = 0, module = 0, function = 0, position = 0, code = 0;
        stack.Pop(&library, &module, &function, &position, &code);
        if (function == 1)
            out.failures.emplace_back(position, code);
    }
    return out;
}

void clearTraceAndErrors()
{
    drainTrace();
    ulixObjects().exceptions->Clear();
}

TEST_F(Upload, TheRequestTracesEachStepItRuns)
{
    LoopbackHttpServer failing([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {503, ""}; });
    LoopbackHttpServer good([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    struct Case {
        std::string first;
        std::vector<int> steps;
    };
    // The two lists differ in step 13 alone, which runs when the first address has failed and the
    // second is tried. Both end with 99.
    const Case cases[] = {{good.url(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 99}},
        {failing.url(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 99}}};
    for (const Case& c : cases) {
        useAddresses(c.first, good.url());
        clearTraceAndErrors();
        int result = -1;
        ulix_ActivateProductGlog(&result, 1, 3, &product, &reply, "x");
        EXPECT_EQ(result, 0);
        const RequestTrace traced = requestTrace();
        EXPECT_EQ(traced.steps, c.steps) << c.first;
        // A first address that fails is no failure of the request as long as the second one
        // succeeds, so it leaves nothing on the error stack.
        EXPECT_TRUE(traced.failures.empty()) << c.first;
    }
}

TEST_F(Upload, MemoryRunningOutFailsTheRequestAtItsStep)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    useAddresses(server.url());
    const std::string upload(1 << 20, 'u');
    struct Case {
        std::size_t failingFrom;
        int position;
    };
    // The upload text's own copy, then the request that holds it.
    const Case cases[] = {{upload.size() / 2, 9}, {upload.size() + 512, 11}};
    for (const Case& c : cases) {
        clearTraceAndErrors();
        int result = -1;
        {
            // The inner block ends the failing before the checks run, so that they can allocate
            // freely again.
            testsupport::FailingLargeAllocations failing(c.failingFrom);
            ulix_ActivateProductGlog(&result, 1, 3, &product, &reply, upload.c_str());
        }
        EXPECT_EQ(result, 301) << c.position;
        // Exactly one failure is expected: the request stops at the step where memory ran out and
        // adds no second error on its way back.
        EXPECT_EQ(requestTrace().failures, (std::vector<std::pair<int, int>> {{c.position, 301}}));
    }
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
