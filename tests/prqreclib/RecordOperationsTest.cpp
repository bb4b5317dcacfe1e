// The exported record functions over a store of the test's own.
#include "PRQRecLib.h"
#include "StoreFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

using platform::plist::Dictionary;
using platform::plist::Value;
using ::testing::HasSubstr;

namespace {

// Fills a version-2 record, which carries its item name inside. The braces zero the record first,
// so the reserved fields start at a known value. The version is passed in its four-byte form, such
// as "123 ".
PRQRecRecord record2(const char* item, const char* region, const char* language, const char* version,
                     uint32_t flags)
{
    PRQRecRecord r{};
    setField(r.item, sizeof r.item, item);
    setField(r.region, sizeof r.region, region);
    setField(r.language, sizeof r.language, language);
    setField(r.version, sizeof r.version, version);
    r.flags = flags;
    return r;
}

// Fills a version-3 record. It takes no item name because PRQRec3Write receives that as an
// argument, and flags stay zero until a test sets them.
PRQRec3Record record3(const char* region, const char* language, const char* v1, const char* v2, const char* v3,
                      const char* productID, const char* delivery, const std::string& path = "")
{
    PRQRec3Record r{};
    setField(r.region, sizeof r.region, region);
    setField(r.language, sizeof r.language, language);
    setField(r.version1, sizeof r.version1, v1);
    setField(r.version2, sizeof r.version2, v2);
    setField(r.version3, sizeof r.version3, v3);
    setField(r.productID, sizeof r.productID, productID);
    setField(r.delivery, sizeof r.delivery, delivery);
    setField(r.appInfo.path, sizeof r.appInfo.path, path);
    return r;
}

// Takes exactly n bytes, zeros included, so tests can compare padding and terminators. Building a
// string from the pointer alone would stop at the first zero and run on where a full field has
// none.
std::string field(const char* bytes, size_t n) { return std::string(bytes, n); }

// Holds just the keys a test names, so a key left out is truly absent from the stored record,
// which differs from a key with an empty text.
Dictionary recordValues(std::initializer_list<std::pair<const char*, Value>> values)
{
    Dictionary d;
    for (const auto& [key, value] : values)
        d.set(key, value);
    return d;
}

}  // namespace

class RecordOperations : public StoreFixture {};

TEST_F(RecordOperations, EmptyStoreReadsNothingAndDeletesWriteNothing)
{
    PRQRec3Product products[2];
    EXPECT_EQ(PRQRecGetAllCount(), 0);
    EXPECT_EQ(PRQRecGetCount("G"), 0);
    EXPECT_EQ(PRQRec3AllRead(2, products), 0);
    PRQRecRecord r = record2("I", "", "", "", 0);
    EXPECT_EQ(PRQRecRead("G", &r), 0);
    // Deleting from an empty store counts as success, because the record is absent afterwards.
    // Nothing changes, so nothing is saved and the file checked below must not appear.
    EXPECT_EQ(PRQRecDelete("G", "I"), 1);
    EXPECT_EQ(PRQRecAllDelete("G"), 1);
    EXPECT_EQ(PRQRec3Delete("G", "I"), 1);
    EXPECT_FALSE(std::filesystem::exists(store_));
}

