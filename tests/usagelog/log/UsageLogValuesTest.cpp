// Setting, reading, listing and counting usage values; log entries.
#include "FailingAllocations.h"
#include "UsageLog.h"
#include "UsageLogState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using testsupport::FailingLargeAllocations;

class UsageLogValues : public ::testing::Test {
protected:
    static constexpr int kProduct = 1032;
    void SetUp() override
    {
        usagelog::keyValues().clear();
        usagelog::logEntries().clear();
        glog_set_mode(&status, 1);
    }
    int status = 0;
};

TEST_F(UsageLogValues, AbsentValuesLeaveOutputsAloneAndKindsAreSeparate)
{
    int value = 77;
    glog_get_key_value_int_one(&status, kProduct, 1, "a", &value);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(value, 77);

    glog_set_key_value_int_one(&status, kProduct, 1, "a", 5);
    glog_set_key_value_double_one(&status, kProduct, 1, "a", 0.5);
    glog_get_key_value_int_one(&status, kProduct, 1, "a", &value);
    double d = 0;
    glog_get_key_value_double_one(&status, kProduct, 1, "a", &d);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(d, 0.5);
    // A null name and the empty name are the same name.
    glog_set_key_value_int_one(&status, kProduct, 2, nullptr, 8);
    glog_get_key_value_int_one(&status, kProduct, 2, "", &value);
    EXPECT_EQ(value, 8);

    glog_delete_key_value(&status, kProduct, 1, "a");
    value = -1;
    glog_get_key_value_int_one(&status, kProduct, 1, "a", &value);
    EXPECT_EQ(value, -1);
    d = -1;
    glog_get_key_value_double_one(&status, kProduct, 1, "a", &d);
    EXPECT_EQ(d, -1);
}

TEST_F(UsageLogValues, TextsCountTheirNulsAndManyTextsPointIntoTheLibrarysCopy)
{
    glog_set_key_value_str_one(&status, kProduct, 3, "t", "abc");
    int length = 0;
    glog_get_key_value_str_one(&status, kProduct, 3, "t", nullptr, &length);
    EXPECT_EQ(length, 4);
    char buffer[8] = {};
    glog_get_key_value_str_one(&status, kProduct, 3, "t", buffer, &length);
    EXPECT_STREQ(buffer, "abc");

    const char* texts[] = {"ab", "c"};
    glog_set_key_value_str_many(&status, kProduct, 4, "m", texts, 2);
    char copy[8] = {};
    const char* pointers[2] = {};
    int number = 0;
    glog_get_key_value_str_many(&status, kProduct, 4, "m", copy, &length, pointers, &number);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(number, 2);
    EXPECT_STREQ(pointers[0], "ab");
    EXPECT_STREQ(pointers[1], "c");
    EXPECT_NE(pointers[0], copy);
    EXPECT_EQ(std::memcmp(copy, "ab\0c", 5), 0);
}

TEST_F(UsageLogValues, RecordsWithoutValuesAndTheRecordingMode)
{
    glog_set_key_value_int_many(&status, kProduct, 5, "empty", nullptr, 0);
    int value = 3;
    glog_get_key_value_int_one(&status, kProduct, 5, "empty", &value);
    EXPECT_EQ(status, 372);
    int many[2] = {};
    int number = -1;
    glog_get_key_value_int_many(&status, kProduct, 5, "empty", nullptr, &number);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(number, 0);
    glog_get_key_value_int_many(&status, kProduct, 5, "empty", many, &number);
    EXPECT_EQ(status, 372);

    for (int mode : {0, 2}) {
        glog_set_mode(&status, mode);
        status = 1234;
        glog_set_key_value_int_one(&status, kProduct, 6, "off", 1);
        EXPECT_EQ(status, 1234);
        value = -1;
        glog_get_key_value_int_one(&status, kProduct, 6, "off", &value);
        EXPECT_EQ(value, -1);
    }
}

