// ULGLS001 "/G" and consent changes as a process, against a loopback server.
#include "CDate.h"
#include "PRQRecLib.h"
#include "Ulix.h"
#include "UsageLog.h"

#include "LoopbackHttpServer.h"
#include "ProgramRunner.h"
#include "UsageLogTestSupport.h"
#include "CGLog.h"

#include "platform/defaults/Defaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testsupport::LoopbackHttpServer;
using testsupport::runProgram;

// Status 0000 makes the sender count the upload as accepted; the refusal used further down differs
// in carrying 00E1.
const std::string kAccepted = "<ulgReply><date>20240131235959</date><pcId>PCID0123456789AB</pcId>"
                              "<message/><status>0000</status></ulgReply>";

// Lies outside the values the tests store or expect, such as 0 to 5, so a key that was not found
// cannot pass for a stored one.
constexpr int kMissing = -99;

// Flag indexes of prepare() that set no flag: the record written all zero,
// or never written.
constexpr int kNoFlag = -1;
constexpr int kNeverFlagged = -2;

// The id is the text put into the registration, and the number selects the product's stores. Both
// must mean the same product: "SV-1032" goes with 1032, and "1033", without a prefix, with 1033.
struct Product {
    const char* item;
    const char* id;
    std::uint16_t number;
};
constexpr Product kFirst {"Solvane", "SV-1032", 1032};
constexpr Product kSecond {"Other", "1033", 1033};

// Gives the current date less the given days as 14 digits, year first and seconds last, the form
// in which prepare stores a version date.
std::string daysAgo(long days)
{
    char today[7] = {};
    CDate::CurrentUlixDate(today);
    char then[7] = {};
    int status = 0;
    CDate().AddDate(&status, today, CDate::kDay, -days, then);
    // The bytes must be read as unsigned. The year takes two, high byte first: 7 and 232 give 7 *
    // 256 + 232 = 2024, while a signed 232 would turn negative and spoil the sum.
    const auto* d = reinterpret_cast<const unsigned char*>(then);
    char text[32] = {};
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", (d[0] << 8) | d[1], d[2], d[3], d[4], d[5], d[6]);
    return text;
}

ulix_ProductInfo productRecord(const Product& product)
{
    ulix_ProductInfo record {};
    record.productId = product.number;
    return record;
}

// Reads one number from a product's store; product 0 holds the consent and the results of a send.
// The store is opened anew for each call, so after a send this sees what the sender process left
// there.
int intValue(int product, int key, const char* name)
{
    int status = 0;
    glog_init(&status, product);
    int value = kMissing;
    glog_get_key_value_int_one(&status, product, key, name, &value);
    glog_close(&status, product);
    return value;
}

// The library's trace file; its calls append to it only while it exists.
std::string traceFilePath()
{
    int status = 0;
    int size = 0;
    // Called with no buffer first to learn the size, then again to fill a string of that size. A
    // negative size counts as 0, since it would become a huge length when converted.
    ulix_GetPCInfo(&status, 1180, &size, nullptr);
    std::string path(static_cast<std::size_t>(std::max(size, 0)), '\0');
    ulix_GetPCInfo(&status, 1180, &size, path.data());
    EXPECT_EQ(status, 0);
    // Cuts the string at its first null byte, as the reported size may cover more than the text.
    path.resize(path.find('\0'));
    return path;
}

// One entry of the library's trace: the function, its step (0 for an
// argument) and the value.
struct TraceEntry {
    int function;
    int step;
    int value;
};

