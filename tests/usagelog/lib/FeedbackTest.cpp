/*
 * Exercises the feedback calls: key-values and dated logs are set, added, listed and deleted in
 * memory, stored by a close, read back by an init and encoded as XML. The lists vectorKeyValue and
 * vectorLog are shared by the tests, so the fixture empties them before a test starts. Encoding
 * works on an open product record, which is why tests close the feedback first and then encode
 * through encodeStored. The last test makes allocations fail one after another and compares plain
 * copies of both lists to show that a failed call leaves them as they were.
 */
#include "FailingAllocation.h"
#include "UlixFeedback.h"
#include "UlixTestSupport.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace {

class FeedbackTest : public ulixtest::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // Entries left by an earlier test would break the size checks, such as the 1 expected
        // after a first set.
        vectorKeyValue.clear();
        vectorLog.clear();
    }

    // Asks for the size with a null buffer, then encodes into a string of that size. The size
    // counts the closing NUL, which pop_back drops so that results compare as plain text. The
    // reported size must be at least 1, because pop_back needs a non-empty string.
    static std::string encode(int product)
    {
        int status = 0, size = 0;
        ulix_feedback_encode_xml(&status, product, nullptr, &size);
        std::string xml(static_cast<std::size_t>(size), '\0');
        ulix_feedback_encode_xml(&status, product, xml.data(), &size);
        xml.pop_back();
        return xml;
    }

    // Encoding reads the open record store: open, encode, roll back.
    static std::string encodeStored(int product)
    {
        // The record starts zeroed and carries nothing but the product number, cut to 16 bits.
        ulix_ProductInfo record{};
        record.productId = static_cast<std::uint16_t>(product);
        int error = 0;
        ulix_Init(&error, &record, 1, 1);
        std::string xml = encode(product);
        ulix_Rollback(&error, &record);
        return xml;
    }
};

} // namespace

TEST_F(FeedbackTest, ValuesAndTheirBlocks)
{
    int status = -1;
    ulix_feedback_set_key_value_int_one(&status, 1, 10, 255);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(vectorKeyValue.size(), 1u);
    // An integer is kept as eight hex digits, highest first, and two NULs: 255 becomes 000000ff,
    // ten bytes in all. The explicit length of 10 keeps the NULs in the expected string, which
    // would otherwise end at the first one.
    EXPECT_EQ(std::string(vectorKeyValue[0].value->data(), vectorKeyValue[0].value->size()), std::string("000000ff\0\0", 10));
    int value = 0;
    ulix_feedback_get_key_value_int_one(&status, 1, 10, &value);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(value, 255);
    // A negative number must survive the way through hex digits, and the second set of key 10 must
    // not add an entry.
    ulix_feedback_set_key_value_int_one(&status, 1, 10, -1);
    ulix_feedback_get_key_value_int_one(&status, 1, 10, &value);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(vectorKeyValue.size(), 1u) << "a set replaces";

    char a[] = "a", b[] = "b";
    // The array holds char*, which a string literal does not convert to, hence the two local
    // arrays.
    char* texts[] = {a, b};
    ulix_feedback_set_key_value_str_many(&status, 1, 11, texts, 2);
    char buffer[16] = {};
    char* pointers[2] = {};
    int size = 0, count = 0;
    ulix_feedback_get_key_value_str_many(&status, 1, 11, buffer, &size, pointers, &count);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 2);
    // Both texts lie in the buffer with their NULs: 2 bytes for "a" and 2 for "b". The pointers
    // lead to the single texts.
    EXPECT_EQ(size, 4);
    EXPECT_STREQ(pointers[0], "a");
    EXPECT_STREQ(pointers[1], "b");

    double d = 0;
    ulix_feedback_set_key_value_double_one(&status, 1, 12, 1.0);
    // A double is written byte by byte in memory order, unlike the integer above: 1.0 is
    // 3ff0000000000000, so its low zero bytes come first and f03f last.
    EXPECT_EQ(std::string(vectorKeyValue.back().value->data()), "000000000000f03f");
    ulix_feedback_get_key_value_double_one(&status, 1, 12, &d);
    EXPECT_EQ(d, 1.0);

    // An absent key and a key of another product give the same status, since an entry is found by
    // product and key together.
    ulix_feedback_get_key_value_int_one(&status, 1, 99, &value);
    EXPECT_EQ(status, kUlixNothing);
    ulix_feedback_get_key_value_int_one(&status, 2, 10, &value);
    EXPECT_EQ(status, kUlixNothing) << "another product";
}

