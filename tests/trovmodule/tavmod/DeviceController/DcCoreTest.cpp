// The controller's pieces that need no camera: result codes, the entry's
// refusals, the configuration reader, the event queue and the item cache.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>
#include <string>
#include <tuple>
#include <vector>

#include "CHvDevice.h"
#include "DcConfig.h"
#include "DcErrors.h"
#include "DcInternal.h"
#include "DcOperations.h"
#include "DcSession.h"
#include "DcTestConfig.h"
#include "DevicePropertyEvents.h"
#include "HvDevCtrlEntry.h"
#include "HvModuleLog.h"
#include "../../common/LogCapture.h"

namespace {

// Each row pins a whole result value. For a PTP response the result keeps the response code in its
// low half and puts a class in the top byte, so 0x200F becomes 0x12 over 0x200F. A driver code
// leaves only the class: 0x21008 becomes 0x05000000. Different inputs may share a class, as 0xA202
// and 0x2019 share 0xFE.
TEST(DcResults, ResponseAndDriverCodesGiveTheirClasses)
{
    const std::pair<uint16_t, DcResult> responses[] = {
        {0x2001, 0},          {0x2005, 0x02002005}, {0x200F, 0x1200200F}, {0xA202, 0xFE00A202},
        {0x2019, 0xFE002019}, {0x200C, 0x0600200C}, {0x2009, 0x1D002009}, {0xA006, 0x0800A006},
    };
    for (const auto& [code, expected] : responses) {
        DcPtpResponse r;
        r.usRespCode = code;
        EXPECT_EQ(GetDcErrorPTP(r), expected) << std::hex << code;
    }
    const std::pair<HVD_RESULT, DcResult> drivers[] = {
        {0, 0},          {0x21008, 0x05000000}, {0x11005, 0x04000000}, {0x10001, 0xFE000000},
        {0x11002, 0x01000000}, {0x31012, 0x05000000}, {0x11004, 0x02000000}, {0x10002, 0x01000000},
    };
    for (const auto& [driver, expected] : drivers)
        EXPECT_EQ(GetDcError(driver), expected) << std::hex << driver;

    // The response code is the success code 0x2001 in both checks, so for operation 0x920A the
    // first parameter decides: 2 is turned into class 0x1C, while 3 stays a success. A caller that
    // looked at the response code alone would miss the first case.
    DcPtpResponse movie;
    movie.usRespCode = 0x2001;
    movie.ulParamCount = 1;
    movie.aulParam[0] = 2;
    EXPECT_EQ(GetDcErrorPTPEx(0x920A, movie), 0x1C000000u);
    movie.aulParam[0] = 3;
    EXPECT_EQ(GetDcErrorPTPEx(0x920A, movie), 0u);
}

// A camera joining between the two listing calls fails the second one: the
// call it made is logged as a failure of the driver (level 1, category 3), and
// after ten tries the listing answers no camera.
TEST(DcDriverLog, AListingWhoseCountChangedLogsTheDriversFailure)
{
    // The low 16 bits of the process id go into the key, so process 0x1234 uses 0x5DB01234 and
    // tests running side by side do not share one camera list.
    const key_t key = 0x5DB00000 + (::getpid() & 0xFFFF);
    ::setenv("SOLVANE_CAMERA_LIST_KEY", std::to_string(key).c_str(), 1);
    // The driver lambda below captures nothing, so its counter has to live in static storage to be
    // reached from both places.
    static int listings = 0;
    const DriverEntry growing = [](uint32_t command, HVD_REQUEST* request, HVD_CONTEXT*) -> HVD_RESULT {
        if (command != HVD_SEL_GET_DEVICELIST)
            return 0;
        ++listings;
        // A request with Word[2] at zero asks for the count and is told of one camera. The call
        // that follows carries a nonzero Word[2] and is refused, as if the count had changed
        // meanwhile. Ten tries of two calls each make the 20 listings expected below.
        if (request->Word[2] == 0) {
            request->Word[1] = 1;
            return 0;
        }
        return HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_INVALIDPARAM);
    };
    DcCallbacks callbacks{[](uint32_t, void*) {}, &logcapture::write};
    ASSERT_EQ(HvDevCtrlEntry(DC_CMD_SET_CALLBACKS, &callbacks), 0u);
    ASSERT_TRUE(DRV_Initialize(growing));
    logcapture::lines().clear();
    DcDevInfo info{};
    // The listing still answers true after its last failed try; a caller learns that nothing was
    // found from the count of 0, not from the return value.
    EXPECT_TRUE(DRV_GetCameraList(info));
    EXPECT_EQ(info.ulCount, 0u);
    EXPECT_EQ(listings, 20);
    EXPECT_TRUE(logcapture::loggedAt("1 3 ", "         HVD_SEL_GET_DEVLIST        "));
    // The failure is logged by the name of the driver command, and no line may carry the symbolic
    // name of the error.
    EXPECT_FALSE(logcapture::loggedAt("", "HVD_ERR_"));
    DRV_CloseDriver();
    // Size 0 without a create flag only looks up a segment that exists, so this cannot make a new
    // one. A System V segment outlives its process, hence the explicit removal.
    const int id = ::shmget(key, 0, 0);
    if (id >= 0)
        ::shmctl(id, IPC_RMID, nullptr);
    ::unsetenv("SOLVANE_CAMERA_LIST_KEY");
    // The callbacks stay installed after the test ends, so the capturing log function is replaced
    // to keep later tests from adding lines to the shared capture.
    DcCallbacks quiet{[](uint32_t, void*) {}, &logcapture::drop};
    HvDevCtrlEntry(DC_CMD_SET_CALLBACKS, &quiet);
}