// The trace's blocks, one a flush: a 12-byte head (11 zeros, then 1) and
// 12 bytes an entry (byte 8 the function, 9 the step, 10 and 11 the value).
std::vector<std::vector<TraceEntry>> traceBlocks(const std::vector<char>& trace)
{
    std::vector<std::vector<TraceEntry>> blocks;
    // Moves on by whole 12-byte units, so an incomplete one at the end is left out.
    for (std::size_t at = 0; at + 12 <= trace.size(); at += 12) {
        const auto* e = reinterpret_cast<const unsigned char*>(trace.data() + at);
        // A head opens a new block. Other units count as entries when bytes 6 and 7 are both 1 and
        // a block is open; the rest are passed over. The value has its high byte first: 20 and 130
        // give 20 * 256 + 130 = 5250, the key of the upload flag.
        if (std::all_of(e, e + 11, [](unsigned char c) { return c == 0; }) && e[11] == 1)
            blocks.emplace_back();
        else if (!blocks.empty() && e[6] == 1 && e[7] == 1)
            blocks.back().push_back({e[8], e[9], e[10] << 8 | e[11]});
    }
    return blocks;
}

// The calls of `function` in a block whose first argument is `argument`.
long callsWith(const std::vector<TraceEntry>& block, int function, int argument)
{
    return std::count_if(block.begin(), block.end(),
        [&](const TraceEntry& e) { return e.function == function && e.step == 0 && e.value == argument; });
}

// Each test starts with one registered product and an empty address, which means upload off. A
// test then sets the address, the consent and the product's stores before it calls send, because
// the sender is a separate process that learns of them through what is stored.
class SenderUpload : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registrations go to a file of the tests' own. The variable is set before the first
        // registration and is inherited by the sender, so both work with the same file.
        const char* tmp = std::getenv("TMPDIR");
        const std::string registrations = std::string(tmp ? tmp : "/tmp") + "/records.plist";
        ::setenv("SOLVANE_PRQREC_STORE", registrations.c_str(), 1);
        // An earlier test's second product would take part in this one's send.
        std::filesystem::remove(registrations);
        registerProduct(kFirst);
        setAddress("");
    }

    void registerProduct(const Product& product)
    {
        // The version fields read 1, 0 and 0, in step with the key VLD_1_0_0 under which prepare
        // stores the version date.
        PRQRec3Record record {};
        std::strcpy(record.version1, "1");
        std::strcpy(record.version2, "0");
        std::strcpy(record.version3, "0");
        std::strcpy(record.productID, product.id);
        ASSERT_EQ(PRQRec3Write("Halvo", product.item, &record), 1);
    }

    // The product's stores: the upload flag, its version date and one counter.
    // Its records start as never written, so no earlier send's date is left.
    void prepare(const Product& product, int flagIndex, long versionAgeDays, int counter = 3)
    {
        // The files must go before ulix_Init opens the product, or the records of an earlier case
        // would be loaded again.
        for (const int kind : {kKindRecordStore, kKindRecordDigest, kKindDigestOfDigest})
            std::filesystem::remove(testsupport::productFilePath(product.number, kind));
        ulix_ProductInfo record = productRecord(product);
        int status = 0;
        ulix_Init(&status, &record, 0, 500);
        ASSERT_EQ(status, 0);
        char flags[32] = {};
        // The index picks one of 32 bytes, so 9 sets the tenth. With kNoFlag (-1) no byte is set,
        // but the zeros are still written below; with kNeverFlagged (-2) the write is skipped as
        // well.
        if (flagIndex >= 0)
            flags[flagIndex] = 1;
        if (flagIndex != kNeverFlagged)
            ulix_SetRecordInfo(&status, 5250, sizeof flags, flags);
        ulix_Close(&status, &record, 500, 0);
        ASSERT_EQ(status, 0);

        // Empties the product's store of counters first, so that nothing but the version date and
        // the one counter set below is in it.
        glog_delete(&status, product.number);
        glog_init(&status, product.number);
        glog_set_key_value_str_one(&status, product.number, 10020, "VLD_1_0_0", daysAgo(versionAgeDays).c_str());
        glog_set_key_value_int_one(&status, product.number, 5, "feature", counter);
        glog_close(&status, product.number);
    }

    void consent(int value)
    {
        int status = 0;
        // Deleting the whole store of product 0 also drops the results and the send date of an
        // earlier run. The checks for kMissing and for an empty send date depend on this.
        glog_delete(&status, 0);
        glog_init(&status, 0);
        glog_set_key_value_int_one(&status, 0, 1, "", value);
        glog_close(&status, 0);
    }

    // The sender's address setting holds the address in the library's stored form, as hex.
    void setAddress(const std::string& url)
    {
        // Two digits a byte, padded with a zero, so that 10 becomes "0a" and the text can be split
        // into bytes again. An empty address is stored as an empty setting and not as the stored
        // form of an empty text.
        std::string hex;
        for (const unsigned char b : testsupport::storedText(url)) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", b);
            hex += two;
        }
        platform::Defaults::forProgram("ULGLS001").setString("UploadServerAddress", url.empty() ? "" : hex);
    }

    std::string sendDate()
    {
        int status = 0;
        glog_init(&status, 0);
        char text[32] = {};
        int length = 0;
        // The first call has no buffer and asks for the length alone. The text is fetched only if
        // it leaves room for a null byte in the 32 zeroed bytes; otherwise the result is empty.
        glog_get_key_value_str_one(&status, 0, 1, "SendDate", nullptr, &length);
        if (length > 0 && length < 32)
            glog_get_key_value_str_one(&status, 0, 1, "SendDate", text, &length);
        glog_close(&status, 0);
        return text;
    }

    // The product's record `key` as its store holds it, read without writing anything back.
    std::vector<char> recordBytes(const Product& product, int key, int size)
    {
        ulix_ProductInfo record = productRecord(product);
        int status = 0;
        ulix_Init(&status, &record, 1, 500);
        EXPECT_EQ(status, 0);
        // Filled with zeros, so a record that the read below does not supply looks like one that
        // was never set.
        std::vector<char> bytes(static_cast<std::size_t>(size), 0);
        ulix_GetRecordInfo(&status, key, &size, bytes.data());
        // Ends with a rollback where prepare uses ulix_Close, so looking at a record cannot alter
        // what the test checks next.
        ulix_Rollback(&status, &record);
        return bytes;
    }

    bool record5100Written(const Product& product)
    {
        // The first two bytes are the year, and one of them is non-zero in any real date: 2024 is
        // 7 and 232.
        const std::vector<char> date = recordBytes(product, 5100, 7);
        return date[0] != 0 || date[1] != 0;
    }

    testsupport::ProgramResult send() { return runProgram(testsupport::stagedHelper("ULGLS001"), {"/G"}); }
};

