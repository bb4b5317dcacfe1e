// Every vendor capability this build defines, on a built-in model, another
// built-in model and the configuration path: Initialize, GetInfo, get, get
// array, set, get again and default, all through the factory and Operation
// as the SDK reaches them. Every camera property reads 0 unless a test says
// otherwise; siblings that are not built are plain fakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "HvClassTable.h"
#include "HvTROVCapabilities.h"
#include "HvTrovConstants.h"
#include "VendorTestWorld.h"

namespace {

using vendortest::FakeSource;

std::vector<const HvClassEntry*> builtCapabilities()
{
    std::vector<const HvClassEntry*> rows;
    for (const HvClassEntry& e : hvClassTable()) {
        if (e.capability != nullptr && e.create != nullptr) {
            rows.push_back(&e);
        }
    }
    return rows;
}

// One source with every built capability and a plain fake for every other
// named capability a class may observe.
void populate(FakeSource& world, int32_t modelBit)
{
    world.modelBit = modelBit;
    std::set<uint32_t> built;
    std::vector<TrovCapabilityEntry> entries;
    for (const HvClassEntry* e : builtCapabilities()) {
        built.insert(e->capability->capabilityId);
        TrovCapabilityEntry entry;
        entry.capId = e->capability->capabilityId;
        entry.defaultOperation = e->capability->operations != 0 ? e->capability->operations : 0x16;
        entry.description = e->name;
        entries.push_back(entry);
    }
    for (const HvTROVCapabilityEntry& named : hvTROVCapabilityTable()) {
        if (named.id > 3 && !built.count(named.id)) {
            world.sibling(named.id, 0);
        }
    }
    vendortest::useModelEntries(entries);
    vendortest::useConfiguredRange(12, -12, 0);
    vendortest::useConfiguredPairs(kHvTROVCapability_ExposureMode, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, 0);
    vendortest::useConfiguredPairs(kHvTROVCapability_MovieWBMode, {{0, 1}, {1, 1}, {13, 1}, {15, 0}}, 15);
    vendortest::useConfiguredPairs(kHvTROVCapability_CompressionLevel, {{0, 1}, {2, 1}, {7, 0}, {12, 1}}, 2);
    vendortest::useConfiguredList(kHvTROVCapability_ShootingMode, {0, 1, 2, 3}, 1);
    vendortest::useConfiguredList(kHvTROVCapability_WBMode, {0, 1, 2, 3}, 0);
    vendortest::useConfiguredList(kHvTROVCapability_AFcPriority, {0, 1, 2}, 1);
    vendortest::useConfiguredList(kHvTROVCapability_EVInterval, {0, 1, 2}, 0);
    vendortest::useConfiguredList(kHvTROVCapability_CCDDataMode, {0, 1, 2}, 0);
    vendortest::useConfiguredList(kHvTROVCapability_ExpCompInterval, {0, 1, 2}, 0);
    vendortest::useConfiguredList(kHvTROVCapability_BracketingOrder, {0, 1}, 0);
    vendortest::useConfiguredList(kHvTROVCapability_BracketingVary, {0, 1, 2, 3}, 1);
    vendortest::useConfiguredList(kHvTROVCapability_FlashSyncTime, {0, 2, 4, 9}, 2);
    vendortest::useConfiguredList(kHvTROVCapability_FlashSlowLimit, {0, 1, 2}, 1);
    vendortest::useConfiguredList(kHvTROVCapability_MovieWBFluorescentType, {0, 1, 2, 3, 4, 5, 6}, 3);
    vendortest::useConfiguredList(kHvTROVCapability_Shadow_Boost, {0, 1, 2, 3}, 1);
    vendortest::useConfiguredList(kHvTROVCapability_Slot2ImageSaveMode, {0, 1, 2}, 0);
    vendortest::useConfiguredList(kHvTROVCapability_BracketingFactor, {0, 1, 2, 3}, 0);
    vendortest::useConfiguredList(kHvTROVCapability_WBBracketingStep, {0, 1, 2}, 0);
    vendortest::useConfiguredList(kHvTROVCapability_SHBBracketingType, {0, 1, 2, 3}, 0);
    vendortest::useConfiguredList(kHvTROVCapability_SHBBracketingStep, {0, 1, 2}, 1);
    vendortest::useConfiguredList(kHvTROVCapability_HighlightBrightness, {0, 1, 2}, 1);
    vendortest::useConfiguredList(kHvTROVCapability_SensitivityInterval, {0, 1, 2}, 0);
    vendortest::useConfiguredPairs(kHvTROVCapability_BracketingType, {{0, 0}, {2, 1}, {4, 0}, {8, 0}}, 4);
    vendortest::useConfiguredSteps(kHvTROVCapability_AEBracketingStep, {{0, 111}, {2, 111}, {3, 111}, {6, 11}}, 3);
    // Every enumerated property offers three values, the middle one current.
    world.facade.enumTemplate = {{0, 1, 2}, 1, 0};
    // The camera holds one image in its memory, item 0; the object the
    // item capabilities belong to is item 7, a RAW+JPEG movie file.
    world.facade.items = {0};
    world.facade.itemFiles[7] = {4096, 1, 2, 3, 4096};
    // Live view off on the camera: the combined state 4 could not be written back.
    world.facade.properties["DeviceLiveViewStatus_D1B8"] = {};
    for (const HvClassEntry* e : builtCapabilities()) {
        ASSERT_NE(world.create(e->classId), nullptr) << e->name;
    }
}

// Sets one index and reads it back: the record R reports it in `field`.
// A set that only sends a command leaves the value the camera's until the
// camera reports its new state: the get after it shows the one before.
bool setOnlySendsCommand(uint32_t capabilityId)
{
    return capabilityId == kHvTROVCapability_LockExposure || capabilityId == kHvTROVCapability_LockExposureEx;
}
// A set the camera never takes: the module holds the value until its get
// reads the camera's again.
bool setStaysInTheModule(uint32_t capabilityId)
{
    return capabilityId == kHvTROVCapability_ExternalFlashComp;
}

// The custom look-profile deletions show the entry's operations as they
// stand, yet answer only a set and a get default; the manual-focus move
// answers only a set.
uint32_t answeredOperations(uint32_t capabilityId, uint32_t shown)
{
    if (capabilityId == kHvTROVCapability_DeleteCustomLookProfile
        || capabilityId == kHvTROVCapability_DeleteMovieCustomLookProfile) {
        return shown & ~hv::kOpGet;
    }
    return capabilityId == kHvTROVCapability_MFDrive ? shown & hv::kOpSet : shown;
}

template <class R>
void setAndReadBack(IHvCapability* c, uint32_t dataType, uint32_t R::*field, uint32_t index, const char* name,
                    bool followsCamera = false)
{
    R before{};
    EXPECT_EQ(c->Operation(hv::kCmdGet, dataType, &before, nullptr), hv::kOpDone) << name;
    EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t{index}), nullptr),
              hv::kOpDone)
        << name << " index " << index;
    R again{};
    EXPECT_EQ(c->Operation(hv::kCmdGet, dataType, &again, nullptr), hv::kOpDone) << name;
    EXPECT_EQ(again.*field, followsCamera ? before.*field : index) << name;
}

