/*
 * Exercises the property list value types, the XML and binary readers and the file writer. Most
 * tests build a Value or raw bytes, pass them through parse or through a file in testFolder, and
 * compare the result or the status. The refusal tests matter as much as the round trips: input
 * that is too deep, too large or malformed has to come back as a failure, not as a partly filled
 * value.
 */
#include "platform/plist/PlistFile.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform::plist;

namespace {

// Named after the running test and emptied on each call, so leftovers of an earlier run cannot
// affect it. Call it once per test, since a second call deletes what the first one held, and only
// while a test is running, because the name comes from current_test_info.
fs::path testFolder()
{
    const char* tmp = std::getenv("SOLVANE_TEST_TMP");
    fs::path folder = fs::path(tmp ? tmp : "/tmp") /
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a reader opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every kind of value, with keys in an order that is not sorted.
Value sampleList()
{
    Dictionary inner;
    inner.set("zeta", Value(true));
    inner.set("alpha", Value(false));
    Dictionary root;
    // Holds characters outside ASCII and ones XML must escape, so a missing escape or a wrong
    // encoding breaks the round trip.
    root.set("text", Value("Grüße & <tags>"));
    root.set("empty", Value(""));
    root.set("negative", Value(int64_t{-5}));
    // Above the largest signed 64-bit integer: a reader that kept only signed values would return
    // it as negative.
    root.set("big", Value(uint64_t{0xF000000000000000ull}));
    root.set("real", Value(2.5));
    root.set("date", Value(Date{86400, 0}));
    root.set("data", Value(Data{0, 1, 2, 255}));
    root.set("list", Value(Array{Value("a"), Value(int64_t{7})}));
    root.set("inner", Value(inner));
    return Value(root);
}

std::vector<std::string> keysOf(const Dictionary& dictionary)
{
    std::vector<std::string> keys;
    for (const auto& entry : dictionary.entries())
        keys.push_back(entry.first);
    return keys;
}

}  // namespace

TEST(PlistValue, DictionaryKeepsOrderAndReplacesInPlace)
{
    Dictionary d;
    d.set("b", Value("1"));
    d.set("a", Value("2"));
    // Setting "b" again changes its value but keeps its first place, so the order stays b, a.
    d.set("b", Value("3"));
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(d.find("b")->string(), "3");
    EXPECT_TRUE(d.erase("b"));
    EXPECT_FALSE(d.erase("b"));
    EXPECT_EQ(d.find("b"), nullptr);
}

TEST(PlistFile, XmlRoundTripKeepsEveryKindAndTheKeyOrder)
{
    const Value list = sampleList();
    Value back;
    ASSERT_TRUE(parse(toXml(list), back));
    EXPECT_EQ(back, list);
    // The key order is checked on its own, so the test does not depend on whether comparing values
    // takes order into account.
    EXPECT_EQ(keysOf(back.dictionary()),
              (std::vector<std::string>{"text", "empty", "negative", "big", "real", "date", "data", "list",
                                        "inner"}));
    EXPECT_EQ(keysOf(back.dictionary().find("inner")->dictionary()), (std::vector<std::string>{"zeta", "alpha"}));
}

TEST(PlistFile, ReadsBinaryListsMadeByLibplist)
{
    plist_t root = plist_new_dict();
    plist_t group = plist_new_dict();
    plist_dict_set_item(group, "version", plist_new_string("1.2.3"));
    plist_dict_set_item(group, "flag", plist_new_bool(1));
    plist_dict_set_item(group, "count", plist_new_uint(42));
    plist_dict_set_item(group, "uid", plist_new_uid(9));
    // The root dictionary takes ownership of the group, so freeing the root frees both.
    plist_dict_set_item(root, "group", group);
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    plist_free(root);
    // Copies the bytes with their length, since binary data may hold zeros, before libplist's
    // buffer is freed.
    const std::string binary(bytes, length);
    plist_to_bin_free(bytes);
    ASSERT_EQ(binary.substr(0, 8), "bplist00");

    const fs::path file = testFolder() / "store.plist";
    writeBytes(file, binary);
    ReadResult read = readFile(file);
    ASSERT_EQ(read.status, ReadResult::Status::Ok);
    // Points into read.value, so read has to stay alive and unchanged while g is used.
    const Dictionary* g = &read.value.dictionary().find("group")->dictionary();
    EXPECT_EQ(g->find("version")->string(), "1.2.3");
    EXPECT_TRUE(g->find("flag")->boolean());
    EXPECT_EQ(g->find("count")->integerBits(), 42u);
    EXPECT_EQ(g->find("uid")->uid().value, 9u);
}

TEST(PlistFile, ReadStatusTellsMissingUnreadableAndInvalidApart)
{
    const fs::path folder = testFolder();
    EXPECT_EQ(readFile(folder / "none.plist").status, ReadResult::Status::Missing);
    EXPECT_EQ(readFile(folder).status, ReadResult::Status::Unreadable);  // a folder
    // Opening a fifo for reading normally blocks until a writer appears, and none does here; a
    // reader that waited would hang the test.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(readFile(folder / "fifo").status, ReadResult::Status::Unreadable);  // returns at once
    // Larger than the reader takes: not known to be no property list.
    const fs::path largeFile = folder / "large.plist";
    writeBytes(largeFile, "<plist");
    // Extends the file to one byte over the limit without writing the data, which keeps the test
    // fast. The XML start shows that size, not content, decides the status.
    ASSERT_EQ(::truncate(largeFile.c_str(), off_t(kMaxFileSize) + 1), 0);
    const ReadResult large = readFile(largeFile);
    EXPECT_EQ(large.status, ReadResult::Status::Unreadable);
    EXPECT_EQ(large.error, EFBIG);
    struct Case {
        const char* name;
        std::string bytes;
    } invalid[] = {
        {"empty", ""},
        {"text", "not a property list"},
        {"truncated xml", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>"},
        {"truncated binary", "bplist00\xd1\x01\x02"},
    };
    for (const Case& c : invalid) {
        writeBytes(folder / "bad.plist", c.bytes);
        EXPECT_EQ(readFile(folder / "bad.plist").status, ReadResult::Status::Invalid) << c.name;
    }
}

TEST(PlistFile, RejectsNestingBeyondTheLimit)
{
    // Builds arrays inside one another: a depth of 2 gives <array><array></array></array> within
    // the plist element.
    auto nested = [](size_t depth) {
        std::string xml = "<plist version=\"1.0\">";
        for (size_t i = 0; i < depth; ++i)
            xml += "<array>";
        for (size_t i = 0; i < depth; ++i)
            xml += "</array>";
        return xml + "</plist>";
    };
    Value out;
    EXPECT_TRUE(parse(nested(kMaxDepth), out));
    EXPECT_FALSE(parse(nested(kMaxDepth + 2), out));
}

TEST(PlistFile, WriteReplacesTheFileWholeWithItsMode)
{
    // Neither folder exists yet, so the write has to create both.
    const fs::path folder = testFolder() / "created" / "below";
    const fs::path file = folder / "store.plist";
    WriteResult result = writeXmlFile(file, sampleList(), 0644);
    ASSERT_TRUE(result.written);
    EXPECT_TRUE(result.permissionsSet);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits: a regular file's 0100644 becomes 0644.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(readBytes(file), toXml(sampleList()));
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);

    // The second list is much shorter than the first, so bytes left over from the old file would
    // show up in the read.
    Dictionary smaller;
    smaller.set("only", Value("one"));
    ASSERT_TRUE(writeXmlFile(file, Value(smaller), 0644).written);
    ReadResult read = readFile(file);
    ASSERT_EQ(read.status, ReadResult::Status::Ok);
    EXPECT_EQ(read.value, Value(smaller));
}

TEST(PlistFile, FailedWriteLeavesNothingBehind)
{
    const fs::path folder = testFolder();
    writeBytes(folder / "plain-file", "x");
    // A folder that cannot exist: its parent is a regular file.
    WriteResult result = writeXmlFile(folder / "plain-file" / "store.plist", sampleList(), 0644);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error, ENOTDIR);
    EXPECT_EQ(readBytes(folder / "plain-file"), "x");
}