TEST_F(SenderUpload, ADueProductIsUploadedThenItsCountersAreDeleted)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    setAddress(server.url());
    consent(1);
    // Seven days is the youngest version age these tests expect to be sent; the next test shows
    // that six days is too young.
    prepare(kFirst, 9, 7);
    const auto result = send();
    EXPECT_EQ(result.exitCode, 0);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].body.find("category=\"91\" type=\"3\""), std::string::npos);
    EXPECT_NE(requests[0].body.find("id=\"1032\""), std::string::npos);
    // The counter is gone once the server has accepted it, and Result1 holds 0 for this product.
    EXPECT_EQ(intValue(kFirst.number, 5, "feature"), kMissing);
    EXPECT_EQ(intValue(0, 1, "Result1"), 0);
    EXPECT_EQ(sendDate().size(), 14u);
    EXPECT_TRUE(record5100Written(kFirst));
}

TEST_F(SenderUpload, WhatIsNotSentKeepsItsCounters)
{
    // The expectations tell apart how far a send got: requests counts what reached the server,
    // result1 is the outcome recorded for the product or kMissing if there is none, and dated says
    // whether record 5100 was written.
    struct Case {
        const char* what;
        int consent;
        int flagIndex;
        long age;
        int httpStatus;
        bool address;
        int exitCode;
        std::size_t requests;
        int result1;
        bool dated; // record 5100 written
    };
    // In "six days old" nothing is requested, yet 2 is recorded as the result and record 5100
    // stays unwritten. In "server error" one request goes out, the result is 2 as well, and the
    // record is dated although the upload failed. Where the consent, the address or the flag is
    // lacking, no result is recorded at all.
    const Case cases[] = {
        {"six days old", 1, 0, 6, 200, true, 2, 0, 2, false},
        {"server error", 1, 0, 8, 500, true, 2, 1, 2, true},
        {"refused by the server", 1, 0, 8, 200, true, 2, 1, 2, true},
        {"no choice yet", 2, 0, 8, 200, true, 2, 0, kMissing, false},
        {"declined", 0, 0, 8, 200, true, 2, 0, kMissing, false},
        {"upload off", 1, 0, 8, 200, false, 2, 0, kMissing, false},
        {"no flag set", 1, kNoFlag, 8, 200, true, 2, 0, kMissing, false},
        {"never flagged", 1, kNeverFlagged, 8, 200, true, 2, 0, kMissing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row's name selects the reply, so renaming the row also means changing this
        // comparison.
        const bool refuse = std::string(c.what) == "refused by the server";
        LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) {
            return LoopbackHttpServer::Reply {c.httpStatus,
                refuse ? "<ulgReply><status>00E1</status></ulgReply>" : kAccepted};
        });
        setAddress(c.address ? server.url() : "");
        consent(c.consent);
        prepare(kFirst, c.flagIndex, c.age, 5);
        const auto result = send();
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(server.requests().size(), c.requests);
        EXPECT_EQ(intValue(kFirst.number, 5, "feature"), 5);
        EXPECT_EQ(intValue(0, 1, "Result1"), c.result1);
        // The send date depends on the address alone: it is written even in the rows where the
        // consent is declined or not yet given.
        EXPECT_EQ(sendDate().empty(), !c.address);
        EXPECT_EQ(record5100Written(kFirst), c.dated);
    }
}