TEST_F(FeedbackTest, AddDeleteAndList)
{
    int status = -1;
    ulix_feedback_add_key_value_str(&status, 1, 5, "same");
    ulix_feedback_add_key_value_str(&status, 1, 5, "same");
    ulix_feedback_add_key_value_str(&status, 1, 5, "other");
    ulix_feedback_add_key_value_int(&status, 1, 6, 3);
    // Four adds leave three entries: the second "same" under key 5 is a duplicate and is not kept,
    // while "other" joins the first one.
    EXPECT_EQ(vectorKeyValue.size(), 3u);
    int keys[4] = {}, count = 0;
    ulix_feedback_get_key_value_list(&status, 1, keys, &count);
    // The list names a key once however many values it has, so keys 5, 5 and 6 count as 2.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(keys[0], 5);
    EXPECT_EQ(keys[1], 6);
    // The encoder reads what the store holds.
    ulix_feedback_close(&status, 1);
    ASSERT_EQ(status, 0);
    const std::string xml = encodeStored(1);
    EXPECT_NE(xml.find("<valstr>same</valstr>"), std::string::npos);
    // An entry takes three lines (opening tag, value, closing tag), so the three entries give nine
    // line ends. A duplicate that had slipped in would make it twelve.
    EXPECT_EQ(std::count(xml.begin(), xml.end(), '\n'), 3 + 3 + 3) << xml;

    // One delete takes out both values of key 5, so the next finds nothing. The close before has
    // freed the values but left the entries in the list, which is enough for a delete by key.
    ulix_feedback_delete_key_value(&status, 1, 5);
    EXPECT_EQ(status, 0);
    ulix_feedback_delete_key_value(&status, 1, 5);
    EXPECT_EQ(status, kUlixNothing);
    // The key array may be null when just the count is wanted. Key 6 is the one left.
    ulix_feedback_get_key_value_list(&status, 1, nullptr, &count);
    EXPECT_EQ(count, 1);
}

TEST_F(FeedbackTest, EncodingEscapesAndFormats)
{
    int status = 0;
    ulix_feedback_add_log_str_one(&status, 3, 7, "a\tb&c");
    ulix_feedback_set_key_value_double_one(&status, 3, 8, 0.5);
    ulix_feedback_set_key_value_int_one(&status, 3, 9, -2);
    ulix_feedback_close(&status, 3);
    ASSERT_EQ(status, 0);
    const std::string xml = encodeStored(3);
    // Type 3 is a double, printed with six decimals, and the lines end in CR and LF.
    EXPECT_NE(xml.find("<feedback_key key=\"8\" type=\"3\">\r\n    <valdbl>0.500000</valdbl>\r\n</feedback_key>\r\n"),
        std::string::npos) << xml;
    EXPECT_NE(xml.find("<valint>-2</valint>"), std::string::npos);
    // A control character turns into a percent sign and its hex code padded with a space to two
    // places, so a tab (9) reads "% 9". The ampersand becomes an XML entity.
    EXPECT_NE(xml.find("<valstr>a% 9b&amp;c</valstr>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<feedback_log key=\"7\" type=\"1\" date=\""), std::string::npos);
    EXPECT_NE(xml.find("\"/>\r\n    <valstr>"), std::string::npos);
    // The log was added before the key-values, so this order comes from the encoder and not from
    // the calls.
    EXPECT_LT(xml.find("feedback_key"), xml.find("feedback_log")) << "key-values first";
}

TEST_F(FeedbackTest, StoredAcrossInitAndClose)
{
    const int product = 3300;
    int status = -1;
    ulix_feedback_set_key_value_str_one(&status, product, 1, "kept");
    ulix_feedback_add_log_int_one(&status, product, 2, 42);
    ulix_feedback_close(&status, product);
    ASSERT_EQ(status, 0);
    // The entry itself stays in the list with an empty value pointer, so code that walks the list
    // after a close must check the pointer.
    EXPECT_FALSE(vectorKeyValue[0].value) << "closing frees the values";

    // The values were freed above, so what the reads below return has come back from the store.
    ulix_feedback_init(&status, product);
    EXPECT_EQ(status, 0);
    char buffer[16] = {};
    int size = 0;
    ulix_feedback_get_key_value_str_one(&status, product, 1, buffer, &size);
    EXPECT_EQ(status, 0);
    EXPECT_STREQ(buffer, "kept");
    int values[2] = {}, count = 0;
    char dateBuffer[7] = {};
    char* dates[] = {dateBuffer};
    ulix_feedback_get_log_int(&status, product, 2, values, dates, &count);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(values[0], 42);
    // The first two date bytes are the year, high byte first: 7 and 232 give 7 * 256 + 232 = 2024.
    // The casts keep a byte above 127 from turning negative.
    EXPECT_GE(static_cast<unsigned char>(dateBuffer[0]) << 8 | static_cast<unsigned char>(dateBuffer[1]), 2024);

    // Logs only: they survive another round.
    ulix_feedback_delete_key_value(&status, product, 1);
    ulix_feedback_close(&status, product);
    ulix_feedback_init(&status, product);
    // Dates are optional. The count must still be 1: a second round of close and init neither
    // loses the log nor doubles it.
    ulix_feedback_get_log_int(&status, product, 2, values, nullptr, &count);
    EXPECT_EQ(count, 1);
    // Every close and init above has to give back the locks it took.
    EXPECT_TRUE(ulixHeldLocks().locks.empty());
}