// libplist aborts the process on zero characters in keys and strings; such
// lists must be refused before they reach it.
TEST(PlistFile, RefusesListsThatWouldAbortTheParser)
{
    const char* source = std::getenv("SOLVANE_SOURCE_DIR");
    // The seed files are found through the source folder, so the test fails at once when the
    // variable is not set.
    ASSERT_NE(source, nullptr);
    for (const char* seed : {"crash-key.bplist", "crash-string.bplist"}) {
        const fs::path file = fs::path(source) / "tests/fuzz/plist" / seed;
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(readFile(file).status, ReadResult::Status::Invalid) << seed;
    }
    // Zero arrives here as a decimal reference, as a padded hexadecimal one, as 4294967296, which
    // is 2^32 and wraps to 0 in 32 bits, and as a raw byte. The explicit length of 60 keeps the
    // raw zero in the string; without it the text would end at "x".
    const std::string refused[] = {
        "<plist><dict><key>a&#0;b</key><string>x</string></dict></plist>",
        "<plist><dict><key>a</key><string>x&#x000;y</string></dict></plist>",
        "<plist><dict><key>a</key><string>x&#4294967296;y</string></dict></plist>",
        std::string("<plist><dict><key>a</key><string>x\0y</string></dict></plist>", 60),
    };
    Value out;
    for (const std::string& xml : refused)
        EXPECT_FALSE(parse(xml, out)) << xml;
    // Ordinary character references must still pass: &#65; is "A", so the key reads "aA".
    ASSERT_TRUE(parse("<plist><dict><key>a&#65;</key><string>&#x263A;</string></dict></plist>", out));
    EXPECT_EQ(out.dictionary().find("aA")->string(), "\u263A");
}