// Only the year, month and day of the version date count.
TEST_F(SenderUpload, TheVersionDateIsReadDigitByDigit)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    setAddress(server.url());
    consent(1);
    // Eight days ago is old enough to send. With the time replaced by dashes the product still
    // goes out; with the day replaced, or with no date at all, it does not.
    const struct {
        std::string text;
        std::size_t requests;
    } cases[] = {
        {daysAgo(8).substr(0, 8) + "--:--:", 1},
        {daysAgo(8).substr(0, 6) + "--", 0},
        {"", 0},
    };
    // One server serves all three cases and its list of requests keeps growing, so the expected
    // count is a running total: 1, 1 and 1.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        prepare(kFirst, 0, 8, 5);
        // prepare has just stored a valid version date; this replaces it with the text of the case
        // or deletes it.
        int status = 0;
        glog_init(&status, kFirst.number);
        if (c.text.empty())
            glog_delete_key_value(&status, kFirst.number, 10020, "VLD_1_0_0");
        else
            glog_set_key_value_str_one(&status, kFirst.number, 10020, "VLD_1_0_0", c.text.c_str());
        glog_close(&status, kFirst.number);
        send();
        sent += c.requests;
        EXPECT_EQ(server.requests().size(), sent);
    }
}

TEST_F(SenderUpload, AProductInUseIsSkippedAndTheOthersAreStillSent)
{
    registerProduct(kSecond);
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    setAddress(server.url());
    consent(1);
    prepare(kFirst, 0, 10);
    prepare(kSecond, 1, 10);
    {
        // A lock of kind 12 stops the upload of this product but still records a result for it,
        // unlike the lock of kind 7 further down, which leaves none.
        testsupport::ForeignLock application(kFirst.number, 12);
        ASSERT_TRUE(application.held());
        const auto result = send();
        // The skipped product decides the exit status, although the other one was accepted with 0.
        EXPECT_EQ(result.exitCode, 1);
    }
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(intValue(0, 1, "Result1"), 1);
    EXPECT_EQ(intValue(0, 1, "Result2"), 0);
    EXPECT_EQ(intValue(kFirst.number, 5, "feature"), 3);
    EXPECT_EQ(intValue(kSecond.number, 5, "feature"), kMissing);
}

