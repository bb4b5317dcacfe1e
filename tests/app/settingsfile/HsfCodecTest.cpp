// The camera-settings file codec: every fixture's outcome by a table (the
// fixtures come from make-fixtures.py, written from the format), the round
// trip at the ends of the value range, and the classification of a file by
// its first 16 bytes.
#include "app/settingsfile/codec/HsfCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace solvane::settingsfile;

namespace {

// Reads fixture files and hand-built buffers through classifySettingsFile and readHsf, and checks
// what writeHsf produces. The fixture table drives classification and reading over the same bytes;
// a row with an error text expects a refusal, while the others are compared field by field. The
// remaining tests build an HsfFile in memory, write it, then read it back or inspect single bytes.
// The tests share no mutable state and can run in any order. The values array counts from 0 and
// value(n) from 1, so values[19] is value 20.
std::vector<std::uint8_t> fixture(const std::string& name)
{
    std::ifstream in(std::string(SETTINGSFILE_FIXTURES) + "/" + name, std::ios::binary);
    // A fatal ASSERT needs a void function, so a missing fixture is reported here and the test
    // goes on with an empty buffer.
    EXPECT_TRUE(in.good()) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// Rows are filled by position: one that changes only the value count must still spell out name and
// folder. The defaults describe a complete file, so most readable fixtures need just three
// entries.
struct FixtureCase {
    const char* file;
    FileKind kind;
    // Matched as a substring of the reader's message; when it is set, the fields below are not
    // looked at.
    const char* error; // empty: read
    const char* name = "Y 20";
    const char* folder = "/tmp";
    int values = kValueCount; // how many values the file holds
    bool nameReadable = true;
};

// A file is refused only where reading on would leave the buffer or apply
// garbage; otherwise it holds what it holds.
const FixtureCase kCases[] = {
    {"photo.hsf", FileKind::hsf, ""},
    {"movie.hsf", FileKind::hsf, ""},
    {"truncated-0.hsf", FileKind::empty, "signature"},
    {"truncated-1.hsf", FileKind::tooShort, "signature"},
    {"truncated-15.hsf", FileKind::tooShort, "signature"},
    {"truncated-17.hsf", FileKind::hsf, "", "", "", 0, false},
    {"truncated-18.hsf", FileKind::hsf, "", "", "", 0, false},
    {"truncated-in-values.hsf", FileKind::hsf, "", "Y 20", "", 10},
    // Another version holds values 1 to 29; its two bytes are the folder's
    // length and the folder every byte after them (values 31 to 84 were 0).
    {"version-200.hsf", FileKind::hsf, "", "Y 20", "\x04/tmp", 29},
    {"version-202.hsf", FileKind::hsf, "", "Y 20", "\x04/tmp", 29},
    {"short-form.hsf", FileKind::hsf, "", "Y 20", "/tmp", 29},
    {"odd-length.hsf", FileKind::hsf, ""},
    {"lower-case-signature.hsf", FileKind::foreign, "signature"},
    {"name-other-camera.hsf", FileKind::hsf, "", "Y 21"},
    {"name-empty.hsf", FileKind::hsf, "", ""},
    {"name-not-utf8.hsf", FileKind::hsf, "", "", "/tmp", kValueCount, false},
    {"name-high-byte-utf8.hsf", FileKind::hsf, "", "", "/tmp", kValueCount, false},
    {"name-negative-length.hsf", FileKind::hsf, "length is negative"},
    {"folder-relative.hsf", FileKind::hsf, "", "Y 20", "pictures/here"},
    {"folder-missing.hsf", FileKind::hsf, "", "Y 20", "/nonexistent/solvane-fixture"},
    {"folder-not-utf8.hsf", FileKind::hsf, "", "Y 20", ""},
    {"folder-longer-than-length.hsf", FileKind::hsf, ""},
    {"folder-shorter-than-length.hsf", FileKind::hsf, ""},
    {"folder-trailing-nuls.hsf", FileKind::hsf, ""},
    {"folder-negative-length.hsf", FileKind::hsf, "", "Y 20", ""},
    {"bulb-flag.hsf", FileKind::hsf, ""},
    {"time-flag.hsf", FileKind::hsf, ""},
    {"noneflash-auto-flags.hsf", FileKind::hsf, ""},
    {"values-at-ends.hsf", FileKind::hsf, ""},
    {"older-state.state", FileKind::olderState, "signature"},
    {"older-state-other-camera.state", FileKind::olderState, "signature"},
    {"older-state-truncated.state", FileKind::olderState, "signature"},
};

} // namespace

TEST(HsfCodecTest, EveryFixtureIsReadForWhatItHoldsOrRefusedWithItsReason)
{
    for (const FixtureCase& c : kCases) {
        SCOPED_TRACE(c.file);
        const auto bytes = fixture(c.file);
        // Classification and reading are separate verdicts: name-negative-length.hsf is classified
        // as hsf, yet readHsf refuses it.
        EXPECT_EQ(classifySettingsFile(bytes), c.kind);
        const HsfRead read = readHsf(bytes);
        if (*c.error) {
            EXPECT_FALSE(read.file);
            EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
            continue;
        }
        // Leaves the whole test on failure, since the lines below dereference the file; the trace
        // names the fixture that stopped it.
        ASSERT_TRUE(read.file) << read.error;
        EXPECT_TRUE(read.error.empty());
        EXPECT_EQ(read.file->cameraName, c.name);
        EXPECT_EQ(read.file->nameReadable, c.nameReadable);
        // For version-200.hsf the zero bytes are gone from the expected folder, even the high byte
        // of the length 4, which leaves \x04 directly before /tmp.
        EXPECT_EQ(read.file->saveFolder, c.folder);
        EXPECT_EQ(read.file->valueCount, c.values);
        // A file cut off before value 30 counts as short form too: 10 or 29 values give true, 84
        // give false.
        EXPECT_EQ(read.file->shortForm, c.values < kVersionValue);
    }
}

TEST(HsfCodecTest, FixtureValuesLandAtTheirNumbers)
{
    const auto photo = readHsf(fixture("photo.hsf")).file;
    const auto movie = readHsf(fixture("movie.hsf")).file;
    const auto bulb = readHsf(fixture("bulb-flag.hsf")).file;
    const auto flags = readHsf(fixture("noneflash-auto-flags.hsf")).file;
    const auto shortForm = readHsf(fixture("short-form.hsf")).file;
    ASSERT_TRUE(photo && movie && bulb && flags && shortForm);
    EXPECT_EQ(photo->value(1), 0);
    EXPECT_EQ(movie->value(1), 1);
    EXPECT_EQ(photo->value(7), 5);
    EXPECT_EQ(photo->value(19), 5200);
    EXPECT_EQ(photo->value(20), -3);
    EXPECT_EQ(photo->value(30), 201);
    EXPECT_EQ(bulb->value(3), 1);
    EXPECT_EQ(bulb->value(4), 30);
    EXPECT_EQ(flags->value(73), 1);
    EXPECT_EQ(flags->value(75), 1);
    EXPECT_TRUE(shortForm->shortForm);
    EXPECT_TRUE(shortForm->has(29));
    EXPECT_FALSE(shortForm->has(30));
    EXPECT_EQ(shortForm->value(9), 3);
}

TEST(HsfCodecTest, RoundTripKeepsEveryValueAtItsEnds)
{
    // Both limits, plus 0 and -1, whose bytes are all clear and all set.
    for (std::int16_t end : {std::int16_t(-32768), std::int16_t(32767), std::int16_t(0), std::int16_t(-1)}) {
        HsfFile file;
        // Five bytes put the first value at odd offset 18 + 5 = 23, so the round trip also covers
        // values not aligned to two bytes.
        file.cameraName = "Q 700";
        file.saveFolder = "/home/someone/Bilder/\xc3\xa9t\xc3\xa9";
        file.values.fill(end);
        // Must follow the fill: with any other version the reader keeps only values 1 to 29.
        file.values[kVersionValue - 1] = kFormatVersion;
        const HsfWrite written = writeHsf(file);
        ASSERT_TRUE(written.error.empty());
        // 188 bytes around the name and the folder.
        EXPECT_EQ(written.bytes.size(), 188 + file.cameraName.size() + file.saveFolder.size());
        const HsfRead back = readHsf(written.bytes);
        ASSERT_TRUE(back.file) << back.error;
        EXPECT_EQ(back.file->values, file.values);
        EXPECT_EQ(back.file->cameraName, file.cameraName);
        EXPECT_EQ(back.file->saveFolder, file.saveFolder);
        EXPECT_FALSE(back.file->shortForm);
    }
}

TEST(HsfCodecTest, LayoutIsLittleEndianAtTheStatedOffsets)
{
    HsfFile file;
    file.cameraName = "Y 20";
    file.saveFolder = std::string(20, 'f');
    file.values[0] = 1;
    file.values[19] = -3;
    file.values[kVersionValue - 1] = kFormatVersion;
    const auto bytes = writeHsf(file).bytes;
    // 16 signature + 2 length + 4 name + 168 values + 2 length + 20 folder = 212; fatal because
    // fixed offsets are indexed below.
    ASSERT_EQ(bytes.size(), 212u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), "APPLICATION_DATA");
    EXPECT_EQ(bytes[16], 4);
    EXPECT_EQ(bytes[22], 1); // value 1
    // Value 20 starts at 22 + 38 = 60; -3 is 0xfffd, low byte first.
    EXPECT_EQ(bytes[22 + 2 * 19], 0xfd);
    EXPECT_EQ(bytes[22 + 2 * 19 + 1], 0xff);
    EXPECT_EQ(bytes[22 + 2 * 29], 0xc9); // 201
    EXPECT_EQ(bytes[190], 20);           // folder length
}

