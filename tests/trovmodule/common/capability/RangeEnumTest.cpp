// Ranges and enumerations: steps, bounds, index protocol and value lists.
#include <cstring>

#include "TestValueCapabilities.h"

using namespace testcaps;

namespace {

// Drives range and enumeration capabilities through Operation and compares the result, the error
// kind and the stored members with worked values. Each test makes a Camera first, because the
// scripted capability keeps a reference to it, then adopts a new capability whose constructor has
// already taken the one count that the pointer will release. The wrapper classes only open
// protected members, so a test can put a value in place without a camera write. Command 6 sets, 7
// gets, 8 asks for the default and 9 for the whole list; 1 means done and 2 refused or failed.
class TestRange : public Scripted<CHvCapRange> {
public:
    using Scripted::Scripted;
    using CHvCapRange::m_lfDefault;
    using CHvCapRange::m_lfLower;
    using CHvCapRange::m_lfUpper;
    using CHvCapRange::m_lfValue;
    using CHvCapRange::m_ulSteps;
    void shape(double lower, double upper, uint32_t steps)
    {
        // Operations 0x06 allow get and set only, so a default request on this range is refused
        // with kind 1.
        setIdentity(0x8115, 1, 0x06, 1009);
        m_lfLower = lower;
        m_lfUpper = upper;
        // Zero steps makes the range continuous: it is then set through lfValue and has no index.
        m_ulSteps = steps;
        m_lfValue = lower;
        m_lfDefault = lower;
    }
};

class TestEnum : public Scripted<CHvCapEnumUnsignedLong> {
public:
    using Scripted::Scripted;
    using CHvCapEnumUnsignedLong::m_ulDefaultIndex;
    using CHvCapEnumUnsignedLong::m_ulIndex;
    using CHvCapEnumUnsignedLong::m_values;
};

class TestPacked : public Scripted<CHvCapEnumPackedString> {
public:
    using Scripted::Scripted;
    using CHvCapEnumPackedString::m_entries;
};

class TestEnumString : public Scripted<CHvCapEnumString> {
public:
    using Scripted::Scripted;
    using CHvCapEnumString::m_entries;
};

} // namespace