// The data-set commands 27 to 30 say that they were called, and why they
// refuse a record without a session, at level 1, category 2.
TEST(DcEntry, DataSetCommandsLogTheirCallAtLevelOneCategoryTwo)
{
    DcCallbacks callbacks{[](uint32_t, void*) {}, &logcapture::write};
    ASSERT_EQ(HvDevCtrlEntry(DC_CMD_SET_CALLBACKS, &callbacks), 0u);
    DcSkinToneBalance skin{};
    DcSpecialShootingInfo special{};
    DcStorageInfo storage{};
    DcStorageIDList ids{};
    // Each row gives the command number, a zeroed record that names no session, the line logged on
    // entry and the line logged with the refusal.
    const std::tuple<uint32_t, void*, const char*, const char*> cases[] = {
        {27, &skin, "CmdGetSetSkinToneBalanceDataSet called", "DC_ERR_INVALID_PARAM STBData 0"},
        {28, &special, "CmdGetSpecialShootingInfoDataSet called", "DC_ERR_INVALID_PARAM CmdGetSpecialShootingInfoDataSet 0"},
        {29, &storage, "CmdGetStorageInfoDataSet called", "DC_ERR_INVALID_PARAM CmdGetStorageInfoDataSet 0"},
        {30, &ids, "CmdGetStorageIDList called", "DC_ERR_INVALID_PARAM CmdGetStorageIDList 0"},
    };
    for (const auto& [command, record, called, refused] : cases) {
        // The capture is emptied for each command, so the count of two below covers this call
        // alone and a line left by the previous command cannot satisfy the checks.
        logcapture::lines().clear();
        // The top byte of a result is its class; 2 is the class that the refusals in the next test
        // carry too, as in 0x02F30100.
        EXPECT_EQ(HvDevCtrlEntry(command, record) >> 24, 2u);
        EXPECT_EQ(logcapture::lines().size(), 2u) << command;
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", called)) << called;
        EXPECT_TRUE(logcapture::loggedAt("1 2 ", refused)) << refused;
    }
    DcCallbacks quiet{[](uint32_t, void*) {}, &logcapture::drop};
    EXPECT_EQ(HvDevCtrlEntry(DC_CMD_SET_CALLBACKS, &quiet), 0u);
}

