// Chunk packing, the upload text of an image, the request template.
#include "RequestTemplate.h"
#include "UploadChunk.h"
#include "UlixStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using namespace usagelog;

TAG_GLOG_KEY_VALUE record(std::int32_t key, std::string name, std::int8_t kind, const void* values, int count)
{
    TAG_GLOG_KEY_VALUE r;
    r.productId = 1032;
    r.key = key;
    r.name = std::move(name);
    r.kind = kind;
    r.count = count;
    const auto* bytes = static_cast<const char*>(values);
    // The kind doubles as the size of one value in bytes: 1 for text, 4 for int, 8 for double. Two
    // doubles would copy 2 * 8 = 16 bytes, so the count must match what values points to.
    r.values.assign(bytes, bytes + count * kind);
    // One NUL follows the values and is not part of the count; a text given with its own NUL
    // therefore ends in two.
    r.values.push_back('\0');
    return r;
}

std::vector<std::uint8_t> bytesOf(std::initializer_list<int> list)
{
    std::vector<std::uint8_t> out;
    for (int b : list)
        out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

TEST(UploadChunk, PacksTheHeaderAndOneIntegerItemBigEndian)
{
    // Just the first character is set and the other 15 are zero, which is the 0x30 and the run of
    // 15 zeros expected below.
    std::array<char, 16> pcId {'0'};
    UploadChunk chunk(1032, pcId);
    const int seven = 7;
    chunk.add(record(5, "ab", 4, &seven, 1));
    const auto& bytes = chunk.finish();
    // The product number 1032 is 0x0408 and goes out as 04 08, high byte first, after the four
    // opening bytes. With the identifier this makes 22 bytes.
    std::vector<std::uint8_t> expected = bytesOf({0x52, 0x47, 0x42, 0x01, 0x04, 0x08, 0x30});
    expected.insert(expected.end(), 15, 0);
    // The first four bytes end in the number of items, 1. The item follows: kind 4, count 00 01,
    // key 00 00 00 05, name length 2, "ab" and the value 7. Four zero bytes end the chunk, so the
    // size is 22 + 4 + 14 + 4 = 44.
    for (int b : {0, 0, 0, 1, 4, 0, 1, 0, 0, 0, 5, 2, 0x61, 0x62, 0, 0, 0, 7, 0, 0, 0, 0})
        expected.push_back(static_cast<std::uint8_t>(b));
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.size(), 44u);
}

TEST(UploadChunk, DoublesIntegersAndTextsKeepTheirWireForm)
{
    std::array<char, 16> pcId {};
    UploadChunk chunk(1, pcId);
    const double one = 1.0;
    const int minusOne = -1;
    chunk.add(record(1, "", 8, &one, 1));
    chunk.add(record(2, "", 4, &minusOne, 1));
    chunk.add(record(3, "", 1, "hi", 3));
    const auto& bytes = chunk.finish();
    // Cutting off the 26 header bytes and the 4 of the end mark leaves the items, which follow
    // each other without filling between them.
    const std::vector<std::uint8_t> items(bytes.begin() + 26, bytes.end() - 4);
    const auto expected = bytesOf({8, 0, 1, 0, 0, 0, 1, 0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0, //
        4, 0, 1, 0, 0, 0, 2, 0, 0xFF, 0xFF, 0xFF, 0xFF,                               //
        1, 0, 3, 0, 0, 0, 3, 0, 0x68, 0x69, 0});
    EXPECT_EQ(items, expected);
    EXPECT_EQ(bytes[25], 3);
}

TEST(UploadChunk, AnItemEndingAtTheLimitStillFitsOneMoreByteDoesNot)
{
    std::array<char, 16> pcId {};
    UploadChunk chunk(1, pcId);
    // An empty chunk has kChunkLimit - 26 bytes of room.
    const std::size_t room = kChunkLimit - kChunkHeaderBytes;
    EXPECT_TRUE(chunk.fits(room));
    EXPECT_FALSE(chunk.fits(room + 1));
    // An item without a name has 8 bytes before its values: kind 1, count 2, key 4, name length 1.
    // One more goes to the text's NUL, so the item takes exactly the room that is left.
    std::string text(room - 8 - 1, 'x');
    auto big = record(9, "", 1, text.c_str(), static_cast<int>(text.size() + 1));
    ASSERT_EQ(UploadChunk::itemSize(big), room);
    chunk.add(big);
    EXPECT_FALSE(chunk.fits(9));
    // The limit covers the header and the items but not the 4-byte end mark, so a finished chunk
    // can be that much longer.
    EXPECT_EQ(chunk.finish().size(), kChunkLimit + 4);
}

