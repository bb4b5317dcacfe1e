// Saving and loading capability values: version 1, version 0 and the
// headerless form, and items that must be refused.
#include <cmath>
#include <cstring>

#include "../LogCapture.h"
#include "HvModuleLog.h"
#include "HvSerialItem.h"
#include "TestValueCapabilities.h"

using namespace testcaps;

namespace {

// Saves and loads capability values as small binary items and checks the bytes, the restored
// members and the camera writes. A version 1 item has a zero byte, the version, a two-byte tag and
// the value, all big-endian: 8 bytes for integers and booleans, 12 for doubles. Loading also takes
// two older layouts, and a load that finds a usable value passes it on to the camera. Items with a
// wrong size, tag or version are refused with kind 3 and leave the value alone.
class TestBool : public Scripted<CHvCapBoolean> {
public:
    using Scripted::Scripted;
    using CHvCapBoolean::m_value;
};
class TestUnsigned : public Scripted<CHvCapUnsignedInteger> {
public:
    using Scripted::Scripted;
    using CHvCapUnsignedInteger::m_value;
};
class TestRange : public Scripted<CHvCapRange> {
public:
    using Scripted::Scripted;
    using CHvCapRange::m_lfLower;
    using CHvCapRange::m_lfUpper;
    using CHvCapRange::m_lfValue;
};
class TestEnum : public Scripted<CHvCapEnumUnsignedLong> {
public:
    using Scripted::Scripted;
    using CHvCapEnumUnsignedLong::m_ulIndex;
    using CHvCapEnumUnsignedLong::m_values;
};
class TestEnumFloat : public Scripted<CHvCapEnumFloat> {
public:
    using Scripted::Scripted;
    using CHvCapEnumFloat::m_ulIndex;
    using CHvCapEnumFloat::m_values;
};

} // namespace

TEST(Serialisation, BooleanRoundTripAndOlderForms)
{
    Camera camera;
    auto cap = HvComPtr<TestBool>::adopt(new TestBool(camera));
    cap->m_value = true;
    uint8_t item[8] = {};
    ASSERT_TRUE(cap->SaveData(item, 8));
    // Version 1 is in the second byte, the boolean tag 0x84 in the next two and the value 1 in the
    // last four.
    const uint8_t expected[8] = {0, 1, 0, 0x84, 0, 0, 0, 1};
    EXPECT_EQ(std::memcmp(item, expected, 8), 0);
    cap->m_value = false;
    ASSERT_TRUE(cap->LoadData(item, 8));
    EXPECT_TRUE(cap->m_value);
    // Saving does not touch the camera; the single write comes from the load.
    EXPECT_EQ(camera.writes, 1);

    // This form starts directly with the tag, so its second byte is 0x84 where the others have a
    // version. The two 0xEE bytes show that the gap before the value is ignored.
    const uint8_t headerless[8] = {0x00, 0x84, 0xEE, 0xEE, 0, 0, 0, 0};
    ASSERT_TRUE(cap->LoadData(headerless, 8));
    EXPECT_FALSE(cap->m_value);
    // Version 0 keeps the two leading bytes but stores tag and value little-endian, so the 1 comes
    // first in its field.
    const uint8_t versionZero[8] = {0, 0, 0x84, 0, 1, 0, 0, 0};
    ASSERT_TRUE(cap->LoadData(versionZero, 8));
    EXPECT_TRUE(cap->m_value);
    const uint8_t valueTwo[8] = {0, 1, 0, 0x84, 0, 0, 0, 2}; // only 1 is true
    ASSERT_TRUE(cap->LoadData(valueTwo, 8));
    EXPECT_FALSE(cap->m_value);
}

TEST(Serialisation, RefusedItems)
{
    Camera camera;
    auto cap = HvComPtr<TestUnsigned>::adopt(new TestUnsigned(camera));
    cap->m_value = 5;
    struct Case {
        const char* name;
        uint8_t bytes[8];
        uint32_t size;
    };
    // Each row but the empty one breaks a single rule: an unknown version, another type's tag, or
    // a size other than 8. The value 7 differs from the stored 5, so a wrongly accepted item would
    // show.
    const Case cases[] = {
        {"version 2", {0, 2, 0, 0x82, 0, 0, 0, 7}, 8},
        {"boolean tag", {0, 1, 0, 0x84, 0, 0, 0, 7}, 8},
        {"short", {0, 1, 0, 0x82, 0, 0, 0, 7}, 7},
        {"long", {0, 1, 0, 0x82, 0, 0, 0, 7}, 9},
        {"one byte", {0x80}, 1},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(c.bytes, c.bytes + 8);
        // The buffer always has at least 8 bytes, and 9 for the long case, so the size passed to
        // the load never exceeds the real storage.
        bytes.resize(std::max<size_t>(c.size, 8));
        EXPECT_FALSE(cap->LoadData(bytes.data(), c.size)) << c.name;
        EXPECT_EQ(kindOf(*cap), 3) << c.name;
    }
    EXPECT_FALSE(cap->LoadData(nullptr, 8));
    EXPECT_EQ(cap->m_value, 5u);
    EXPECT_EQ(camera.writes, 0);
    uint8_t item[8];
    // The size must be exactly 8. A larger one is refused as well, which matters here because the
    // buffer has only 8 bytes.
    EXPECT_FALSE(cap->SaveData(item, 12));
    EXPECT_EQ(kindOf(*cap), 3);
}