TEST(DcEntry, RefusesWhatItCannotRun)
{
    // Command 31 lies just past the data-set commands 27 to 30 and is refused by its number, with
    // a detail in the lower bytes that a refused callback record does not have.
    EXPECT_EQ(HvDevCtrlEntry(31, nullptr), 0x02F30100u);
    DcStorageIDList ids{};
    EXPECT_EQ(HvDevCtrlEntry(DC_CMD_GET_STORAGE_ID_LIST, &ids) >> 24, 2u);
    // The event function alone is not enough: a record whose log function is null is refused as a
    // whole.
    DcCallbacks callbacks{[](uint32_t, void*) {}, nullptr};
    EXPECT_EQ(HvDevCtrlEntry(DC_CMD_SET_CALLBACKS, &callbacks), 0x02000000u);
    // A null argument is not an error for every command; setting the instance accepts it.
    EXPECT_EQ(HvDevCtrlEntry(DC_CMD_SET_INSTANCE, nullptr), 0u);
    // No driver context yet: the reset is sent and its answer ignored.
    DcDriverReset reset{7};
    EXPECT_EQ(HvDevCtrlEntry(DC_CMD_DRIVER_RESET, &reset), 0u);
}

// Without a model image-size list an object's size is looked up in the
// built-in table; its ten empty rows make a 0 x 0 object row 11, so the
// record's earlier index does not stay.
TEST(DcObjectInfo, TheBuiltInSizeTableHasItsEmptyRows)
{
    EXPECT_EQ(FallbackImageSizeIndex(5568, 3712), 0);
    // Index 10 is the last row before the empty ones, so 0 x 0 finds its first match at 11.
    // Dropping the empty rows would turn that answer into -1.
    EXPECT_EQ(FallbackImageSizeIndex(1920, 1080), 10);
    EXPECT_EQ(FallbackImageSizeIndex(0, 0), 11);
    // Width and height are compared in that order and both must match: the first size turned on
    // its side is not found, nor is a row matched on a zero width alone.
    EXPECT_EQ(FallbackImageSizeIndex(3712, 5568), -1);
    EXPECT_EQ(FallbackImageSizeIndex(0, 1080), -1);
}

// The loaded models and the table of operation codes belong to the process, not to a session. Both
// are put back after each test, because a model left behind would change what the next test finds
// at the front or back of the list.
class DcConfigTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ClearDcModelConfigs();
        ResetPtpCommandCodes();
    }
};

TEST_F(DcConfigTest, TheShippedFileLoads)
{
    const char* dir = std::getenv("SOLVANE_SOURCE_DIR");
    const std::string path = std::string(dir ? dir : ".") + "/resources/data/DC_PTP_Config.config";
    ASSERT_TRUE(LoadConfigFile(path.c_str()));
    // The size is asserted, not merely expected, because the next line dereferences the front
    // element.
    ASSERT_GE(DcModelConfigList().size(), 2u);
    const DcModelConfig& first = *DcModelConfigList().front();
    EXPECT_EQ(first.ulCameraModel, 1u);
    EXPECT_EQ(first.chModelVersion, "V1.10");
    EXPECT_EQ(first.records.size(), 320u);
    EXPECT_EQ(first.PTPVendorCmdVersionMap.at(37990), "V1.10");
    EXPECT_EQ(first.records[209].lMaximum, -1); // 4294967295 read as the C library reads it
}

