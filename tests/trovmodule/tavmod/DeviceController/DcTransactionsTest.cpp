// Commands of the controller over a driver of the test's own: what each sends
// to the camera and what it writes in the log.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DcConfig.h"
#include "DcFakeDriver.h"
#include "DcOperations.h"
#include "DcTestConfig.h"
#include "HvDevCtrlEntry.h"
#include "TrovModuleState.h"
#include "../../common/LogCapture.h"

namespace {

using dctest::Answer;
using dctest::FakeDriver;

uint16_t code(PtpOp op) { return PtpOpCode(op); }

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

// A RAW of a pair whose cancel the camera answers busy: the poll makes a new
// request copy for it, which has neither started nor a size, so nothing is
// read; the same holds for an image that a delete action waits for.
TEST_F(DcTransactions, ImagesLetGoDuringThePollAreNotReadFromTheCamera)
{
    const uint32_t raw = 0x0F000001;
    const uint32_t expected = 0x2F000002;
    driver.session().DC_IsCancelSdram = true;
    driver.session().DC_IsCard_Sdram = true;
    driver.session().AddExpectedHandle(expected);
    driver.answer([&](uint16_t op, const uint32_t*) {
        if (op == code(PtpOp::VUC_GetEventEx))
            return Answer{0x2001, dctest::eventPoll({{0xC101, {raw}}, {0xC101, {expected}}})};
        if (op == code(PtpOp::VUC_CancelImagesInSdram))
            return Answer{0x2019, {}};
        return Answer{0x2001, std::vector<uint8_t>(64, 0)};
    });
    DcDeviceEvent event = pollRecord();
    EXPECT_EQ(HvDevCtrlEntry(DC_CMD_CHECK_EVENT, &event), 0u);
    EXPECT_EQ(event.ulEvent, 0u);
    EXPECT_EQ(driver.sent(), (std::vector<uint16_t>{code(PtpOp::VUC_GetEventEx), code(PtpOp::VUC_CancelImagesInSdram),
                                                    code(PtpOp::VUC_DelImagesInSdram)}));
    EXPECT_FALSE(logcapture::loggedAt("1 ", "CmdGetFileInfo failed"));
}

// A range read brings the value into its bounds, one log line for each bound
// it crossed, the text giving the values as read.
TEST_F(DcTransactions, ARangeReadIsBroughtIntoEachBoundItCrossed)
{
    // Selectors read as bare UINT32 values with STC_GetDevicePropValue; 104's
    // bounds cross each other.
    ClearDcModelConfigs();
    ASSERT_TRUE(ParseConfigFile(dctest::modelBlock("Orvo0051", "V1",
                                                   {{100, {"53760,0,0,0,100,1,0,6,4117", ""}},
                                                    {101, {"53761,0,0,10,100,1,0,6,4117", ""}},
                                                    {103, {"53763,0,0,0,100,1,0,6,4117", ""}},
                                                    {104, {"53764,0,0,10,5,1,0,6,4117", ""}}})));
    ASSERT_TRUE(SelectDcModelConfig(1, "", nullptr, 0, false));
    const struct {
        uint16_t selector;
        uint32_t camera;
        int32_t value;
        int lines;
        const char* text;
    } cases[] = {
        {100, 150, 100, 1, "lValue = 150, lMinimum = 0, lMaximum = 100"},
        {101, 3, 10, 1, "lValue = 3, lMinimum = 10, lMaximum = 100"},
        {103, 50, 50, 0, "lValue = 50, lMinimum = 0, lMaximum = 100"},
        {104, 7, 5, 2, "lValue = 7, lMinimum = 10, lMaximum = 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        driver.answer([&](uint16_t, const uint32_t*) {
            return Answer{0x2001, {uint8_t(c.camera), uint8_t(c.camera >> 8), uint8_t(c.camera >> 16),
                                   uint8_t(c.camera >> 24)}};
        });
        logcapture::lines().clear();
        DcPropParam param{};
        param.ulDeviceNo = 1;
        param.stProp.usPropSel = c.selector;
        ASSERT_EQ(HvDevCtrlEntry(DC_CMD_GETSET_PROP, &param), 0u);
        EXPECT_EQ(param.stProp.lValue, c.value);
        const auto clamps = std::count_if(logcapture::lines().begin(), logcapture::lines().end(),
                                          [&](const std::string& line) {
                                              return line.rfind("1 1 ", 0) == 0 && line.find(c.text) != std::string::npos;
                                          });
        EXPECT_EQ(clamps, c.lines);
    }
    ClearDcModelConfigs();
}

// A driver whose open answers that it has no interface is still bound; the
// module's entry point then answers listings itself.
TEST(DcDriverBinding, ADriverWithoutInterfacePutsTheModuleIntoItsReducedMode)
{
    ASSERT_FALSE(hvDriverUnavailable());
    {
        FakeDriver absent(HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_NOINTERFACE));
        EXPECT_TRUE(absent.bound());
        EXPECT_TRUE(hvDriverUnavailable());
    }
    hvSetDriverUnavailable(false); // never cleared in a running module
    FakeDriver refusing(HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_VERSION));
    EXPECT_FALSE(refusing.bound());
    EXPECT_FALSE(hvDriverUnavailable());
}

} // namespace
