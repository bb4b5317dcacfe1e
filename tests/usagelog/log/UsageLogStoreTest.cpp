// Opening, saving, closing and deleting a product's usage log.
#include "UsageLog.h"
#include "UsageLogState.h"

#include "UsageLogTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace testsupport;

std::vector<char> content(std::initializer_list<int> bytes)
{
    std::vector<char> out;
    for (int b : bytes)
        out.push_back(static_cast<char>(b));
    return out;
}

int intValue(int product, int key, const char* name, int fallback = -99)
{
    int status = 0;
    int value = fallback;
    glog_get_key_value_int_one(&status, product, key, name, &value);
    return value;
}

TEST(UsageLogStore, ModeIsZeroUntilAProductIsOpened)
{
    int status = -1;
    int mode = -1;
    glog_get_mode(&status, &mode);
    EXPECT_EQ(mode, 0);
    glog_set_key_value_int_one(&status, 900, 1, "a", 5);
    EXPECT_EQ(intValue(900, 1, "a"), -99);
    glog_init(&status, 900);
    EXPECT_EQ(status, 0);
    glog_get_mode(&status, &mode);
    EXPECT_EQ(mode, 1);
    glog_close(&status, 900);
}

TEST(UsageLogStore, AMissingStoreOpensEmptyAndSavesAsOneZeroZero)
{
    int status = -1;
    glog_init(&status, 901);
    EXPECT_EQ(status, 0);
    int count = -1;
    glog_get_key_value_key_list(&status, 901, nullptr, &count);
    EXPECT_EQ(count, 0);
    glog_save(&status, 901);
    EXPECT_EQ(status, 0);
    const auto plain = storeContent(901);
    ASSERT_EQ(plain.size(), 16u); // padded by the envelope
    EXPECT_EQ(std::vector<char>(plain.begin(), plain.begin() + 3), content({1, 0, 0}));
    glog_close(&status, 901);
}

TEST(UsageLogStore, SavedValuesComeBackGroupedByKeyAndEmptySlotsAreReused)
{
    int status = 0;
    glog_init(&status, 902);
    glog_set_key_value_int_one(&status, 902, 7, "count", 42);
    glog_set_key_value_double_one(&status, 902, -3, nullptr, 2.5);
    const char* texts[] = {"ab", "c"};
    glog_set_key_value_str_many(&status, 902, 7, "names", texts, 2);
    glog_set_key_value_int_many(&status, 902, 9, "none", nullptr, 0); // no values: not saved
    glog_close(&status, 902);
    EXPECT_EQ(status, 0);

    // Keys ascending (signed), items in list order, the record without values left out.
    const auto plain = storeContent(902);
    const auto expected = content({1, 0, 2, /* key -3 */ 0xFF, 0xFF, 0xFF, 0xFD, 0, 1, 0, 8, 0, 1, 0, 0, 0, 0, 0, 0,
        4, 0x40, /* key 7 */ 0, 0, 0, 7, 0, 2, 5, 'c', 'o', 'u', 'n', 't', 4, 0, 1, 42, 0, 0, 0, 5, 'n', 'a', 'm',
        'e', 's', 1, 0, 5, 'a', 'b', 0, 'c', 0});
    ASSERT_GE(plain.size(), expected.size());
    EXPECT_EQ(std::vector<char>(plain.begin(), plain.begin() + static_cast<long>(expected.size())), expected);

    const std::size_t listSize = usagelog::keyValues().size();
    glog_init(&status, 902);
    EXPECT_EQ(usagelog::keyValues().size(), listSize);
    EXPECT_EQ(intValue(902, 7, "count"), 42);
    double d = 0;
    glog_get_key_value_double_one(&status, 902, -3, "", &d);
    EXPECT_EQ(d, 2.5);
    const char* pointers[2] = {};
    int length = 0;
    int number = 0;
    glog_get_key_value_str_many(&status, 902, 7, "names", nullptr, &length, pointers, &number);
    EXPECT_EQ(length, 5);
    ASSERT_EQ(number, 2);
    EXPECT_STREQ(pointers[0], "ab");
    EXPECT_STREQ(pointers[1], "c");
    glog_close(&status, 902);
}