TEST_F(DcConfigTest, ParserRules)
{
    // Text without any tag is a valid, empty configuration, while an unknown tag ahead of a good
    // model block makes the whole parse fail.
    EXPECT_TRUE(ParseConfigFile("no tags at all\n"));
    EXPECT_TRUE(DcModelConfigList().empty());
    EXPECT_FALSE(ParseConfigFile("<remark>\n" + dctest::modelBlock("Orvo0051", "V1", {})));

    ClearDcModelConfigs();
    // The same command name is given twice, and below so is the pair key 37990, to fix which one
    // counts. The two maps differ: commands overwrite, pairs do not.
    const std::string commands = "<PTPCommand:100,\"VUC_GetEventEx\">\n<PTPCommand:200,\"VUC_GetEventEx\">\n";
    const std::string pairs = "(37990,V1.10)\n(37990,second)\n(1,text with (and, comma)\n";
    ASSERT_TRUE(ParseConfigFile(dctest::modelBlock("Orvo0053", "V2", {{3, {"0x5005,0,0,0,9,1,0,4,4117", "(2,0)"}}},
                                                   commands, pairs)));
    const DcModelConfig& m = *DcModelConfigList().back();
    EXPECT_EQ(m.ulCameraModel, 128u);
    EXPECT_TRUE(m.chModelName.empty());
    EXPECT_EQ(m.commandMap.at("VUC_GetEventEx"), 200);        // the later command wins
    EXPECT_EQ(m.PTPVendorCmdVersionMap.at(37990), "V1.10");   // the first pair wins
    EXPECT_EQ(m.PTPVendorCmdVersionMap.at(1), "text with (and, comma");
    EXPECT_EQ(m.records[3].ulPtpCode, 0u);                    // hexadecimal reads as 0
    // The hexadecimal code zeroes only that field; the record is still accepted and keeps its one
    // conversion.
    ASSERT_EQ(m.records[3].conversions.size(), 1u);
    EXPECT_EQ(m.records[3].conversions[0].ptpText, "2");

    // An empty version text in a pair fails the block.
    EXPECT_FALSE(ParseConfigFile(dctest::modelBlock("Orvo0051", "V1", {}, "", "(5,)\n")));
    // A conversion list without its end fails too.
    std::string open = dctest::modelBlock("Orvo0051", "V1", {{2, {"1,0,0,0,9,1,0,4,4117", "(1,2)"}}});
    // The 11 characters erased are exactly the closing tag, so the rest of the block stays well
    // formed and only the missing end can cause the failure.
    open.erase(open.find("</PropConv>"), 11);
    EXPECT_FALSE(ParseConfigFile(open));
}

// Nine attributes end at a ",", the tenth at the ">": it may hold more
// commas, and its number is read from its start.
TEST_F(DcConfigTest, TheTenthAttributeRunsToTheEndOfTheTag)
{
    // In the first row the last attribute is "4117,7", which reads as 4117. The third row is one
    // attribute short, and the fourth has an empty attribute before the last; both make the parse
    // fail.
    const std::tuple<const char*, bool, uint16_t> cases[] = {
        {"1,0,0,0,9,1,0,4,4117,7", true, 4117},
        {"1,0,0,0,9,1,0,4,4117", true, 4117},
        {"1,0,0,0,9,1,0,4", false, 0},
        {"1,0,0,0,9,1,0,,4117", false, 0},
    };
    for (const auto& [attributes, parsed, opCode] : cases) {
        SCOPED_TRACE(attributes);
        ClearDcModelConfigs();
        ASSERT_EQ(ParseConfigFile(dctest::modelBlock("Orvo0051", "V1", {{2, {attributes, ""}}})), parsed);
        // After a failed parse the list, cleared above, may hold no model, and calling back() on
        // an empty list is undefined.
        if (parsed) {
            EXPECT_EQ(DcModelConfigList().back()->records[2].usOpCode, opCode);
        }
    }
}

