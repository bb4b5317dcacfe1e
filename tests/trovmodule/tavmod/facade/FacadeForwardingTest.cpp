// The forwarding rule and the value rules of the camera operations.
#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "FacadeTestSupport.h"
#include "HvModuleLog.h"

using namespace hvfacade;

namespace {

// Pairs an operation with its name, so that a failing check inside a loop over many operations
// says which one failed.
struct Row {
    const char* name;
    bool (CHvQK2DeviceControl::*op)(DevCommand*);
};

const std::vector<Row>& rows()
{
    // The operation list is included with HV_FACADE_OP defined to emit one row per entry: the
    // operation's name as text and its member pointer, with the other four arguments dropped. A
    // new entry in the list thereby joins the tests without a change here. The static local is
    // built once, on first use.
    static const std::vector<Row> table = {
#define HV_FACADE_OP(operation, device, mode, form, conversion) {#operation, &CHvQK2DeviceControl::operation},
#include "HvFacadeOperations.def"
#undef HV_FACADE_OP
    };
    return table;
}

} // namespace

TEST_F(FacadeTest, EveryOperationRefusesAnUnknownSourceWithItsOwnSiteAndNoDeviceCall)
{
    // Holds the error code of each operation. A set drops duplicates, so its size tells at the end
    // whether two operations reported the same code.
    std::set<uint32_t> codes;
    for (const Row& row : rows()) {
        DevCommand c = command(5);
        c.lSourceID = 0x999;
        EXPECT_FALSE((facade->*row.op)(&c)) << row.name;
        // Kind and sub-code start at -1, values the expectations below do not accept, so an error
        // call that failed to write them would show.
        int32_t kind = -1;
        uint32_t code = 0;
        int32_t subCode = -1;
        error(&kind, &code, &subCode);
        EXPECT_EQ(kind, 3) << row.name;
        EXPECT_EQ(code >> 16, 0xFFu) << row.name;
        EXPECT_EQ(subCode, 0) << row.name;
        // The refusal has to come before any conversion or device answer touches the record, so
        // the 5 put in is still there.
        EXPECT_EQ(c.lValue, 5) << row.name;
        codes.insert(code);
    }
    // Equal sizes prove that no two operations share a code. The fixed count beneath it fails as
    // soon as an entry is added to or taken from the operation list, and must then be changed
    // along with it.
    EXPECT_EQ(codes.size(), rows().size());
    EXPECT_EQ(rows().size(), 582u);
    // Checked once after the loop, because the fake's call log keeps growing: one forwarded call
    // from any operation would leave it non-empty.
    EXPECT_TRUE(fakeDevice().calls.empty());
}

TEST_F(FacadeTest, GetsReadInModeZeroAndSetsWriteInModeOneOnTheirOwnDeviceOperation)
{
    struct Case {
        bool (CHvQK2DeviceControl::*op)(DevCommand*);
        FacadeOp expected;
        uint32_t mode;
    } cases[] = {
        {&CHvQK2DeviceControl::GetCompressionLevel, FacadeOp::GetCompressionLevel, 0},
        {&CHvQK2DeviceControl::SetCompressionLevel, FacadeOp::SetCompressionLevel, 1},
        {&CHvQK2DeviceControl::SetMovieAutoCACrop, FacadeOp::SetMovieAutoCACrop, 1},
        {&CHvQK2DeviceControl::GetStorageIDs, FacadeOp::GetStorageIDs, 0},
    };
    // The fake copies its answer into the record in mode 0 alone. A get therefore ends with 42,
    // while a set keeps the 3 it was given.
    fakeDevice().answer.lValue = 42;
    for (const Case& c : cases) {
        DevCommand record = command(3);
        ASSERT_TRUE((facade->*c.op)(&record));
        // back() on an empty log is undefined, so this has to stop the test. The log is not
        // cleared between cases, which is why the last entry is the one read.
        ASSERT_FALSE(fakeDevice().calls.empty());
        EXPECT_EQ(fakeDevice().calls.back().op, c.expected);
        EXPECT_EQ(fakeDevice().calls.back().mode, c.mode);
        EXPECT_EQ(record.lValue, c.mode == 0 ? 42 : 3);
    }
}