TEST(RangeValue, StepsFromMinusTwoToTwo)
{
    Camera camera;
    auto cap = HvComPtr<TestRange>::adopt(new TestRange(camera));
    cap->shape(-2.0, 2.0, 5);
    // Five steps over -2 to 2 have four gaps of 1.0, so index 3 is -2 + 3 * 1.0 = 1.0.
    EXPECT_EQ(cap->Operation(6, 3, arg(3), nullptr), 1);
    EXPECT_DOUBLE_EQ(cap->m_lfValue, 1.0);
    tagHvTROVRange record{};
    record.lfValue = 99.0;
    ASSERT_EQ(cap->Operation(7, 14, &record, nullptr), 1);
    EXPECT_EQ(record.ulValueIndex, 3u);
    EXPECT_EQ(record.ulSteps, 5u);
    EXPECT_DOUBLE_EQ(record.lfValue, 99.0); // stepped: the doubles stay the caller's
    // Five steps have indexes 0 to 4, so 5 is the first one refused.
    EXPECT_EQ(cap->Operation(6, 3, arg(5), nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 3);
    // The record still holds lfValue 99.0, yet the result is -2.0: a stepped range takes the index
    // and ignores the double.
    record.ulValueIndex = 0;
    EXPECT_EQ(cap->Operation(6, 14, &record, nullptr), 1);
    EXPECT_DOUBLE_EQ(cap->m_lfValue, -2.0);
    // Half way between two steps goes to the higher one.
    cap->m_lfValue = 0.5;
    // (0.5 + 2) / 1.0 is 2.5, which rounds up to 3. The index was 0 before the call, so the 3
    // comes from this read.
    ASSERT_EQ(cap->Operation(7, 14, &record, nullptr), 1);
    EXPECT_EQ(record.ulValueIndex, 3u);
    EXPECT_EQ(cap->Operation(8, 14, &record, nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 1);
    EXPECT_EQ(cap->Operation(7, 7, &record, nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 2);
}

TEST(RangeValue, OneStepOrEqualBoundsDoNotDivideByZero)
{
    Camera camera;
    auto cap = HvComPtr<TestRange>::adopt(new TestRange(camera));
    // With one step the gap count, steps - 1, is zero; index 0 must still give the lower bound.
    cap->shape(1.0, 3.0, 1);
    EXPECT_EQ(cap->Operation(6, 3, arg(0), nullptr), 1);
    EXPECT_DOUBLE_EQ(cap->m_lfValue, 1.0);
    tagHvTROVRange record{};
    ASSERT_EQ(cap->Operation(7, 14, &record, nullptr), 1);
    EXPECT_EQ(record.ulValueIndex, 0u);
    // All four indexes stand for 2.0 here, so setting index 3 works but reads back as 0. An index
    // does not survive the round trip when the bounds are equal.
    cap->shape(2.0, 2.0, 4);
    EXPECT_EQ(cap->Operation(6, 3, arg(3), nullptr), 1);
    EXPECT_DOUBLE_EQ(cap->m_lfValue, 2.0);
    ASSERT_EQ(cap->Operation(7, 14, &record, nullptr), 1);
    EXPECT_EQ(record.ulValueIndex, 0u);
}

TEST(RangeValue, ContinuousBoundsAndRecordFields)
{
    Camera camera;
    auto cap = HvComPtr<TestRange>::adopt(new TestRange(camera));
    cap->shape(0.0, 10.0, 0);
    tagHvTROVRange record{};
    record.lfValue = 10.5;
    EXPECT_EQ(cap->Operation(6, 14, &record, nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 3);
    EXPECT_EQ(cap->Operation(6, 3, arg(1), nullptr), 2); // no index on a continuous range
    EXPECT_EQ(kindOf(*cap), 2);
    record.lfValue = 4.25;
    EXPECT_EQ(cap->Operation(6, 14, &record, nullptr), 1);
    // Clearing the record makes sure that the 4.25 read below comes from the capability and not
    // from the earlier set.
    record = {};
    record.ulValueIndex = 77;
    ASSERT_EQ(cap->Operation(7, 14, &record, nullptr), 1);
    EXPECT_DOUBLE_EQ(record.lfValue, 4.25);
    EXPECT_EQ(record.ulValueIndex, 77u); // continuous: the indexes stay the caller's
    EXPECT_DOUBLE_EQ(record.lfUpper, 10.0);
    // A failed write restores the value; a busy one counts as done.
    camera.writeFailKind = 112;
    record.lfValue = 5.0;
    // The result is 1 although 5.0 was not kept, so a caller that needs the real value has to read
    // it back.
    EXPECT_EQ(cap->Operation(6, 14, &record, nullptr), 1);
    EXPECT_DOUBLE_EQ(cap->m_lfValue, 4.25);
}

TEST(EnumerationValue, IndexProtocolAndValueInterface)
{
    Camera camera;
    auto cap = HvComPtr<TestEnum>::adopt(new TestEnum(camera));
    cap->setIdentity(0x8116, 1, 0x0E, 1009);
    // All ones stands for "no current value", since an empty list has no entry to return.
    EXPECT_EQ(cap->GetValue(), 0xFFFFFFFFu); // empty list
    // A failed search returns the list length: 0 for this empty list, 3 for the filled one below.
    EXPECT_EQ(cap->FindValueIndex(3), 0u);
    cap->m_values = {100, 200, 300};
    EXPECT_EQ(cap->Operation(6, 3, arg(2), nullptr), 1);
    EXPECT_EQ(cap->GetValue(), 300u);
    tagHvTROVEnum record{};
    record.ulIndex = 3; // equal to the length
    EXPECT_EQ(cap->Operation(6, 16, &record, nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 3);
    EXPECT_TRUE(cap->SetValue(200)); // a camera value, not an index
    EXPECT_EQ(cap->m_ulIndex, 1u);
    // The call still returns true, so its result does not tell whether the value was found.
    EXPECT_TRUE(cap->SetValue(999)); // not in the list: nothing changes
    EXPECT_EQ(cap->m_ulIndex, 1u);
    EXPECT_EQ(cap->FindValueIndex(999), 3u);

    ASSERT_EQ(cap->Operation(7, 16, &record, nullptr), 1);
    EXPECT_EQ(record.ulType, 2u);
    EXPECT_EQ(record.ulCount, 3u);
    EXPECT_EQ(record.ulIndex, 1u);
    EXPECT_EQ(record.wElementBytes, 4);

    uint32_t values[4] = {7, 7, 7, 7};
    record.pData = values;
    record.ulCount = 2;
    int reads = camera.reads;
    // Room for two elements is too little for three values. The call fails with kind 4 before it
    // copies anything, so there is no partial list.
    EXPECT_EQ(cap->Operation(9, 16, &record, nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 4);
    EXPECT_EQ(values[0], 7u); // nothing written
    record.ulCount = 3;
    EXPECT_EQ(cap->Operation(9, 16, &record, nullptr), 1);
    EXPECT_EQ(values[2], 300u);
    EXPECT_EQ(camera.reads, reads); // the list is not read from the camera
    EXPECT_EQ(cap->Operation(8, 16, &record, nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 1);

    // A list that shrank under the current index is never read past.
    cap->m_values.resize(1);
    // The index is still 1 while the length is now 1, so the bounds check has to happen at each
    // read.
    EXPECT_EQ(cap->GetValue(), 0xFFFFFFFFu);
}

TEST(EnumerationValue, PackedStringsFromConfiguredTexts)
{
    Camera camera;
    auto cap = HvComPtr<TestPacked>::adopt(new TestPacked(camera));
    cap->setIdentity(0x8117, 1, 0x0E, 1009);
    cap->m_entries = {{1, 0, ""}, {2, 0, ""}, {3, 0, ""}};
    std::vector<TrovResourceString> texts = {{0, 1, 0, 0, "a"}, {0, 2, 0, 0, "bb"}, {-1, 3, 0, 0, "movie"},
                                             {0, 3, 0, 0, "still"}};
    // Each text counts with its terminating null: "a" is 2 bytes, "bb" 3 and "movie" 6.
    EXPECT_EQ(cap->GetPackedStringSizeConfig(texts, nullptr), 2u + 3u + 6u);
    EXPECT_EQ(cap->GetPackedStringSizeConfigMovie(texts, nullptr), 2u + 3u + 6u);
    // "movie" and "still" are equally long, so the sizes above cannot show which text was chosen;
    // the label can.
    EXPECT_EQ(cap->m_entries[2].label, "movie");
    cap->m_entries.pop_back();
    EXPECT_EQ(cap->GetPackedStringSizeConfig(texts, nullptr), 5u);
    tagHvTROVEnum record{};
    ASSERT_EQ(cap->Operation(7, 16, &record, nullptr), 1);
    EXPECT_EQ(record.ulType, 7u);
    // For packed strings the count is the size in bytes, 2 + 3, and not the number of entries.
    EXPECT_EQ(record.ulCount, 5u);
    char buffer[5];
    record.pData = buffer;
    // The count of 5 left by the get now states the room in the buffer, which fits exactly.
    ASSERT_EQ(cap->Operation(9, 16, &record, nullptr), 1);
    // A string comparison would stop at the first null, so the whole block is compared.
    EXPECT_EQ(std::memcmp(buffer, "a\0bb\0", 5), 0);
    // A value without a configured text is labelled as such.
    cap->m_entries = {{9, 0, ""}};
    EXPECT_EQ(cap->GetPackedStringSizeConfig(texts, nullptr), sizeof("Resource String not found"));
}

TEST(EnumerationValue, ResourceLabelsOf256Bytes)
{
    // The labels are looked up by resource number, so the name table has to be filled first.
    setUpNameTable();
    Camera camera;
    auto cap = HvComPtr<TestEnumString>::adopt(new TestEnumString(camera));
    cap->setIdentity(0x8118, 1, 0x0E, 1009);
    cap->m_entries = {{0, 1009}, {1, 1053}};
    // Each label takes a fixed 256-byte slot. The 'x' filling shows that the capability writes the
    // terminating null itself.
    std::vector<char> labels(512, 'x');
    tagHvTROVEnum record{};
    record.ulCount = 2;
    record.pData = labels.data();
    ASSERT_EQ(cap->Operation(9, 16, &record, nullptr), 1);
    EXPECT_STREQ(labels.data(), "Name");
    EXPECT_STREQ(labels.data() + 256, "ModuleType");
}
