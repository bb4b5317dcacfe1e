// The record classes' own operations that no exported function reaches whole.
#include "CPRQRecLib3.h"
#include "StoreFixture.h"

using platform::plist::Dictionary;
using platform::plist::Value;

class RecordClasses : public StoreFixture {
protected:
    // Builds group G with two entries: Stale, whose path names a file that was never created, and
    // Live, which has no path. Text is a string at group level, so it can hold no records.
    void writeSample()
    {
        Dictionary group;
        Dictionary stale;
        stale.set("path", Value(folder_.string() + "/gone"));
        group.set("Stale", Value(stale));
        group.set("Live", Value(Dictionary{}));
        Dictionary root;
        root.set("G", Value(group));
        root.set("Text", Value("not a group"));
        writeStore(root);
    }
};

TEST_F(RecordClasses, CountsTakeUnavailableEntriesAndChangeNothing)
{
    writeSample();
    const std::string before = fileBytes();
    PRQRecLib2::CPRQRecLib2 lib;
    // Counts take both stored entries without testing their paths, giving 2; ReadAllArray below
    // drops Stale and returns 1.
    EXPECT_EQ(lib.GetCountGroup("G"), 2);
    EXPECT_EQ(lib.GetCountGroup("Missing"), 0);
    EXPECT_EQ(lib.GetCountGroup("Text"), 0);
    EXPECT_EQ(lib.GetCountAll(), 2);
    PRQRecLib2::CPRQRec2Array all;
    EXPECT_EQ(lib.ReadAllArray(all), 1);
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(RecordClasses, ArrayReadsEmptyTheArrayFirst)
{
    writeSample();
    PRQRecLib3::CPRQRecLib3 lib;
    // Three default records sit in the array beforehand, so a read that only appended would be
    // noticed even when the group is missing.
    PRQRecLib3::CPRQRec3Array records(3);
    EXPECT_EQ(lib.ReadGroupArray("Missing", records), 0);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(lib.ReadGroupArray("G", records), 1);
    EXPECT_EQ(lib.ReadAllArray(records), 1);
    // Two reads in a row found Live; had the second one appended, the size would be 2.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].item, "Live");
}

TEST_F(RecordClasses, DeleteAllLeavesAnEmptyStore)
{
    PRQRecLib2::CPRQRecLib2 lib;
    // With no store file there is nothing to delete, yet the call reports success and creates no
    // file.
    EXPECT_EQ(lib.DeleteAll(), 1);
    EXPECT_FALSE(std::filesystem::exists(store_));
    writeSample();
    EXPECT_EQ(lib.DeleteAll(), 1);
    EXPECT_TRUE(storedRoot().empty());
    EXPECT_EQ(lib.GetCountAll(), 0);
}

TEST_F(RecordClasses, Version3WriteStoresTheVersionFieldNotItsParts)
{
    PRQRecLib3::CPRQRec3 record;
    record.group = "G";
    record.item = "I";
    record.versionPart1 = "1";
    record.versionPart2 = "2";
    record.versionPart3 = "3";
    PRQRecLib3::CPRQRecLib3 lib;
    ASSERT_EQ(lib.Write(record), 1);
    const Dictionary* stored = storedRecord("G", "I");
    ASSERT_NE(stored, nullptr);
    // This class stores its version field, which stays empty here; the exported PRQRec3Write is
    // what joins parts into a text such as 1.2.3.
    EXPECT_EQ(stored->find("version")->string(), "");
    EXPECT_EQ(stored->find("productID")->string(), "");
    EXPECT_EQ(stored->find("delivery")->string(), "");
    PRQRecLib3::CPRQRec3 back;
    ASSERT_EQ(lib.Read("G", "I", back), 1);
    EXPECT_EQ(back.versionPart1, "");
    EXPECT_EQ(back.productID, "");
}
