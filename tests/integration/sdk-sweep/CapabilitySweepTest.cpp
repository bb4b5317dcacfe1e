// Every capability a simulated model lists, through the staged module as an
// application reaches it: its information as listed, get, get array, set of
// each allowed value (the first, middle and last of a long list), get again,
// and get default; a data set is read through a record of the caller's. All failures of a model are collected and printed together.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HvTROVCapabilities.h"
#include "ModelListing.h"
#include "SdkClient.h"
#include "SdkClientSupport.h"
#include "SimulatedCamera.h"
#include "SweepCalls.h"

using namespace transporttest;
using sdkclient::SdkClient;
using sdksweep::SweepCalls;
using sdksweep::Value;

namespace {

constexpr uint32_t kKnownCapTypes[] = {
    kHvTROVCapType_Process, kHvTROVCapType_Boolean,   kHvTROVCapType_Integer,  kHvTROVCapType_UnsignedInteger,
    kHvTROVCapType_Float,   kHvTROVCapType_Point,     kHvTROVCapType_Size,     kHvTROVCapType_String,
    kHvTROVCapType_DateTime, kHvTROVCapType_Procedure, kHvTROVCapType_Array,   kHvTROVCapType_Enum,
    kHvTROVCapType_Range,   kHvTROVCapType_Children,  kHvTROVCapType_StringSteps};
constexpr uint32_t kKnownOperations = kHvTROVOperation_Start | kHvTROVOperation_Get | kHvTROVOperation_Set |
                                      kHvTROVOperation_GetArray | kHvTROVOperation_GetDefault | 0x20;
constexpr uint32_t kWithdrawnNow = 0x20;

// The indexes a sweep sets out of `count` entries: all of a short list, the
// first, middle and last of a long one.
std::vector<uint32_t> indexesToSet(uint32_t count)
{
    if (count <= 5) {
        std::vector<uint32_t> all;
        for (uint32_t i = 0; i < count; ++i) {
            all.push_back(i);
        }
        return all;
    }
    return {0, count / 2, count - 1};
}

class Sweep {
public:
    Sweep(SweepCalls& calls, SdkClient& sdk, const tagHvTROVCapInfo& cap) : m_calls(calls), m_sdk(sdk), m_cap(cap) {}

    void run()
    {
        checkInfo();
        if (m_cap.ulType == kHvTROVCapType_Process || m_cap.ulType == kHvTROVCapType_Procedure) {
            return;
        }
        if (m_cap.ulType == kHvTROVCapType_Children) {
            readDataSet();
            return;
        }
        Value current;
        if (m_cap.ulOperations & kHvTROVOperation_Get) {
            m_calls.get(m_cap.ulID, kHvSDKGetSetting_Current, current);
            if (!current.ok()) {
                fail("get", current.result);
            } else if (current.type == kHvTROVDataType_Enum) {
                checkSelection(*static_cast<const tagHvTROVEnum*>(current.data));
            }
        }
        if (m_cap.ulOperations & kHvTROVOperation_GetArray) {
            Value list;
            m_calls.get(m_cap.ulID, kHvSDKGetSetting_List, list);
            if (!list.ok()) {
                fail("get array", list.result);
            } else {
                checkLabels(list);
            }
        }
        if ((m_cap.ulOperations & kHvTROVOperation_Set) && current.ok()) {
            setEach(current);
        }
        if ((m_cap.ulOperations & kHvTROVOperation_GetDefault) && current.ok()) {
            checkDefault(current);
        }
    }

    const std::vector<std::string>& failures() const { return m_failures; }
    size_t sets() const { return m_sets; }

private:
    // A data set is read through a record of the caller's and never written
    // blindly: a zeroed record would fire the test flash or drive the zoom.
    void readDataSet()
    {
        if ((m_cap.ulOperations & kHvTROVOperation_Get) == 0) {
            return;
        }
        std::optional<int32_t> result = m_sdk.readDataSetZeroed(m_cap.ulID);
        if (!result.has_value()) {
            result = readNamedDataSet();
        }
        if (result.has_value() && *result != kHvTROVResult_OK) {
            fail("data set read", *result);
        }
    }