TEST(Serialisation, FailedRestoreWriteKeepsTheRestoredValue)
{
    Camera camera;
    auto cap = HvComPtr<TestUnsigned>::adopt(new TestUnsigned(camera));
    // The value bytes 0, 0, 1, 0 are big-endian for 256.
    const uint8_t item[8] = {0, 1, 0, 0x82, 0, 0, 1, 0};
    camera.writeFailKind = 5;
    EXPECT_FALSE(cap->LoadData(item, 8));
    // A failed set through Operation brings the old value back; a failed load returns false but
    // keeps the new one.
    EXPECT_EQ(cap->m_value, 256u); // no rollback after a restore
}

TEST(Serialisation, RangeClampsAndRoundTrips)
{
    Camera camera;
    auto cap = HvComPtr<TestRange>::adopt(new TestRange(camera));
    cap->m_lfLower = -3.0;
    cap->m_lfUpper = 3.0;
    cap->m_lfValue = 1.5;
    // Four bytes of header and eight of double make 12.
    uint8_t item[12] = {};
    ASSERT_TRUE(cap->SaveData(item, 12));
    EXPECT_EQ(item[3], 0x89);
    cap->m_lfValue = 0.0;
    ASSERT_TRUE(cap->LoadData(item, 12));
    EXPECT_DOUBLE_EQ(cap->m_lfValue, 1.5);
    // Tag 137 is the 0x89 checked above, so the item stays valid and only its value, 9.0, lies
    // outside the range.
    ASSERT_TRUE(hvserial::writeDouble(item, 12, 137, 9.0));
    ASSERT_TRUE(cap->LoadData(item, 12));
    EXPECT_DOUBLE_EQ(cap->m_lfValue, 3.0); // clamped to the bound
    // NaN fails every ordered comparison, so a plain clamp could let it through; the load has to
    // turn it into the lower bound.
    ASSERT_TRUE(hvserial::writeDouble(item, 12, 137, std::nan("")));
    ASSERT_TRUE(cap->LoadData(item, 12));
    EXPECT_DOUBLE_EQ(cap->m_lfValue, -3.0); // no NaN from a file
    // Version 0: tag and value little-endian.
    uint8_t little[12] = {0, 0, 0x89, 0};
    double half = 0.5;
    // The double is copied in the machine's own byte order, so this item is little-endian only on
    // a little-endian machine.
    std::memcpy(little + 4, &half, 8);
    ASSERT_TRUE(cap->LoadData(little, 12));
    EXPECT_DOUBLE_EQ(cap->m_lfValue, 0.5);
    // The 8 bytes that suit an integer item are too few for a double.
    EXPECT_FALSE(cap->LoadData(item, 8));
}

