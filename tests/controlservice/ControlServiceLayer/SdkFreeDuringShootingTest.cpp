// FreeSDK while the camera shoots: refused at once, and nothing changes. The
// application ends a shooting before it lets the module go.
#include <chrono>

#include "CHVControlService.h"
#include "CHVStateMachine.h"
#include "SdkTestSupport.h"

namespace csltest {
namespace {

class SdkFreeDuringShooting : public SdkTest { };

TEST_F(SdkFreeDuringShooting, IsRefusedAtOnceAndChangesNothing)
{
    ASSERT_EQ(initialize(), 0);
    ASSERT_EQ(connect(), 0);
    CHVStateMachine* machine = controlService()->stateMachine();
    for (const int32_t shooting : {csl::kStateShooting, csl::kStateShootingInMovie}) {
        SCOPED_TRACE(testing::Message() << "state " << shooting);
        machine->SetCurrentStateOnly(shooting);
        const auto began = std::chrono::steady_clock::now();
        EXPECT_EQ(FreeSDK(), kHvTROVResult_Failed);
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500)) << "it waited";
        EXPECT_TRUE(logContains("Invalid state"));
        EXPECT_EQ(machine->GetState(), shooting);
        // The camera is still connected: the module answers for it. (A
        // shooting during a movie ends into the movie, then the movie ends.)
        machine->SetCurrentStateOnly(csl::kStateConnected);
        machine->SetCurrentStateOnly(csl::kStateConnected);
        ASSERT_EQ(machine->GetState(), csl::kStateConnected);
        eHvTROVShootingStatus status = -1;
        EXPECT_EQ(GetShootingStatus(&status), kHvTROVResult_Failed) << "not the connected camera's answer";
    }
    EXPECT_EQ(FreeSDK(), 0);
}

} // namespace
} // namespace csltest
