// The configured observer and read-only rules on capabilities of a fake
// camera: operation rules, LensType bits, enumeration refresh, combined
// exclusions, conversions and the effective exposure mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>


#include "CHvCapUnsignedInteger.h"
#include "CHvReadOnlyCommonConfig.h"
#include "CHvReadOnlyTavmod.h"
#include "FakeModule.h"
#include "HvComPtr.h"
#include "HvModuleLog.h"
#include "../LogCapture.h"
#include "HvTROVSdk.h"
#include "HvTrovConstants.h"
#include "TrovModelConfig.h"

namespace {

using fakemodule::FakeCapabilityConfig;
using fakemodule::FakeValueKind;
using fakemodule::world;

constexpr uint32_t kOwner = 0x8400;
constexpr uint32_t kExposureMode = 0x8111;
constexpr uint32_t kLensType = 0x825C;
constexpr uint32_t kFlag = 0x8141;
constexpr uint32_t kUserMode1 = 0x8307;
constexpr uint32_t kUserMode2 = 0x8308;
constexpr uint32_t kEffectMode = 0x8319;
constexpr uint32_t kSceneMode = 0x8283;

std::vector<TrovCapabilityEntry> g_entries;
void* modelList()
{
    return &g_entries;
}

// The owner: an unsigned capability with both mixins.
class Configured : public CHvCapUnsignedInteger {
public:
    bool Initialize() override
    {
        setIdentity(kOwner, 1, 0x06, 1009);
        std::string description;
        if (!config.Initialize(m_parent, m_error, this, kOwner, &m_ulOperations, &m_ulResourceID, &description)) {
            int32_t kind = 0;
            uint32_t code = 0;
            int32_t sub = 0;
            config.error().GetError(&kind, &code, &sub);
            m_error.SetError(kind, code, sub);
            configured = false;
            return kind == 0;
        }
        configured = true;
        m_szDescription = description;
        return mode.Initialize(m_parent, m_error, this);
    }
    bool UpdateObserver(uint32_t id, int32_t flag) override
    {
        ruleAnswer = config.UpdateObserver(id, flag, &m_ulOperations, &m_ulVisibility, hv::kOpSet);
        return true;
    }
    bool ReadValue(IHvUnknown**) override { return true; }
    bool WriteValue(IHvUnknown**) override { return true; }

    CHvParent& link() { return m_parent; }

