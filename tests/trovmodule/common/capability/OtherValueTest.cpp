// Array, string, point, date-time, stepped-text, float-list and group types.
#include <cstring>

#include "TestValueCapabilities.h"

using namespace testcaps;

namespace {

class TestArray : public Scripted<CHvCapArray> {
public:
    using Scripted::Scripted;
    using CHvCapArray::m_header;
    using CHvCapArray::m_pTransferBuffer;
};
class TestString : public Scripted<CHvCapString> {
public:
    using Scripted::Scripted;
};
class TestPoint : public Scripted<CHvCapPoint> {
public:
    using Scripted::Scripted;
};
class TestDateTime : public Scripted<CHvCapDateTimeBasic> {
public:
    using Scripted::Scripted;
    using CHvCapDateTimeBasic::m_dateTime;
};
class TestSteps : public Scripted<CHvCapStringSteps> {
public:
    using Scripted::Scripted;
    using CHvCapStringSteps::m_szCurrentText;
    using CHvCapStringSteps::m_szDefaultText;
    using CHvCapStringSteps::m_ulStepValue;
};
class TestEnumFloat : public Scripted<CHvCapEnumFloat> {
public:
    using Scripted::Scripted;
    using CHvCapEnumFloat::m_ulIndex;
    using CHvCapEnumFloat::m_values;
};
class TestGroup : public CHvCapGroup {
public:
    TestGroup() { AddRef(); }
    bool Initialize() override { return true; }
    int32_t Operation(uint32_t c, uint32_t d, void* p, IHvUnknown** t) override { return CHvCapGroup::Operation(c, d, p, t); }
    using CHvCapGroup::m_members;
};

} // namespace

