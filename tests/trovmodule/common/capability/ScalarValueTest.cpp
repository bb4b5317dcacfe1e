// The value protocol on the boolean, integer, unsigned and float types.
#include <cmath>

#include "TestValueCapabilities.h"

using namespace testcaps;

namespace {

// Checks how scalar capabilities set, get and report values, using a scripted camera and counting
// observers. A set compares the new value with the cached one, writes to the camera on a
// difference, and then tells the observers in the order they were attached. A get reads the camera
// first and tells them only if the cached value changed. The failure tests fix what is rolled
// back, what counts as done and which error kind stays behind.
class TestBool : public Scripted<CHvCapBoolean> {
public:
    using Scripted::Scripted;
    using CHvCapBoolean::m_defaultValue;
    using CHvCapBoolean::m_value;
};
class TestUnsigned : public Scripted<CHvCapUnsignedInteger> {
public:
    using Scripted::Scripted;
    using CHvCapUnsignedInteger::m_defaultValue;
    using CHvCapUnsignedInteger::m_value;
};
class TestInteger : public Scripted<CHvCapInteger> {
public:
    using Scripted::Scripted;
    using CHvCapInteger::m_value;
};
class TestFloat : public Scripted<CHvCapFloat> {
public:
    using Scripted::Scripted;
    using CHvCapFloat::m_value;
};

// One call on a fresh capability: the granted bits, the command and data type, and the expected
// answer.
struct OperationCase {
    const char* name;
    uint32_t operations;
    uint32_t command;
    uint32_t dataType;
    int32_t result;
    int32_t kind; // expected error kind after a failure
};

// One table per type: missing bits, wrong data types, unknown commands.
const OperationCase kUnsignedCases[] = {
    {"set by value", 0x16, 6, 3, 1, 0},
    {"set by pointer", 0x16, 6, 6, 1, 0},
    {"set without the set bit", 0x12, 6, 3, 2, 1},
    {"set with a signed type", 0x16, 6, 5, 2, 2},
    {"get", 0x16, 7, 6, 1, 0},
    {"get without the get bit", 0x14, 7, 6, 2, 1},
    {"get by value", 0x16, 7, 3, 2, 2},
    {"get default", 0x16, 8, 6, 1, 0},
    {"get default without its bit", 0x06, 8, 6, 2, 1},
    {"get array", 0x1E, 9, 6, 2, 1},
    {"start", 0x17, 5, 6, 2, 1},
};

} // namespace

TEST(ScalarValue, UnsignedOperationTable)
{
    for (const OperationCase& c : kUnsignedCases) {
        Camera camera;
        auto cap = HvComPtr<TestUnsigned>::adopt(new TestUnsigned(camera));
        cap->setIdentity(0x8111, 1, c.operations, 1009);
        uint32_t value = 9;
        // Data type 3 carries the number in the pointer argument itself; the other types in this
        // table pass the address of a variable.
        void* data = c.dataType == 3 ? arg(9) : &value;
        EXPECT_EQ(cap->Operation(c.command, c.dataType, data, nullptr), c.result) << c.name;
        // The error kind means something only after a failure, so successful rows leave it
        // unchecked.
        if (c.result == 2) {
            EXPECT_EQ(kindOf(*cap), c.kind) << c.name;
        }
    }
}

TEST(ScalarValue, BooleanDataTypesAndStoredValues)
{
    Camera camera;
    auto cap = HvComPtr<TestBool>::adopt(new TestBool(camera));
    cap->setIdentity(0x8141, 1, 0x16, 1009);
    uint8_t byte = 2; // only 1 means true
    // Starting from true shows that the byte 2 really stores false and does not just leave the
    // value alone.
    cap->m_value = true;
    EXPECT_EQ(cap->Operation(6, 4, &byte, nullptr), 1);
    EXPECT_FALSE(cap->m_value);
    EXPECT_EQ(cap->Operation(6, 1, arg(0x101), nullptr), 1); // low byte 1
    EXPECT_TRUE(cap->m_value);
    EXPECT_EQ(cap->Operation(6, 6, &byte, nullptr), 2);
    EXPECT_EQ(kindOf(*cap), 2);
    // SetValue is looser than Operation: the same 2 that was stored as false above is true here.
    EXPECT_TRUE(cap->SetValue(2)); // any non-zero is true
    EXPECT_TRUE(cap->GetValue());
    cap->m_defaultValue = true;
    byte = 0;
    int reads = camera.reads;
    EXPECT_EQ(cap->Operation(8, 4, &byte, nullptr), 1);
    EXPECT_EQ(byte, 1);
    EXPECT_EQ(camera.reads, reads); // the default never reads the camera
}