    CHvReadOnlyCommonConfig config;
    CHvReadOnlyTavmod mode;
    bool configured = false;
    bool ruleAnswer = false;
};

IHvUnknown* createConfigured()
{
    return static_cast<IHvCapability*>(new Configured);
}

class ConfiguredRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        world().cameras = {{0x10, "Cam", "1.00", 1, 0}};
        auto add = [](int32_t classId, uint32_t capId, FakeValueKind kind, std::vector<uint32_t> values = {}) {
            FakeCapabilityConfig c;
            c.capabilityId = capId;
            c.kind = kind;
            c.values = std::move(values);
            c.lower = 0;
            c.upper = 10;
            c.steps = 0;
            world().sourceCapabilities[classId] = c;
        };
        add(0x15017, kExposureMode, FakeValueKind::enumeration, {0, 1, 2, 3, 4, 5, 13, 14, 15, 16, 17, 18});
        add(0x15353, kLensType, FakeValueKind::unsignedValue);
        add(0x15065, kFlag, FakeValueKind::boolean);
        add(0x15389, kUserMode1, FakeValueKind::unsignedValue);
        add(0x15390, kUserMode2, FakeValueKind::unsignedValue);
        add(0x1539B, kEffectMode, FakeValueKind::unsignedValue);
        add(0x15383, kSceneMode, FakeValueKind::unsignedValue);
        world().sourceCapabilities[0x15999] = {kOwner, FakeValueKind::unsignedValue, 0x06, {}, 0, 0, 0, -1};
        fakemodule::registerClass(0x15999, &createConfigured);
        ASSERT_EQ(TROVRegisterTrovConfigCallbackEntryPoint(&modelList, [](uint32_t, const char*, const char*) {},
                                                           []() -> uint64_t { return 0; }),
                  0);
    }
    void TearDown() override
    {
        if (source.pObject != nullptr) {
            TROVEntryPointE(&source, hv::kCmdClose, 0, 0, nullptr, nullptr, 0);
        }
        if (module.pObject != nullptr) {
            TROVEntryPointE(&module, hv::kCmdClose, 0, 0, nullptr, nullptr, 0);
        }
        g_entries.clear();
    }
    Configured* open(const TrovCapabilityEntry& entry)
    {
        g_entries = {entry};
        EXPECT_EQ(TROVEntryPointE(nullptr, hv::kCmdOpen, 0, hv::kDataObject, &module, nullptr, 0), 0);
        EXPECT_EQ(TROVEntryPointE(&module, hv::kCmdOpen, 0x10, hv::kDataObject, &source, nullptr, 0), 0);
        auto* manager = static_cast<IHvCapabilityManager*>(source.pObject);
        auto* owner = static_cast<IHvCapability*>(manager->FindCapability(kOwner));
        return dynamic_cast<Configured*>(owner);
    }
    HvComPtr<IHvTransInteger> integer(uint32_t capId)
    {
        auto* manager = static_cast<IHvCapabilityManager*>(source.pObject);
        return hvQuery<IHvTransInteger>(manager->FindCapability(capId), hv::kIID_TransInteger);
    }
    HvComPtr<IHvTransBoolean> boolean(uint32_t capId)
    {
        auto* manager = static_cast<IHvCapabilityManager*>(source.pObject);
        return hvQuery<IHvTransBoolean>(manager->FindCapability(capId), hv::kIID_TransBoolean);
    }

    fakemodule::ScopedFakeModule fakes;
    tagHvTROVObject module{};
    tagHvTROVObject source{};
};

// The owner's parent link, as its mixins are given it.
CHvParent& parentOf(Configured* owner)
{
    return owner->link();
}

TrovCapabilityEntry entryWith(std::vector<TrovObserverRule> rules)
{
    TrovCapabilityEntry entry;
    entry.capId = kOwner;
    entry.descriptionId = 1053;
    entry.defaultOperation = 0x06;
    entry.description = "Configured";
    entry.observerRules = std::move(rules);
    return entry;
}

} // namespace

TEST_F(ConfiguredRules, InitialOperationsAndDescription)
{
    TrovCapabilityEntry entry = entryWith({});
    entry.defaultOperation = 0x02;
    Configured* owner = open(entry);
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(owner->configured);
    EXPECT_EQ(owner->operations(), 0x02u);
    uint32_t ops = 0x77;
    uint32_t visibility = 1;
    EXPECT_FALSE(owner->config.SetUpReadOnly(&ops, &visibility, hv::kOpSet)); // no operation rules
    EXPECT_EQ(ops, 0x77u);
}

TEST_F(ConfiguredRules, OperationRuleWithdrawsAndRestoresTheSetBit)
{
    TrovObserverRule rule;
    rule.observedCapId = kExposureMode;
    rule.applicable = true;
    rule.operationCheck = true;
    rule.valueOperationMap = {{3, false}, {3, true}};
    Configured* owner = open(entryWith({rule}));
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(integer(kExposureMode)->SetValue(3)); // tells the owner
    EXPECT_TRUE(owner->ruleAnswer);
    EXPECT_EQ(owner->operations() & hv::kOpSet, 0u);
    EXPECT_EQ(owner->visibility() & 0x20u, 0x20u);
    ASSERT_TRUE(integer(kExposureMode)->SetValue(1));
    EXPECT_EQ(owner->operations() & hv::kOpSet, hv::kOpSet);
    EXPECT_EQ(owner->visibility() & 0x20u, 0u);
}