TEST(ArrayValue, HeaderBlockAndTransferBuffer)
{
    Camera camera;
    auto cap = HvComPtr<TestArray>::adopt(new TestArray(camera));
    cap->setIdentity(0x8247, 1, 0x0E, 1009);
    cap->m_header.ulType = 2;
    cap->m_header.ulCount = 4;
    cap->m_header.wPhysicalBytes = 2;
    uint8_t block[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    tagHvTROVArray record{};
    record.pData = block;
    ASSERT_EQ(cap->Operation(7, 15, &record, nullptr), 1);
    EXPECT_EQ(record.ulCount, 4u);
    EXPECT_EQ(record.pData, block);
    EXPECT_EQ(camera.reads, 0);
    record.ulCount = 3;
    EXPECT_EQ(cap->Operation(9, 15, &record, nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 4);
    EXPECT_EQ(camera.reads, 0);
    record.ulCount = 4;
    camera.onRead = [&cap] { std::memset(cap->m_pTransferBuffer, 0xAB, 8); };
    ASSERT_EQ(cap->Operation(9, 15, &record, nullptr), 1);
    EXPECT_EQ(block[7], 0xAB);
    EXPECT_EQ(cap->m_pTransferBuffer, nullptr);
    camera.readFailKind = 112;
    ASSERT_EQ(cap->Operation(9, 15, &record, nullptr), 1);
    EXPECT_EQ(block[0], 0); // busy: zero bytes
    camera.readFailKind = 5;
    block[0] = 9;
    EXPECT_EQ(cap->Operation(9, 15, &record, nullptr), 2);
    EXPECT_EQ(block[0], 9);
    EXPECT_EQ(cap->Operation(6, 15, &record, nullptr), 1);
    EXPECT_EQ(camera.writes, 1);
    EXPECT_EQ(cap->Operation(6, 16, &record, nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 2);
}

TEST(StringValue, SetAlwaysWritesAndRestoresOnFailure)
{
    Camera camera;
    auto cap = HvComPtr<TestString>::adopt(new TestString(camera));
    cap->setIdentity(0x826F, 1, 0x06, 1009);
    auto observer = HvComPtr<CountingObserver>::adopt(new CountingObserver);
    cap->observers().Attach(observer.get());
    char text[256] = "Artist";
    ASSERT_EQ(cap->Operation(6, 11, text, nullptr), 1);
    ASSERT_EQ(cap->Operation(6, 11, text, nullptr), 1); // the same text is written again
    EXPECT_EQ(camera.writes, 2);
    EXPECT_EQ(observer->ids.size(), 2u);
    camera.writeFailKind = 5;
    char other[256] = "Other";
    EXPECT_EQ(cap->Operation(6, 11, other, nullptr), 2);
    EXPECT_EQ(cap->text(), "Artist");
    EXPECT_EQ(observer->ids.size(), 4u); // told of the new text and of the restore
    uint32_t length = 0;
    EXPECT_TRUE(cap->GetText(nullptr, &length));
    EXPECT_EQ(length, 6u);
    char out[7];
    EXPECT_TRUE(cap->GetText(out, &length));
    EXPECT_STREQ(out, "Artist");
    length = 5;
    EXPECT_FALSE(cap->GetText(out, &length));
    EXPECT_EQ(kindOf(*cap), 4);
    EXPECT_EQ(cap->Operation(7, 12, out, nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 2);
    EXPECT_FALSE(cap->IsValidChar('~'));
    EXPECT_FALSE(cap->IsValidChar('\\'));
    EXPECT_FALSE(cap->IsValidChar('|'));
    EXPECT_TRUE(cap->IsValidChar('A'));
    EXPECT_TRUE(cap->IsPrintableChar('~'));
    EXPECT_FALSE(cap->IsPrintableChar(127));
    cap->Uninitialize();
}

TEST(PointValue, EqualPointAndDefault)
{
    Camera camera;
    auto cap = HvComPtr<TestPoint>::adopt(new TestPoint(camera));
    cap->setIdentity(0x824A, 1, 0x16, 1009);
    tagHvTROVPoint point{3, 4};
    ASSERT_EQ(cap->Operation(6, 8, &point, nullptr), 1);
    ASSERT_EQ(cap->Operation(6, 8, &point, nullptr), 1);
    EXPECT_EQ(camera.writes, 1);
    tagHvTROVPoint out{};
    ASSERT_EQ(cap->Operation(8, 8, &out, nullptr), 1);
    EXPECT_EQ(out.x, 3);
    EXPECT_EQ(out.y, 4);
    camera.writeFailKind = 9;
    tagHvTROVPoint next{5, 6};
    EXPECT_EQ(cap->Operation(6, 8, &next, nullptr), 2);
    int32_t x = 0;
    int32_t y = 0;
    cap->GetValue(&x, &y);
    EXPECT_EQ(x, 3);
}

TEST(DateTimeValue, RecordLimitsAndClampedSetters)
{
    Camera camera;
    auto cap = HvComPtr<TestDateTime>::adopt(new TestDateTime(camera));
    cap->setIdentity(0x8124, 1, 0x06, 1009);
    struct Case {
        tagHvTROVDateTime record;
        int32_t result;
    };
    const Case cases[] = {
        {{2024, 12, 1, 0, 0, 0, {}}, 2}, {{2024, 0, 0, 0, 0, 0, {}}, 2}, {{2024, 0, 32, 0, 0, 0, {}}, 2},
        {{2024, 0, 1, 24, 0, 0, {}}, 2}, {{2024, 0, 1, 0, 60, 0, {}}, 2}, {{2024, 0, 1, 0, 0, 60, {}}, 2},
        {{0, 11, 31, 23, 59, 59, {1, 2, 3, 4}}, 1},
    };
    for (const Case& c : cases) {
        tagHvTROVDateTime record = c.record;
        EXPECT_EQ(cap->Operation(6, 12, &record, nullptr), c.result);
        if (c.result == 2) {
            EXPECT_EQ(kindOf(*cap), 3);
        }
    }
    EXPECT_EQ(cap->m_dateTime.reserved[3], 4); // stored unchanged
    cap->SetDate(2025, 0, 40);
    uint32_t y = 0, m = 0, d = 0;
    cap->GetDate(&y, &m, &d);
    EXPECT_EQ(m, 1u);
    EXPECT_EQ(d, 31u);
    cap->SetDate(2025, 13, 0);
    cap->GetDate(&y, &m, &d);
    EXPECT_EQ(m, 12u);
    EXPECT_EQ(d, 1u);
    cap->SetTime(25, 61, 70);
    uint32_t h = 0, mi = 0, s = 0;
    cap->GetTime(&h, &mi, &s);
    EXPECT_EQ(h, 23u);
    EXPECT_EQ(mi, 59u);
    EXPECT_EQ(s, 59u);
}

TEST(StringStepsValue, GetTellsOnlyWhenTheTextChanged)
{
    Camera camera;
    auto cap = HvComPtr<TestSteps>::adopt(new TestSteps(camera));
    cap->setIdentity(0x8483, 1, 0x16, 1009);
    cap->m_szCurrentText = "1/60";
    cap->m_szDefaultText = "1/125";
    auto observer = HvComPtr<CountingObserver>::adopt(new CountingObserver);
    cap->observers().Attach(observer.get());
    tagHvTROVStringSteps record{};
    camera.onRead = [&cap] { cap->m_ulStepValue = 9; };
    ASSERT_EQ(cap->Operation(7, 20, &record, nullptr), 1);
    EXPECT_STREQ(record.szCurrent, "1/60");
    EXPECT_EQ(record.ulStepValue, 9u);
    EXPECT_TRUE(observer->ids.empty());
    ASSERT_EQ(cap->Operation(8, 20, &record, nullptr), 1);
    EXPECT_STREQ(record.szDefault, "1/125");
    record.ulSetValue1 = 3;
    ASSERT_EQ(cap->Operation(6, 20, &record, nullptr), 1);
    EXPECT_EQ(observer->ids.size(), 1u);
    EXPECT_EQ(cap->Operation(7, 16, &record, nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 2);
    cap->Uninitialize();
}

TEST(FloatListValue, IndexesAndValues)
{
    Camera camera;
    auto cap = HvComPtr<TestEnumFloat>::adopt(new TestEnumFloat(camera));
    cap->setIdentity(0x8123, 1, 0x0E, 1009);
    EXPECT_DOUBLE_EQ(cap->GetValue(), -1.0);
    cap->m_values = {1.4, 2.0, 2.8};
    tagHvTROVEnum record{};
    record.ulIndex = 3;
    EXPECT_EQ(cap->Operation(6, 16, &record, nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 3);
    EXPECT_TRUE(cap->SetValue(5.0));
    EXPECT_EQ(cap->m_ulIndex, 0u);
    EXPECT_EQ(cap->IndexOfValue(5.0), 3u);
    ASSERT_EQ(cap->Operation(6, 3, arg(2), nullptr), 1);
    ASSERT_EQ(cap->Operation(7, 16, &record, nullptr), 1);
    EXPECT_EQ(record.ulType, 3u);
    EXPECT_EQ(record.wElementBytes, 8);
    double values[3] = {};
    record.pData = values;
    ASSERT_EQ(cap->Operation(9, 16, &record, nullptr), 1);
    EXPECT_DOUBLE_EQ(values[2], 2.8);
}

TEST(GroupValue, GetAndExactArrayRecord)
{
    auto cap = HvComPtr<TestGroup>::adopt(new TestGroup);
    cap->setIdentity(0x60, 1, 0x0A, 1009);
    cap->m_members = {0x8112, 0x8113};
    tagHvTROVArray record{};
    ASSERT_EQ(cap->Operation(7, 15, &record, nullptr), 1);
    EXPECT_EQ(record.ulCount, 2u);
    EXPECT_EQ(record.wLogicalBits, 32);
    uint32_t ids[2] = {};
    record.pData = ids;
    ASSERT_EQ(cap->Operation(9, 15, &record, nullptr), 1);
    EXPECT_EQ(ids[1], 0x8113u);
    record.wLogicalBits = 16;
    EXPECT_EQ(cap->Operation(9, 15, &record, nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 4);
    EXPECT_EQ(cap->Operation(7, 16, &record, nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 2);
}