TEST_F(RecordOperations, Version2WriteAndReadConvertTheRecord)
{
    // Bit 0x1 is set in addition to the named flag to show that only flags with a stored key
    // survive: the read below must return PRQREC_FLAG_ADDITIONAL alone.
    PRQRecRecord in = record2("Item", "JPN", "ja", "123 ", PRQREC_FLAG_ADDITIONAL | 0x1);
    ASSERT_EQ(PRQRecWrite("Group", &in), 1);

    const Dictionary* stored = storedRecord("Group", "Item");
    ASSERT_NE(stored, nullptr);
    // The compact four-byte version is split into digits when written: "123 " loses its blank and
    // becomes "1.2.3". The read turns it back into "123 ".
    EXPECT_EQ(stored->find("version")->string(), "1.2.3");
    EXPECT_EQ(stored->find("region")->string(), "JPN");
    EXPECT_EQ(stored->find("language")->string(), "ja");
    EXPECT_EQ(stored->find("path")->string(), "");
    EXPECT_TRUE(stored->find("additional")->boolean());
    EXPECT_FALSE(stored->find("unchkRegion")->boolean());

    PRQRecRecord out{};
    // Every byte is preset to 0x55, so a field or reserved area that the read fails to fill shows
    // up. The item is then put back because it is the input that selects the record.
    std::memset(&out, 0x55, sizeof out);
    std::strcpy(out.item, "Item");
    ASSERT_EQ(PRQRecRead("Group", &out), 1);
    EXPECT_EQ(field(out.item, 5), std::string("Item\0", 5));
    // These version-2 fields are padded with blanks and have no terminator: "JPN" gains one blank,
    // "ja" gains two. That is why all four bytes are compared.
    EXPECT_EQ(field(out.region, 4), "JPN ");
    EXPECT_EQ(field(out.language, 4), "ja  ");
    EXPECT_EQ(field(out.version, 4), "123 ");
    EXPECT_EQ(out.flags, PRQREC_FLAG_ADDITIONAL);
    EXPECT_EQ(out.reserved1, 0u);
    EXPECT_EQ(std::vector<uint8_t>(out.reserved2, out.reserved2 + 20), std::vector<uint8_t>(20, 0));

    // Written back as read: the blanks of the C fields travel with the texts.
    ASSERT_EQ(PRQRecWrite("Group", &out), 1);
    stored = storedRecord("Group", "Item");
    EXPECT_EQ(stored->find("region")->string(), "JPN ");
    EXPECT_EQ(stored->find("language")->string(), "ja  ");
    EXPECT_EQ(stored->find("version")->string(), "1.2.3");
}