TEST_F(FacadeTest, ADeviceFailureIsCopiedFieldForField)
{
    // Three different numbers, so that fields swapped on their way from device to caller would be
    // noticed. failNext makes just the next device call fail and then clears itself.
    fakeDevice().setDeviceError(112, 0xEE0042, 7);
    fakeDevice().failNext = true;
    DevCommand c = command();
    EXPECT_FALSE(facade->GetHDRMode(&c));
    int32_t kind = 0;
    uint32_t code = 0;
    int32_t subCode = 0;
    error(&kind, &code, &subCode);
    EXPECT_EQ(kind, 112);
    EXPECT_EQ(code, 0xEE0042u);
    EXPECT_EQ(subCode, 7);
}

TEST_F(FacadeTest, SetsConvertTheValueForTheCameraAndGiveTheCallerItsOwnBack)
{
    // A row follows one set through three stages: the value the caller gives, the value the camera
    // sees and the value left in the record. The last can differ from the first when two module
    // codes share a camera code: white balance 9 is sent as 8 and comes back as 7. Rows under
    // model 64 show the other path, where 9 is sent as 9; yet auto type 7, sent unchanged there,
    // still comes back as 2.
    struct Case {
        const char* name;
        bool (CHvQK2DeviceControl::*op)(DevCommand*);
        uint32_t model;
        int32_t given;
        bool sent; // false: refused before the device
        int32_t cameraValue;
        int32_t after;
    } cases[] = {
        {"wb 9", &CHvQK2DeviceControl::SetWBMode_5005, 8, 9, true, 8, 7},
        {"wb 15", &CHvQK2DeviceControl::SetWBMode_5005, 8, 15, false, 0, 15},
        {"wb from config", &CHvQK2DeviceControl::SetWBMode_5005, 64, 9, true, 9, 9},
        {"exposure 4", &CHvQK2DeviceControl::SetExposureMode, 8, 4, false, 0, 4},
        {"exposure 4 config", &CHvQK2DeviceControl::SetExposureMode, 64, 4, true, 4, 4},
        {"shutter 666", &CHvQK2DeviceControl::SetShutterSpeed_D100, 8, 666, true, -2, 666},
        {"shutter 500", &CHvQK2DeviceControl::SetShutterSpeed_D100, 8, 500, true, 500, 500},
        {"flash 262", &CHvQK2DeviceControl::SetFlashMode, 8, 262, true, 5, 262},
        {"flash 11", &CHvQK2DeviceControl::SetFlashMode, 8, 11, false, 0, 11},
        {"delay 3", &CHvQK2DeviceControl::SetExposureDelayEx, 8, 3, true, 0, 3},
        {"delay 6", &CHvQK2DeviceControl::SetExposureDelayEx, 8, 6, false, 0, 6},
        {"fmm 50", &CHvQK2DeviceControl::SetFmmManual, 8, 50, true, 14, 50},
        {"fmm 51", &CHvQK2DeviceControl::SetFmmManual, 8, 51, true, 0, 0},
        {"nr 9", &CHvQK2DeviceControl::SetNoiseReductionHighISO, 8, 9, true, 2, 1},
        {"vignette 1", &CHvQK2DeviceControl::SetVignetteControl, 8, 1, true, 2, 1},
        {"vignette 4", &CHvQK2DeviceControl::SetVignetteControl, 8, 4, false, 0, 4},
        {"auto type 3", &CHvQK2DeviceControl::SetWBAutoType, 8, 3, true, 0, 3},
        {"auto type 7", &CHvQK2DeviceControl::SetWBAutoType, 8, 7, false, 0, 7},
        {"auto type 7 config", &CHvQK2DeviceControl::SetWBAutoType, 64, 7, true, 7, 2},
        {"effect 11", &CHvQK2DeviceControl::SetEffectMode, 8, 11, true, 10, 11},
        {"effect 1", &CHvQK2DeviceControl::SetEffectMode, 8, 1, false, 0, 1},
        {"effect 8", &CHvQK2DeviceControl::SetEffectMode, 8, 8, false, 0, 8},
        {"movie wb 9", &CHvQK2DeviceControl::SetMovieWBMode_D23A, 8, 9, true, 8, 7},
        {"movie wb 4", &CHvQK2DeviceControl::SetMovieWBMode_D23A, 8, 4, false, 0, 4},
        {"movie wb 4 config", &CHvQK2DeviceControl::SetMovieWBMode_D23A, 64, 4, true, 4, 4},
        {"movie nr 1", &CHvQK2DeviceControl::SetMovieNoiseReductionHighISO, 8, 1, true, 2, 1},
        {"shooting 240", &CHvQK2DeviceControl::SetShootingMode_5013, 8, 240, true, 240, 240},
        {"shooting 12", &CHvQK2DeviceControl::SetShootingMode_5013, 8, 12, false, 0, 12},
        {"movie auto type 7", &CHvQK2DeviceControl::SetMovieWBAutoType, 8, 7, true, 7, 2},
    };
    for (const Case& c : cases) {
        // Opening anew for each row sets the model and also starts an empty call log, which the
        // count of exactly one call below depends on.
        open(c.model);
        DevCommand record = command(c.given);
        EXPECT_EQ((facade->*c.op)(&record), c.sent) << c.name;
        EXPECT_EQ(record.lValue, c.after) << c.name;
        if (c.sent) {
            // Stops the test before calls[0] is read from an empty log.
            ASSERT_EQ(fakeDevice().calls.size(), 1u) << c.name;
            EXPECT_EQ(fakeDevice().calls[0].mode, 1u) << c.name;
            // The fake stored a copy of the command at the moment of the call, so the camera's
            // value can still be seen here after the record has been turned back.
            EXPECT_EQ(fakeDevice().calls[0].command.lValue, c.cameraValue) << c.name;
        } else {
            // A refused value never reaches the device, so kind 3 can only have come from the
            // facade.
            EXPECT_TRUE(fakeDevice().calls.empty()) << c.name;
            EXPECT_EQ(errorKind(), 3) << c.name;
        }
    }
}