// A value larger than one upload chunk is saved and comes back; one whose
// name the store's format cannot carry stays in memory only.
TEST(UsageLogStore, ValuesLargerThanAChunkAreSavedAndLoaded)
{
    int status = 0;
    glog_init(&status, 920);
    std::vector<int> many(12200, 3); // 48,800 bytes
    glog_set_key_value_int_many(&status, 920, 1, "many", many.data(), static_cast<int>(many.size()));
    glog_set_key_value_int_one(&status, 920, 2, std::string(256, 'n').c_str(), 1);
    glog_close(&status, 920);
    EXPECT_EQ(status, 0);
    glog_init(&status, 920);
    std::vector<int> back(12200, 0);
    int number = 0;
    glog_get_key_value_int_many(&status, 920, 1, "many", back.data(), &number);
    EXPECT_EQ(number, 12200);
    EXPECT_EQ(back, many);
    EXPECT_EQ(intValue(920, 2, std::string(256, 'n').c_str()), -99);
    glog_close(&status, 920);
}

TEST(UsageLogStore, LoadSkipsLeadingBytesKeepsTheLaterDuplicateAndStopsAtDamage)
{
    // Junk, then key 5 with "n" = 1 and again "n" = 2, then key 6 cut short.
    const auto stored = content({9, 9, 1, 0, 2, 0, 0, 0, 5, 0, 2, 1, 'n', 4, 0, 1, 1, 0, 0, 0, 1, 'n', 4, 0, 1, 2,
        0, 0, 0, 0, 0, 0, 6, 0, 1, 1, 'm', 4, 0, 9, 7});
    ASSERT_TRUE(usagelog::writeProductFile(903, 10, stored));
    int status = 0;
    glog_init(&status, 903);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(intValue(903, 5, "n"), 2);
    EXPECT_EQ(intValue(903, 6, "m"), -99);
    int count = 0;
    glog_get_key_value_key_list(&status, 903, nullptr, &count);
    EXPECT_EQ(count, 1);
    glog_close(&status, 903);
}

TEST(UsageLogStore, DeleteEmptiesBothFilesAndANullWordOnlyRewritesThem)
{
    int status = 0;
    glog_init(&status, 904);
    glog_set_key_value_int_one(&status, 904, 1, "x", 3);
    glog_add_log_int_one(&status, 904, 1, "entry", 4);
    glog_delete(nullptr, 904);
    EXPECT_EQ(intValue(904, 1, "x"), 3); // memory untouched
    EXPECT_EQ(fileBytes(productFilePath(904, 11)), content({0, 0}));
    auto plain = storeContent(904);
    EXPECT_EQ(plain.at(2), 1); // the current value was written

    glog_delete(&status, 904);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(intValue(904, 1, "x"), -99);
    plain = storeContent(904);
    EXPECT_EQ(std::vector<char>(plain.begin(), plain.begin() + 3), content({1, 0, 0}));

    glog_add_log_int_one(&status, 904, 1, "entry", 4);
    EXPECT_FALSE(usagelog::logEntries().empty());
    glog_read_log_all(&status, 904);
    EXPECT_TRUE(usagelog::logEntries().empty());
    EXPECT_EQ(fileBytes(productFilePath(904, 11)), content({0, 0}));
    glog_close(&status, 904);
}

// Stores one value for the product and returns its store file as saved.
std::vector<char> savedWithOneValue(int product, int value)
{
    int status = 0;
    glog_init(&status, product);
    glog_set_key_value_int_one(&status, product, 1, "kept", value);
    glog_close(&status, product);
    return fileBytes(productFilePath(static_cast<unsigned>(product), 10));
}

TEST(UsageLogStore, AStoreThatCouldNotBeReadIsNotOverwritten)
{
    int status = 0;
    const auto before = savedWithOneValue(905, 11);
    ASSERT_FALSE(before.empty());
    {
        ForeignLock other(905, 8);
        ASSERT_TRUE(other.held());
        glog_init(&status, 905); // gives up after three tries
        EXPECT_EQ(status, 0);
        EXPECT_EQ(intValue(905, 1, "kept"), -99);
    }
    glog_set_key_value_int_one(&status, 905, 1, "new", 1);
    glog_save(&status, 905);
    EXPECT_EQ(status, 302);
    glog_close(&status, 905);
    EXPECT_EQ(fileBytes(productFilePath(905, 10)), before);

    glog_init(&status, 905);
    EXPECT_EQ(intValue(905, 1, "kept"), 11);
    glog_close(&status, 905);
}

TEST(UsageLogStore, AFailedSealingLeavesTheOldFile)
{
    int status = 0;
    const auto before = savedWithOneValue(906, 5);

    glog_init(&status, 906);
    glog_set_key_value_int_one(&status, 906, 1, "kept", 6);
    ::setenv("SOLVANE_ULOG_KEY_FILE", "/nonexistent/usagelog-key", 1);
    glog_save(&status, 906);
    EXPECT_EQ(status, 302);
    ::unsetenv("SOLVANE_ULOG_KEY_FILE");
    EXPECT_EQ(fileBytes(productFilePath(906, 10)), before);
    glog_close(&status, 906);
}

} // namespace