// A setter stores a value of any size: more than one upload chunk holds, a
// name longer than the store's format carries.
TEST_F(UsageLogValues, ValuesOfAnySizeAreStored)
{
    const std::string longName(256, 'n');
    status = -1;
    glog_set_key_value_int_one(&status, kProduct, 1, longName.c_str(), 7);
    EXPECT_EQ(status, 0);
    int value = 0;
    glog_get_key_value_int_one(&status, kProduct, 1, longName.c_str(), &value);
    EXPECT_EQ(value, 7);
    std::vector<double> many(6100, 1.5); // 48,800 bytes: more than an empty chunk holds
    status = -1;
    glog_set_key_value_double_many(&status, kProduct, 1, "d", many.data(), static_cast<int>(many.size()));
    EXPECT_EQ(status, 0);
    int number = -1;
    glog_get_key_value_double_many(&status, kProduct, 1, "d", nullptr, &number);
    EXPECT_EQ(number, 6100);
    const std::string text(60000, 't'); // about 60 KB of text
    glog_set_key_value_str_one(&status, kProduct, 2, "t", text.c_str());
    EXPECT_EQ(status, 0);
}

TEST_F(UsageLogValues, KeyAndNameListsIncludeEmptySlots)
{
    glog_set_key_value_int_one(&status, kProduct, 9, "b", 1);
    glog_set_key_value_int_one(&status, kProduct, -2, "a", 1);
    glog_set_key_value_str_one(&status, kProduct, 9, "c", "x");
    glog_set_key_value_int_one(&status, 7, 1, "other product", 1);
    usagelog::keyValues().push_back({kProduct, 4, "", 4, 0, {}}); // an empty slot
    int keys[4] = {};
    int number = 0;
    glog_get_key_value_key_list(&status, kProduct, keys, &number);
    ASSERT_EQ(number, 3);
    EXPECT_EQ(keys[0], -2);
    EXPECT_EQ(keys[1], 4);
    EXPECT_EQ(keys[2], 9);

    char names[16] = {};
    char* pointers[2] = {};
    std::int8_t kinds[2] = {};
    int total = -1;
    glog_get_key_value_strkey_list(&status, kProduct, 9, names, &total, pointers, &number, kinds);
    EXPECT_EQ(total, 4);
    EXPECT_EQ(number, 2);
    EXPECT_STREQ(pointers[0], "b");
    EXPECT_STREQ(pointers[1], "c");
    EXPECT_EQ(kinds[0], 4);
    EXPECT_EQ(kinds[1], 1);
}

TEST_F(UsageLogValues, SequenceCounterCountsRunsOfTheWindowLength)
{
    for (const char* name : {"A", "B", "A", "B"})
        glog_queue_count(&status, kProduct, 2, 20, name, 1);
    int value = 0;
    glog_get_key_value_int_one(&status, kProduct, 20, "A,B", &value);
    EXPECT_EQ(value, 2);
    glog_get_key_value_int_one(&status, kProduct, 20, "B,A", &value);
    EXPECT_EQ(value, 1);
}

// A counter that exists without values counts from 0; once the sum is
// stored the call reports the store's success, not the empty record.
TEST_F(UsageLogValues, SequenceOverAnEmptyCounterStartsFromZero)
{
    glog_set_key_value_int_many(&status, kProduct, 21, "A,B", nullptr, 0);
    for (const char* name : {"A", "B"})
        glog_queue_count(&status, kProduct, 2, 21, name, 3);
    EXPECT_EQ(status, 0);
    int value = 0;
    glog_get_key_value_int_one(&status, kProduct, 21, "A,B", &value);
    EXPECT_EQ(value, 3);

    // Not recording: nothing is stored and the empty record's answer stays.
    glog_set_key_value_int_many(&status, kProduct, 22, "A,B", nullptr, 0);
    glog_set_mode(&status, 0);
    for (const char* name : {"A", "B"})
        glog_queue_count(&status, kProduct, 2, 22, name, 3);
    EXPECT_EQ(status, 372);
}

TEST_F(UsageLogValues, LogEntriesNeedANameAndElements)
{
    glog_add_log_int_one(&status, kProduct, 1, "", 5);
    const int none[1] = {1};
    glog_add_log_int_many(&status, kProduct, 1, "n", none, 0);
    glog_add_log_double_many(&status, kProduct, 1, "n", nullptr, 2);
    // Texts with no characters at all are no elements either.
    glog_add_log_str_one(&status, kProduct, 1, "n", "");
    const char* blanks[] = {"", nullptr, ""};
    glog_add_log_str_many(&status, kProduct, 1, "n", blanks, 3);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(usagelog::logEntries().empty());

    const char* texts[] = {"x", "yz"};
    glog_add_log_str_many(&status, kProduct, 3, "texts", texts, 2);
    ASSERT_EQ(usagelog::logEntries().size(), 1u);
    const TAG_GLOG_LOG& entry = usagelog::logEntries().front();
    EXPECT_EQ(entry.count, 2);
    EXPECT_EQ(entry.kind, 1);
    EXPECT_EQ(std::string(entry.values.begin(), entry.values.end()), std::string("x\0yz\0", 5));
    // Dated: a year from the clock, not zero.
    EXPECT_NE((static_cast<unsigned char>(entry.date[0]) << 8) | static_cast<unsigned char>(entry.date[1]), 0);
}