TEST_F(FeedbackTest, ExtraRecordFollowsTheXml)
{
    const int product = 3301;
    ulix_ProductInfo record{};
    record.productId = product;
    int error = 0;
    // The third argument is 0 here, where the record is written and closed, and 1 below, where it
    // is read and rolled back.
    ulix_Init(&error, &record, 0, 1);
    static const char extra[] = {'X', 'Y', 'Z'};
    // Record 9100 is written directly, with its length of 3, since the array has no closing NUL.
    // The product has no feedback entries, so the encoded text consists of this record alone.
    ulix_SetRecordInfo(&error, 9100, 3, extra);
    ulix_Close(&error, &record, 1, 0);
    ASSERT_EQ(error, 0);
    int status = 0, size = 0;
    ulix_Init(&error, &record, 1, 1);
    ulix_feedback_encode_xml(&status, product, nullptr, &size);
    // Three bytes and the closing NUL, which is exactly what the text buffer below holds.
    EXPECT_EQ(size, 4);
    char text[4];
    ulix_feedback_encode_xml(&status, product, text, &size);
    EXPECT_STREQ(text, "XYZ");
    ulix_Rollback(&error, &record);
    EXPECT_EQ(encodeStored(product), "XYZ");
}

TEST_F(FeedbackTest, DamagedRecordsStopDecoding)
{
    const int product = 3302;
    // One good entry, then a kind outside 1-3, then an entry without its closing NULs.
    std::string stored;
    // An entry is the key in four bytes, low byte first, one byte for the kind, and the value
    // ended by two NULs. This one is key 1, kind 1, text "ok". The explicit lengths keep the NULs
    // inside the strings.
    stored += std::string("\x01\x00\x00\x00\x01", 5) + std::string("ok\0\0", 4);
    stored += std::string("\x02\x00\x00\x00\x09", 5) + std::string("bad\0\0", 5);
    ulix_ProductInfo record{};
    record.productId = product;
    int error = 0;
    ulix_Init(&error, &record, 0, 1);
    // A free key such as 9300 can be held by its address instead of a copy, as the RecordInfo
    // tests show, so stored has to live until ulix_Close is done.
    ulix_SetRecordInfo(&error, 9300, static_cast<int>(stored.size()), stored.data());
    // A log entry has a seven-byte date between kind and value: 5 + 7 + 4 = 16 bytes. The literal
    // is split after \x01 because the digits that follow would otherwise be read as part of the
    // hex escape.
    static const std::string unterminated("\x03\x00\x00\x00\x01" "1234567" "open", 16);
    ulix_SetRecordInfo(&error, 9400, static_cast<int>(unterminated.size()), unterminated.data());
    ulix_Close(&error, &record, 1, 0);
    ASSERT_EQ(error, 0);
    int status = 0;
    ulix_feedback_init(&status, product);
    // Decoding keeps what came before the damage, so "ok" stays, while the sole log entry is
    // itself damaged and leaves its list empty.
    EXPECT_EQ(vectorKeyValue.size(), 1u);
    EXPECT_TRUE(vectorLog.empty());
}