TEST(Serialisation, EnumerationsStoreTheCameraValue)
{
    Camera camera;
    auto cap = HvComPtr<TestEnum>::adopt(new TestEnum(camera));
    uint8_t item[8] = {};
    ASSERT_TRUE(cap->SaveData(item, 8));
    EXPECT_EQ(item[7], 0); // empty list: value 0
    cap->m_values = {10, 20, 30};
    cap->m_ulIndex = 2;
    ASSERT_TRUE(cap->SaveData(item, 8));
    // The item holds the camera value 30 and not the index 2. Loading looks the value up again, so
    // an item still fits after the list is reordered.
    EXPECT_EQ(item[7], 30);
    cap->m_ulIndex = 0;
    ASSERT_TRUE(cap->LoadData(item, 8));
    EXPECT_EQ(cap->m_ulIndex, 2u);
    const uint8_t unknown[8] = {0, 1, 0, 0x82, 0, 0, 0, 99};
    int writes = camera.writes;
    // A value missing from the list is no error: the load returns true but changes no index and
    // writes nothing.
    ASSERT_TRUE(cap->LoadData(unknown, 8));
    EXPECT_EQ(cap->m_ulIndex, 2u);
    EXPECT_EQ(camera.writes, writes);
    // A camera value of all ones is stored like any other value.
    cap->m_values = {10, 0xFFFFFFFFu};
    cap->m_ulIndex = 1;
    ASSERT_TRUE(cap->SaveData(item, 8));
    EXPECT_EQ(item[4], 0xFF);
    EXPECT_EQ(item[7], 0xFF);
    cap->m_ulIndex = 0;
    ASSERT_TRUE(cap->LoadData(item, 8));
    EXPECT_EQ(cap->m_ulIndex, 1u);

    auto list = HvComPtr<TestEnumFloat>::adopt(new TestEnumFloat(camera));
    list->m_values = {1.0, 2.0};
    list->m_ulIndex = 1;
    uint8_t twelve[12] = {};
    ASSERT_TRUE(list->SaveData(twelve, 12));
    list->m_ulIndex = 0;
    ASSERT_TRUE(list->LoadData(twelve, 12));
    EXPECT_EQ(list->m_ulIndex, 1u);
    ASSERT_TRUE(hvserial::writeDouble(twelve, 12, 137, 7.0));
    // The count is taken again because the successful load above may have written to the camera.
    writes = camera.writes;
    ASSERT_TRUE(list->LoadData(twelve, 12)); // not in the list: nothing
    EXPECT_EQ(camera.writes, writes);
}

// A save into a buffer of the wrong size writes the class's own line, or
// none where the class has none.
TEST(Serialisation, WrongSaveSizeLinesByClass)
{
    Camera camera;
    // The two pointers are views of one object, one for saving and one for reading the error.
    // Neither holds a reference, so the smart pointers below must outlive the table.
    struct Case {
        const char* name;
        IHvSerialize* serial;
        CHvCapCommon* capability;
        uint32_t wrongSize;
        const char* text; // null: no line
    };
    auto boolean = HvComPtr<TestBool>::adopt(new TestBool(camera));
    auto booleanEx = HvComPtr<Scripted<CHvCapBooleanEx>>::adopt(new Scripted<CHvCapBooleanEx>(camera));
    auto unsignedValue = HvComPtr<TestUnsigned>::adopt(new TestUnsigned(camera));
    auto enumString = HvComPtr<Scripted<CHvCapEnumString>>::adopt(new Scripted<CHvCapEnumString>(camera));
    auto enumValues = HvComPtr<TestEnum>::adopt(new TestEnum(camera));
    auto packed = HvComPtr<Scripted<CHvCapEnumPackedString>>::adopt(new Scripted<CHvCapEnumPackedString>(camera));
    auto range = HvComPtr<TestRange>::adopt(new TestRange(camera));
    const Case cases[] = {
        {"boolean", boolean.get(), boolean.get(), 7, " Error : InvalidValue."},
        {"boolean ex", booleanEx.get(), booleanEx.get(), 7, " InvalidValue."},
        {"unsigned", unsignedValue.get(), unsignedValue.get(), 7, " Invalid Value."},
        {"enum string", enumString.get(), enumString.get(), 7, " Error : Invalid Value "},
        {"enum values", enumValues.get(), enumValues.get(), 7, nullptr},
        {"packed string", packed.get(), packed.get(), 7, nullptr},
        {"range", range.get(), range.get(), 8, nullptr},
    };
    for (const Case& c : cases) {
        logcapture::lines().clear();
        // Log output is captured only around the save, after old lines are cleared, so whatever is
        // found belongs to this one call.
        hvlog::setOutput(nullptr, &logcapture::write);
        // With 16 bytes the buffer is larger than any size passed, so only the stated size is
        // wrong.
        uint8_t item[16] = {};
        bool saved = c.serial->SaveData(item, c.wrongSize);
        hvlog::setOutput(nullptr, nullptr);
        EXPECT_FALSE(saved) << c.name;
        EXPECT_EQ(kindOf(*c.capability), 3) << c.name;
        if (c.text == nullptr) {
            EXPECT_TRUE(logcapture::lines().empty()) << c.name;
            continue;
        }
        // This stops the test if no line was written, since the next statement takes the first
        // one.
        ASSERT_EQ(logcapture::lines().size(), 1u) << c.name;
        const std::string& line = logcapture::lines()[0];
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix of the line.
        EXPECT_EQ(line.rfind("1 2 trovmodule/common/capability/hvcapabilitybasic SaveData ", 0), 0u) << line;
        EXPECT_NE(line.find(c.text), std::string::npos) << line;
    }
}