TEST(HsfCodecTest, WriterRefusesWhatTheFormatCannotHold)
{
    HsfFile file;
    // One byte more than a signed 16-bit length can state, 32767.
    file.cameraName = std::string(32768, 'n');
    EXPECT_NE(writeHsf(file).error.find("camera name"), std::string::npos);
    // The name must be valid again, or its error could hide the folder's.
    file.cameraName = "Y 20";
    file.saveFolder = std::string(32768, 'f');
    EXPECT_NE(writeHsf(file).error.find("save folder"), std::string::npos);
    // The byte 0xff never occurs in UTF-8.
    file.saveFolder = "/tmp/\xff";
    EXPECT_FALSE(writeHsf(file).error.empty());
}

TEST(HsfCodecTest, OnlyTheFirstSixteenBytesClassify)
{
    const std::vector<std::uint8_t> justSignature(kHsfSignature.begin(), kHsfSignature.end());
    EXPECT_EQ(classifySettingsFile(justSignature), FileKind::hsf);
    ASSERT_TRUE(readHsf(justSignature).file);
    // With no byte after the signature, the file is still accepted and the flag records where it
    // stopped.
    EXPECT_TRUE(readHsf(justSignature).file->endsBeforeName);
    std::vector<std::uint8_t> zeros(16, 0);
    EXPECT_EQ(classifySettingsFile(zeros), FileKind::foreign);
    std::vector<std::uint8_t> notText(16, 'a');
    // The other fourteen bytes stay 'a', so these two set the buffer apart from plain foreign
    // text.
    notText[0] = 0xe0;
    notText[1] = 0xd9;
    EXPECT_EQ(classifySettingsFile(notText), FileKind::olderState);
}
