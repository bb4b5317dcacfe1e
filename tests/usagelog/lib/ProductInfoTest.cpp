#include "CProductInfo.h"
#include "UlixTestSupport.h"
#include "UsageLog.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

void setText(char* field, std::size_t width, std::string_view text)
{
    std::memset(field, 0, width);
    text.copy(field, std::min(width, text.size()));
}

class ProductInfoTest : public ulixtest::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        const auto folder = std::filesystem::temp_directory_path() / "prqrec"
            / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store_ = (folder / "records.plist").string();
        ::setenv("SOLVANE_PRQREC_STORE", store_.c_str(), 1);
    }

    static void install(const char* group, const char* item, std::string_view productId, std::string_view delivery = "DLV")
    {
        PRQRec3Record r{};
        setText(r.region, sizeof r.region, "JPN");
        setText(r.language, sizeof r.language, "ja");
        setText(r.version1, sizeof r.version1, "1");
        setText(r.version2, sizeof r.version2, "20");
        setText(r.version3, sizeof r.version3, "300");
        setText(r.productID, sizeof r.productID, productId);
        setText(r.delivery, sizeof r.delivery, delivery);
        ASSERT_EQ(PRQRec3Write(group, item, &r), 1);
    }

    std::string store_;
};

} // namespace

TEST(ProductId, DigitsOfTheIdentifier)
{
    EXPECT_EQ(CProductInfo::ConvertProductId("AB-0123-X"), 123u);
    EXPECT_EQ(CProductInfo::ConvertProductId("70000"), 0u);
    EXPECT_EQ(CProductInfo::ConvertProductId("000"), 0u);
    EXPECT_EQ(CProductInfo::ConvertProductId("12345678901234567"), 0u);
    EXPECT_EQ(CProductInfo::ConvertProductId("abcdefghijklmnop12"), 0u) << "only 16 characters count";
    EXPECT_EQ(CProductInfo::ConvertProductId(nullptr), 0u);
}

TEST_F(ProductInfoTest, SingleRecord)
{
    install("Halvo", "Solvane", "AB-0123-X", "ABCDEFGHIJKLMNO");
    install("Halvo", "Big", "70000");
    ulix_ProductInfo record{};
    setText(record.group, sizeof record.group, "Halvo");
    setText(record.item, sizeof record.item, "Solvane");
    int result = -1;
    CProductInfo().GetProductInfo(&result, &record);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(record.productId, 123);
    EXPECT_STREQ(record.delivery, "ABCDEFGH");
    EXPECT_STREQ(record.region, "JPN");
    EXPECT_STREQ(record.language, "ja");
    EXPECT_STREQ(record.version2, "20");

    setText(record.item, sizeof record.item, "Big");
    CProductInfo().GetProductInfo(&result, &record);
    EXPECT_EQ(result, 353);
    CProductInfo().GetProductInfo(&result, nullptr);
    EXPECT_EQ(result, kUlixNoRecord);

    int error = 0;
    ulix_ProductInfo missing{};
    setText(missing.group, sizeof missing.group, "Halvo");
    setText(missing.item, sizeof missing.item, "Nothing");
    ulix_GetProductInfo(&error, 77, &missing);
    EXPECT_EQ(error, kUlixNoKey);
    EXPECT_EQ(missing.productId, 77);
    ulix_ProductInfo current{};
    int size = 0;
    ulix_GetPCInfo(&error, 2010, &size, &current);
    EXPECT_EQ(current.productId, 0) << "the current product record is not changed";

    setText(record.item, sizeof record.item, "Solvane");
    ulix_GetProductInfo(&error, 1032, &record);
    ASSERT_EQ(error, 0);
    ulix_GetPCInfo(&error, 2010, &size, &current);
    EXPECT_EQ(current.productId, 1032);
    EXPECT_STREQ(current.region, "JPN");
    ulix_GetProductInfo(&error, 1, nullptr);
    EXPECT_EQ(error, kUlixNoValue);
}

TEST_F(ProductInfoTest, SingleReadWritesOnlyTheCopiedBytes)
{
    install("Halvo", "Solvane", "AB-0123-X", "ABCDEFGHIJKLMNO");
    ulix_ProductInfo record;
    std::memset(&record, 0x5A, sizeof record);
    setText(record.group, sizeof record.group, "Halvo");
    setText(record.item, sizeof record.item, "Solvane");
    int result = -1;
    CProductInfo().GetProductInfo(&result, &record);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(std::string_view(record.delivery, 8), "ABCDEFGH");
    EXPECT_EQ(std::string_view(record.region, 3), "JPN");
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    for (std::size_t offset : {520u, 532u, 548u, 564u, 580u, 596u, 600u, 620u, 700u, 834u})
        EXPECT_EQ(bytes[offset], 0x5A) << "byte " << offset << " is the caller's";
}

TEST_F(ProductInfoTest, ListKeepsProductsWithUsableIds)
{
    std::vector<ulix_ProductInfo> list;
    int result = -1;
    CProductInfo().GetProductInfoList(&result, list);
    EXPECT_EQ(result, kUlixNothing);

    install("G1", "A", "X-0042");
    install("G1", "B", "70000");
    install("G2", "C", "000");
    install("G2", "D", "7");
    // A version-2 record has no product identifier: it is not listed.
    PRQRecRecord old{};
    setText(old.item, sizeof old.item, "Old");
    ASSERT_EQ(PRQRecWrite("G3", &old), 1);
    ASSERT_EQ(PRQRecGetAllCount(), 5);

    std::vector<PRQRec3Product> raw;
    EXPECT_EQ(CProductInfo().GetPRQRec3List(raw), 0);
    EXPECT_EQ(raw.size(), 5u);
    CProductInfo().GetProductInfoList(&result, list);
    ASSERT_EQ(result, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].productId, 42);
    EXPECT_STREQ(list[0].group, "G1");
    EXPECT_STREQ(list[0].item, "A");
    EXPECT_EQ(list[1].productId, 7);
    EXPECT_EQ(list[1].uploadText1[0], 0);
}

TEST_F(ProductInfoTest, TheCallerArrayIsNeverOverrun)
{
    install("G1", "A", "11");
    int error = -1;
    int number = 0;
    glog_get_productinfos(&error, nullptr, &number);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(number, 1);

    // Another installer adds a product between the count and the fetch.
    install("G1", "B", "12");
    std::vector<ulix_ProductInfo> records(2);
    records[1].productId = 0xBEEF;
    ulix_ProductInfo* array = records.data();
    glog_get_productinfos(&error, &array, &number);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(number, 1) << "as many records as the array holds";
    EXPECT_EQ(records[0].productId, 11);
    EXPECT_EQ(records[1].productId, 0xBEEF);
}

TEST_F(ProductInfoTest, TheListGoesThroughThePointerToTheCallersArray)
{
    install("G1", "A", "11");
    install("G1", "B", "12");

    // A pointer to a null array counts, as no pointer does.
    ulix_ProductInfo* none = nullptr;
    int error = -1;
    int number = 0;
    glog_get_productinfos(&error, &none, &number);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(none, nullptr);

    std::vector<ulix_ProductInfo> records(2);
    ulix_ProductInfo* array = records.data();
    glog_get_productinfos(&error, &array, &number);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(array, records.data()) << "the caller's pointer is left as it was";
    EXPECT_EQ(records[0].productId, 11);
    EXPECT_EQ(records[1].productId, 12);
}