TEST_F(RecordOperations, ReadsFieldsFromStoredValues)
{
    const std::string app = existingFile("app");
    // One stored record is read through both record versions. region2, version2 and flags are what
    // version 2 returns; parts and productID are what version 3 returns. For example, the stored
    // "230" is normalized to "2.3.0" and gives "230 " in version 2, but it has no dots to cut at,
    // so all three parts stay empty.
    const struct {
        const char* name;
        Dictionary values;
        // A missing or non-text region is expected as three zero bytes and a blank, not as four
        // blanks. These expected texts hold zeros and must be compared by length.
        const char* region2;
        const char* version2;
        uint32_t flags;
        const char* parts[3];
        const char* productID;
    } cases[] = {
        {"plain", recordValues({{"version", Value("2.3.0")}, {"region", Value("USA")}, {"productID", Value("1032")}}),
         "USA ", "230 ", 0, {"2", "3", "0"}, "1032"},
        // Parts are cut from the stored text; the version-2 form from the normalized one.
        {"compact version", recordValues({{"version", Value("230")}}), "\0\0\0 ", "230 ", 0, {"", "", ""}, ""},
        {"dotted short version", recordValues({{"version", Value("1.2")}}), "\0\0\0 ", "1.2 ", 0, {"1", "", ""}, ""},
        {"long region cut", recordValues({{"region", Value("EUROPE")}}), "EUR ", "000 ", 0, {"", "", ""}, ""},
        {"number as text", recordValues({{"region", Value(int64_t{5})}, {"productID", Value(int64_t{7})}}),
         "\0\0\0 ", "000 ", 0, {"", "", ""}, ""},
        {"booleans of several kinds",
         recordValues({{"additional", Value(int64_t{1})}, {"unchkRegion", Value("YES")}, {"unchkLanguage", Value(true)}}),
         "\0\0\0 ", "000 ", PRQREC_FLAG_ADDITIONAL | PRQREC_FLAG_UNCHK_LANGUAGE, {"", "", ""}, ""},
        {"long product identifier", recordValues({{"productID", Value("12345678901234567890")}, {"path", Value(app)}}),
         "\0\0\0 ", "000 ", 0, {"", "", ""}, "123456789012345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dictionary group;
        // The whole store is replaced for each case, so no key of the case before can affect the
        // reads.
        group.set("Item", Value(c.values));
        Dictionary root;
        root.set("Group", Value(group));
        writeStore(root);

        PRQRecRecord r2 = record2("Item", "", "", "", 0);
        ASSERT_EQ(PRQRecRead("Group", &r2), 1);
        // The length of 4 is given because the expected bytes may begin with zeros, where a plain
        // conversion would yield an empty string.
        EXPECT_EQ(field(r2.region, 4), std::string(c.region2, 4));
        EXPECT_EQ(field(r2.version, 4), c.version2);
        // Integer 1 and a true boolean both set their flag, while the text "YES" does not, so that
        // case expects two flags out of three keys.
        EXPECT_EQ(r2.flags, c.flags);

        PRQRec3Record r3;
        std::memset(&r3, 0x55, sizeof r3);
        ASSERT_EQ(PRQRec3Read("Group", "Item", &r3), 1);
        EXPECT_STREQ(r3.version1, c.parts[0]);
        EXPECT_STREQ(r3.version2, c.parts[1]);
        EXPECT_STREQ(r3.version3, c.parts[2]);
        // Checks all 16 bytes, not just the text: "1032" must be followed by 12 zeros. The
        // 20-digit identifier keeps its first 15 characters, leaving the last byte for the
        // terminator.
        EXPECT_EQ(field(r3.productID, 16), std::string(c.productID) + std::string(16 - std::strlen(c.productID), '\0'));
        EXPECT_EQ(r3.flags, c.flags);
        EXPECT_EQ(r3.reserved1, 0u);
        EXPECT_EQ(r3.reserved2, 0u);
    }
}

TEST_F(RecordOperations, Version3WriteSetsTerminatorsAndStoresEveryKey)
{
    const std::string app = existingFile("app");
    // Several texts fill their field to the last byte, such as "JPNX" in four bytes and a
    // 16-character productID, so each loses its last character to a terminator.
    PRQRec3Record in = record3("JPNX", "jaXX", "1234", "2", "3", "1234567890123456", "DLV", app);
    in.flags = PRQREC_FLAG_UNCHK_REGION;
    ASSERT_EQ(PRQRec3Write("G", "I", &in), 1);
    // These offsets are the last bytes of region, language, the three version parts, productID and
    // delivery. The write sets the terminators in the caller's own record, so in is changed by the
    // call and no longer holds what was passed.
    for (size_t offset : {3, 7, 19, 23, 27, 43, 59})
        EXPECT_EQ(reinterpret_cast<const char*>(&in)[offset], '\0') << offset;

    const Dictionary* stored = storedRecord("G", "I");
    ASSERT_NE(stored, nullptr);
    // The parts are cut before they are joined: "1234" becomes "123", and with "2" and "3" the
    // stored text is "123.2.3".
    EXPECT_EQ(stored->find("version")->string(), "123.2.3");
    EXPECT_EQ(stored->find("region")->string(), "JPN");
    EXPECT_EQ(stored->find("language")->string(), "jaX");
    EXPECT_EQ(stored->find("productID")->string(), "123456789012345");
    EXPECT_EQ(stored->find("delivery")->string(), "DLV");
    EXPECT_EQ(stored->find("path")->string(), app);
    EXPECT_TRUE(stored->find("unchkRegion")->boolean());

    PRQRec3Record out{};
    ASSERT_EQ(PRQRec3Read("G", "I", &out), 1);
    EXPECT_STREQ(out.region, "JPN");
    EXPECT_STREQ(out.language, "ja");  // two bytes of language, as the C record holds
    EXPECT_STREQ(out.version1, "123");
    EXPECT_STREQ(out.appInfo.path, app.c_str());
    EXPECT_EQ(out.flags, PRQREC_FLAG_UNCHK_REGION);
}

TEST_F(RecordOperations, Version3JoinsTheVersionParts)
{
    // In the second case the joined text is "1.2.", and its first three bytes are taken as digits
    // by subtracting '0'. '1' gives 1, '.' gives 46 - 48 = -2 and '2' gives 2, hence "1.-2.2". The
    // third case joins to six bytes and is stored as it is. readParts shows that reading cuts the
    // stored text at its dots, without undoing the conversion.
    const struct {
        const char* parts[3];
        const char* stored;
        const char* readParts[3];
    } cases[] = {
        {{"1", "2", "3"}, "1.2.3", {"1", "2", "3"}},
        // The joined "1.2." has four bytes, so it is normalized like a compact text.
        {{"1", "2", ""}, "1.-2.2", {"1", "-2", "2"}},
        {{"10", "0", "1"}, "10.0.1", {"10", "0", "1"}},
    };
    for (const auto& c : cases) {
        PRQRec3Record in = record3("", "", c.parts[0], c.parts[1], c.parts[2], "", "");
        // Each round writes the same item again, so the version of the round before must be
        // overwritten rather than kept beside the new one.
        ASSERT_EQ(PRQRec3Write("G", "I", &in), 1);
        EXPECT_EQ(storedRecord("G", "I")->find("version")->string(), c.stored);
        PRQRec3Record out{};
        ASSERT_EQ(PRQRec3Read("G", "I", &out), 1);
        EXPECT_STREQ(out.version1, c.readParts[0]);
        EXPECT_STREQ(out.version2, c.readParts[1]);
        EXPECT_STREQ(out.version3, c.readParts[2]);
    }
}

TEST_F(RecordOperations, ApplicationPathLogsAndDefaults)
{
    PRQRec3Record in = record3("JPN", "ja", "1", "0", "0", "1032", "", "/nonexistent/app");
    ::testing::internal::CaptureStderr();
    // A path that cannot be opened does not fail a version-3 write. It is logged, an empty path is
    // stored and the other fields are saved normally.
    ASSERT_EQ(PRQRec3Write("G", "I", &in), 1);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("error : FSRefMakePath / Fail to set path."));
    EXPECT_EQ(storedRecord("G", "I")->find("path")->string(), "");

    PRQRec3Record out;
    std::memset(&out, 0x55, sizeof out);
    ::testing::internal::CaptureStderr();
    // An empty path does not hide the record, so the read succeeds, but it has no application to
    // report and logs that. The exact log comparison also proves that nothing else is printed.
    ASSERT_EQ(PRQRec3Read("G", "I", &out), 1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "Fail to set appInfo.\n");
    // Compares all 1032 bytes of appInfo, so the fields after the path must be cleared too, not
    // only the first character.
    EXPECT_EQ(std::vector<char>(reinterpret_cast<char*>(&out.appInfo), reinterpret_cast<char*>(&out.appInfo) + 1032),
              std::vector<char>(1032, 0));

    PRQRecAppInfo info;
    std::memset(&info, 0x55, sizeof info);
    // The result is 0 both for a record without a path and for a missing record. A caller can tell
    // them apart only by the block: it is cleared in the first case and left alone in the second.
    EXPECT_EQ(PRQRecReadAppInfo("G", "I", &info), 0);
    EXPECT_EQ(info.path[0], 0);  // found without a path: zero-filled
    std::memset(&info, 0x55, sizeof info);
    EXPECT_EQ(PRQRecReadAppInfo("G", "missing", &info), 0);
    EXPECT_EQ(info.reserved, 0x55555555u);  // not found: untouched

    // Setting the path needs a file that opens.
    std::strcpy(info.path, "/nonexistent/app");
    // Unlike PRQRec3Write, which stores an empty path in this situation, this function refuses a
    // path that does not open and returns 0.
    EXPECT_EQ(PRQRecWriteAppInfo("G", "I", &info), 0);
    const std::string app = existingFile("app");
    std::strcpy(info.path, app.c_str());
    ASSERT_EQ(PRQRecWriteAppInfo("G", "I", &info), 1);
    // Setting the path changes the existing record in place; the productID from the earlier write
    // must still be there.
    EXPECT_EQ(storedRecord("G", "I")->find("productID")->string(), "1032");
    PRQRecAppInfo back{};
    ASSERT_EQ(PRQRecReadAppInfo("G", "I", &back), 1);
    EXPECT_STREQ(back.path, app.c_str());
}