TEST_F(DcConfigTest, EachModelStartsFromTheDefaultOperationCodes)
{
    // Only the first block overrides the command, with 4660, which is 0x1234. The second names no
    // commands at all, so it shows whether the override leaks from one model into the next.
    ASSERT_TRUE(ParseConfigFile(dctest::modelBlock("Orvo0051", "V1", {}, "<PTPCommand:4660,\"VUC_GetEventEx\">\n") +
                                dctest::modelBlock("Orvo0053", "V1", {})));
    DcSession session;
    ASSERT_TRUE(SelectDcModelConfig(1, "", &session, 0, false));
    EXPECT_EQ(PtpOpCode(PtpOp::VUC_GetEventEx), 0x1234);
    // Selecting is what applies a model's codes. Moving from model 1 to model 128 must bring back
    // the default 0x941C, or the camera would be sent the other model's operation.
    ASSERT_TRUE(SelectDcModelConfig(128, "", &session, 0, false));
    EXPECT_EQ(PtpOpCode(PtpOp::VUC_GetEventEx), 0x941C);
    EXPECT_FALSE(SelectDcModelConfig(64, "Unknown", &session, 0, false));
    EXPECT_FALSE(SelectDcModelConfig(128, "", &session, 0, true)); // pre-open selects nothing
}

TEST_F(DcConfigTest, AReloadNeverLeavesTheSelectionOnFreedRecords)
{
    ASSERT_TRUE(ParseConfigFile(dctest::modelBlock("Orvo0051", "V1", {{2, {"20484,0,2,0,13,1,0,2,4117", ""}}})));
    ASSERT_TRUE(SelectDcModelConfig(1, "", nullptr, 0, false));
    // This shared pointer stands for a user of the configuration who is still working with it when
    // the file is reloaded.
    const std::shared_ptr<DcModelConfig> held = CurrentDcModelConfig();
    const std::string path = std::string(std::getenv("SOLVANE_TEST_TMP") ? std::getenv("SOLVANE_TEST_TMP") : "/tmp") +
                             "/reload.config";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is loaded.
    std::ofstream(path) << dctest::modelBlock("Orvo0053", "V9", {});
    ASSERT_TRUE(LoadConfigFile(path.c_str()));
    // A reload drops the selection even though the new file parsed well, so a model has to be
    // selected again before the current configuration can be used.
    EXPECT_EQ(CurrentDcModelConfig(), nullptr);
    EXPECT_EQ(held->records[2].ulPtpCode, 20484u); // still valid memory for a holder
    EXPECT_FALSE(LoadConfigFile("/nonexistent/file.conf"));
}

TEST(DcEventQueue, PriorityHeldObjectsAndTaking)
{
    DcSession s;
    for (int i = 0; i < 10; ++i)
        s.QueueEventRanked(DC_EVENT_CAPTURE_COMPLETE, static_cast<uint32_t>(i), 0);
    // These two arrive after ten completed captures, yet are taken first, and in the order they
    // were queued: rank decides between kinds of event, arrival within one kind.
    s.QueueEventRanked(DC_EVENT_STORE_ADDED, 1, 0);
    s.QueueEventRanked(DC_EVENT_STORE_ADDED, 2, 0);
    EXPECT_EQ(s.TakeEvent(0), (DcQueuedEvent{DC_EVENT_STORE_ADDED, 1, 0}));
    EXPECT_EQ(s.TakeEvent(0), (DcQueuedEvent{DC_EVENT_STORE_ADDED, 2, 0}));
    EXPECT_EQ(s.TakeEvent(DC_EVENT_PROP_CHANGED), DcQueuedEvent{}); // head is 7: nothing taken
    EXPECT_EQ(s.QueueLength(), 10u);

    DcSession held;
    // Added objects are held outside the queue, so its length stays 0. The completed recording
    // releases them ahead of itself, and a listener learns of both objects before it is told that
    // the recording is complete.
    held.QueueEventRanked(DC_EVENT_OBJECT_ADDED, 0x58000001, 0);
    held.QueueEventRanked(DC_EVENT_OBJECT_ADDED, 0x58000002, 0);
    EXPECT_EQ(held.QueueLength(), 0u);
    held.QueueEventRanked(DC_EVENT_MOVIE_RECORD_COMPLETE, 7, 0);
    EXPECT_EQ(held.TakeEvent(0).ulParam1, 0x58000001u);
    EXPECT_EQ(held.TakeEvent(0).ulParam1, 0x58000002u);
    EXPECT_EQ(held.TakeEvent(0).ulEvent, uint32_t{DC_EVENT_MOVIE_RECORD_COMPLETE});

    DcSession prop;
    // The same second parameter, 0xFFFF, is treated by selector: for 223 it is queued as 0, for
    // 276 it is kept.
    prop.QueueEventRanked(DC_EVENT_PROP_CHANGED, 223, 0xFFFF);
    prop.QueueEventRanked(DC_EVENT_PROP_CHANGED, 276, 0xFFFF);
    EXPECT_EQ(prop.TakeEvent(0), (DcQueuedEvent{DC_EVENT_PROP_CHANGED, 223, 0}));
    EXPECT_EQ(prop.TakeEvent(0), (DcQueuedEvent{DC_EVENT_PROP_CHANGED, 276, 0xFFFF}));
}