TEST_F(SenderUpload, TheUploadFlagIsReadOnceAProduct)
{
    registerProduct(kSecond);
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    setAddress(server.url());
    consent(1);
    prepare(kFirst, 0, 10);
    prepare(kSecond, 4, 10);
    const std::filesystem::path trace = traceFilePath();
    std::filesystem::create_directories(trace.parent_path());
    // The empty trace file is made after both calls of prepare, so their library calls are not in
    // it and the first blocks come from the sender.
    std::ofstream(trace, std::ios::trunc).close();
    const auto result = send();
    const std::vector<char> written = testsupport::fileBytes(trace.string());
    // Removed before the checks, because a failed assertion ends the test and would leave tracing
    // on for later ones.
    std::filesystem::remove(trace);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(server.requests().size(), 2u);
    // The listing closes each product before the first upload starts: one
    // flushed block a product, each reading the upload flag once.
    const auto blocks = traceBlocks(written);
    ASSERT_GE(blocks.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // A block without this call belongs to the listing; the check makes sure that the two
        // blocks counted here are not from an upload.
        EXPECT_TRUE(std::none_of(blocks[i].begin(), blocks[i].end(),
            [](const TraceEntry& e) { return e.function == kFnActivateProductGlog; }));
        EXPECT_EQ(callsWith(blocks[i], kFnGetRecordInfo, 5250), 1);
    }
}

// Opening fails while another process holds the product's lock: the stores,
// never loaded, must not be written over the product's files.
TEST_F(SenderUpload, AProductWhoseStoresAreBusyIsNotWrittenOver)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    setAddress(server.url());
    consent(1);
    prepare(kFirst, 0, 10);
    {
        testsupport::ForeignLock other(kFirst.number, 7);
        ASSERT_TRUE(other.held());
        const auto result = send();
        // The product could not be opened, so it adds no result: the run ends with 2, as when
        // there is nothing to send, and Result1 stays missing.
        EXPECT_EQ(result.exitCode, 2);
    }
    EXPECT_EQ(server.requests().size(), 0u);
    EXPECT_EQ(intValue(0, 1, "Result1"), kMissing);
    // prepare set byte 0 of this record; stores saved without having been loaded would have lost
    // it, and the counter too.
    EXPECT_EQ(recordBytes(kFirst, 5250, 32)[0], 1) << "the upload flag survives";
    EXPECT_EQ(intValue(kFirst.number, 5, "feature"), 3);
}

// An address setting that is not in the stored form cannot be deciphered:
// upload off, as without one.
TEST_F(SenderUpload, AnAddressThatCannotBeDecipheredSendsNothing)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    // The address is written as plain text, past setAddress. The server is listening there, so an
    // empty request list shows that the setting was not used as it stands.
    platform::Defaults::forProgram("ULGLS001").setString("UploadServerAddress", server.url());
    consent(1);
    prepare(kFirst, 0, 10);
    const auto result = send();
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(intValue(kFirst.number, 5, "feature"), 3);
}

// A product whose lock of kind 12 could not be taken is not unlocked: the
// library still lists the lock object its try made.
TEST_F(SenderUpload, AProductWhoseLockWasNotTakenIsNotUnlocked)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Reply {200, kAccepted}; });
    setAddress(server.url());
    consent(1);
    prepare(kFirst, 0, 10);
    testsupport::ForeignLock application(kFirst.number, 12);
    ASSERT_TRUE(application.held());
    const char* argv[] = {"ULGLS001", "/G"};
    // Runs the sender's code inside this process instead of starting the program, so that the lock
    // list it leaves can be queried below.
    EXPECT_EQ(CGLog().Run(2, argv), 1);
    int status = 0;
    int size = 0;
    ulix_GetPCInfo(&status, 2110, &size, nullptr);
    // The size is in bytes and the list holds pairs of 32-bit integers, a product number and a
    // lock kind: 16 bytes are four integers, or two pairs.
    std::vector<std::int32_t> pairs(static_cast<std::size_t>(std::max(size, 0)) / 4);
    ulix_GetPCInfo(&status, 2110, &size, pairs.data());
    bool listed = false;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        listed = listed || (pairs[i] == kFirst.number && pairs[i + 1] == 12);
    EXPECT_TRUE(listed);
    EXPECT_TRUE(server.requests().empty());
}

