#include "CEnvironment.h"
#include "UlixPCInfo.h"
#include "UlixStrings.h"
#include "UlixTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

using ulixtest::LibraryTest;

namespace {

int intKey(int key)
{
    int error = 0, size = 0, value = 0;
    ulix_GetPCInfo(&error, key, &size, &value);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(size, 4);
    return value;
}

std::string textKey(int key)
{
    int error = 0, size = 0;
    ulix_GetPCInfo(&error, key, &size, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    ulix_GetPCInfo(&error, key, &size, text.data());
    EXPECT_EQ(error, 0) << key;
    return text.c_str();
}

std::vector<unsigned char> date(int y, int mo, int d)
{
    return {static_cast<unsigned char>(y >> 8), static_cast<unsigned char>(y), static_cast<unsigned char>(mo),
        static_cast<unsigned char>(d), 0, 0, 0};
}

} // namespace

TEST_F(LibraryTest, SizeIsRequiredAndUnknownKeysRefused)
{
    int error = 0;
    for (int key : {1110, 1160, 42}) {
        ulix_GetPCInfo(&error, key, nullptr, nullptr);
        EXPECT_EQ(error, kUlixNoValue) << key;
    }
    int size = 0;
    ulix_GetPCInfo(&error, 42, &size, nullptr);
    EXPECT_EQ(error, kUlixNoKey);
    ulix_SetPCInfo(&error, 9999, 4, "abcd");
    EXPECT_EQ(error, kUlixNoKey);
    ulix_SetPCInfo(&error, 1160, 4, nullptr);
    EXPECT_EQ(error, kUlixNoValue);
    ulix_GetPCInfo(nullptr, 1160, &size, nullptr);
}

TEST_F(LibraryTest, TimeoutsAndServerAddresses)
{
    EXPECT_EQ(intKey(1160), 30000);
    int error = 0, value = 5000;
    ulix_SetPCInfo(&error, 1160, 4, &value);
    EXPECT_EQ(intKey(1160), 5000);
    value = -2;
    ulix_SetPCInfo(&error, 1160, 4, &value);
    EXPECT_EQ(intKey(1160), 30000);
    EXPECT_EQ(intKey(1170), 30000);

    static const char address[] = "http://a.b/";
    ulix_SetPCInfo(&error, 1140, 12, address);
    EXPECT_EQ(textKey(1140), "http://a.b/");
    ulix_SetPCInfo(&error, 1140, 0, address);
    // The decoded defaults, whatever the environment says.
    ::setenv("SOLVANE_ULOG_SERVER_2", "https://upload.example/", 1);
    for (int key : {1140, 1150}) {
        int size = 0;
        ulix_GetPCInfo(&error, key, &size, nullptr);
        EXPECT_EQ(size, key == 1140 ? 39 : 38) << key;
        const std::string text = textKey(key);
        EXPECT_EQ(text.size() + 1, static_cast<std::size_t>(size)) << key;
        EXPECT_EQ(text.rfind("https://", 0), 0u) << text;
    }
    ::unsetenv("SOLVANE_ULOG_SERVER_2");
}

TEST_F(LibraryTest, FixedTexts)
{
    char out[16];
    std::memset(out, 'z', sizeof out);
    int error = 0, size = 0;
    ulix_GetPCInfo(&error, 1320, &size, out);
    EXPECT_EQ(size, 8);
    EXPECT_EQ(std::string(out, 9), "01.01.00z");
    ulix_GetPCInfo(&error, 1330, &size, out);
    EXPECT_EQ(size, 3);
    EXPECT_STREQ(out, "02");
    EXPECT_EQ(textKey(1310).size(), 4u);
    unsigned char id[16];
    std::memset(id, 1, sizeof id);
    ulix_GetPCInfo(&error, 1110, &size, id);
    EXPECT_EQ(size, 16);
    EXPECT_EQ(std::count(id, id + 16, 0), 16);
}

TEST_F(LibraryTest, AnUndecodableRequestNameGivesTheDecodersCode)
{
    // One group whose digest position lies past the 4-byte check sum.
    static const unsigned char broken[8] = {0x00, 10, 1, 2, 3, 4, 5, 6};
    ulixReplaceEncoded(UlixString::RequestName, broken, sizeof broken);
    int error = -1, size = 0;
    ulix_GetPCInfo(&error, 1310, &size, nullptr);
    EXPECT_EQ(error, 0) << "the length is known without decoding";
    EXPECT_EQ(size, 2);
    char out[8] = {};
    ulixtest::lastFailure();
    ulix_GetPCInfo(&error, 1310, &size, out);
    const ulixtest::Failure failure = ulixtest::lastFailure();
    ulixReplaceEncoded(UlixString::RequestName, nullptr, 0);
    EXPECT_EQ(error, kUlixOutOfRange);
    EXPECT_EQ(failure, (ulixtest::Failure{kFnGetPCInfo, 4, kUlixOutOfRange}));
    EXPECT_EQ(textKey(1310).size(), 4u) << "the stored name is back";
}

TEST_F(LibraryTest, TheRequestNameIsCutToTheCallersSize)
{
    const std::string name = textKey(1310);
    ASSERT_EQ(name.size(), 4u);
    char out[8];
    std::memset(out, 'x', sizeof out);
    int error = -1, size = 3;
    ulix_GetPCInfo(&error, 1310, &size, out);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(std::string(out, 3), name.substr(0, 2) + std::string(1, '\0'));
    EXPECT_EQ(out[3], 'x') << "nothing is written past the caller's size";
    EXPECT_EQ(size, 5) << "the size is the whole name's";
}

TEST_F(LibraryTest, AServerAddressIsCutToTheCallersSize)
{
    int error = 0;
    const char address[] = "http://a.b/";
    ulix_SetPCInfo(&error, 1140, sizeof address, address);
    ASSERT_EQ(error, 0);
    for (int key : {1140, 1150}) {
        SCOPED_TRACE(key);
        char out[8];
        std::memset(out, 'x', sizeof out);
        int size = 5;
        ulix_GetPCInfo(&error, key, &size, out);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(out[4], '\0');
        EXPECT_EQ(out[5], 'x') << "nothing is written past the caller's size";
        if (key == 1140) {
            EXPECT_EQ(std::string(out), "http");
            EXPECT_EQ(size, int(sizeof address));
        }
    }
}

TEST_F(LibraryTest, DateArithmetic)
{
    int error = 0;
    const auto base = date(2023, 12, 31);
    ulix_SetPCInfo(&error, 1530, 7, base.data());
    ASSERT_EQ(error, 0);
    for (const auto& bad : {date(1899, 1, 1), date(2000, 13, 1)}) {
        ulix_SetPCInfo(&error, 1530, 7, bad.data());
        EXPECT_EQ(error, kUlixNoValue);
    }
    EXPECT_EQ(std::vector<unsigned char>(ulixPCInfoSettings().baseDate, ulixPCInfoSettings().baseDate + 7),
        std::vector<unsigned char>(base.begin(), base.end()));

    const std::int64_t one = 1;
    ulix_SetPCInfo(&error, 1610, 8, &one);
    unsigned char added[7] = {};
    int size = 0;
    ulix_GetPCInfo(&error, 1670, &size, added);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(std::vector<unsigned char>(added, added + 7), date(2024, 12, 31));

    const auto second = date(2024, 1, 2);
    ulix_SetPCInfo(&error, 1600, 7, second.data());
    std::int64_t days = 0;
    ulix_GetPCInfo(&error, 1560, &size, &days);
    EXPECT_EQ(size, 8);
    EXPECT_EQ(days, 2);
    EXPECT_EQ(ulixPCInfoSettings().dateOperation, 3);

    unsigned char now[7] = {};
    ulix_GetPCInfo(&error, 1510, &size, now);
    EXPECT_EQ(size, 7);
    EXPECT_GE(now[0] << 8 | now[1], 2024);
}

TEST_F(LibraryTest, HeldLocksAndPaths)
{
    int error = 0;
    ulix_Lock(&error, 5, 12);
    ulix_Lock(&error, 3, 6);
    int size = 0;
    std::int32_t pairs[4] = {};
    ulix_GetPCInfo(&error, 2110, &size, pairs);
    EXPECT_EQ(size, 16);
    EXPECT_EQ((std::vector<std::int32_t>(pairs, pairs + 4)), (std::vector<std::int32_t>{5, 12, 3, 6}));

    ulix_ProductInfo current{};
    current.productId = 77;
    ulix_SetPCInfo(&error, 2010, sizeof current, &current);
    EXPECT_EQ(textKey(2140), ulixtest::pathOf(77, 2));
    EXPECT_EQ(textKey(2130), ulixtest::pathOf(0, 1));
    EXPECT_EQ(textKey(2510), ulixtest::pathOf(77, 10));
    EXPECT_EQ(textKey(2520), ulixtest::pathOf(77, 11));
    ulix_SetPCInfo(&error, 2010, 100, &current);
    EXPECT_EQ(error, kUlixNoValue) << "a short product record is refused";
}

TEST_F(LibraryTest, OutputFile)
{
    const std::string path = (std::filesystem::temp_directory_path() / "results" / "out.csv").string();
    int error = -1;
    ulix_SetPCInfo(&error, 2240, static_cast<unsigned>(path.size() + 1), path.c_str());
    ASSERT_EQ(error, 0);
    ulix_SetPCInfo(&error, 2250, static_cast<unsigned>(path.size() + 1), path.c_str());
    ulix_SetPCInfo(&error, 2270, 1, "1");
    ASSERT_EQ(error, 0);
    ulix_SetPCInfo(&error, 2280, 2, "23");
    ulix_SetPCInfo(&error, 2270, 0, "1");
    EXPECT_EQ(error, kUlixNoValue);
    int size = 0;
    ulix_GetPCInfo(&error, 2260, &size, nullptr);
    ASSERT_EQ(size, 3);
    char content[4] = {};
    ulix_GetPCInfo(&error, 2260, &size, content);
    EXPECT_STREQ(content, "123");

    char query[256] = {};
    path.copy(query, sizeof query - 1);
    ulix_GetPCInfo(&error, 2230, &size, query);
    EXPECT_EQ(error, kUlixIsFile);

    const std::string missing = path + ".missing";
    ulix_SetPCInfo(&error, 2250, static_cast<unsigned>(missing.size() + 1), missing.c_str());
    ulix_SetPCInfo(&error, 2270, 1, "1");
    EXPECT_EQ(error, 305);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

namespace {

// The machine information with the failures of a platform that cannot list
// its adapters or screens and cannot read its identifier.
class FailingEnvironment : public CEnvironment {
public:
    void GetEnvironment(int* error, int kind, int* index, int* size, void* destination) override
    {
        if ((kind == 7 || kind == 9) && !size) {
            *error = 324;
            return;
        }
        if (kind == 10 && destination) {
            *error = 323;
            return;
        }
        CEnvironment::GetEnvironment(error, kind, index, size, destination);
    }
};

} // namespace

TEST_F(LibraryTest, MachineListsPassOnThePlatformsFailure)
{
    int error = 0, size = 0;
    ulix_GetPCInfo(&error, 1110, &size, nullptr); // makes the shared objects
    ulixObjects().environment = std::make_unique<FailingEnvironment>();

    const std::pair<int, int> listFailures[] = {{1780, 324}, {1800, 324}, {1130, 323}};
    for (auto [key, code] : listFailures) {
        std::vector<char> buffer(512, 0);
        size = static_cast<int>(buffer.size());
        ulix_GetPCInfo(&error, key, &size, buffer.data());
        EXPECT_EQ(error, code) << "key " << key;
    }
}
