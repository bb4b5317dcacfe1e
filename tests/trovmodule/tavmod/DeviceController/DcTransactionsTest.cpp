// Commands of the controller over a driver of the test's own: what each sends
// to the camera and what it writes in the log.

#include <gtest/gtest.h>

#include <vector>

#include "DcConfig.h"
#include "DcFakeDriver.h"
#include "DcOperations.h"
#include "DcTestConfig.h"
#include "HvDevCtrlEntry.h"
#include "../../common/LogCapture.h"

namespace {

using dctest::Answer;
using dctest::FakeDriver;

DcDeviceEvent pollRecord()
{
    DcDeviceEvent event{};
    event.ulSession = 1;
    return event;
}

class DcTransactions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(driver.bound());
        logcapture::lines().clear();
        dclog::setProc(&logcapture::write);
    }
    FakeDriver driver;
};

// Every poll writes the driver's call and its result, events or none.
TEST_F(DcTransactions, AnEventPollWithoutEventsWritesItsOperationAndResultLines)
{
    driver.answer([](uint16_t, const uint32_t*) { return Answer{0x2001, dctest::eventPoll({})}; });
    DcDeviceEvent event = pollRecord();
    ASSERT_EQ(HvDevCtrlEntry(DC_CMD_CHECK_EVENT, &event), 0u);
    EXPECT_EQ(event.ulEvent, 0u);
    EXPECT_EQ(event.ulParam1, 0u);
    EXPECT_EQ(event.ulParam2, 0u);
    EXPECT_TRUE(logcapture::loggedAt("2 7 Dc_DrvCtrl DRV_ExecIo ", "HVD_SEL_EXEC[GetEventEx  ]"));
    EXPECT_TRUE(logcapture::loggedAt("2 7 Dc_DrvCtrl DRV_ExecIo ", "HVD_ERR_NONE"));
}

} // namespace