TEST(DcEventQueue, MakingRoomKeepsTheLastDroppedSelectors)
{
    DcSession s;
    s.QueueEventTail(DC_EVENT_PROP_CHANGED, 100, 0);
    // One change before the loop, limit - 4 events from it and three changes after it add up to
    // exactly the limit, so the next event has to make room.
    for (uint32_t i = 1; i < kDcEventQueueLimit - 3; ++i)
        s.QueueEventTail(DC_EVENT_CAPTURE_SKIP, i, 0);
    for (uint32_t sel : {210u, 223u, 256u})
        s.QueueEventTail(DC_EVENT_PROP_CHANGED, sel, 0xFFFF);
    ASSERT_EQ(s.QueueLength(), kDcEventQueueLimit);
    s.QueueEventTail(DC_EVENT_CAPTURE_SKIP, 5000, 0);
    EXPECT_EQ(s.QueueLength(), kDcEventQueueLimit);
    EXPECT_EQ(s.TakeEvent(0), (DcQueuedEvent{DC_EVENT_CAPTURE_SKIP, 1, 0})); // the selector-100 change went
    // One event was just taken, so there is room; if the duplicate were appended, the length would
    // be back at the limit.
    s.QueueEventTail(DC_EVENT_CAPTURE_SKIP, 2, 0); // equal to a queued one: nothing changes
    EXPECT_EQ(s.QueueLength(), kDcEventQueueLimit - 1);
}

TEST(DcEventQueue, TrackedListsReportAChangeOnce)
{
    DcSession s;
    DcPropData d{};
    d.usPropSel = 4;
    d.usNumOfValues = 2;
    // The first description counts as a change, since there was nothing to compare it with. Taking
    // the change clears it, the same description again does not raise it, and going from two
    // values to three does.
    s.TrackPropDesc(d);
    EXPECT_TRUE(s.TakePropChanged(4));
    s.TrackPropDesc(d);
    EXPECT_FALSE(s.TakePropChanged(4));
    d.usNumOfValues = 3;
    s.TrackPropDesc(d);
    EXPECT_TRUE(s.TakePropChanged(4));
    EXPECT_FALSE(s.TakePropChanged(4));
    EXPECT_FALSE(s.TakePropChanged(2)); // not tracked
}