// The time-out is the sender's own 30 s, no setting: one written under the
// name an earlier sender read changes nothing.
TEST_F(SenderUpload, ATimeOutSettingChangesNothing)
{
    registerProduct(kSecond);
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Reply {200, kAccepted, 700ms};
    });
    setAddress(server.url());
    // Each reply takes 700 ms, longer than these 300 ms. If the setting counted, the second
    // product would not be started and its request would be missing.
    platform::Defaults::forProgram("ULGLS001").setInt("SendTimeoutMilliseconds", 300);
    consent(1);
    prepare(kFirst, 0, 10);
    prepare(kSecond, 0, 10);
    const auto result = send();
    // The setting is stored outside this process and would otherwise still be there for later
    // tests.
    platform::Defaults::forProgram("ULGLS001").remove("SendTimeoutMilliseconds");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(intValue(0, 1, "Result2"), 0);
}

// After 30 s no further product starts; the upload under way (here two
// chunks, the second answered after the time-out) is finished.
TEST_F(SenderUpload, TheTimeOutStartsNoFurtherProduct)
{
    registerProduct(kSecond);
    // The handler answers while the test itself waits in send, so the count is shared between
    // threads and must be atomic.
    std::atomic<int> answered {0};
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) {
        // The first chunk is answered after 10 s, so the second starts well within the 30 s. Its
        // answer comes at about 35 s, when the first product can still finish but the second may
        // no longer begin.
        return LoopbackHttpServer::Reply {200, kAccepted, answered++ == 0 ? 10s : 25s};
    });
    setAddress(server.url());
    consent(1);
    prepare(kFirst, 0, 10);
    prepare(kSecond, 0, 10);
    // Enough counters for a second chunk.
    int status = 0;
    glog_init(&status, kFirst.number);
    // The names have 26 to 29 characters, about 42,000 in all, which makes the data large enough
    // to be split.
    for (int i = 0; i < 1500; ++i)
        glog_set_key_value_int_one(&status, kFirst.number, 5, ("counter-with-a-long-name-" + std::to_string(i)).c_str(), i);
    glog_close(&status, kFirst.number);
    const auto result = send();
    EXPECT_EQ(result.exitCode, 0);
    // Both requests are chunks of the first product. The second has no result, and not starting it
    // is no failure: the exit status stays 0.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(intValue(0, 1, "Result1"), 0);
    EXPECT_EQ(intValue(0, 1, "Result2"), kMissing);
}

TEST_F(SenderUpload, AChangedConsentDiscardsWhatWasCollected)
{
    // Going from 0 to 1 is a change and deletes the counter.
    consent(0);
    prepare(kFirst, 0, 10, 4);
    auto result = runProgram(testsupport::stagedHelper("ULGLS001"), {"/S", "1"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(intValue(kFirst.number, 5, "feature"), kMissing);

    // The counter is set up again while 1 is already stored, so storing 1 once more changes
    // nothing and the 4 must survive.
    prepare(kFirst, 0, 10, 4);
    result = runProgram(testsupport::stagedHelper("ULGLS001"), {"/S", "1"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(intValue(kFirst.number, 5, "feature"), 4);
    EXPECT_EQ(intValue(0, 1, ""), 1);

    // The very first consent stored is a change too.
    int status = 0;
    // With the whole store gone there is no earlier consent, so even a 0 is new and deletes the
    // counter kept by the previous step.
    glog_delete(&status, 0);
    result = runProgram(testsupport::stagedHelper("ULGLS001"), {"/S", "0"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(intValue(kFirst.number, 5, "feature"), kMissing);
    EXPECT_EQ(intValue(0, 1, ""), 0);
}

} // namespace