TEST(UploadChunk, RecordsThatCannotBeItemsAreRefused)
{
    const int value = 1;
    auto noValues = record(1, "a", 4, &value, 1);
    // The count still says 1 while the bytes are gone; such a record is refused instead of being
    // read past its end.
    noValues.values.clear();
    EXPECT_EQ(UploadChunk::itemSize(noValues), 0u);
    // The name's length has one byte in the item, so 255 is the most it can say.
    EXPECT_EQ(UploadChunk::itemSize(record(1, std::string(256, 'n'), 4, &value, 1)), 0u);
    std::vector<double> many(6100, 1.0); // 48,800 bytes: more than an empty chunk holds
    EXPECT_EQ(UploadChunk::itemSize(record(1, "", 8, many.data(), static_cast<int>(many.size()))), 0u);
    auto unknownKind = record(1, "", 2, "ab", 1);
    EXPECT_EQ(UploadChunk::itemSize(unknownKind), 0u);
}

TEST(UploadText, Base64WithoutPaddingInLinesOf44)
{
    const std::uint8_t abcd[] = {0x61, 0x62, 0x63, 0x64};
    // The input is filled up with zero bytes to a multiple of three, so no "=" appears: 61 62 63
    // 64 00 00 becomes "YWJj" and "ZAAA". A decoder gets the two extra zeros back as data.
    EXPECT_EQ(uploadTextOf(abcd, 4), "<![CDATA[\nYWJjZAAA\n]]>");
    EXPECT_EQ(uploadTextOf(abcd, 2), "<![CDATA[\nYWIA\n]]>");
    const std::vector<std::uint8_t> image(33, 0);
    // 33 bytes make exactly 44 characters. The full line gets its line break and the closing part
    // brings another, which leaves an empty line.
    EXPECT_EQ(uploadTextOf(image.data(), image.size()), "<![CDATA[\n" + std::string(44, 'A') + "\n\n]]>");
    const std::vector<std::uint8_t> longer(36, 0xFF);
    EXPECT_EQ(uploadTextOf(longer.data(), longer.size()),
        "<![CDATA[\n" + std::string(44, '/') + "\n////\n]]>");
}

TEST(RequestTemplate, HasThirtyEightSlotsAndEscapesOnlyEscapedValues)
{
    // Kept only in the stored form: the library holds no plain copy.
    const std::string_view stored(reinterpret_cast<const char*>(ulixEncodedBytes(UlixString::RequestTemplate)),
        static_cast<std::size_t>(ulixEncodedLength(UlixString::RequestTemplate)));
    EXPECT_EQ(stored.find("ulgRequest"), std::string_view::npos);
    const auto templ = ulixString(UlixString::RequestTemplate);
    ASSERT_TRUE(templ.has_value());
    EXPECT_EQ(templ->rfind("<?xml", 0), 0u);
    EXPECT_EQ(std::count(templ->begin(), templ->end(), '%'), 38);
    // The last slot is the last character, so no fixed text follows it.
    EXPECT_EQ(templ->back(), '%');

    const std::vector<SlotValue> values = {{"a<b & \"c\" 'd' >", SlotForm::Escaped}, {"<raw>", SlotForm::AsIs},
        {std::string("cut\0after", 9), SlotForm::Escaped}};
    // Filling stops at the first slot without a value: the "[" before the fourth slot is copied,
    // and "]tail" is dropped. An escaped value also ends at its first NUL, so "after" is lost.
    EXPECT_EQ(fillTemplate("[%][%][%][%]tail", values), "[a&lt;b &amp; &quot;c&quot; &apos;d&apos; &gt;][<raw>][cut][");
}

TEST(RequestTemplate, DecimalWriterKeepsElevenDigits)
{
    char text[16] = "unchanged";
    ltoa_s(0, text);
    EXPECT_STREQ(text, "0");
    ltoa_s(99999999999L, text);
    EXPECT_STREQ(text, "99999999999");
    ltoa_s(100000000000L, text);
    // A twelve-digit number leaves eleven nines in the buffer and not its own first digits,
    // "10000000000".
    EXPECT_STREQ(text, "99999999999");
}

} // namespace
