// The decoding of one event poll into the session's queue.

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "DcConfig.h"
#include "DcFakeDriver.h"
#include "DcInternal.h"
#include "DcLog.h"
#include "DcTestConfig.h"

namespace {

using dctest::CameraEvent;

std::vector<uint8_t> poll(const std::vector<CameraEvent>& events) { return dctest::eventPoll(events); }

// The decoder turns PTP property codes into selectors through the selected model, so each test
// needs one loaded and selected before it decodes. The session is a member and therefore new for
// every test, with an empty queue.
class DcEventDecodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A model whose selector 223 is PTP 0xD0A4 and 210 is 0xD105.
        ClearDcModelConfigs();
        // The codes are written in decimal because the reader takes hexadecimal as 0: 53412 is
        // 0xD0A4, 53509 is 0xD105 and 53677, for selector 100, is 0xD1AD.
        ASSERT_TRUE(ParseConfigFile(dctest::modelBlock(
            "Orvo0051", "V1",
            {{223, {"53412,0,0,0,65535,0,0,4,4117", ""}}, {210, {"53509,0,0,0,1,0,0,2,4117", ""}},
             {100, {"53677,0,0,0,1,1,0,2,4117", ""}}})));
        ASSERT_TRUE(SelectDcModelConfig(1, "", nullptr, 0, false));
    }
    void TearDown() override { ClearDcModelConfigs(); }
    DcSession session;
};

TEST_F(DcEventDecodeTest, RecordingInterruptedThenItsPropertyChange)
{
    // The 9 that comes with 0xC105 is reported at once with the stop and again with the
    // interruption, which is queued only behind the change of 0xD0A4, selector 223.
    const auto data = poll({{0xC105, {2, 9}}, {0x4006, {0xD0A4}}, {0x4006, {0xD1AD}}, {0x400D, {}}});
    ASSERT_EQ(DecodeCameraEvents(session, data.data(), data.size()), 0u);
    EXPECT_EQ(session.TakeEvent(0), (DcQueuedEvent{DC_EVENT_MOVIE_RECORD_STOPPED, 0, 9}));
    EXPECT_EQ(session.TakeEvent(0), (DcQueuedEvent{DC_EVENT_PROP_CHANGED, 223, 0}));
    EXPECT_EQ(session.TakeEvent(0), (DcQueuedEvent{DC_EVENT_RECORDING_INTERRUPTED, 0, 9}));
    EXPECT_EQ(session.TakeEvent(0), (DcQueuedEvent{DC_EVENT_PROP_CHANGED, 100, 0}));
    EXPECT_EQ(session.TakeEvent(0), (DcQueuedEvent{DC_EVENT_CAPTURE_COMPLETE, 0, 0}));
    EXPECT_EQ(session.TakeEvent(0), DcQueuedEvent{});
}

TEST_F(DcEventDecodeTest, MovieStartHoldsImagesUntilTheEnd)
{
    // One start event from the camera gives two queued events, and the object that follows in the
    // same poll is held back. The sequence flag lives in the session, so the poll with the end
    // must be decoded into the same one.
    const auto start = poll({{0xC10A, {1}}, {0xC101, {0x2F000001}}});
    ASSERT_EQ(DecodeCameraEvents(session, start.data(), start.size()), 0u);
    EXPECT_TRUE(session.bSequenceActive);
    EXPECT_EQ(session.TakeEvent(0).ulEvent, uint32_t{DC_EVENT_MOVIE_RECORD_STARTED});
    EXPECT_EQ(session.TakeEvent(0).ulEvent, uint32_t{DC_EVENT_START_MOVIE_RECORD});
    EXPECT_EQ(session.TakeEvent(0), DcQueuedEvent{}); // the image waits for the end
    const auto end = poll({{0xC108, {1, 0}}});
    ASSERT_EQ(DecodeCameraEvents(session, end.data(), end.size()), 0u);
    EXPECT_FALSE(session.bSequenceActive);
    EXPECT_EQ(session.TakeEvent(0).ulEvent, uint32_t{DC_EVENT_MOVIE_RECORD_ENDED});
}

TEST_F(DcEventDecodeTest, CountsFromTheCameraNeverReadPastThePoll)
{
    // Claims 5 events, the second with 200 parameters: decoding stops there.
    std::vector<uint8_t> data = poll({{0x4004, {0x10001}}});
    // The first byte is the low byte of the event count. The bytes added next are code 0x4005, a
    // parameter count of 200 and a single parameter, 4 bytes where 800 are claimed.
    data[0] = 5;
    data.insert(data.end(), {0x05, 0x40, 200, 0, 1, 0, 0, 0});
    ASSERT_EQ(DecodeCameraEvents(session, data.data(), data.size()), 0u);
    // The event decoded before the bad one is kept, and the call still answers 0, so a cut poll is
    // not reported as an error.
    EXPECT_EQ(session.TakeEvent(0), (DcQueuedEvent{DC_EVENT_STORE_ADDED, 0x10001, 0}));
    EXPECT_EQ(session.TakeEvent(0), DcQueuedEvent{});
    EXPECT_EQ(DecodeCameraEvents(session, data.data(), 1), 0u);
}

} // namespace

namespace {

// The log function is a plain function without a context argument, so the lines it collects need a
// home outside the test.
std::vector<std::string> g_logLines;

void collectLine(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    g_logLines.emplace_back(line);
}

} // namespace

// The log names an event by the controller's own table: a code it has no row
// for (an object removed, the PTP-IP vendor event) goes with an empty name.
TEST_F(DcEventDecodeTest, EventsAreLoggedUnderTheControllersNames)
{
    g_logLines.clear();
    dclog::setProc(&collectLine);
    const auto data = poll({{0x4002, {0x2F000001}}, {0x4003, {7}}, {0xC701, {}}, {0xC103, {}}});
    ASSERT_EQ(DecodeCameraEvents(session, data.data(), data.size()), 0u);
    dclog::setProc(nullptr);
    std::vector<std::string> named;
    // The name is the word between the last two spaces before "usEventCode". An empty name leaves
    // those spaces side by side, which makes the length 0 and the entry an empty string.
    for (const std::string& line : g_logLines)
        if (const auto at = line.find(" usEventCode = "); at != std::string::npos)
            named.push_back(line.substr(line.rfind(' ', at - 1) + 1, at - line.rfind(' ', at - 1) - 1));
    EXPECT_EQ(named, (std::vector<std::string>{"SEV_ObjectAdded", "", "", "VEV_PreviewImageAdded"}));
}