TEST_F(RecordOperations, PathTooLongForTheBlockIsNoUsablePath)
{
    std::filesystem::path deep = folder_;
    // Each step adds 201 characters, a separator and a 200-character name, until the path has at
    // least 1100. It is built from several folders because common file systems limit a single name
    // to 255 bytes.
    while (deep.string().size() < 1100)
        deep /= std::string(200, 'd');
    // The folders are really created, so the path exists and only its length can make it unusable.
    std::filesystem::create_directories(deep);
    Dictionary group;
    group.set("I", Value(recordValues({{"path", Value(deep.string())}})));
    Dictionary root;
    root.set("G", Value(group));
    writeStore(root);

    PRQRecAppInfo info;
    EXPECT_EQ(PRQRecReadAppInfo("G", "I", &info), 0);
    EXPECT_EQ(info.path[0], 0);
    PRQRec3Record out{};
    ::testing::internal::CaptureStderr();
    // Length affects only appInfo. Since the path exists, the record is not treated as stale: it
    // is still read, with a cleared block and a log line.
    EXPECT_EQ(PRQRec3Read("G", "I", &out), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Fail to set appInfo.\n");
    EXPECT_EQ(out.appInfo.path[0], 0);
}

TEST_F(RecordOperations, StalePathsHideRecordsFromReadsAndCounts)
{
    const std::string app = existingFile("app");
    Dictionary group;
    // The entries cover the kinds of path: A names an existing file, Stale a missing one and B a
    // folder, which counts as present. C, in the other group, has no path and is visible too.
    group.set("A", Value(recordValues({{"region", Value("A")}, {"path", Value(app)}})));
    group.set("Stale", Value(recordValues({{"path", Value(folder_.string() + "/gone")}})));
    group.set("B", Value(recordValues({{"region", Value("B")}, {"path", Value(folder_.string())}})));
    Dictionary other;
    other.set("C", Value(recordValues({})));
    Dictionary root;
    root.set("G", Value(group));
    root.set("Other", Value(other));
    root.set("Junk", Value("not a group"));
    writeStore(root);

    EXPECT_EQ(PRQRecGetCount("G"), 2);
    // Two visible records in G and one in Other make 3; Stale is left out, and Junk is not a
    // dictionary, so it adds nothing.
    EXPECT_EQ(PRQRecGetAllCount(), 3);
    PRQRecRecord stale = record2("Stale", "", "", "", 0);
    EXPECT_EQ(PRQRecRead("G", &stale), 0);
    PRQRec3Record r3{};
    EXPECT_EQ(PRQRec3Read("G", "Stale", &r3), 0);

    PRQRecRecord five[5];
    std::memset(five, 0x55, sizeof five);
    // The array has room for five, but only two records are visible. The skipped Stale leaves no
    // gap, so B directly follows A, and the third element keeps its 0x55 filling.
    EXPECT_EQ(PRQRecArrayRead("G", 5, five), 2);
    EXPECT_EQ(field(five[0].region, 2), std::string("A\0", 2));
    EXPECT_EQ(field(five[1].region, 2), std::string("B\0", 2));
    EXPECT_EQ(five[2].flags, 0x55555555u);
    std::memset(five, 0x55, sizeof five);
    // The capacity limits the read: with room for one record the call returns 1, although two are
    // visible, and does not touch the second element.
    EXPECT_EQ(PRQRecArrayRead("G", 1, five), 1);
    EXPECT_EQ(five[1].flags, 0x55555555u);
    EXPECT_EQ(PRQRecArrayRead("G", 0, five), 0);
    // A negative capacity is treated like zero and must not be taken as a huge unsigned number.
    EXPECT_EQ(PRQRecArrayRead("G", -3, five), 0);

    // The count sizes the array of every record, in the store's order.
    const int32_t count = PRQRecGetAllCount();
    std::vector<PRQRec3Product> products(count);
    ::testing::internal::CaptureStderr();
    // The count is also the capacity, so the read must return exactly as many records as
    // PRQRecGetAllCount promised. Stderr is captured because C has no path and a version-3 read
    // logs that.
    ASSERT_EQ(PRQRec3AllRead(count, products.data()), count);
    ::testing::internal::GetCapturedStderr();
    EXPECT_STREQ(products[0].group, "G");
    EXPECT_STREQ(products[0].item, "A");
    EXPECT_STREQ(products[0].record.appInfo.path, app.c_str());
    EXPECT_STREQ(products[1].item, "B");
    EXPECT_STREQ(products[2].group, "Other");
    std::vector<PRQRecProduct> products2(count);
    ASSERT_EQ(PRQRecAllRead(count, products2.data()), count);
    // The version-2 read must give the same records in the same order as version 3, so index 2 is
    // again C in Other.
    EXPECT_STREQ(products2[2].group, "Other");
    EXPECT_STREQ(products2[2].record.item, "C");

    // A version-2 write of the stale record gives it an empty path: visible again.
    PRQRecRecord revive = record2("Stale", "", "", "", 0);
    ASSERT_EQ(PRQRecWrite("G", &revive), 1);
    // The count rises from 2 to 3 because the empty path replaced the missing one under the same
    // item name; no new entry was added.
    EXPECT_EQ(PRQRecGetCount("G"), 3);
}

TEST_F(RecordOperations, WritesKeepKeysTheyDoNotOwn)
{
    PRQRec3Record in = record3("JPN", "ja", "1", "2", "3", "1032", "D1");
    ASSERT_EQ(PRQRec3Write("G", "I", &in), 1);
    Dictionary root = storedRoot();
    // Adds a key that neither record version uses, by editing the loaded tree and writing the
    // whole store back.
    root.find("G")->dictionary().find("I")->dictionary().set("extra", Value(int64_t{9}));
    writeStore(root);

    PRQRecRecord v2 = record2("I", "USA", "en", "456 ", 0);
    // Version 2 has no productID or delivery field. Its write must update the stored dictionary
    // key by key, because building a new one would drop those two and the extra key.
    ASSERT_EQ(PRQRecWrite("G", &v2), 1);
    const Dictionary* stored = storedRecord("G", "I");
    EXPECT_EQ(stored->find("productID")->string(), "1032");
    EXPECT_EQ(stored->find("delivery")->string(), "D1");
    EXPECT_EQ(stored->find("extra")->integerBits(), 9u);
    EXPECT_EQ(stored->find("version")->string(), "4.5.6");

    // Written by version 2 alone: empty identifier and delivery through version 3.
    PRQRecRecord fresh = record2("Fresh", "USA", "en", "111 ", 0);
    ASSERT_EQ(PRQRecWrite("G", &fresh), 1);
    PRQRec3Record out{};
    ASSERT_EQ(PRQRec3Read("G", "Fresh", &out), 1);
    EXPECT_STREQ(out.productID, "");
    EXPECT_STREQ(out.delivery, "");
    // The compact "111 " is stored as "1.1.1", so version 3 can cut it and finds "1" as the first
    // part.
    EXPECT_STREQ(out.version1, "1");
}

TEST_F(RecordOperations, WriteOverAGroupOfAnotherTypeReplacesIt)
{
    Dictionary root;
    root.set("G", Value("a string"));
    writeStore(root);
    PRQRecRecord r = record2("I", "USA", "en", "100 ", 0);
    ASSERT_EQ(PRQRecWrite("G", &r), 1);
    ASSERT_NE(storedRecord("G", "I"), nullptr);
    // The string under G is gone: G is now a dictionary that holds only the new item.
    EXPECT_EQ(root_.find("G")->dictionary().size(), 1u);
}

TEST_F(RecordOperations, DeletesRemoveEmptyGroups)
{
    PRQRecRecord a = record2("A", "", "", "", 0), b = record2("B", "", "", "", 0);
    ASSERT_EQ(PRQRecWrite("G", &a), 1);
    ASSERT_EQ(PRQRecWrite("G", &b), 1);
    ASSERT_EQ(PRQRecWrite("abc", &b), 1);
    ASSERT_EQ(PRQRecWrite("Abc", &b), 1);
    // G holds two records, and abc and Abc hold one each. Group names are case-sensitive, so the
    // last two are separate groups.
    EXPECT_EQ(PRQRecGetAllCount(), 4);

    // The group stays while it still has B. Once B is deleted as well, the empty group goes too,
    // even though the two deletes come through different record versions.
    EXPECT_EQ(PRQRecDelete("G", "A"), 1);
    EXPECT_NE(storedRoot().find("G"), nullptr);
    EXPECT_EQ(PRQRec3Delete("G", "B"), 1);
    EXPECT_EQ(storedRoot().find("G"), nullptr);

    // A mode and a time of its own, which any write or chmod would change.
    ASSERT_EQ(::chmod(store_.c_str(), 0600), 0);
    // A fixed time in the past makes any rewrite visible, since a new write would stamp the
    // current time. Mode 0600 does the same for permissions, because a write sets 0644.
    const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, store_.c_str(), longAgo, 0), 0);
    struct stat was {};
    ASSERT_EQ(::stat(store_.c_str(), &was), 0);
    const std::string before = fileBytes();
    // Three ways to find nothing: the group is already gone, the group exists without that item,
    // and the group never existed. All succeed, and none may save the store.
    EXPECT_EQ(PRQRecDelete("G", "B"), 1);
    EXPECT_EQ(PRQRecDelete("abc", "missing"), 1);
    EXPECT_EQ(PRQRecAllDelete("missing"), 1);
    EXPECT_EQ(fileBytes(), before);
    struct stat is {};
    ASSERT_EQ(::stat(store_.c_str(), &is), 0);
    EXPECT_EQ(is.st_mode, was.st_mode) << "no permissions set";
    // Equal bytes alone would not show a replacement by a new file with the same content; a
    // different inode would.
    EXPECT_EQ(is.st_ino, was.st_ino) << "not replaced";
    EXPECT_EQ(is.st_mtim.tv_sec, was.st_mtim.tv_sec) << "not rewritten";
    EXPECT_EQ(is.st_mtim.tv_nsec, was.st_mtim.tv_nsec) << "not rewritten";

    EXPECT_EQ(PRQRecAllDelete("abc"), 1);
    EXPECT_EQ(storedRoot().find("abc"), nullptr);
    // Deleting abc must leave Abc alone, as names are compared exactly.
    EXPECT_NE(storedRoot().find("Abc"), nullptr);
}