    // The data sets whose record names what to read, named as a client
    // names them: the storage by the camera's first storage identifier, a
    // look profile by its number with a buffer of the camera's block size.
    std::optional<int32_t> readNamedDataSet()
    {
        constexpr uint32_t kStorageInfo = 0x855F;
        constexpr uint32_t kStorageIds = 0x8560;
        constexpr uint32_t kLookProfileData = 0x8501;
        constexpr uint32_t kMovieLookProfileData = 0x8502;
        const auto release = [](void* block, uint32_t) { std::free(block); };
        if (m_cap.ulID == kStorageInfo) {
            sdksupport::DataSetRecord ids(kStorageIds, release);
            if (const int32_t read = m_sdk.readDataSet(kStorageIds, ids.data()); read != kHvTROVResult_OK) {
                return read;
            }
            sdksupport::DataSetRecord info(kStorageInfo, release);
            std::memcpy(info.data(), static_cast<const uint8_t*>(ids.data()) + 4, 4);
            return m_sdk.readDataSet(kStorageInfo, info.data());
        }
        if (m_cap.ulID == kLookProfileData || m_cap.ulID == kMovieLookProfileData) {
            // The record: number, size, mode, a reserved word, then the buffer.
            std::vector<uint8_t> block(614);
            sdksupport::DataSetRecord profile(m_cap.ulID, release);
            const uint32_t head[] = {1, static_cast<uint32_t>(block.size())};
            uint8_t* buffer = block.data();
            std::memcpy(profile.data(), head, sizeof head);
            std::memcpy(static_cast<uint8_t*>(profile.data()) + 16, &buffer, sizeof buffer);
            return m_sdk.readDataSet(m_cap.ulID, profile.data());
        }
        return std::nullopt;
    }

    // A list or a range carries its default in the value read; other types are asked for it.
    void checkDefault(const Value& current)
    {
        if (current.type == kHvTROVDataType_Enum) {
            const auto* record = static_cast<const tagHvTROVEnum*>(current.data);
            if (record->ulDefaultIndex >= entryCount(*record)) {
                fail("default index " + std::to_string(record->ulDefaultIndex) + " past the list");
            }
            return;
        }
        if (current.type == kHvTROVDataType_Range) {
            const auto* record = static_cast<const tagHvTROVRange*>(current.data);
            if (record->ulSteps != 0 ? record->ulDefaultIndex >= record->ulSteps
                                     : record->lfDefault < record->lfLower || record->lfDefault > record->lfUpper) {
                fail("default outside the range");
            }
            return;
        }
        {
            Value fallback;
            m_calls.get(m_cap.ulID, kHvSDKGetSetting_Default, fallback);
            if (!fallback.ok()) {
                fail("default", fallback.result);
            }
        }
    }

    // Every entry of a list of texts has its label: the module's text for a
    // value its configuration gives no label is a fault of the model data.
    void checkLabels(const Value& list)
    {
        const auto* record = static_cast<const tagHvTROVEnum*>(list.data);
        if (list.type != kHvTROVDataType_Enum || record->ulType != kHvTROVEnumType_PackedString ||
            record->pData == nullptr) {
            return;
        }
        const auto* bytes = static_cast<const char*>(record->pData);
        uint32_t entry = 0;
        for (uint32_t at = 0; at < record->ulCount; ++entry) {
            const std::string label(bytes + at, strnlen(bytes + at, record->ulCount - at));
            if (label == "Resource String not found") {
                fail("entry " + std::to_string(entry) + " has no label");
            }
            at += static_cast<uint32_t>(label.size()) + 1;
        }
    }

    // A list read offers something, and its selection lies inside it.
    void checkSelection(const tagHvTROVEnum& current)
    {
        const uint32_t count = entryCount(current);
        if (count == 0) {
            fail("the list offered is empty");
        } else if (current.ulIndex >= count) {
            fail("current index " + std::to_string(current.ulIndex) + " past the list");
        }
    }

    void checkInfo()
    {
        if (std::find(std::begin(kKnownCapTypes), std::end(kKnownCapTypes), m_cap.ulType) == std::end(kKnownCapTypes)) {
            fail("info: type code " + std::to_string(m_cap.ulType));
        }
        // No operation at all is right only for a capability its rules
        // withdraw at the moment: visibility bit 0x20 marks it.
        const bool withdrawn = (m_cap.ulVisibility & kWithdrawnNow) != 0;
        if ((m_cap.ulOperations == 0 && !withdrawn) || (m_cap.ulOperations & ~kKnownOperations) != 0) {
            fail("info: operation bits " + std::to_string(m_cap.ulOperations));
        }
        if (strnlen(m_cap.szDescription, sizeof m_cap.szDescription) == 0) {
            fail("info: no description");
        }
    }