TEST(ScalarValue, EqualSetWritesNothingAndTellsNoOne)
{
    Camera camera;
    auto cap = HvComPtr<TestUnsigned>::adopt(new TestUnsigned(camera));
    cap->setIdentity(0x8111, 1, 0x16, 1009);
    auto observer = HvComPtr<CountingObserver>::adopt(new CountingObserver);
    cap->observers().Attach(observer.get());
    cap->m_value = 5;
    // The cached value is already 5, so the call succeeds without a camera write or a
    // notification.
    EXPECT_EQ(cap->Operation(6, 3, arg(5), nullptr), 1);
    EXPECT_EQ(camera.writes, 0);
    EXPECT_TRUE(observer->ids.empty());
    EXPECT_EQ(cap->Operation(6, 3, arg(6), nullptr), 1);
    EXPECT_EQ(camera.writes, 1);
    ASSERT_EQ(observer->ids.size(), 1u);
    EXPECT_EQ(observer->ids[0], 0x8111u);
    EXPECT_EQ(observer->lastFlag, 1);
    // Attaching took a reference to the observer. Uninitialize gives it back, which leaves only
    // the test's own count of 1.
    cap->Uninitialize(); // releases the observer
    EXPECT_EQ(observer->refCount(), 1);
}

TEST(ScalarValue, FailedWriteRestoresAndOnlyBusyCountsAsDone)
{
    struct Case {
        int32_t kind;
        int32_t result;
    };
    // Kind 112 is the busy answer, the one failure here that is reported as done; 5 and 9 give
    // result 2.
    for (Case c : {Case{112, 1}, Case{5, 2}, Case{9, 2}}) {
        Camera camera;
        auto cap = HvComPtr<TestUnsigned>::adopt(new TestUnsigned(camera));
        cap->setIdentity(0x8111, 1, 0x16, 1009);
        auto observer = HvComPtr<CountingObserver>::adopt(new CountingObserver);
        cap->observers().Attach(observer.get());
        cap->m_value = 5;
        camera.writeFailKind = c.kind;
        EXPECT_EQ(cap->Operation(6, 3, arg(7), nullptr), c.result) << c.kind;
        // The old 5 comes back in all three cases, even where the call returned 1.
        EXPECT_EQ(cap->m_value, 5u) << c.kind;
        // The kind stays readable after a busy write as well, so a caller can tell it from a real
        // success.
        EXPECT_EQ(kindOf(*cap), c.kind);
        EXPECT_TRUE(observer->ids.empty());
        cap->Uninitialize();
    }
}

TEST(ScalarValue, GetReadsEveryTimeAndTellsOnlyOnChange)
{
    Camera camera;
    auto cap = HvComPtr<TestInteger>::adopt(new TestInteger(camera));
    cap->setIdentity(0x30, 1, 0x16, 1030);
    auto observer = HvComPtr<CountingObserver>::adopt(new CountingObserver);
    cap->observers().Attach(observer.get());
    int32_t out = 0;
    // The camera is read, but the cached value stays the same, so nobody is told.
    EXPECT_EQ(cap->Operation(7, 5, &out, nullptr), 1);
    EXPECT_EQ(camera.reads, 1);
    EXPECT_TRUE(observer->ids.empty());
    // The hook changes the cached value during the read, as a camera would. The get must compare
    // the values from before and after the read to notice it.
    camera.onRead = [&cap] { cap->m_value = -3; };
    EXPECT_EQ(cap->Operation(7, 5, &out, nullptr), 1);
    EXPECT_EQ(out, -3);
    EXPECT_EQ(observer->ids.size(), 1u);
    // A busy read hands out the cached value; another failure hands out nothing.
    camera.readFailKind = 112;
    // Clearing the variable first shows that the -3 is handed out again from the cache.
    out = 0;
    EXPECT_EQ(cap->Operation(7, 5, &out, nullptr), 1);
    EXPECT_EQ(out, -3);
    // The scripted read fails before it reaches the hook, and the caller's variable keeps its 0.
    camera.readFailKind = 5;
    out = 0;
    EXPECT_EQ(cap->Operation(7, 5, &out, nullptr), 2);
    EXPECT_EQ(out, 0);
    cap->Uninitialize();
}