TEST_F(ConfiguredRules, LensTypeIsABitTestExceptInSetUpReadOnly)
{
    TrovObserverRule rule;
    rule.observedCapId = kLensType;
    rule.operationCheck = true;
    rule.valueOperationMap = {{6, false}};
    Configured* owner = open(entryWith({rule}));
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(integer(kLensType)->SetValue(2));
    uint32_t ops = 0;
    uint32_t visibility = 0;
    ASSERT_TRUE(owner->config.UpdateObserver(kLensType, 0, &ops, &visibility, hv::kOpSet));
    EXPECT_EQ(ops & hv::kOpSet, 0u);
    ASSERT_TRUE(owner->config.SetUpReadOnly(&ops, &visibility, hv::kOpSet));
    EXPECT_EQ(ops & hv::kOpSet, hv::kOpSet); // 2 is not 6 by equality
    ASSERT_TRUE(integer(kLensType)->SetValue(6));
    ASSERT_TRUE(owner->config.SetUpReadOnly(&ops, &visibility, hv::kOpSet));
    EXPECT_EQ(ops & hv::kOpSet, 0u);
}

// The refresh flag goes up with the first changed value and stays up: no
// later update, of this capability or another, takes it down.
TEST_F(ConfiguredRules, EnumerationRefreshOnceSetStaysSet)
{
    TrovObserverRule rule;
    rule.observedCapId = kFlag;
    rule.applicable = true;
    rule.enumChange = true;
    Configured* owner = open(entryWith({rule}));
    ASSERT_NE(owner, nullptr);
    uint32_t ops = 0;
    uint32_t visibility = 0;
    owner->config.UpdateObserver(kFlag, 0, &ops, &visibility, hv::kOpSet);
    EXPECT_TRUE(owner->config.enumerationMatched());
    EXPECT_FALSE(owner->config.enumerationRefresh()); // unchanged value
    ASSERT_TRUE(boolean(kFlag)->SetValue(1));
    EXPECT_TRUE(owner->config.enumerationRefresh());
    owner->config.UpdateObserver(kExposureMode, 0, &ops, &visibility, hv::kOpSet);
    EXPECT_FALSE(owner->config.enumerationMatched()); // no rule names it
    EXPECT_TRUE(owner->config.enumerationRefresh());
    // The same value again: matched, the flag as it was.
    owner->config.UpdateObserver(kFlag, 0, &ops, &visibility, hv::kOpSet);
    EXPECT_TRUE(owner->config.enumerationMatched());
    EXPECT_TRUE(owner->config.enumerationRefresh());
}

TEST_F(ConfiguredRules, CombinedExclusionAndConversion)
{
    TrovCombineRule combine;
    combine.capIds = {kExposureMode, kOwner};
    combine.applicable = true;
    combine.enumChange = true;
    combine.enumChangeMap = {{{2, 7}, false}, {{2, 8}, true}};
    combine.resourceConversion = {{{2, 0, 5, 50}, false}, {{4, 0, 5, 60}, false}};
    TrovCapabilityEntry entry = entryWith({{kExposureMode, true, false, false, {}, {}}});
    entry.combineRules = {combine};
    Configured* owner = open(entry);
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(integer(kExposureMode)->SetValue(2));
    EXPECT_TRUE(owner->config.MatchCombineCondition(7));
    EXPECT_FALSE(owner->config.MatchCombineCondition(8));
    EXPECT_FALSE(owner->config.MatchCombineCondition(9));
    EXPECT_TRUE(owner->config.HasResourceConversionList());
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    EXPECT_EQ(owner->config.getConvertedValue(5), 50);
    hvlog::setOutput(nullptr, nullptr);
    // Each step of the conversion is a line at level 1, category 2.
    for (const char* text : {"found combine caplist", "current value = 2", "bConditionMatched", "changed to val = 50"})
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", text)) << text;
    EXPECT_EQ(owner->config.getConvertedValue(6), 6);
    ASSERT_TRUE(integer(kExposureMode)->SetValue(4));
    EXPECT_EQ(owner->config.getConvertedValue(5), 60);
}

