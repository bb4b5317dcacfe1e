// The older single entry point and the SDK exclude each other in one process:
// this executable uses the entry point first.
#include <gtest/gtest.h>

#include "CHVInputQueue.h"
#include "CSLConstants.h"
#include "CSLPeripherals.h"
#include "ComponentRegistry.h"
#include "FakeModule.h"
#include "HvTROVSdk.h"
#include "SdkTestSupport.h"

namespace {

// Stand-ins for the configuration and log components of other libraries.
class StubComponent : public IHVRefrenceObj {
public:
    int32_t Initialize() override { return s_fail ? 1 : 0; }
    static inline bool s_fail = false;
};

TEST(EntryPointClaim, TheOldEntryPointExcludesTheSdk)
{
    fakemodule::ScopedFakeModule fakes;
    setComponentCreator(csl::kCidConfigFileReadWrite, [] { return static_cast<IHVRefrenceObj*>(new StubComponent); });
    setComponentCreator(csl::kCidLogFileReadWrite, [] { return static_cast<IHVRefrenceObj*>(new StubComponent); });

    // A configuration that cannot initialise refuses the call and is dropped.
    StubComponent::s_fail = true;
    tagHvTROVObject module{};
    EXPECT_EQ(TROVEntryPoint(nullptr, kTrovCommand_Open, 0, kHvTROVDataType_Object, &module, nullptr, 0),
              kHvTROVResult_Unexpected);
    IHVRefrenceObj* component = nullptr;
    EXPECT_EQ(GetComponent(csl::kCidConfigFileReadWrite, &component), 1);

    StubComponent::s_fail = false;
    ASSERT_EQ(TROVEntryPoint(nullptr, kTrovCommand_Open, 0, kHvTROVDataType_Object, &module, nullptr, 0), 0);
    EXPECT_EQ(GetComponent(csl::kCidLogFileReadWrite, &component), 0);
    // The SDK is refused for the rest of the process.
    tagHvTROVCSCallback procedures = csltest::callbacks();
    EXPECT_EQ(InitializeSDK(&csltest::clientAlloc, &csltest::clientFree, &procedures, nullptr, nullptr),
              kHvTROVResult_Unexpected);
    int32_t level = 0;
    EXPECT_EQ(GetLoggingLevel(&level), kHvTROVResult_Unexpected);
    // Closing the module drops the components so a later open registers them again.
    ASSERT_EQ(TROVEntryPoint(&module, kTrovCommand_Close, 0, 0, nullptr, nullptr, 0), 0);
    EXPECT_EQ(GetComponent(csl::kCidLogFileReadWrite, &component), 1);
    EXPECT_EQ(GetComponent(csl::kCidConfigFileReadWrite, &component), 1);
    setComponentCreator(csl::kCidConfigFileReadWrite, nullptr);
    setComponentCreator(csl::kCidLogFileReadWrite, nullptr);
}

// A registration the module refuses is the answer of the call and takes its
// component with it; the next call registers it again.
TEST(EntryPointClaim, ARefusedRegistrationAnswersAndDropsItsComponent)
{
    fakemodule::ScopedFakeModule fakes;
    setComponentCreator(csl::kCidConfigFileReadWrite, [] { return static_cast<IHVRefrenceObj*>(new StubComponent); });
    setComponentCreator(csl::kCidLogFileReadWrite, [] { return static_cast<IHVRefrenceObj*>(new StubComponent); });
    IHVRefrenceObj* component = nullptr;
    tagHvTROVObject module{};

    const HvTROVRangeValueProc rangeValues = csl::peripherals().rangeValueProc;
    csl::peripherals().rangeValueProc = nullptr;
    EXPECT_EQ(TROVEntryPoint(nullptr, kTrovCommand_Open, 0, kHvTROVDataType_Object, &module, nullptr, 0),
              kHvTROVResult_InvalidArgument);
    EXPECT_EQ(GetComponent(csl::kCidConfigFileReadWrite, &component), 1);
    EXPECT_EQ(GetComponent(csl::kCidLogFileReadWrite, &component), 1) << "the call ended at the configuration";
    csl::peripherals().rangeValueProc = rangeValues;

    fakemodule::world().failNext["SetCallbacks"] = {5, 0};
    EXPECT_EQ(TROVEntryPoint(nullptr, kTrovCommand_Open, 0, kHvTROVDataType_Object, &module, nullptr, 0),
              kHvTROVResult_Unexpected);
    EXPECT_EQ(GetComponent(csl::kCidLogFileReadWrite, &component), 1);
    EXPECT_EQ(GetComponent(csl::kCidConfigFileReadWrite, &component), 0);
    EXPECT_EQ(module.pObject, nullptr);

    ASSERT_EQ(TROVEntryPoint(nullptr, kTrovCommand_Open, 0, kHvTROVDataType_Object, &module, nullptr, 0), 0);
    EXPECT_EQ(GetComponent(csl::kCidLogFileReadWrite, &component), 0);
    ASSERT_EQ(TROVEntryPoint(&module, kTrovCommand_Close, 0, 0, nullptr, nullptr, 0), 0);
    setComponentCreator(csl::kCidConfigFileReadWrite, nullptr);
    setComponentCreator(csl::kCidLogFileReadWrite, nullptr);
}

} // namespace