// Get, set of the current value, get again and default, by value kind.
void exercise(IHvCapability* c, const HvCapabilityIdentity& id, const char* name)
{
    tagHvTROVCapInfo info {};
    ASSERT_TRUE(c->GetInfo(&info)) << name;
    EXPECT_EQ(info.ulID, id.capabilityId) << name;
    EXPECT_EQ(info.ulType, hvCapabilityTypeCode(id.base)) << name;
    EXPECT_EQ(info.ulOperations & ~0x1Fu, 0u) << name;
    EXPECT_NE(info.szDescription[0], '\0') << name;
    const uint32_t ops = answeredOperations(id.capabilityId, info.ulOperations);
    switch (id.base) {
    case HvBaseType::UnsignedInteger:
    case HvBaseType::Integer: {
        uint32_t v = 0xDEAD;
        if (ops & hv::kOpGet) {
            EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone) << name;
        }
        // The AF drive's get reports the camera's answer, its set takes a
        // command (1 cancels): there is no round trip.
        if ((ops & hv::kOpSet) && id.capabilityId == kHvTROVCapability_ContrastAF) {
            EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(1), nullptr), hv::kOpDone)
                << name;
        } else if ((ops & hv::kOpSet) && (ops & hv::kOpGet)) {
            EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {v}), nullptr),
                hv::kOpDone)
                << name;
            uint32_t again = 0xBEEF;
            EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, &again, nullptr), hv::kOpDone) << name;
            EXPECT_EQ(again, v) << name;
        }
        if (ops & hv::kOpGetDefault) {
            EXPECT_EQ(c->Operation(hv::kCmdGetDefault, hv::kDataUInt32Ptr, &v, nullptr), hv::kOpDone) << name;
        }
        break;
    }
    case HvBaseType::Boolean:
    case HvBaseType::BooleanEx: {
        uint8_t v = 9;
        if (ops & hv::kOpGet) {
            EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataBoolPtr, &v, nullptr), hv::kOpDone) << name;
            EXPECT_LE(v, 1) << name;
        }
        if ((ops & hv::kOpSet) && (ops & hv::kOpGet)) {
            const uint8_t flipped = v == 0 ? 1 : 0;
            EXPECT_EQ(
                c->Operation(hv::kCmdSet, hv::kDataBoolValue, reinterpret_cast<void*>(uintptr_t {flipped}), nullptr),
                hv::kOpDone)
                << name;
            uint8_t again = 9;
            EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataBoolPtr, &again, nullptr), hv::kOpDone) << name;
            EXPECT_EQ(again, setOnlySendsCommand(id.capabilityId) ? v : flipped) << name;
        }
        break;
    }
    case HvBaseType::Process:
    case HvBaseType::Generic: {
        // A withdrawn start is refused as not supported; an offered one never
        // needs a record, and where it meets a precondition of its own (a
        // sibling the configuration does not name) it says which.
        const uint32_t dataType = id.base == HvBaseType::Generic ? hv::kDataGeneric : hv::kDataNone;
        const int32_t result = c->Operation(hv::kCmdStart, dataType, nullptr, nullptr);
        void* e = nullptr;
        ASSERT_EQ(c->QueryInterface(hv::kIID_Error, &e), hv::kHvOk);
        const int32_t kind = static_cast<IHvError*>(e)->GetErrorKind();
        static_cast<IHvError*>(e)->Release();
        if ((ops & hv::kOpStart) == 0) {
            // A record reader may check the record's type first.
            EXPECT_EQ(result, hv::kOpFailed) << name;
            EXPECT_TRUE(kind == hv::kErrNotSupported || (id.base == HvBaseType::Generic && kind == hv::kErrDataType))
                << name << " kind " << kind;
        } else {
            EXPECT_TRUE(result == hv::kOpDone || kind != hv::kErrNone) << name << ": a failure names its kind";
        }
        // A data set hands the camera's block back in a record of its size.
        uint32_t size = 0;
        void* generic = nullptr;
        if (c->QueryInterface(hv::kIID_TransGeneric, &generic) == hv::kHvOk) {
            EXPECT_TRUE(static_cast<IHvTransGeneric*>(generic)->GetValue(nullptr, &size)) << name;
            static_cast<IHvTransGeneric*>(generic)->Release();
        } else if (c->QueryInterface(hv::kIID_TransGenericEx, &generic) == hv::kHvOk) {
            EXPECT_TRUE(static_cast<IHvTransGenericEx*>(generic)->GetValue(nullptr, &size)) << name;
            static_cast<IHvTransGenericEx*>(generic)->Release();
        }
        if ((ops & hv::kOpGet) != 0 && size != 0) {
            std::vector<uint8_t> record(size);
            // A zeroed record names no buffer: read, or refused as out of range.
            const int32_t got = c->Operation(hv::kCmdGet, hv::kDataGeneric, record.data(), nullptr);
            EXPECT_TRUE(got == hv::kOpDone || vendortest::errorKind(c) == hv::kErrRange) << name;
            EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataUInt32Ptr, record.data(), nullptr), hv::kOpFailed) << name;
        }
        break;
    }
    case HvBaseType::Range: {
        tagHvTROVRange range {};
        if ((ops & hv::kOpGet) == 0) {
            break;
        }
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataRange, &range, nullptr), hv::kOpDone) << name;
        EXPECT_LE(range.lfLower, range.lfUpper) << name;
        if ((ops & hv::kOpSet) == 0 || range.ulSteps < 2) {
            break;
        }
        for (uint32_t index : {0u, range.ulSteps / 2, range.ulSteps - 1, range.ulValueIndex}) {
            setAndReadBack(c, hv::kDataRange, &tagHvTROVRange::ulValueIndex, index, name,
                setStaysInTheModule(id.capabilityId));
        }
        EXPECT_EQ(c->Operation(
                      hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {range.ulSteps}), nullptr),
            hv::kOpFailed)
            << name << ": a step equal to the count";
        break;
    }
    case HvBaseType::EnumUnsignedLong:
    case HvBaseType::EnumPackedStringEx: {
        tagHvTROVEnum record {};
        if ((ops & hv::kOpGet) == 0) {
            break;
        }
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone) << name;
        // Packed texts report their bytes as the count; the entries are the texts.
        const bool packed = id.base == HvBaseType::EnumPackedStringEx;
        std::vector<uint8_t> values(static_cast<size_t>(record.ulCount) * std::max<uint16_t>(record.wElementBytes, 1));
        // The movie's camera lists refuse the array of an empty list.
        const bool emptyRefused = record.ulCount == 0
            && (id.classId == kHvClassCHvCapMovieAperture.classId
                || id.classId == kHvClassCHvCapMovieShutterSpeed.classId);
        if ((ops & hv::kOpGetArray) != 0 && emptyRefused) {
            EXPECT_EQ(c->Operation(hv::kCmdGetArray, hv::kDataEnum, &record, nullptr), hv::kOpFailed) << name;
            EXPECT_EQ(vendortest::errorKind(c), hv::kErrBufferSize) << name;
        } else if (ops & hv::kOpGetArray) {
            record.pData = values.data();
            EXPECT_EQ(c->Operation(hv::kCmdGetArray, hv::kDataEnum, &record, nullptr), hv::kOpDone) << name;
            if (packed) {
                EXPECT_TRUE(values.empty() || values.back() == 0) << name;
                record.ulCount = static_cast<uint32_t>(std::count(values.begin(), values.end(), 0));
            }
        } else if (packed) {
            break;
        }
        EXPECT_TRUE(record.ulCount == 0 || record.ulIndex < record.ulCount) << name;
        EXPECT_TRUE(record.ulCount == 0 || record.ulDefaultIndex < record.ulCount) << name;
        if ((ops & hv::kOpSet) == 0 || record.ulCount == 0) {
            break;
        }
        // The first, the middle and the last entry, then back.
        const uint32_t original = record.ulIndex;
        for (uint32_t index : {0u, record.ulCount / 2, record.ulCount - 1, original}) {
            setAndReadBack(c, hv::kDataEnum, &tagHvTROVEnum::ulIndex, index, name, setOnlySendsCommand(id.capabilityId));
        }
        EXPECT_EQ(c->Operation(
                      hv::kCmdSet, hv::kDataUInt32Value, reinterpret_cast<void*>(uintptr_t {record.ulCount}), nullptr),
            hv::kOpFailed)
            << name << ": an index equal to the count";
        break;
    }
    case HvBaseType::EnumPackedString: {
        // The count is the size of the packed labels, not of the list: the
        // labels come back whole, the first entry and the current one set.
        tagHvTROVEnum record{};
        if ((ops & hv::kOpGet) == 0) {
            break;
        }
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &record, nullptr), hv::kOpDone) << name;
        std::vector<char> labels(record.ulCount + 1, 'x');
        if (ops & hv::kOpGetArray) {
            record.pData = labels.data();
            EXPECT_EQ(c->Operation(hv::kCmdGetArray, hv::kDataEnum, &record, nullptr), hv::kOpDone) << name;
            EXPECT_TRUE(record.ulCount == 0 || labels[record.ulCount - 1] == '\0') << name;
        }
        if ((ops & hv::kOpSet) == 0 || record.ulCount == 0) {
            break;
        }
        const uint32_t original = record.ulIndex;
        for (uint32_t index : {0u, original}) {
            setAndReadBack(c, hv::kDataEnum, &tagHvTROVEnum::ulIndex, index, name);
        }
        break;
    }
    case HvBaseType::Array: {
        // The description, then the whole block where it is offered.
        tagHvTROVArray header {};
        if ((ops & hv::kOpGet) == 0) {
            break;
        }
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataArray, &header, nullptr), hv::kOpDone) << name;
        EXPECT_GT(header.wPhysicalBytes, 0) << name;
        std::vector<uint8_t> block(static_cast<size_t>(header.ulCount) * header.wPhysicalBytes + 1);
        header.pData = block.data();
        const int32_t result = c->Operation(hv::kCmdGetArray, hv::kDataArray, &header, nullptr);
        EXPECT_EQ(result, (ops & hv::kOpGetArray) ? hv::kOpDone : hv::kOpFailed) << name;
        break;
    }
    case HvBaseType::DateTime: {
        // The record read back unchanged, then a month past December refused.
        tagHvTROVDateTime clock{};
        if ((ops & hv::kOpGet) == 0) {
            break;
        }
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataDateTime, &clock, nullptr), hv::kOpDone) << name;
        if ((ops & hv::kOpSet) == 0) {
            break;
        }
        EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataDateTime, &clock, nullptr), hv::kOpDone) << name;
        tagHvTROVDateTime again{};
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataDateTime, &again, nullptr), hv::kOpDone) << name;
        EXPECT_EQ(std::memcmp(&again, &clock, sizeof clock), 0) << name;
        tagHvTROVDateTime wrong = clock;
        wrong.wMonth = 12;
        EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataDateTime, &wrong, nullptr), hv::kOpFailed) << name;
        break;
    }
    case HvBaseType::Float: {
        double v = -99.0;
        if (ops & hv::kOpGet) {
            EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataDoublePtr, &v, nullptr), hv::kOpDone) << name;
        }
        if ((ops & hv::kOpSet) && (ops & hv::kOpGet)) {
            EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataDoublePtr, &v, nullptr), hv::kOpDone) << name;
            double again = -98.0;
            EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataDoublePtr, &again, nullptr), hv::kOpDone) << name;
            EXPECT_DOUBLE_EQ(again, v) << name;
        } else if ((ops & hv::kOpSet) == 0) {
            EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataDoublePtr, &v, nullptr), hv::kOpFailed) << name;
        }
        break;
    }
    case HvBaseType::String: {
        // The text read back as it was set.
        char text[kHvTROVTextBytes] {};
        if ((ops & hv::kOpGet) == 0) {
            break;
        }
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataText, text, nullptr), hv::kOpDone) << name;
        if ((ops & hv::kOpSet) == 0) {
            break;
        }
        EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataText, text, nullptr), hv::kOpDone) << name;
        char again[kHvTROVTextBytes] {};
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataText, again, nullptr), hv::kOpDone) << name;
        EXPECT_STREQ(again, text) << name;
        break;
    }
    case HvBaseType::Point: {
        // A point is only ever set: each set moves the camera once.
        tagHvTROVPoint point {12, -7};
        if (ops & hv::kOpSet) {
            EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataPoint, &point, nullptr), hv::kOpDone) << name;
        }
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataPoint, &point, nullptr), hv::kOpFailed) << name;
        break;
    }
    case HvBaseType::StringSteps: {
        // Texts out, a step request in: the text follows the camera, not the set.
        tagHvTROVStringSteps steps {};
        if ((ops & hv::kOpGet) == 0) {
            break;
        }
        ASSERT_EQ(c->Operation(hv::kCmdGet, hv::kDataStringSteps, &steps, nullptr), hv::kOpDone) << name;
        EXPECT_NE(steps.szCurrent[0], '\0') << name;
        if (ops & hv::kOpSet) {
            steps.ulSetValue1 = steps.ulStepValue;
            EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataStringSteps, &steps, nullptr), hv::kOpDone) << name;
            steps.ulSetValue1 = steps.ulStepValue + 1;
            EXPECT_EQ(c->Operation(hv::kCmdSet, hv::kDataStringSteps, &steps, nullptr), hv::kOpFailed)
                << name << ": more steps than the camera takes";
        }
        EXPECT_EQ(c->Operation(hv::kCmdGet, hv::kDataEnum, &steps, nullptr), hv::kOpFailed) << name;
        break;
    }
    default:
        ADD_FAILURE() << name << ": the sweep has no case for its base type yet";
    }
}

class VendorSweep : public ::testing::TestWithParam<int32_t> { };

TEST_P(VendorSweep, EveryBuiltCapabilityInitialisesAndAnswersItsOperations)
{
    FakeSource world;
    populate(world, GetParam());
    ASSERT_FALSE(builtCapabilities().empty());
    for (const HvClassEntry* e : builtCapabilities()) {
        IHvCapability* c = world.created.at(e->capability->capabilityId);
        EXPECT_TRUE(world.initialize(c)) << e->name << " on model bit " << GetParam();
    }
    for (const HvClassEntry* e : builtCapabilities()) {
        exercise(world.created.at(e->capability->capabilityId), *e->capability, e->name);
    }
}

// Y 20, Y 10, the configuration path (64) and a model no table names.
INSTANTIATE_TEST_SUITE_P(Models, VendorSweep, ::testing::Values(1, 8, 64, 0x10000));

} // namespace
