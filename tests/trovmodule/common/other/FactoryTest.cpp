// The factory's class table and its answers for unknown and unbuilt classes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "HvClassFactory.h"
#include "HvClassTable.h"
#include "HvTROVCapabilities.h"

TEST(Factory, TableRowsAreUniqueAscendingAndInKnownSubsystems)
{
    auto table = hvClassTable();
    ASSERT_FALSE(table.empty());
    const std::set<uint32_t> subsystems = {1, 5, 18, 19, 20, 21, 22, 23, 51};
    for (size_t i = 0; i < table.size(); ++i) {
        const HvClassEntry& e = table[i];
        if (i > 0) {
            EXPECT_LT(table[i - 1].classId, e.classId);
        }
        EXPECT_TRUE(subsystems.count(e.subsystem)) << e.name;
        ASSERT_NE(e.name, nullptr);
        EXPECT_EQ(hvFindClass(e.classId), &e);
        // Vendor classes live from 0x15000 on, in the vendor subsystems only.
        EXPECT_EQ(e.classId >= 0x15000, e.subsystem >= 18 && e.subsystem <= 23) << e.name;
    }
    EXPECT_EQ(hvFindClass(0x15003), nullptr);
}

// A capability row states a plausible identity, and its capability id
// carries the constant that names the class's setting, where one exists.
TEST(Factory, CapabilityRowsStateTheirIdentity)
{
    for (const HvClassEntry& e : hvClassTable()) {
        if (e.capability == nullptr) {
            continue;
        }
        const HvCapabilityIdentity& id = *e.capability;
        std::string name = e.name;
        EXPECT_EQ(id.classId, e.classId) << name;
        EXPECT_EQ(name.rfind("CHvCap", 0), 0u) << name;
        EXPECT_NE(id.capabilityId, 0u) << name;
        EXPECT_TRUE(id.visibility == 1 || id.visibility == 4 || id.visibility == 5) << name;
        EXPECT_EQ(id.operations & ~0x1Fu, 0u) << name;
        std::string constant = TrovCapabilityConstantName(id.capabilityId);
        // The classes whose names spell their settings out in full.
        const bool irregular = (name == "CHvCapMovieRecordDestination" &&
                                   constant == "kHvTROVCapability_MovieRecDestination") ||
                               (name == "CHvCapLockFlashExposure" && constant == "kHvTROVCapability_LockFV");
        if (!constant.empty() && !irregular) {
            EXPECT_EQ(constant, "kHvTROVCapability_" + name.substr(6)) << name;
        }
    }
}

// Whatever this build defines is created with one count, answers itself and
// releases cleanly; a capability reports the type code of its base type.
TEST(Factory, EveryDefinedClassIsCreatedAndReleased)
{
    for (const HvClassEntry& e : hvClassTable()) {
        if (e.create == nullptr) {
            continue;
        }
        void* out = nullptr;
        ASSERT_EQ(HvCoCreateInstance(e.classId, hv::kIID_Self, &out), hv::kHvOk) << e.name;
        auto* object = static_cast<IHvUnknown*>(out);
        if (e.capability != nullptr) {
            void* cap = nullptr;
            ASSERT_EQ(object->QueryInterface(hv::kIID_Capability, &cap), hv::kHvOk) << e.name;
            tagHvTROVCapInfo info{};
            static_cast<IHvCapability*>(cap)->GetInfo(&info);
            EXPECT_EQ(info.ulType, hvCapabilityTypeCode(e.capability->base)) << e.name;
            EXPECT_EQ(info.ulID, e.capability->capabilityId) << e.name;
            static_cast<IHvCapability*>(cap)->Release();
        }
        EXPECT_EQ(object->Release(), 0u) << e.name;
    }
}

TEST(Factory, UnknownIdentifiersAnswerClassUnknownWithNullOut)
{
    for (int32_t id : {0, 0x1000, 0x1700, 0x5000, 0x8300, 0x154A6, -1}) {
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(HvCoCreateInstance(id, 0, &out), hv::kHvClassUnknown) << std::hex << id;
        EXPECT_EQ(out, nullptr);
    }
}

TEST(Factory, FileNameClassesAndRefusedInterfaces)
{
    std::set<void*> made;
    for (int32_t id : {0x5309, 0x5409, 0x5529}) {
        void* out = nullptr;
        ASSERT_EQ(HvCoCreateInstance(id, hv::kIID_TransString, &out), hv::kHvOk) << std::hex << id;
        EXPECT_TRUE(made.insert(out).second);
    }
    for (void* p : made) {
        // Count 1 from the factory: one release ends it (the sanitizer run
        // would report a leak or a double release).
        EXPECT_EQ(static_cast<IHvUnknown*>(static_cast<IHvTransString*>(p))->Release(), 0u);
    }
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(HvCoCreateInstance(0x5006, hv::kIID_DeviceControl, &out), hv::kHvNoInterface);
    EXPECT_EQ(out, nullptr);
    // Classes of subsystems not in this build answer as unknown.
    EXPECT_EQ(HvCoCreateInstance(0x8302, hv::kIID_DeviceControl, &out), hv::kHvClassUnknown);
    EXPECT_EQ(HvCoCreateInstance(0x15018, hv::kIID_Self, &out), hv::kHvClassUnknown);
}