TEST(ScalarValue, RefusingObserverStopsTheNotificationAfterTheWrite)
{
    Camera camera;
    auto cap = HvComPtr<TestUnsigned>::adopt(new TestUnsigned(camera));
    cap->setIdentity(0x8111, 1, 0x16, 1009);
    auto first = HvComPtr<CountingObserver>::adopt(new CountingObserver);
    auto second = HvComPtr<CountingObserver>::adopt(new CountingObserver);
    // Only the first observer refuses, and attachment order decides who is told first, so the
    // second one never hears of the change.
    first->refuse = true;
    cap->observers().Attach(first.get());
    cap->observers().Attach(second.get());
    EXPECT_EQ(cap->Operation(6, 3, arg(8), nullptr), 2);
    EXPECT_EQ(camera.writes, 1);
    // The camera already took the 8, so it is kept although the call returns 2. This differs from
    // a failed write, which restores the old value.
    EXPECT_EQ(cap->m_value, 8u);
    EXPECT_TRUE(second->ids.empty());
    // Kind 77 is set in the observer's own error object, so the capability must have taken it over
    // from there.
    EXPECT_EQ(kindOf(*cap), 77);
    cap->Uninitialize();
}

TEST(ScalarValue, FloatNaNIsAlwaysAChange)
{
    Camera camera;
    auto cap = HvComPtr<TestFloat>::adopt(new TestFloat(camera));
    cap->setIdentity(0x8193, 1, 0x16, 1009);
    double nan = std::nan("");
    cap->m_value = nan;
    // NaN compares unequal even to itself, so setting it over a stored NaN still writes to the
    // camera.
    EXPECT_EQ(cap->Operation(6, 7, &nan, nullptr), 1);
    EXPECT_EQ(camera.writes, 1);
    auto observer = HvComPtr<CountingObserver>::adopt(new CountingObserver);
    cap->observers().Attach(observer.get());
    // SetValue tells the observer but does not write to the camera: the write count is still 1
    // further down.
    EXPECT_TRUE(cap->SetValue(nan));
    EXPECT_EQ(observer->ids.size(), 1u);
    double same = 1.5;
    cap->m_value = 1.5;
    EXPECT_EQ(cap->Operation(6, 7, &same, nullptr), 1);
    EXPECT_EQ(camera.writes, 1);
    EXPECT_EQ(cap->Operation(6, 3, arg(1), nullptr), 2); // no set by value
    EXPECT_EQ(kindOf(*cap), 2);
    cap->Uninitialize();
}

TEST(ScalarValue, InterfacesByIdentifierShareOneCount)
{
    Camera camera;
    auto cap = HvComPtr<TestUnsigned>::adopt(new TestUnsigned(camera));
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_EQ(cap->QueryInterface(0, &a), 0);
    ASSERT_EQ(cap->QueryInterface(0x8001, &b), 0);
    EXPECT_EQ(a, b);
    // One count belongs to the smart pointer and one to each of the two successful queries, so
    // both query results must be released by hand.
    EXPECT_EQ(cap->refCount(), 3);
    void* none = nullptr;
    EXPECT_EQ(cap->QueryInterface(0x1018, &none), static_cast<int32_t>(0x80000004u)); // not answered
    EXPECT_EQ(none, nullptr);
    static_cast<IHvCapability*>(a)->Release();
    static_cast<IHvCapability*>(b)->Release();
    EXPECT_EQ(cap->refCount(), 1);
}

TEST(ScalarValue, InformationUsesDescriptionOrResource)
{
    // The description comes from resource 1053, which can be found only after the name table is
    // filled.
    setUpNameTable();
    Camera camera;
    auto cap = HvComPtr<TestUnsigned>::adopt(new TestUnsigned(camera));
    cap->setIdentity(0x35, 1, 0x02, 1053);
    tagHvTROVCapInfo info{};
    ASSERT_TRUE(cap->GetInfo(&info));
    EXPECT_EQ(info.ulType, 3u);
    EXPECT_STREQ(info.szDescription, "ModuleType");
    cap->setDescription("Shutter");
    ASSERT_TRUE(cap->GetInfo(&info));
    EXPECT_STREQ(info.szDescription, "Shutter");
    // An oversized description is passed over as a whole and not cut to fit.
    cap->setDescription(std::string(256, 'x')); // too long: the resource wins
    ASSERT_TRUE(cap->GetInfo(&info));
    EXPECT_STREQ(info.szDescription, "ModuleType");
}
