// The factory's class table and its answers for unknown and unbuilt classes.
#include <gtest/gtest.h>

#include <set>

#include "HvClassFactory.h"
#include "HvClassTable.h"

TEST(Factory, TableHoldsEveryKnownClassOnceInRanges)
{
    auto table = hvClassTable();
    EXPECT_EQ(table.size(), 382u);
    std::set<int32_t> ids;
    int perSubsystem[64] = {};
    for (const HvClassEntry& e : table) {
        EXPECT_TRUE(ids.insert(e.classId).second) << std::hex << e.classId;
        bool inRange = (e.classId >= 0x1100 && e.classId <= 0x1600) || e.classId == 0x4005 || e.classId == 0x4006 ||
                       (e.classId >= 0x5002 && e.classId <= 0x5531) || e.classId == 0x8003 ||
                       (e.classId >= 0x8200 && e.classId <= 0x82FF) || e.classId == 0x8302 ||
                       (e.classId >= 0x15004 && e.classId <= 0x154A5);
        EXPECT_TRUE(inRange) << std::hex << e.classId;
        ASSERT_LT(e.subsystem, 64u);
        ++perSubsystem[e.subsystem];
    }
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                               [](const HvClassEntry& a, const HvClassEntry& b) { return a.classId < b.classId; }));
    EXPECT_EQ(perSubsystem[1], 28);
    EXPECT_EQ(perSubsystem[5], 22);
    EXPECT_EQ(perSubsystem[51], 1);
    EXPECT_EQ(perSubsystem[18], 59);
    EXPECT_EQ(perSubsystem[19], 37);
    EXPECT_EQ(perSubsystem[20], 60);
    EXPECT_EQ(perSubsystem[21], 42);
    EXPECT_EQ(perSubsystem[22], 92);
    EXPECT_EQ(perSubsystem[23], 41);
    EXPECT_EQ(table.front().classId, 0x1100);
    EXPECT_EQ(table.back().classId, 0x154A5);
}

TEST(Factory, UnknownIdentifiersAnswerClassUnknownWithNullOut)
{
    for (int32_t id : {0, 0x1000, 0x1700, 0x5000, 0x8300, 0x154A6, -1}) {
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(HvCoCreateInstance(id, 0, &out), hv::kHvClassUnknown) << std::hex << id;
        EXPECT_EQ(out, nullptr);
    }
}
