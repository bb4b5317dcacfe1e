#include "ptp/ByteReader.h"
#include "ptp/ByteWriter.h"
#include "ptp/PtpCodes.h"

#include <gtest/gtest.h>

#include "TestBytes.h"

namespace solvane::ptp {
namespace {

using test::bytes;
using test::Bytes;

TEST(ByteReader, ReadsLittleEndianAndKeepsTheFirstFailure) {
  const Bytes data = bytes({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07});
  ByteReader reader(data);
  std::uint16_t a = 0;
  std::uint32_t b = 0;
  std::uint16_t c = 0xBEEF;
  EXPECT_TRUE(reader.read(a));
  EXPECT_TRUE(reader.read(b));
  EXPECT_EQ(a, 0x0201);
  EXPECT_EQ(b, 0x06050403u);
  EXPECT_FALSE(reader.read(c));  // one byte left
  EXPECT_EQ(c, 0xBEEF);
  EXPECT_EQ(reader.error(), PtpError::Truncated);
  std::uint8_t d = 0;
  EXPECT_FALSE(reader.read(d));  // sticky even though a byte remains
  EXPECT_EQ(reader.offset(), 6u);
}

TEST(ByteReader, StringsFollowTheirCountByte) {
  struct Case {
    const char* name;
    Bytes data;
    std::string text;
    std::size_t nextOffset;
  };
  const Case cases[] = {
      {"count 0 is one byte", bytes({0x00, 0x99}), "", 1},
      {"text and terminator",
       bytes({0x06, 'H', 0, 'a', 0, 'l', 0, 'v', 0, 'o', 0, 0, 0, 0x99}), "Halvo", 13},
      // The count's last unit is the terminator's place, whatever it holds.
      {"the last unit is dropped", bytes({0x02, 'O', 0, 'K', 0}), "O", 5},
      {"count 5 Halvo", bytes({0x05, 'H', 0, 'a', 0, 'l', 0, 'v', 0, 'o', 0}), "Halv", 11},
      {"count 1 is the terminator alone", bytes({0x01, 0, 0, 0x99}), "", 3},
      {"an inner NUL is a unit of the text", bytes({0x04, 'A', 0, 0, 0, 'B', 0, 0, 0}), std::string("A\0B", 3), 9},
      {"non-ASCII to UTF-8", bytes({0x02, 0xE9, 0x00, 0, 0}), "\xC3\xA9", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteReader reader(c.data);
    std::string text = "unchanged";
    ASSERT_TRUE(reader.readString(text));
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(reader.offset(), c.nextOffset);
  }
}

TEST(ByteReader, TruncatedStringAndArrayFailWithoutChangingOutput) {
  const Bytes shortString = bytes({0x03, 'A', 0, 'B'});
  ByteReader r1(shortString);
  std::string text = "keep";
  EXPECT_FALSE(r1.readString(text));
  EXPECT_EQ(text, "keep");
  EXPECT_EQ(r1.error(), PtpError::Truncated);

  // A huge count must be refused before anything is allocated.
  const Bytes hugeArray = bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00});
  ByteReader r2(hugeArray);
  std::vector<std::uint16_t> codes{1};
  EXPECT_FALSE(r2.readArray(codes));
  EXPECT_EQ(codes, std::vector<std::uint16_t>{1});
  EXPECT_EQ(r2.error(), PtpError::Truncated);
}

TEST(ByteReader, ArraysOfCodes) {
  const Bytes data = bytes({0x02, 0, 0, 0, 0x01, 0x10, 0x39, 0x94, 0x00, 0, 0, 0});
  ByteReader reader(data);
  std::vector<std::uint16_t> codes;
  std::vector<std::uint16_t> empty{7};
  ASSERT_TRUE(reader.readArray(codes));
  ASSERT_TRUE(reader.readArray(empty));
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{0x1001, 0x9439}));
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST(ByteReader, IntegersOfALayoutsWidthAndSeeking) {
  struct Case {
    std::size_t width;
    bool isSigned;
    std::int64_t expected;
  };
  const Bytes data = bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  const Case cases[] = {{0, true, 0},          {1, false, 0xFE},       {1, true, -2},
                        {2, false, 0xFFFE},    {2, true, -2},          {4, false, 0xFFFFFFFE},
                        {4, true, -2},         {8, false, -2},         {8, true, -2}};
  for (const Case& c : cases) {
    ByteReader reader(data);
    std::int64_t value = 99;
    ASSERT_TRUE(reader.readInteger(c.width, c.isSigned, value)) << c.width;
    EXPECT_EQ(value, c.expected) << c.width << (c.isSigned ? " signed" : " unsigned");
    EXPECT_EQ(reader.offset(), c.width);
  }

  ByteReader reader(data);
  std::int64_t value = 99;
  EXPECT_FALSE(reader.readInteger(3, false, value));  // no such width
  EXPECT_EQ(reader.error(), PtpError::BadType);
  EXPECT_EQ(value, 99);

  ByteReader visits(data);
  ASSERT_TRUE(visits.seek(6));
  ASSERT_TRUE(visits.readInteger(2, true, value));
  EXPECT_EQ(value, -1);
  ASSERT_TRUE(visits.seek(0));  // back to a field read before
  ASSERT_TRUE(visits.readInteger(1, false, value));
  EXPECT_EQ(value, 0xFE);
  EXPECT_TRUE(visits.seek(data.size()));
  EXPECT_FALSE(visits.readInteger(1, false, value));
  ByteReader past(data);
  EXPECT_FALSE(past.seek(data.size() + 1));
  EXPECT_EQ(past.error(), PtpError::Truncated);
}