TEST(DcDevice, WithoutControllerOrSession)
{
    EXPECT_EQ(CHvDevice::Create(nullptr), 3);
    IHvDevice* device = nullptr;
    ASSERT_EQ(CHvDevice::Create(&device), 0);
    device->DeviceClearError();
    int32_t kind = -1;
    uint32_t code = 0;
    int32_t detail = -1;
    EXPECT_EQ(device->DeviceCloseController(), 0);

    // Without its configuration the controller does not open, and says so.
    const char* stage = std::getenv("SOLVANE_STAGE_DIR");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::string keep = stage ? stage : "";
    const std::string empty = std::string(std::getenv("SOLVANE_TEST_TMP") ? std::getenv("SOLVANE_TEST_TMP") : "/tmp");
    ::setenv("SOLVANE_STAGE_DIR", empty.c_str(), 1);
    EXPECT_FALSE(device->DeviceOpenController(1));
    device->DeviceGetLastError(&kind, &code, &detail);
    EXPECT_EQ(kind, 5);
    if (stage)
        ::setenv("SOLVANE_STAGE_DIR", keep.c_str(), 1);
    DcDevInfo list{};
    // The count starts at 9 so that the 0 checked afterwards must have been written by the call.
    list.ulCount = 9;
    EXPECT_TRUE(device->DeviceEnumInfo(&list));
    EXPECT_EQ(list.ulCount, 0u);

    DeviceActionRecord action{};
    // No session was opened for source 5, so the action fails for want of a session; the upper
    // half of the error code is then 0xEE.
    action.header.lSourceID = 5;
    EXPECT_FALSE(device->DeviceLockCamera(&action));
    device->DeviceGetLastError(&kind, &code, &detail);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(code >> 16, 0xEEu);

    DcDeviceEvent event{};
    EXPECT_FALSE(device->DeviceGetNextEvent(5, &event));
    device->DeviceGetLastError(&kind, &code, &detail);
    // A failed call still fills the event: its kind is 3, and the selector field carries the low
    // 16 bits of the same error code that the device reports.
    EXPECT_EQ(event.ulEvent, 3u);
    EXPECT_EQ(event.stProp.usPropSel, code & 0xFFFF);

    // Each pair is a result class and the error kind reported for it. Class 200 falls to kind 5,
    // the same as 29, and 0x10000001 gives 7 just as class 1 does.
    const std::pair<uint32_t, int32_t> kinds[] = {{0, 0},    {1, 7},     {5, 9},     {11, 32},  {18, 1},
                                                  {29, 5},   {30, 164},  {33, 165},  {200, 5},  {0x10000001, 7}};
    for (const auto& [cls, expected] : kinds)
        EXPECT_EQ(CHvDevice::DcErrorKind(cls), expected) << cls;
    device->DeviceRelease();
}

// The lens group word is read for thirteen model bits only: not for 256
// or 512, nor for a bit outside the list.
TEST(DcDevice, LensInfoReadsTheGroupWordForItsModelBits)
{
    const std::set<uint32_t> reading {1, 2, 4, 8, 16, 32, 64, 128, 1024, 2048, 4096, 8192, 16384};
    EXPECT_FALSE(CHvDevice::LensInfoReadsGroupWord(0));
    // 3 combines two listed bits and is still refused: the value is compared as a whole, not
    // tested as a mask.
    EXPECT_FALSE(CHvDevice::LensInfoReadsGroupWord(3));
    for (uint32_t shift = 0; shift < 32; ++shift) {
        const uint32_t bit = 1u << shift;
        EXPECT_EQ(CHvDevice::LensInfoReadsGroupWord(bit), reading.count(bit) == 1) << bit;
    }
}

// The filter that the event check asks whether to read a property's
// description writes its lines as every line of the device object: level 1,
// category 2.
TEST(DcDevice, TheCapabilityFilterLogsAtLevelOneCategoryTwo)
{
    hvlog::setOutput(&logcapture::drop, &logcapture::write);
    logcapture::lines().clear();
    IHvDevice* device = nullptr;
    ASSERT_EQ(CHvDevice::Create(&device), 0);
    // Three different refusals all answer false, so the log lines below are what tells them apart.
    EXPECT_FALSE(CHvDevice::IsCapGetRequired(5, static_cast<CHvDevice*>(device)));
    EXPECT_FALSE(CHvDevice::IsCapGetRequired(0, static_cast<CHvDevice*>(device)));
    EXPECT_FALSE(CHvDevice::IsCapGetRequired(0, nullptr));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "ConvertCapabilityType returns 0 ulPropSel = 5"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "Capability 33111 not supported"));
    EXPECT_TRUE(logcapture::loggedAt("1 2 ", "ptrDevice is null"));
    hvlog::setOutput(nullptr, nullptr);
    device->DeviceRelease();
}

} // namespace