    void setEach(const Value& current)
    {
        switch (current.type) {
        case kHvTROVDataType_Enum: {
            const tagHvTROVEnum original = *static_cast<const tagHvTROVEnum*>(current.data);
            for (uint32_t index : indexesToSet(entryCount(original))) {
                tagHvTROVEnum record = original;
                record.ulIndex = index;
                record.pData = nullptr;
                if (setAndCheck(&record, kHvTROVDataType_Enum, "index " + std::to_string(index))) {
                    Value again;
                    m_calls.get(m_cap.ulID, kHvSDKGetSetting_Current, again);
                    const auto* now = static_cast<const tagHvTROVEnum*>(again.data);
                    if (!again.ok() || again.type != kHvTROVDataType_Enum || now->ulIndex != index) {
                        fail("get after set of index " + std::to_string(index) + " reads " +
                                 (again.ok() && again.type == kHvTROVDataType_Enum ? std::to_string(now->ulIndex)
                                                                                   : "nothing"),
                             again.result);
                    }
                }
            }
            tagHvTROVEnum back = original;
            back.pData = nullptr;
            m_calls.set(m_cap.ulID, &back, kHvTROVDataType_Enum);
            break;
        }
        case kHvTROVDataType_Range: {
            const tagHvTROVRange original = *static_cast<const tagHvTROVRange*>(current.data);
            if (original.ulSteps == 0) {
                setBack(current);
                break;
            }
            for (uint32_t index : indexesToSet(original.ulSteps)) {
                tagHvTROVRange record = original;
                record.ulValueIndex = index;
                if (setAndCheck(&record, kHvTROVDataType_Range, "step " + std::to_string(index))) {
                    Value again;
                    m_calls.get(m_cap.ulID, kHvSDKGetSetting_Current, again);
                    if (!again.ok() || again.type != kHvTROVDataType_Range ||
                        static_cast<const tagHvTROVRange*>(again.data)->ulValueIndex != index) {
                        fail("get after set of step " + std::to_string(index), again.result);
                    }
                }
            }
            tagHvTROVRange back = original;
            m_calls.set(m_cap.ulID, &back, kHvTROVDataType_Range);
            break;
        }
        case kHvTROVDataType_BooleanPtr: {
            const uint8_t original = *static_cast<const uint8_t*>(current.data);
            for (uintptr_t value : {uintptr_t{0}, uintptr_t{1}}) {
                if (setAndCheck(reinterpret_cast<void*>(value), kHvTROVDataType_Boolean,
                                "boolean " + std::to_string(value))) {
                    Value again;
                    m_calls.get(m_cap.ulID, kHvSDKGetSetting_Current, again);
                    if (!again.ok() || (*static_cast<const uint8_t*>(again.data) != 0) != (value != 0)) {
                        fail("get after set of boolean " + std::to_string(value), again.result);
                    }
                }
            }
            m_calls.set(m_cap.ulID, reinterpret_cast<void*>(uintptr_t{original}), kHvTROVDataType_Boolean);
            break;
        }
        case kHvTROVDataType_IntegerPtr:
        case kHvTROVDataType_UnsignedIntegerPtr: {
            // The value read is one the camera accepts: written back, it reads the same.
            const uint32_t value = *static_cast<const uint32_t*>(current.data);
            const uint32_t byValue = current.type == kHvTROVDataType_IntegerPtr ? kHvTROVDataType_Integer
                                                                                : kHvTROVDataType_UnsignedInteger;
            if (setAndCheck(reinterpret_cast<void*>(uintptr_t{value}), byValue, "the current value")) {
                Value again;
                m_calls.get(m_cap.ulID, kHvSDKGetSetting_Current, again);
                if (!again.ok() || *static_cast<const uint32_t*>(again.data) != value) {
                    fail("get after set of the current value", again.result);
                }
            }
            break;
        }
        default:
            setBack(current);
            break;
        }
    }

    // A list of packed strings counts bytes: its entries are counted in the list itself.
    uint32_t entryCount(const tagHvTROVEnum& current)
    {
        if (current.ulType != kHvTROVEnumType_PackedString) {
            return current.ulCount;
        }
        Value list;
        if (m_cap.ulOperations & kHvTROVOperation_GetArray) {
            m_calls.get(m_cap.ulID, kHvSDKGetSetting_List, list);
        }
        const auto* record = static_cast<const tagHvTROVEnum*>(list.data);
        if (!list.ok() || list.type != kHvTROVDataType_Enum || record->pData == nullptr) {
            return current.ulIndex + 1; // only the current entry is known to exist
        }
        const auto* bytes = static_cast<const char*>(record->pData);
        return static_cast<uint32_t>(std::count(bytes, bytes + record->ulCount, '\0'));
    }