TEST_F(ConfiguredRules, MissingObservedCapabilityFailsWithItsCode)
{
    TrovObserverRule first;
    first.observedCapId = kFlag;
    first.applicable = true;
    TrovObserverRule missing;
    missing.observedCapId = 0x8999;
    Configured* owner = open(entryWith({first, missing}));
    ASSERT_NE(owner, nullptr);
    int32_t kind = 0;
    uint32_t code = 0;
    owner->config.error().GetError(&kind, &code, nullptr);
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(code, 0x111A0Eu);
    bool flag = true;
    EXPECT_TRUE(owner->config.QueryObserverFlag(kFlag, &flag)); // the rule before stays bound
    EXPECT_FALSE(flag);
}

TEST_F(ConfiguredRules, EffectiveExposureModeThroughUserSettings)
{
    Configured* owner = open(entryWith({}));
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(integer(kExposureMode)->SetValue(15));
    ASSERT_TRUE(integer(kUserMode1)->SetValue(20));
    EXPECT_EQ(owner->mode.GetExposureMode(), 2u);
    ASSERT_TRUE(integer(kUserMode1)->SetValue(11));
    EXPECT_EQ(owner->mode.GetExposureMode(), 17u);
    EXPECT_EQ(owner->mode.GetEffectValue(), 5);
    ASSERT_TRUE(integer(kUserMode1)->SetValue(7));
    EXPECT_EQ(owner->mode.GetExposureMode(), 14u);
    EXPECT_EQ(owner->mode.GetSceneModeValue(), 7);
    ASSERT_TRUE(integer(kExposureMode)->SetValue(18)); // no UserMode3 on this camera
    EXPECT_EQ(owner->mode.GetExposureMode(), 18u);
    ASSERT_TRUE(integer(kExposureMode)->SetValue(17));
    ASSERT_TRUE(integer(kEffectMode)->SetValue(2));
    EXPECT_TRUE(owner->mode.IsEffectsModeTwo());
    EXPECT_TRUE(owner->mode.IsModeAboveThree());
}

TEST_F(ConfiguredRules, SmallerSiblingNeedsAllFourModeCapabilities)
{
    Configured* owner = open(entryWith({}));
    ASSERT_NE(owner, nullptr);
    CHvParent& link = parentOf(owner);
    CHvReadOnlyType2 type2;
    CHvError ownerError;
    EXPECT_FALSE(type2.Initialize(link, ownerError, owner)); // no UserMode3
    EXPECT_EQ(type2.error().GetErrorKind(), 5);
}

// The mixin's error is part of its owner: it counts and answers through
// the owner error's outer object.
TEST_F(ConfiguredRules, ReadOnlyErrorTakesTheOwnersOuterObject)
{
    world().sourceCapabilities[0x15448] = {0x850D, FakeValueKind::unsignedValue, 0x06, {}, 0, 0, 0, -1};
    Configured* owner = open(entryWith({}));
    ASSERT_NE(owner, nullptr);
    struct Outer : IHvUnknown {
        int32_t QueryInterface(uint32_t, void**) override
        {
            ++queries;
            return hv::kHvNoInterface;
        }
        uint32_t AddRef() override { return ++count; }
        uint32_t Release() override { return --count; }
        uint32_t count = 5;
        int queries = 0;
    } outer;
    CHvError ownerError(&outer);
    ownerError.SetError(4, 0x123, 1);
    CHvReadOnlyType2 type2;
    ASSERT_TRUE(type2.Initialize(parentOf(owner), ownerError, owner));
    EXPECT_EQ(type2.error().AddRef(), 6u);
    EXPECT_EQ(type2.error().Release(), 5u);
    void* face = nullptr;
    type2.error().QueryInterface(hv::kIID_Error, &face);
    EXPECT_EQ(outer.queries, 1);
}