struct ValueCase {
  const char* name;
  std::uint16_t dataType;
  Bytes wire;
  PropValue value;
};

std::vector<ValueCase> valueCases() {
  PropValue int128;
  int128.dataType = dtc::INT128;
  int128.integer = WideInt{0x0807060504030201ull, 0x100F0E0D0C0B0A09ull};
  return {
      {"INT8 -1", dtc::INT8, bytes({0xFF}), PropValue::fromInt(dtc::INT8, -1)},
      {"UINT8 255", dtc::UINT8, bytes({0xFF}), PropValue::fromUnsigned(dtc::UINT8, 255)},
      {"INT16 -2", dtc::INT16, bytes({0xFE, 0xFF}), PropValue::fromInt(dtc::INT16, -2)},
      {"UINT16", dtc::UINT16, bytes({0x11, 0x50}), PropValue::fromUnsigned(dtc::UINT16, 0x5011)},
      {"INT32 min", dtc::INT32, bytes({0, 0, 0, 0x80}), PropValue::fromInt(dtc::INT32, INT32_MIN)},
      {"UINT32 max", dtc::UINT32, bytes({0xFF, 0xFF, 0xFF, 0xFF}),
       PropValue::fromUnsigned(dtc::UINT32, 0xFFFFFFFFu)},
      {"UINT64", dtc::UINT64, bytes({1, 2, 3, 4, 5, 6, 7, 8}),
       PropValue::fromUnsigned(dtc::UINT64, 0x0807060504030201ull)},
      {"INT128", dtc::INT128, bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), int128},
      {"AUINT8", dtc::AUINT8, bytes({3, 0, 0, 0, 0x0A, 0x0B, 0xFF}),
       PropValue::fromArray(dtc::AUINT8, {0x0A, 0x0B, 0xFF})},
      {"AINT16", dtc::AINT16, bytes({1, 0, 0, 0, 0xFF, 0xFF}), PropValue::fromArray(dtc::AINT16, {-1})},
      {"STR", dtc::STR, bytes({4, 'A', 0, 'B', 0, 'C', 0, 0, 0}), PropValue::fromString("ABC")},
      {"empty STR", dtc::STR, bytes({0}), PropValue::fromString("")},
  };
}

TEST(PropValueWire, EachDataTypeReadsAndWritesItsLayout) {
  for (const ValueCase& c : valueCases()) {
    SCOPED_TRACE(c.name);
    ByteReader reader(c.wire);
    PropValue read;
    ASSERT_TRUE(reader.readValue(c.dataType, read));
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(read, c.value);

    ByteWriter writer;
    ASSERT_TRUE(writer.writeValue(c.value));
    EXPECT_EQ(writer.bytes(), c.wire);
  }
}

TEST(PropValueWire, SignedValuesReadAsInt64) {
  const Bytes wire = bytes({0x9C});
  ByteReader reader(wire);
  PropValue value;
  ASSERT_TRUE(reader.readValue(dtc::INT8, value));
  EXPECT_EQ(value.toInt64(), -100);
  ByteReader unsignedReader(wire);
  ASSERT_TRUE(unsignedReader.readValue(dtc::UINT8, value));
  EXPECT_EQ(value.toInt64(), 0x9C);
}

TEST(PropValueWire, UnknownAndTruncatedValuesFail) {
  const Bytes two = bytes({1, 2});
  for (const std::uint16_t type : {dtc::UNDEF, std::uint16_t{0x000B}, std::uint16_t{0x5000}}) {
    ByteReader reader(two);
    PropValue value;
    EXPECT_FALSE(reader.readValue(type, value));
    EXPECT_EQ(reader.error(), PtpError::BadType);
  }
  for (const std::uint16_t type : {dtc::UINT32, dtc::AUINT16, dtc::STR}) {
    const Bytes shortData = bytes({2, 0, 0});
    ByteReader reader(shortData);
    PropValue value;
    EXPECT_FALSE(reader.readValue(type, value));
    EXPECT_EQ(reader.error(), PtpError::Truncated);
  }
  ByteWriter writer;
  PropValue undefined;
  EXPECT_FALSE(writer.writeValue(undefined));
  EXPECT_EQ(writer.size(), 0u);
}

TEST(ByteWriter, LongStringsAreCutAt254UnitsWithoutSplittingAPair) {
  ByteWriter plain;
  plain.writeString(std::string(300, 'x'));
  ASSERT_EQ(plain.size(), 1u + 255u * 2u);
  EXPECT_EQ(plain.bytes()[0], 255);

  std::u16string text(253, u'a');
  text += u"\U0001F600";  // a pair at units 254 and 255
  ByteWriter paired;
  paired.writeString(std::u16string_view(text));
  EXPECT_EQ(paired.bytes()[0], 254);  // 253 units and the terminator

  ByteReader reader(paired.bytes());
  std::u16string back;
  ASSERT_TRUE(reader.readString(back));
  EXPECT_EQ(back, std::u16string(253, u'a'));
}

}  // namespace
}  // namespace solvane::ptp