    // Records of other types: what was read is written back and read again.
    void setBack(const Value& current)
    {
        if (current.type == kHvTROVDataType_Array) {
            return; // an array is read, never written whole
        }
        if (setAndCheck(current.data, current.type, "the value read")) {
            Value again;
            m_calls.get(m_cap.ulID, kHvSDKGetSetting_Current, again);
            if (!again.ok()) {
                fail("get after writing back", again.result);
            }
        }
    }

    // True when the set took; a refusal only counts while the capability
    // still offers set at that moment.
    bool setAndCheck(void* value, uint32_t dataType, const std::string& what)
    {
        ++m_sets;
        const int32_t result = m_calls.set(m_cap.ulID, value, dataType);
        if (result == kHvTROVResult_OK) {
            return true;
        }
        const std::optional<uint32_t> now = m_calls.operationsNow(m_cap.ulID);
        if (!now.has_value() || (*now & kHvTROVOperation_Set) != 0) {
            fail("set of " + what, result);
        }
        return false;
    }

    void fail(const std::string& step, std::optional<int32_t> result = std::nullopt)
    {
        std::ostringstream line;
        line << "0x" << std::hex << m_cap.ulID << std::dec << " (" << m_cap.szDescription << ", type "
             << m_cap.ulType << "): " << step;
        if (result.has_value()) {
            line << ": " << *result;
        }
        m_failures.push_back(line.str());
    }

    SweepCalls& m_calls;
    SdkClient& m_sdk;
    const tagHvTROVCapInfo& m_cap;
    std::vector<std::string> m_failures;
    size_t m_sets = 0;
};

// Failures the sweep finds today, by model and capability, each with its
// reason; a listed one that passes is reported too, so the list only shrinks.
struct KnownFailure {
    const char* model;
    uint32_t capability;
    const char* reason;
    bool intermittent = false; // fails on some runs only: not reported when it passes
};
const std::vector<KnownFailure> kKnownFailures = {
#include "SweepKnownFailures.inc"
};

bool isKnown(const std::string& model, uint32_t capability)
{
    return std::any_of(kKnownFailures.begin(), kKnownFailures.end(),
                       [&](const KnownFailure& k) { return model == k.model && capability == k.capability; });
}

// Listed capabilities the SDK keeps off its connect list: the capture
// commands its shooting calls drive, and settings the module only reads for
// itself.
const std::set<uint32_t> kOffTheConnectList = {
    kHvTROVCapability_Capture, kHvTROVCapability_AFCapture, kHvTROVCapability_CaptureAsync,
    kHvTROVCapability_AFCaptureAsync, kHvTROVCapability_MovRecInCardStatus, kHvTROVCapability_MovieReleaseButton,
    kHvTROVCapability_WBPresetProtect1, kHvTROVCapability_WBPresetProtect2, kHvTROVCapability_WBPresetProtect3,
    kHvTROVCapability_WBPresetProtect4, kHvTROVCapability_WBPresetProtect5, kHvTROVCapability_WBPresetProtect6,
    kHvTROVCapability_MovieWBPresetProtect1, kHvTROVCapability_MovieWBPresetProtect2,
    kHvTROVCapability_MovieWBPresetProtect3, kHvTROVCapability_MovieWBPresetProtect4,
    kHvTROVCapability_MovieWBPresetProtect5, kHvTROVCapability_MovieWBPresetProtect6};

// A simulated model's camera, the staged module loaded and the camera connected.
class ConnectedModel {
public:
    explicit ConnectedModel(const char* model) : camera(Road::PtpIp, model) {}

    void connect()
    {
        std::string error;
        ASSERT_TRUE(camera.start(error)) << error;
        ASSERT_TRUE(sdk.load(error)) << error;
        ASSERT_TRUE(calls.bind(error)) << error;
        ASSERT_EQ(sdk.initialize(), kHvTROVResult_OK);
        const uint32_t device = sdk.firstDevice(std::chrono::seconds(20));
        ASSERT_NE(device, 0u);
        ASSERT_EQ(sdk.connect(device, &caps), kHvTROVResult_OK);
        ASSERT_FALSE(caps.empty());
    }
    // Disconnected and the SDK freed, for the tests after this one.
    void release()
    {
        EXPECT_EQ(sdk.disconnect(), kHvTROVResult_OK);
        EXPECT_EQ(sdk.free(), kHvTROVResult_OK);
    }