TEST_F(RecordOperations, FullWidthNamesHaveNoTerminator)
{
    // A name of 32 characters fills the group or item field completely, leaving no room for a
    // terminator. The code must stop at the field width or it would read into the next field.
    const std::string name32(32, 'n');
    PRQRec3Product product{};
    std::memcpy(product.group, name32.data(), 32);
    std::memcpy(product.item, name32.data(), 32);
    ASSERT_EQ(PRQRec3ArrayWrite(1, &product), 1);
    ASSERT_NE(storedRecord(name32, name32), nullptr);

    PRQRecRecord r{};
    std::memcpy(r.item, name32.data(), 32);
    // The group is passed as an ordinary terminated string, while the item comes from the full
    // field in the record. Both must lead to the same stored names.
    ASSERT_EQ(PRQRecRead(name32.c_str(), &r), 1);
    EXPECT_EQ(field(r.item, 32), name32);

    PRQRec3Product out[2];
    std::memset(out, 0x55, sizeof out);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(PRQRec3ArrayRead(name32.c_str(), 2, out), 1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(field(out[0].group, 32), name32);
    EXPECT_EQ(field(out[0].item, 32), name32);
    // One record exists for an array of two, so the second element must keep its filling.
    EXPECT_EQ(out[1].record.flags, 0x55555555u);
}

TEST_F(RecordOperations, ArrayWriteCountsSuccessesInOneByte)
{
    // One product out of 130 cannot be stored, which leaves 129 successes. The returned count
    // stops at 127, the largest value of a signed byte, while PRQRecGetCount still reports the
    // real 129.
    std::vector<PRQRec3Product> products(130);
    // Numbering the items from item0 to item129 keeps them distinct; equal names would overwrite
    // each other and lower the stored count.
    for (size_t i = 0; i < products.size(); ++i)
        std::snprintf(products[i].item, sizeof products[i].item, "item%zu", i);
    for (auto& p : products)
        std::strcpy(p.group, "G");
    std::strcpy(products[3].group, "\xff\xfe");  // not UTF-8: not stored
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(PRQRec3ArrayWrite(130, products.data()), 127);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(PRQRecGetCount("G"), 129);
    EXPECT_EQ(PRQRec3ArrayWrite(0, products.data()), 0);
}

TEST_F(RecordOperations, NamesThatAreNotUtf8AddressNothing)
{
    // A write still saves; only a valid group name leaves its group behind.
    PRQRecRecord r = record2("Item", "", "", "", 0);
    // Byte 0xC3 opens a two-byte UTF-8 sequence, but 0x28 cannot continue it, so the group name is
    // invalid. The call still returns 1 and saves a store with an empty root.
    EXPECT_EQ(PRQRecWrite("\xc3\x28", &r), 1);
    ASSERT_TRUE(std::filesystem::exists(store_));
    EXPECT_TRUE(storedRoot().empty());
    // These are the first two bytes of a three-byte sequence, cut short. Here the group name is
    // valid and the item name is not, so G is created but stays empty.
    PRQRecRecord bad = record2("\xe2\x82", "", "", "", 0);
    EXPECT_EQ(PRQRecWrite("G", &bad), 1);
    Dictionary root = storedRoot();
    ASSERT_EQ(root.size(), 1u);
    ASSERT_TRUE(root.find("G") && root.find("G")->isDictionary());
    EXPECT_TRUE(root.find("G")->dictionary().empty());
    PRQRec3Record bad3 = record3("", "", "", "", "", "", "");
    EXPECT_EQ(PRQRec3Write("\xff", "Item", &bad3), 1);
    EXPECT_EQ(storedRoot().size(), 1u);

    const std::string before = fileBytes();
    // An invalid value is handled differently from an invalid name: the write returns 0 and the
    // file stays byte for byte the same.
    PRQRecRecord badRegion = record2("Item", "\xff", "", "", 0);
    EXPECT_EQ(PRQRecWrite("G", &badRegion), 0);
    EXPECT_EQ(fileBytes(), before) << "a value that is not UTF-8 saves nothing";
    EXPECT_EQ(PRQRecRead("\xc3\x28", &r), 0);
    // A name that cannot be stored cannot be present either, so deleting it succeeds like deleting
    // any missing record.
    EXPECT_EQ(PRQRecDelete("\xc3\x28", "Item"), 1);

    // Valid multi-byte names work normally; only malformed bytes are turned away.
    PRQRecRecord utf8 = record2("Größe", "", "", "", 0);
    ASSERT_EQ(PRQRecWrite("Gruppe ü", &utf8), 1);
    EXPECT_EQ(PRQRecRead("Gruppe ü", &utf8), 1);
}

TEST_F(RecordOperations, DeprecatedFunctionsOnlyLog)
{
    // Pairs each function with its own name, because the log line must name the function that was
    // called.
    const struct {
        int32_t (*function)();
        const char* name;
    } cases[] = {
        {PRQRecReadInstaller, "PRQRecReadInstaller"}, {PRQRecArrayReadInstaller, "PRQRecArrayReadInstaller"},
        {PRQRecArrayWrite, "PRQRecArrayWrite"},       {PRQRecItemRead, "PRQRecItemRead"},
        {PRQRecItemWrite, "PRQRecItemWrite"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(c.function(), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  std::string("PRQRecLib2: deprecated function: ") + c.name + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(store_));
}

TEST_F(RecordOperations, NullArgumentsFailWithoutCrashing)
{
    PRQRecRecord r{};
    PRQRec3Record r3{};
    PRQRecAppInfo info{};
    EXPECT_EQ(PRQRecRead(nullptr, &r), 0);
    EXPECT_EQ(PRQRecRead("G", nullptr), 0);
    EXPECT_EQ(PRQRecArrayRead("G", 3, nullptr), 0);
    EXPECT_EQ(PRQRecAllRead(3, nullptr), 0);
    EXPECT_EQ(PRQRecReadAppInfo("G", nullptr, &info), 0);
    EXPECT_EQ(PRQRecWrite("G", nullptr), 0);
    EXPECT_EQ(PRQRecWriteAppInfo(nullptr, "I", &info), 0);
    EXPECT_EQ(PRQRec3Read("G", "I", nullptr), 0);
    EXPECT_EQ(PRQRec3Write(nullptr, "I", &r3), 0);
    EXPECT_EQ(PRQRec3ArrayWrite(2, nullptr), 0);
    // A null name is an error and returns 0, whereas deleting a missing record returns 1.
    EXPECT_EQ(PRQRecDelete(nullptr, "I"), 0);
    EXPECT_FALSE(std::filesystem::exists(store_));
}

TEST_F(RecordOperations, PathNamingAFifoDoesNotHoldTheCaller)
{
    const std::string fifo = (folder_ / "fifo").string();
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // If the path check waited like that, this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Dictionary group;
    group.set("I", Value(recordValues({{"path", Value(fifo)}})));
    Dictionary root;
    root.set("G", Value(group));
    writeStore(root);
    PRQRecAppInfo info{};
    // The FIFO exists and can be opened, so its path is usable and is returned like that of a
    // regular file.
    EXPECT_EQ(PRQRecReadAppInfo("G", "I", &info), 1);
    EXPECT_STREQ(info.path, fifo.c_str());
}