TEST_F(ConfiguredRules, SmallerSiblingMapsUserSettings)
{
    world().sourceCapabilities[0x15448] = {0x850D, FakeValueKind::unsignedValue, 0x06, {}, 0, 0, 0, -1};
    Configured* owner = open(entryWith({}));
    ASSERT_NE(owner, nullptr);
    CHvParent& link = parentOf(owner);
    CHvReadOnlyType2 type2;
    CHvError ownerError;
    ASSERT_TRUE(type2.Initialize(link, ownerError, owner));
    ASSERT_TRUE(integer(kExposureMode)->SetValue(15));
    ASSERT_TRUE(integer(kUserMode1)->SetValue(22)); // mode 3
    EXPECT_FALSE(type2.GetExposureMode());
    ASSERT_TRUE(integer(kUserMode1)->SetValue(24)); // mode 13
    EXPECT_TRUE(type2.GetExposureMode());
    ASSERT_TRUE(integer(kUserMode1)->SetValue(5)); // not a plain mode: false at once
    EXPECT_FALSE(type2.GetExposureMode());
    ASSERT_TRUE(integer(kExposureMode)->SetValue(4));
    EXPECT_TRUE(type2.GetExposureMode());
}

// The condition lines name the step that wrote them: the combined LensType
// line comes from the operation rules' evaluation only, and a conversion
// reports a met condition of an integer capability only.
TEST_F(ConfiguredRules, ConditionLinesNameTheirStep)
{
    TrovCombineRule combine;
    combine.capIds = {kLensType, kFlag, kOwner};
    combine.applicable = true;
    combine.operationCheck = true;
    combine.enumChange = true;
    combine.valueOperationMap = {{{2, 1, 0}, false}};
    combine.enumChangeMap = {{{2, 1, 7}, false}};
    combine.resourceConversion = {{{2, 1, 0, 5, 50}, false}};
    // Observer rules without checks bind the two capabilities the combination reads.
    TrovCapabilityEntry entry = entryWith({{kLensType, false, false, false, {}, {}}, {kFlag, false, false, false, {}, {}}});
    entry.combineRules = {combine};
    Configured* owner = open(entry);
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(integer(kLensType)->SetValue(6));
    ASSERT_TRUE(boolean(kFlag)->SetValue(1));
    auto linesWith = [](const std::string& text) {
        std::vector<std::string> found;
        for (const std::string& line : logcapture::lines())
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    };
    const std::string lensLine = "observer combine kHvTROVCapability_LensType";
    struct Step {
        const char* name;
        std::function<void()> run;
        const char* function; // the function field of the LensType line; null: no line
    };
    uint32_t ops = 0;
    uint32_t visibility = 0;
    const Step steps[] = {
        {"update", [&] { owner->config.UpdateObserver(kFlag, 0, &ops, &visibility, hv::kOpSet); }, " UpdateObserver "},
        {"set up", [&] { owner->config.SetUpReadOnly(&ops, &visibility, hv::kOpSet); }, " SetUpReadOnly "},
        {"exclusion", [&] { EXPECT_TRUE(owner->config.MatchCombineCondition(7)); }, nullptr},
    };
    for (const Step& step : steps) {
        logcapture::lines().clear();
        hvlog::setOutput(nullptr, &logcapture::write);
        step.run();
        hvlog::setOutput(nullptr, nullptr);
        std::vector<std::string> found = linesWith(lensLine);
        if (step.function == nullptr) {
            EXPECT_TRUE(found.empty()) << step.name;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << step.name;
        EXPECT_EQ(found[0].rfind("1 2 ", 0), 0u) << step.name;
        EXPECT_NE(found[0].find(step.function), std::string::npos) << step.name << ": " << found[0];
    }
    logcapture::lines().clear();
    hvlog::setOutput(nullptr, &logcapture::write);
    EXPECT_EQ(owner->config.getConvertedValue(5), 50);
    hvlog::setOutput(nullptr, nullptr);
    EXPECT_EQ(linesWith("LensType lValue = 2 bConditionMatched").size(), 1u);
    EXPECT_TRUE(linesWith("CapId = " + std::to_string(kFlag) + " lValue").empty());
}