    SimulatedCamera camera;
    SdkClient sdk;
    SweepCalls calls;
    std::vector<tagHvTROVCapInfo> caps;
};

class SimulatedModelSweep : public ::testing::TestWithParam<const char*> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(Models, SimulatedModelSweep, ::testing::Values("Y20", "Y5", "Q700"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(SimulatedModelSweep, EveryListedCapabilityAnswersEachOperation)
{
    ConnectedModel connected(GetParam());
    ASSERT_NO_FATAL_FAILURE(connected.connect());
    SdkClient& sdk = connected.sdk;
    SweepCalls& calls = connected.calls;
    const std::vector<tagHvTROVCapInfo>& caps = connected.caps;

    const std::string model = GetParam();
    std::set<uint32_t> knownSeen;
    std::vector<std::string> failures;
    // A listed capability whose class does not come up is missing from the
    // connect list: the application would find no such capability.
    std::string unknown;
    std::string unread;
    const std::set<uint32_t> listed = listedCapabilityIds(model + ".json", unknown, unread);
    ASSERT_TRUE(unread.empty() && unknown.empty()) << unread << unknown;
    for (const uint32_t id : listed) {
        if (kOffTheConnectList.count(id) != 0) {
            continue;
        }
        const bool connected = std::any_of(caps.begin(), caps.end(), [id](const tagHvTROVCapInfo& c) { return c.ulID == id; });
        if (!connected && !isKnown(model, id)) {
            std::ostringstream line;
            line << "0x" << std::hex << id << std::dec << " is listed but missing from the connect list";
            failures.push_back(line.str());
        } else if (!connected) {
            knownSeen.insert(id);
        }
    }
    size_t sets = 0;
    for (const tagHvTROVCapInfo& cap : caps) {
        Sweep sweep(calls, sdk, cap);
        sweep.run();
        sets += sweep.sets();
        if (sweep.failures().empty()) {
            continue;
        }
        if (isKnown(model, cap.ulID)) {
            knownSeen.insert(cap.ulID);
        } else {
            failures.insert(failures.end(), sweep.failures().begin(), sweep.failures().end());
        }
    }
    for (const KnownFailure& k : kKnownFailures) {
        if (model == k.model && !k.intermittent && knownSeen.count(k.capability) == 0) {
            std::ostringstream line;
            line << "0x" << std::hex << k.capability << std::dec << " passes: drop it from the known failures";
            failures.push_back(line.str());
        }
    }
    std::ostringstream all;
    for (const std::string& line : failures) {
        all << "\n  " << line;
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " failures over " << caps.size() << " capabilities:"
                                  << all.str();
    EXPECT_GT(sets, 0u) << "the sweep set something";
    connected.release();
}

// Live view starts through the SDK on each model, with its own header
// layout (the Q 700's is the 1024-byte one), and its frames reach the client.
TEST_P(SimulatedModelSweep, LiveViewStartsAndItsFramesArrive)
{
    ConnectedModel connected(GetParam());
    ASSERT_NO_FATAL_FAILURE(connected.connect());
    SdkClient& sdk = connected.sdk;
    ASSERT_EQ(sdk.startLiveView(), kHvTROVResult_OK);
    EXPECT_TRUE(sdk.waitUntil([](sdkclient::ClientLog& log) { return log.frames >= 3; }, std::chrono::seconds(20)))
        << sdk.frameCount() << " frames";
    EXPECT_EQ(sdk.stopLiveView(), kHvTROVResult_OK);
    const sdkclient::FrameFacts frame = sdk.lastFrame();
    EXPECT_GT(frame.bytes, 1000u);
    EXPECT_TRUE(frame.jpeg);
    connected.release();
}

// The selected slot is computed from the card list and the slot settings:
// with the simulated card in the first slot it names that slot.
TEST(SimulatedModelSlots, TheSelectedSlotOfY20NamesItsCard)
{
    ConnectedModel connected("Y20");
    ASSERT_NO_FATAL_FAILURE(connected.connect());
    // The camera's active slot is its first, and the selected slot names it.
    const std::pair<uint32_t, uint32_t> expected[] = {{kHvTROVCapability_ActiveSlot, 1},
                                                      {kHvTROVCapability_SelectedSlot, 3}};
    for (const auto& [id, value] : expected) {
        Value read;
        connected.calls.get(id, kHvSDKGetSetting_Current, read);
        // Failures are collected: the SDK is freed below for the tests after this one.
        if (!read.ok() || read.type != kHvTROVDataType_UnsignedIntegerPtr) {
            ADD_FAILURE() << std::hex << "0x" << id << std::dec << " reads result " << read.result << ", type "
                          << read.type;
            continue;
        }
        EXPECT_EQ(*static_cast<const uint32_t*>(read.data), value) << std::hex << "0x" << id;
    }
    connected.release();
}