// More than the failing size, in bytes of any kind.
constexpr std::size_t kLarge = 1 << 20;
constexpr std::size_t kFailing = kLarge / 2;

TEST_F(UsageLogValues, ValuesThatCannotBeCopiedLeaveTheRecordWithoutThem)
{
    const std::vector<int> many(kLarge / sizeof(int), 7);
    const int number = static_cast<int>(many.size());
    glog_set_key_value_int_one(&status, kProduct, 1, "kept", 3);
    {
        FailingLargeAllocations failing(kFailing);
        glog_set_key_value_int_many(&status, kProduct, 1, "new", many.data(), number);
        EXPECT_EQ(status, 0);
        glog_set_key_value_int_many(&status, kProduct, 1, "kept", many.data(), number);
        EXPECT_EQ(status, 0);
    }
    ASSERT_EQ(usagelog::keyValues().size(), 2u);
    for (const TAG_GLOG_KEY_VALUE& record : usagelog::keyValues()) {
        EXPECT_EQ(record.count, number) << record.name;
        EXPECT_TRUE(record.values.empty()) << record.name;
    }
    int value = -1;
    glog_get_key_value_int_one(&status, kProduct, 1, "new", &value);
    EXPECT_EQ(status, 372);
    EXPECT_EQ(value, -1);
}

TEST_F(UsageLogValues, ANameThatCannotBeCopiedIsStoredAsNoName)
{
    const std::string longName(kLarge, 'n');
    {
        FailingLargeAllocations failing(kFailing);
        glog_set_key_value_int_one(&status, kProduct, 2, longName.c_str(), 9);
    }
    EXPECT_EQ(status, 0);
    int value = -1;
    glog_get_key_value_int_one(&status, kProduct, 2, "", &value);
    EXPECT_EQ(value, 9);
}

TEST_F(UsageLogValues, TextsThatCannotBeJoinedAreCountedWithoutValues)
{
    const std::string longText(kLarge, 't');
    const char* texts[] = {longText.c_str(), "b"};
    {
        FailingLargeAllocations failing(kFailing);
        glog_set_key_value_str_many(&status, kProduct, 3, "m", texts, 2);
        EXPECT_EQ(status, 0);
    }
    ASSERT_EQ(usagelog::keyValues().size(), 1u);
    const TAG_GLOG_KEY_VALUE& record = usagelog::keyValues().front();
    EXPECT_EQ(record.count, static_cast<int>(kLarge) + 3);
    EXPECT_TRUE(record.values.empty());
}

TEST_F(UsageLogValues, LogEntriesThatCannotBeCopiedAreDropped)
{
    const std::vector<double> many(kLarge / sizeof(double), 0.5);
    const std::string longText(kLarge, 't');
    {
        FailingLargeAllocations failing(kFailing);
        glog_add_log_double_many(&status, kProduct, 1, "d", many.data(), static_cast<int>(many.size()));
        EXPECT_EQ(status, 0);
        glog_add_log_str_one(&status, kProduct, 1, "s", longText.c_str());
        EXPECT_EQ(status, 0);
        glog_add_log_int_one(&status, kProduct, 1, longText.c_str(), 4);
        EXPECT_EQ(status, 0);
    }
    EXPECT_TRUE(usagelog::logEntries().empty());
    glog_add_log_int_one(&status, kProduct, 1, "i", 4);
    EXPECT_EQ(usagelog::logEntries().size(), 1u);
}

TEST(UsageLogServices, DayDifferenceCountsMidnights)
{
    const char late[7] = {0x07, static_cast<char>(0xE4), 12, 31, 23, 59, 59};
    const char early[7] = {0x07, static_cast<char>(0xE5), 1, 1, 0, 0, 0};
    int status = -1;
    long days = -1;
    glog_get_daydiff(&status, late, early, &days);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(days, 1);
    glog_get_daydiff(&status, early, late, &days);
    EXPECT_EQ(days, -1);
    glog_get_daydiff(&status, nullptr, late, &days);
    EXPECT_NE(status, 0);
}

} // namespace