TEST_F(FacadeTest, AConvertedSetTurnsItsValueBackEvenWhenTheCameraRefuses)
{
    // Code 262 goes out as 5. The record must read 262 again whatever the device answers, or a
    // caller that retries would send an already converted value. The device's own kind 112 has to
    // survive that step.
    fakeDevice().setDeviceError(112, 0xEE0010, 0);
    fakeDevice().failNext = true;
    DevCommand c = command(262);
    EXPECT_FALSE(facade->SetFlashMode(&c));
    EXPECT_EQ(c.lValue, 262);
    EXPECT_EQ(errorKind(), 112);
}

TEST_F(FacadeTest, GetsConvertTheCameraValuesForTheModule)
{
    // All four numbers of the record are converted one by one and not put back in order: vignette
    // turns camera 0, 1, 0, 3 into 3, 2, 3, 0, so its minimum ends above its maximum. One unknown
    // number fails the whole get, as the maximum 19 does for exposure although its value 1 is
    // fine. The record is filled even then, which is why failing rows list results too.
    struct Case {
        const char* name;
        bool (CHvQK2DeviceControl::*op)(DevCommand*);
        uint32_t model;
        std::vector<int32_t> camera; // value, default, minimum, maximum
        bool ok;
        std::vector<int32_t> module;
    } cases[] = {
        {"wb 7", &CHvQK2DeviceControl::GetWBMode_5005, 8, {7, 0, 0, 9}, true, {13, 0, 0, 14}},
        {"wb 12", &CHvQK2DeviceControl::GetWBMode_5005, 8, {12, 0, 0, 9}, false, {0, 0, 0, 14}},
        {"exposure max 19", &CHvQK2DeviceControl::GetExposureMode, 8, {1, 0, 0, 19}, false, {1, 0, 0, 0}},
        {"focus 0 and 5", &CHvQK2DeviceControl::GetFocusMode, 8, {0, 5, 1, 4}, true, {0, 0, 1, 4}},
        {"delay 7", &CHvQK2DeviceControl::GetExposureDelayEx, 8, {7, 0, 0, 5}, false, {3, 3, 3, 5}},
        {"shooting 240", &CHvQK2DeviceControl::GetShootingMode_5013, 8, {240, 0, 0, 11}, true, {240, 0, 0, 11}},
        {"shooting 12", &CHvQK2DeviceControl::GetShootingMode_5013, 8, {12, 0, 0, 11}, false, {12, 0, 0, 11}},
        {"f-number 23", &CHvQK2DeviceControl::GetF0Manual, 8, {23, 1, 1, 22}, true, {0, 12, 12, 220}},
        {"nr 1", &CHvQK2DeviceControl::GetNoiseReductionHighISO, 8, {1, 0, 0, 3}, true, {3, 0, 0, 2}},
        {"vignette", &CHvQK2DeviceControl::GetVignetteControl, 8, {0, 1, 0, 3}, true, {3, 2, 3, 0}},
        {"vignette 5", &CHvQK2DeviceControl::GetVignetteControl, 8, {5, 1, 0, 3}, false, {1, 2, 3, 0}},
        {"auto type 5", &CHvQK2DeviceControl::GetWBAutoType, 8, {5, 0, 0, 2}, false, {2, 3, 3, 2}},
        {"auto type 5 config", &CHvQK2DeviceControl::GetWBAutoType, 64, {5, 0, 0, 2}, true, {2, 3, 3, 2}},
        {"movie auto type 5", &CHvQK2DeviceControl::GetMovieWBAutoType, 8, {5, 0, 0, 2}, true, {2, 3, 3, 2}},
        {"effect", &CHvQK2DeviceControl::GetEffectMode, 8, {9, 0, 0, 10}, true, {10, 0, 0, 11}},
        {"effect 1", &CHvQK2DeviceControl::GetEffectMode, 8, {1, 0, 0, 10}, false, {11, 0, 0, 11}},
        {"movie wb 4", &CHvQK2DeviceControl::GetMovieWBMode_D23A, 8, {4, 0, 0, 10}, false, {10, 0, 0, 15}},
        {"movie nr config", &CHvQK2DeviceControl::GetMovieNoiseReductionHighISO, 64, {1, 0, 0, 3}, true, {1, 0, 0, 3}},
        {"movie nr 1", &CHvQK2DeviceControl::GetMovieNoiseReductionHighISO, 8, {1, 0, 0, 3}, true, {3, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        open(c.model);
        // Has to follow open, which replaces the whole script and would wipe an answer set
        // earlier.
        DevCommand& a = fakeDevice().answer;
        a = DevCommand{};
        a.lValue = c.camera[0];
        a.lDefault = c.camera[1];
        a.lMinimum = c.camera[2];
        a.lMaximum = c.camera[3];
        DevCommand record = command();
        EXPECT_EQ((facade->*c.op)(&record), c.ok) << c.name;
        EXPECT_EQ((std::vector<int32_t>{record.lValue, record.lDefault, record.lMinimum, record.lMaximum}), c.module)
            << c.name;
        // A successful row says nothing about the error kind; a failing one must carry kind 3, as
        // the fake itself accepted the call.
        if (!c.ok) {
            EXPECT_EQ(errorKind(), 3) << c.name;
        }
    }
}

TEST_F(FacadeTest, ListsAreMappedReversedAndRepairedAsTheirSettingsNeed)
{
    // Builds a camera answer from a value, a default and a list, taking the count from the list.
    // The copy has no bound of its own, so the lists used here must fit the record.
    auto answer = [](int32_t value, int32_t def, std::vector<int32_t> list) {
        DevCommand& a = fakeDevice().answer;
        a = DevCommand{};
        a.lValue = value;
        a.lDefault = def;
        a.lEnumCount = static_cast<int32_t>(list.size());
        std::copy(list.begin(), list.end(), a.alEnumValue);
    };
    // Reads back as many entries as the record counts, so a wrong count shows up as a list of
    // another length.
    auto list = [](const DevCommand& c) { return std::vector<int32_t>(c.alEnumValue, c.alEnumValue + c.lEnumCount); };

    // The list comes back reversed as well as mapped: -1, 100, 200 becomes 200, 100, 555. The
    // current value goes through the same mapping, -3 to 777.
    answer(-3, 100, {-1, 100, 200});
    DevCommand c = command();
    ASSERT_TRUE(facade->GetShutterSpeed_D100(&c));
    EXPECT_EQ(list(c), (std::vector<int32_t>{200, 100, 555}));
    EXPECT_EQ(c.lValue, 777);

    // A single-entry list that lacks the current value is replaced by that value: with 56 current
    // and only 40 listed, both list and default become 56. The next block uses another operation
    // and a list that already holds 56, and nothing changes there.
    answer(56, 40, {40});
    c = command();
    ASSERT_TRUE(facade->GetAperture_5007(&c));
    EXPECT_EQ(list(c), (std::vector<int32_t>{56}));
    EXPECT_EQ(c.lDefault, 56);
    answer(56, 40, {40, 56});
    c = command();
    ASSERT_TRUE(facade->GetMovieAperture(&c));
    EXPECT_EQ(list(c), (std::vector<int32_t>{40, 56}));
    EXPECT_EQ(c.lDefault, 40);

    // The get fails, yet the list in the record has been rewritten: 0 and 7 both read 6
    // afterwards.
    answer(0, 0, {0, 7, 2});
    c = command();
    EXPECT_FALSE(facade->GetFlashMode(&c));
    EXPECT_EQ(list(c), (std::vector<int32_t>{6, 6, 2}));

    // Reversal changes the order of the entries alone; the current value stays 10 although its
    // place moves from first to last.
    answer(10, 10, {10, 20, 30});
    c = command();
    ASSERT_TRUE(facade->GetMovieShutterSpeed(&c));
    EXPECT_EQ(list(c), (std::vector<int32_t>{30, 20, 10}));
    EXPECT_EQ(c.lValue, 10);
}

// Mended: a count from the camera above the record's room is clamped to it,
// so no list is walked past its 128 entries.
TEST_F(FacadeTest, AnEnumerationCountAboveTheRecordsRoomIsClamped)
{
    fakeDevice().answer = DevCommand{};
    fakeDevice().answer.lEnumCount = 5000;
    DevCommand c = command();
    ASSERT_TRUE(facade->GetShutterSpeed_500D(&c));
    EXPECT_EQ(c.lEnumCount, 128);
    // The lower end is clamped as well: a negative count becomes 0, so a loop over the list does
    // nothing.
    fakeDevice().answer.lEnumCount = -4;
    ASSERT_TRUE(facade->GetMovieShutterSpeed(&c));
    EXPECT_EQ(c.lEnumCount, 0);
}

TEST_F(FacadeTest, OperationsWithAnAnswerOfTheirOwnFillTheValueField)
{
    fakeDevice().lockState = 1;
    DevCommand c = command();
    // A marker: these operations write the value field and must leave the default as the caller
    // had it.
    c.lDefault = 77;
    ASSERT_TRUE(facade->GetLockCamera(&c));
    EXPECT_EQ(c.lValue, 1);
    EXPECT_EQ(c.lDefault, 77);
    ASSERT_TRUE(facade->GetLiveViewCompressedSize(&c));
    // The number is the one the fake reports for its live view size.
    EXPECT_EQ(c.lValue, 123456);
}

TEST_F(FacadeTest, MovieIsoHighLimitValueTheConversionDoesNotKnowFails)
{
    // The fixture starts under model 8, so the model this case needs has to be opened first,
    // before the answer is set. Under model 0 the conversion turns 50 into 41 and returns false;
    // the get passes both on, with the changed value left in the record and kind 3 set.
    open(0);
    fakeDevice().answer = DevCommand{};
    fakeDevice().answer.lValue = 50;
    DevCommand c = command();
    EXPECT_FALSE(facade->GetMovieISOAutoHiLimit(&c));
    EXPECT_EQ(c.lValue, 41);
    EXPECT_EQ(errorKind(), 3);
}

TEST_F(FacadeTest, PresetDataRefusedByTheDeviceIsReportedAsNotSupported)
{
    fakeDevice().setDeviceError(114, 0xEE0020, 9);
    fakeDevice().failNext = true;
    HvPresetWBData data{1, 0, 0, nullptr};
    EXPECT_FALSE(facade->SetPresetWBData(kSource, &data));
    int32_t kind = 0;
    uint32_t code = 0;
    int32_t subCode = 0;
    error(&kind, &code, &subCode);
    // The kind is replaced, 114 becoming 1, while code and sub-code arrive as the device gave
    // them.
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(code, 0xEE0020u);
    EXPECT_EQ(subCode, 9);
    // With an unknown source the call is refused with kind 3 even though no date record is passed.
    EXPECT_FALSE(facade->GetDateTime(0x999, nullptr));
    EXPECT_EQ(errorKind(), 3);
}

TEST_F(FacadeTest, CompositeReadsCombineTheirProperties)
{
    // Makes a property answer with just the value set. The fake puts it over the whole record
    // except for the source, so other fields a test sees afterwards were written by the facade.
    auto value = [](int32_t v) {
        DevCommand c{};
        c.lValue = v;
        return c;
    };
    // One property answering 0 settles three operations: status 0, sort 3 and a mode list with the
    // single entry 8.
    fakeDevice().reads[DeviceRead::ExternalFlashStatus_D120] = value(0);
    DevCommand c = command();
    ASSERT_TRUE(facade->GetExternalFlashStatus(&c));
    EXPECT_EQ(c.lValue, 0);
    ASSERT_TRUE(facade->GetExternalFlashSort(&c));
    EXPECT_EQ(c.lValue, 3);
    ASSERT_TRUE(facade->GetExternalFlashMode(&c));
    EXPECT_EQ(c.lEnumCount, 1);
    EXPECT_EQ(c.alEnumValue[0], 8);

    // Now the result rests on three properties together: with D120 and D122 at 1 and D121 at 0 the
    // status is 1 and its maximum 5.
    fakeDevice().reads[DeviceRead::ExternalFlashStatus_D120] = value(1);
    fakeDevice().reads[DeviceRead::ExternalFlashStatus_D122] = value(1);
    fakeDevice().reads[DeviceRead::ExternalFlashStatus_D121] = value(0);
    ASSERT_TRUE(facade->GetExternalFlashStatus(&c));
    EXPECT_EQ(c.lValue, 1);
    EXPECT_EQ(c.lMaximum, 5);

    // Both bits are set, 0x42 in all. The read succeeds, so the failure and its kind 68 are the
    // facade's own judgement of the value.
    fakeDevice().reads[DeviceRead::LensInfo_D102] = value(0x40 | 0x2);
    EXPECT_FALSE(facade->GetWarningStatus(&c));
    EXPECT_EQ(errorKind(), 68);

    // 99 marks the value as untouched. The read log is cleared because the calls above have filled
    // it, and both checks below count reads: index 7 succeeds without one, index 6 makes exactly
    // one.
    c = command(99);
    fakeDevice().readCalls.clear();
    EXPECT_TRUE(facade->GetWBGains(&c, 7));
    EXPECT_EQ(c.lValue, 99);
    EXPECT_TRUE(fakeDevice().readCalls.empty());
    EXPECT_TRUE(facade->GetWBGains(&c, 6));
    ASSERT_EQ(fakeDevice().readCalls.size(), 1u);
    EXPECT_EQ(fakeDevice().readCalls[0], DeviceRead::WBGainRed_D03F);
}

// A text up to 255 characters comes back whole; a longer count is cut to
// the record's room and the text stays terminated.
TEST_F(FacadeTest, ATextFromTheCameraStaysInsideItsField)
{
    // 255 is the longest text that survives whole; 1000 shows the cut.
    for (const auto& [reported, kept] : {std::pair {100, 100}, std::pair {255, 255}, std::pair {1000, 255}}) {
        DevCommand text{};
        text.lTextLength = reported;
        // The field is filled to its end without a terminator, so the zero that ends the text has
        // to come from the facade. For 100 it must sit at index 100, or the string below would run
        // on.
        std::fill(text.achText, text.achText + sizeof text.achText, 'x');
        fakeDevice().reads[DeviceRead::ArtistName] = text;
        DevCommand c = command();
        ASSERT_TRUE(facade->GetArtistName(&c)) << reported;
        EXPECT_EQ(c.lTextLength, kept) << reported;
        EXPECT_EQ(std::string(c.achText).size(), static_cast<size_t>(kept)) << reported;
    }
}

namespace {
// Kept at namespace scope because the recorder is a plain function and has no context argument
// through which to reach a test's local.
std::vector<std::string> g_logLines;
void recordLogLine(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    char line[512];
    // Bounded by the buffer: a longer line is cut at 511 characters and still terminated.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    g_logLines.emplace_back(line);
}
} // namespace

// The composite reads write their values at the level and category their
// lines have always had: 1 and 2.
TEST_F(FacadeTest, TheLensRangeAndWarningReadsLogAtLevelOneCategoryTwo)
{
    // The list outlives a test, so lines from an earlier run have to go before new ones are
    // searched.
    g_logLines.clear();
    hvlog::setOutput(nullptr, &recordLogLine);
    DevCommand c = command();
    ASSERT_TRUE(facade->GetLensFocalRange(&c));
    // A lens record of zeros lets the warning read succeed, unlike the 0x42 used in the composite
    // test.
    DevCommand quiet{};
    fakeDevice().reads[DeviceRead::LensInfo_D102] = quiet;
    c = command();
    ASSERT_TRUE(facade->GetWarningStatus(&c));
    // Takes the recorder out again so that later tests do not write into the list.
    hvlog::setOutput(nullptr, nullptr);
    // Returns the first line that contains the text, or an empty string. A missing line therefore
    // fails the comparisons below instead of throwing, since substr from 0 is valid on an empty
    // string.
    const auto lineOf = [](const std::string& text) {
        for (const std::string& line : g_logLines) {
            if (line.find(text) != std::string::npos) {
                return line;
            }
        }
        return std::string();
    };
    EXPECT_EQ(lineOf("min = ").substr(0, 4), "1 2 ");
    EXPECT_EQ(lineOf("GetWarningStatus pCommand->lValue").substr(0, 4), "1 2 ");
}
