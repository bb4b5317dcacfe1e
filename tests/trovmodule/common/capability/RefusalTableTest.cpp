// Every value type refuses a wrong data type, a missing operation bit and
// an out-of-range value with the kind the protocol names.
#include <functional>
#include <utility>

#include "TestValueCapabilities.h"

using namespace testcaps;

namespace {

// Runs a table of calls that must be refused, one row for each value type and reason. For each row
// the test makes a fresh camera and capability, grants the row's operation bits, sends a single
// Operation with a payload picked by data type, and expects result 2, the row's error kind and no
// camera write. The small subclasses give lists, steps and array sizes a known shape, so that the
// shared bad payloads lie just outside it.
class ListEnum : public Scripted<CHvCapEnumUnsignedLong> {
public:
    explicit ListEnum(Camera& c) : Scripted(c) { m_values = {1, 2}; }
};
class ListFloat : public Scripted<CHvCapEnumFloat> {
public:
    explicit ListFloat(Camera& c) : Scripted(c) { m_values = {1.0, 2.0}; }
};
class StepRange : public Scripted<CHvCapRange> {
public:
    // Three steps allow indexes 0 to 2, which makes the shared index 3 the first bad one.
    explicit StepRange(Camera& c) : Scripted(c)
    {
        m_lfUpper = 1.0;
        m_ulSteps = 3;
    }
};
class TwoByTwo : public Scripted<CHvCapArray> {
public:
    // Two elements of two bytes are needed, so a caller's array with room for one is refused with
    // kind 4.
    explicit TwoByTwo(Camera& c) : Scripted(c)
    {
        m_header.ulCount = 2;
        m_header.wPhysicalBytes = 2;
    }
};

struct Row {
    const char* name;
    // Both pointers lead to the same object: the first runs operations and carries the reference,
    // the second reaches the identity and the error.
    std::function<std::pair<IHvCapability*, CHvCapCommon*>(Camera&)> make;
    uint32_t operations;
    uint32_t command;
    uint32_t dataType;
    int32_t kind;
};

// The new object starts with one reference from its constructor. The caller must adopt exactly one
// of the two pointers, or the object leaks or is released twice.
template <class T>
std::pair<IHvCapability*, CHvCapCommon*> make(Camera& camera)
{
    T* capability = new T(camera);
    return {capability, capability};
}

} // namespace

TEST(RefusalTable, EveryValueType)
{
    uint8_t buffer[600] = {};
    tagHvTROVEnum badIndex{};
    // Both test lists hold two values, so index 2 equals the length and is the first one out of
    // range.
    badIndex.ulIndex = 2;
    tagHvTROVRange badStep{};
    badStep.ulValueIndex = 3;
    tagHvTROVArray shortArray{};
    shortArray.ulCount = 1;
    shortArray.wPhysicalBytes = 2;
    shortArray.pData = buffer;
    // Month 12 is already out of range, so months have to stay below 12.
    tagHvTROVDateTime badDate{2024, 12, 1, 0, 0, 0, {}};
    // The bits are 0x02 get, 0x04 set, 0x08 array and 0x10 default; 0x12 therefore lacks set, and
    // command 6 gives kind 1. A granted bit is not enough where the type has no such operation: a
    // boolean with 0x1E still refuses the array, and a range with 0x16 the default.
    const Row rows[] = {
        {"boolean wrong type", make<Scripted<CHvCapBoolean>>, 0x16, 6, 6, 2},
        {"boolean no set bit", make<Scripted<CHvCapBoolean>>, 0x12, 6, 4, 1},
        {"boolean no default bit", make<Scripted<CHvCapBoolean>>, 0x06, 8, 4, 1},
        {"boolean array", make<Scripted<CHvCapBoolean>>, 0x1E, 9, 4, 1},
        {"integer wrong type", make<Scripted<CHvCapInteger>>, 0x16, 7, 6, 2},
        {"float wrong type", make<Scripted<CHvCapFloat>>, 0x16, 8, 5, 2},
        {"float no get bit", make<Scripted<CHvCapFloat>>, 0x14, 7, 7, 1},
        {"enumeration wrong type", make<ListEnum>, 0x0E, 7, 14, 2},
        {"enumeration no array bit", make<ListEnum>, 0x06, 9, 16, 1},
        {"enumeration index out of range", make<ListEnum>, 0x0E, 6, 16, 3},
        {"range wrong type", make<StepRange>, 0x06, 7, 16, 2},
        {"range step out of range", make<StepRange>, 0x06, 6, 14, 3},
        {"range default", make<StepRange>, 0x16, 8, 14, 1},
        {"float list index out of range", make<ListFloat>, 0x0E, 6, 16, 3},
        {"float list no set bit", make<ListFloat>, 0x0A, 6, 16, 1},
        {"array size", make<TwoByTwo>, 0x0E, 9, 15, 4},
        {"array wrong type", make<TwoByTwo>, 0x0E, 7, 16, 2},
        {"string wrong type", make<Scripted<CHvCapString>>, 0x06, 7, 12, 2},
        {"string start", make<Scripted<CHvCapString>>, 0x07, 5, 11, 1},
        {"point no set bit", make<Scripted<CHvCapPoint>>, 0x02, 6, 8, 1},
        {"date month 12", make<Scripted<CHvCapDateTimeBasic>>, 0x06, 6, 12, 3},
        {"date wrong type", make<Scripted<CHvCapDateTimeBasic>>, 0x06, 7, 8, 2},
        {"stepped text wrong type", make<Scripted<CHvCapStringSteps>>, 0x16, 7, 11, 2},
    };
    for (const Row& row : rows) {
        Camera camera;
        auto [capability, common] = row.make(camera);
        // This takes over the only reference; the second pointer is borrowed and valid only while
        // this one lives.
        auto held = HvComPtr<IHvCapability>::adopt(capability);
        common->setIdentity(0x8400, 1, row.operations, 1009);
        void* data = buffer;
        if (row.dataType == 16) {
            data = &badIndex;
        } else if (row.dataType == 14) {
            data = &badStep;
        } else if (row.dataType == 15) {
            // Data type 12 also appears in the row for a string with a wrong type, so the kind is
            // needed to pick out the date row.
            data = &shortArray;
        } else if (row.dataType == 12 && row.kind == 3) {
            data = &badDate;
        }
        EXPECT_EQ(capability->Operation(row.command, row.dataType, data, nullptr), 2) << row.name;
        EXPECT_EQ(common->error().GetErrorKind(), row.kind) << row.name;
        // A refusal has to come before the camera is touched, whatever its reason.
        EXPECT_EQ(camera.writes, 0) << row.name;
    }
}