namespace {

// Both lists as plain values (the dates of logs left out: a new log takes the clock's).
using Entry = std::tuple<bool, int, int, int, std::optional<std::vector<char>>>;

std::vector<Entry> lists()
{
    std::vector<Entry> out;
    // The lambda takes the key-value type, which a log also converts to, so one body serves both
    // lists.
    auto add = [&](bool log, const ULIX_FEEDBACK_KEY_VALUE& e) {
        out.emplace_back(log, e.productId, e.key, e.kind,
            e.value ? std::optional<std::vector<char>>(*e.value) : std::nullopt);
    };
    for (const auto& e : vectorKeyValue)
        add(false, e);
    for (const auto& e : vectorLog)
        add(true, e);
    return out;
}

// Rebuilds both lists from copies, with new values, so one saved state can be used for any number
// of rounds.
void restore(const std::vector<Entry>& entries)
{
    vectorKeyValue.clear();
    vectorLog.clear();
    for (const auto& [log, product, key, kind, value] : entries) {
        // Built as a log in both cases. For a key-value, the part the two types share is moved out
        // at the end.
        ULIX_FEEDBACK_LOG e;
        e.productId = static_cast<std::uint16_t>(product);
        e.key = key;
        e.kind = static_cast<std::uint8_t>(kind);
        if (value)
            e.value = std::make_unique<std::vector<char>>(*value);
        if (log)
            vectorLog.push_back(std::move(e));
        else
            vectorKeyValue.push_back(std::move(static_cast<ULIX_FEEDBACK_KEY_VALUE&>(e)));
    }
    // Full lists: a new entry needs room.
    vectorKeyValue.shrink_to_fit();
    vectorLog.shrink_to_fit();
}

} // namespace

TEST_F(FeedbackTest, RunningOutOfMemoryAddsNothingHalf)
{
    int status = 0;
    ulix_feedback_set_key_value_str_one(&status, 1, 7, "old");
    ulix_feedback_set_key_value_int_one(&status, 1, 8, 5);
    ulix_feedback_add_log_str_one(&status, 1, 9, "log");
    // Taken once, before the first case. Every round starts from this state, so the cases do not
    // depend on their order.
    const auto before = lists();
    char a[] = "a", b[] = "b";
    char* texts[] = {a, b};
    int numbers[] = {1, 2, 3};
    struct Case {
        const char* name;
        std::function<void(int*)> call;
        std::set<int> codes;  // each seen at least once
    };
    // The calls refer to texts and numbers, which must outlive the table. Key 7 has its entry
    // already and expects one code, whereas the new keys 70 and 80 can also fail with 352.
    const Case cases[] = {
        {"set texts of a key that has them", [&](int* s) { ulix_feedback_set_key_value_str_many(s, 1, 7, texts, 2); },
            {kUlixStep1}},
        {"set texts of a new key", [&](int* s) { ulix_feedback_set_key_value_str_many(s, 1, 70, texts, 2); },
            {kUlixStep1, 352}},
        {"set integers of a new key", [&](int* s) { ulix_feedback_set_key_value_int_many(s, 1, 80, numbers, 3); },
            {kUlixStep1, 352}},
        {"add a double", [&](int* s) { ulix_feedback_add_key_value_double(s, 1, 8, 0.25); }, {353}},
        {"add a text", [&](int* s) { ulix_feedback_add_key_value_str(s, 1, 7, "new"); }, {353}},
        {"add logs", [&](int* s) { ulix_feedback_add_log_str_many(s, 1, 9, texts, 2); }, {kUlixStep1}},
        {"add an integer log", [&](int* s) { ulix_feedback_add_log_int_one(s, 1, 9, 4); }, {kUlixStep1}},
    };
    for (const Case& c : cases) {
        restore(before);
        // A run with all allocations allowed gives the result that later successful rounds are
        // compared with.
        c.call(&status);
        ASSERT_EQ(status, 0) << c.name;
        const auto after = lists();
        // A call that changed nothing would make the before and after checks below meaningless.
        ASSERT_NE(after, before) << c.name;
        std::set<int> seen;
        // Each allocation of the call fails in turn, until the call needs none of them.
        for (std::size_t nth = 1;; ++nth) {
            restore(before);
            // Neither success nor an expected code, so a call that leaves the status unset is
            // noticed.
            status = -1;
            ulixtest::failAllocationNumber(nth);
            EXPECT_NO_THROW(c.call(&status)) << c.name << " " << nth;
            // Allocations must work again before lists() copies anything. The result tells whether
            // the chosen allocation was reached and failed.
            const bool failed = ulixtest::allowAllocations();
            // Success is accepted even if an allocation failed, provided the lists hold the
            // complete result.
            if (status == 0) {
                EXPECT_EQ(lists(), after) << c.name << " " << nth;
            } else {
                EXPECT_TRUE(c.codes.count(status)) << c.name << " " << nth << ": " << status;
                EXPECT_EQ(lists(), before) << c.name << " " << nth << ": nothing is half added";
                seen.insert(status);
            }
            if (!failed)
                break;
        }
        // Every expected code must have turned up, so a failure path that can no longer be reached
        // shows here.
        EXPECT_EQ(seen, c.codes) << c.name;
    }
}