namespace {

TEST(DcDevicePropertyEvents, StatusWordAndDualLevelRules)
{
    using Events = std::vector<DeviceEvent>;
    // Order and length count as well as content, and only the kind and the two parameters are
    // compared.
    auto same = [](const Events& a, const Events& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].kind != b[i].kind || a[i].param1 != b[i].param1 || a[i].param2 != b[i].param2)
                return false;
        return true;
    };
    struct Case {
        uint32_t selector;
        uint32_t before;
        uint32_t value;
        Events expected;
        bool fault;
    };
    // For selector 213 the events follow the bits that differ between the old and the new word. 0
    // to 0x22 changes 0x20 and 0x02 and gives both their events; 0 to 1 gives no event but a
    // fault, and 1 to 0 gives the 0x8114 event. An unchanged word, 7 to 7, reports the capability
    // with the whole value.
    const Case cases[] = {
        {113, 0, 5, {{98, 0x8307, 5}, {98, 0x8308, 5}, {98, 0x850D, 5}}, false},
        {213, 0, 0x20, {{98, 0x8144, 0}}, false},
        {213, 0, 1, {}, true},
        {213, 1, 0, {{98, 0x8114, 0x7F000000}}, false},
        {213, 0, 2, {{98, 0x30, 1}}, false},
        {213, 0, 0x40, {{98, 0x8112, 0xFFFFFFFF}}, false},
        {213, 0, 0x22, {{98, 0x8144, 0}, {98, 0x30, 1}}, false},
        {213, 7, 7, {{98, 0x8144, 7}}, false},
        {100, 0, 3, {{98, 0x8346, 3}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selector " << c.selector << " " << c.before << " -> " << c.value);
        uint32_t status = c.before;
        const uint32_t capability = c.selector == 113 ? 0x850D : c.selector == 213 ? 0x8144 : 0x8346;
        const PropertyChangeEvents result = propertyChangeEvents(98, c.selector, c.value, capability, status);
        EXPECT_TRUE(same(result.events, c.expected));
        EXPECT_EQ(result.cameraFault, c.fault);
        // The status word is passed by reference and takes the new value, so the next call
        // compares against it; only selector 213 is held to that here.
        if (c.selector == 213) {
            EXPECT_EQ(status, c.value);
        }
    }
    uint32_t status = 0;
    EXPECT_TRUE(propertyChangeEvents(98, 5, 1, 0, status).events.empty()); // no capability: nothing
}

// Opening a session readies the pre-read ring (four 8 MiB pieces) without
// filling it: the pages stay untouched until a picture is read into them.
TEST(DcPreRead, ReadyingTheRingTouchesNoneOfIt)
{
    const auto residentBytes = [] {
        std::ifstream statm("/proc/self/statm");
        long pages = 0, resident = 0;
        statm >> pages >> resident;
        // The second number in statm is the resident size in pages, hence the multiplication by
        // the page size.
        return resident * sysconf(_SC_PAGESIZE);
    };
    const long before = residentBytes();
    PreReadInitialize();
    // Measured before the stop, while the ring is still set up; afterwards any filled pages might
    // already have been given back.
    const long grown = residentBytes() - before;
    PreReadStop();
    // The bound is one piece, 8388608 bytes: filling the four pieces would add 32 MiB, while small
    // unrelated growth of the process still passes.
    EXPECT_LT(grown, 8L << 20) << "the ring was filled before any read";
}

} // namespace
