// Runtime facts of the module boundary header that its static_asserts do not
// cover: records start all-zero and copy byte for byte, constants hold their
// documented values, procedures survive a trip through the records, and the
// export macro leaves the SDK names visible to dlsym.
#include "HvTROVSdk.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace {

// Reads the record through unsigned char, which may alias any type, so padding bytes are compared
// along with the members. Stops at the first byte that differs.
template <typename Record>
bool allBytesAre(const Record& record, unsigned char value)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    for (size_t i = 0; i < sizeof(Record); ++i) {
        if (bytes[i] != value)
            return false;
    }
    return true;
}

// Empty fixture: the template parameter just carries the record type, which the typed test body
// sees as TypeParam.
template <typename Record>
class BoundaryRecord : public ::testing::Test {};

using BoundaryRecords = ::testing::Types<
    tagHvTROVObject, tagHvTROVOpenInput, tagHvTROVCloseInput, tagHvTROVExecuteInput,
    tagHvTROVEnumCapInput, tagHvTROVEnumDevicesInput, tagHvTROVDeviceInfo, tagHvTROVEnumDevices,
    tagHvTROVCapInfo, tagHvTROVEnumCapInfo, tagHvTROVCSCallback, tagHvTROVCallback,
    tagHvTROVUIRequestInfo, tagHvTROVEventParam, tagHvTROVShootingParam, tagHvTROVRange,
    tagHvTROVEnum, tagHvTROVArray, tagHvTROVPoint, tagHvTROVSize, tagHvTROVDateTime,
    tagHvTROVStringSteps, tagHvTROVFileDataInfo, tagHvTROVImageDataInfo, HvLiveViewHeader,
    tagHvTROVLiveViewData>;
// The test body is instantiated once for each listed type, so a new boundary record is covered
// here after it has been added to the list.
TYPED_TEST_SUITE(BoundaryRecord, BoundaryRecords);

// Records are allocated by one side and read by the other, so both sides must
// be able to clear them and move them around as plain bytes.
TYPED_TEST(BoundaryRecord, ZeroInitialisesAndCopiesEveryByte)
{
    // Checked while compiling, per record type. Trivial copyability is what makes memset and
    // memcmp on the record meaningful; a member with its own copy constructor or destructor would
    // stop the build here.
    static_assert(std::is_trivially_copyable_v<TypeParam>);
    static_assert(std::is_standard_layout_v<TypeParam>);

    // The source is filled with 0xA5 because that differs from zero: a byte lost in a copy cannot
    // pass for a copied one. The cleared record must be checked before it is assigned below, as
    // the assignment overwrites its zeros.
    TypeParam source;
    std::memset(&source, 0xA5, sizeof source);
    TypeParam cleared{};
    EXPECT_TRUE(allBytesAre(cleared, 0x00));

    TypeParam copy = source;
    EXPECT_EQ(std::memcmp(&copy, &source, sizeof source), 0);
    // Assigning over a zeroed record covers the second way of copying. A byte that the assignment
    // skipped would still be 0x00 and fail the 0xA5 check.
    cleared = source;
    EXPECT_TRUE(allBytesAre(cleared, 0xA5));
}

// A row for unsigned constants. It has no label, so in a failure the documented number identifies
// the row.
struct NumberCase {
    uint32_t constant;
    uint32_t documented;
};

// A row for result codes, signed because many are negative, such as -92. The text is printed when
// the row fails.
struct CodeCase {
    int32_t constant;
    int32_t documented;
    const char* what;
};

// The SDK's failure table.
TEST(BoundaryConstants, ResultCodesHaveTheirDocumentedValues)
{
    // The expected numbers are written out as literals instead of being taken from the header, so
    // changing a constant there fails this test. Codes occur on both sides of zero: -127 and 134
    // are both failures, so a test for "less than zero" does not find every failure.
    const CodeCase cases[] = {
        {kHvTROVResult_OK, 0, "success"},
        {kHvTROVResult_Failed, 1, "failure of the functions that answer 1"},
        {kHvTROVResult_InvalidState, -92, "state machine refuses"},
        {kHvTROVResult_InvalidArgument, -93, "invalid argument"},
        {kHvTROVResult_BulbTimeZero, -94, "bulb time 0"},
        {kHvTROVResult_IntervalZero, -96, "interval 0"},
        {kHvTROVResult_WrongShootingMode, -100, "wrong release mode"},
        {kHvTROVResult_TooFewShots, -101, "fewer than 2 shots"},
        {kHvTROVResult_NothingToCancel, -102, "no shooting to cancel"},
        {kHvTROVResult_CannotCancel, -103, "type cannot be cancelled"},
        {kHvTROVResult_OperationNotAllowed, -106, "operation not allowed"},
        {kHvTROVResult_CapabilityNotListed, -107, "capability not listed"},
        {kHvTROVResult_InterfaceBusy, -108, "module interface busy"},
        {kHvTROVResult_InvalidDeviceId, -110, "device id 0"},
        {kHvTROVResult_Unexpected, -117, "unexpected / not claimed"},
        {kHvTROVResult_OutOfMemory, -118, "out of memory"},
        {kHvTROVResult_ObjectNotAlive, -119, "object not alive"},
        {kHvTROVResult_NoCard, -122, "recording prohibited, reason 1"},
        {kHvTROVResult_CommandDropped, -123, "queued command dropped"},
        {kHvTROVResult_CountMismatch, -124, "buffer too small"},
        {kHvTROVResult_OutOfRange, -125, "logging level above 2"},
        {kHvTROVResult_DataTypeMismatch, -126, "data type mismatch"},
        {kHvTROVResult_NotSupported, -127, "command not supported"},
        {kHvTROVResult_CameraNotFound, 134, "camera gone"},
        {kHvTROVResult_ServiceUnavailable, 139, "references remain"},
        {kHvTROVResult_BatteryExhausted, 147, "battery exhausted"},
        {kHvTROVResult_Waiting_2ndRelease, 168, "waiting for the second release"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every wrong row.
    for (const auto& c : cases)
        EXPECT_EQ(c.constant, c.documented) << c.what;
}

// StartMovieRecording maps the camera's prohibit value to a result code.
TEST(BoundaryConstants, MovieProhibitCodesAreCameraConditions)
{
    // The test pins the result numbers; the prohibit values serve as labels in failure messages.
    // The codes do not follow the order of those values: 2 goes with 185, 4 with 184 and 8 with
    // 131.
    const CodeCase cases[] = {
        {kHvTROVResult_CardError, 185, "prohibit value 2"},
        {kHvTROVResult_CardNotFormatted, 184, "prohibit value 4"},
        {kHvTROVResult_CardFull, 131, "prohibit value 8"},
        {kHvTROVResult_MovieInBuffer, 183, "prohibit value 512"},
        {kHvTROVResult_CardProtected, 162, "prohibit value 2048"},
        {kHvTROVResult_LiveViewImageZoomed, 181, "prohibit value 4096"},
        {kHvTROVResult_LiveViewPhotoMode, 180, "prohibit value 8192"},
        {kHvTROVResult_MovieStartedFirst, 173, "recording started"},
        {kHvTROVResult_MovieStartedLast, 175, "recording started"},
        {kHvTROVResult_CameraBusy, 152, "camera busy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.constant, c.documented) << c.what;
        // Both limits are inclusive. The rows run from 131 to 185, so the first limit must be at
        // most 131 and the last at least 185; narrowing the range past either end fails here.
        EXPECT_GE(c.constant, kHvTROVResult_CameraConditionFirst) << c.what;
        EXPECT_LE(c.constant, kHvTROVResult_CameraConditionLast) << c.what;
    }
}

// The numbering has gaps, for example from 9 to 11 and from 17 to 19, so a value cannot be derived
// from its position in the table.
TEST(BoundaryConstants, DataTypesHaveTheirDocumentedNumbers)
{
    const NumberCase cases[] = {
        {kHvTROVDataType_None, 0},
        {kHvTROVDataType_Boolean, 1},
        {kHvTROVDataType_Integer, 2},
        {kHvTROVDataType_UnsignedInteger, 3},
        {kHvTROVDataType_BooleanPtr, 4},
        {kHvTROVDataType_IntegerPtr, 5},
        {kHvTROVDataType_UnsignedIntegerPtr, 6},
        {kHvTROVDataType_FloatPtr, 7},
        {kHvTROVDataType_Point, 8},
        {kHvTROVDataType_Size, 9},
        {kHvTROVDataType_String, 11},
        {kHvTROVDataType_DateTime, 12},
        {kHvTROVDataType_Callback, 13},
        {kHvTROVDataType_Range, 14},
        {kHvTROVDataType_Array, 15},
        {kHvTROVDataType_Enum, 16},
        {kHvTROVDataType_Object, 17},
        {kHvTROVDataType_Generic, 19},
        {kHvTROVDataType_StringSteps, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.constant, c.documented);
}

// Each capability command needs exactly one operation bit, and the five bits
// are distinct.
TEST(BoundaryConstants, EachCapabilityCommandHasItsOwnOperationBit)
{
    // Pairs a command number with the operation bit that a capability must offer for it.
    struct Case {
        uint32_t command;
        uint32_t bit;
    };
    const Case cases[] = {
        {kTrovCommand_Start, kHvTROVOperation_Start},
        {kTrovCommand_Set, kHvTROVOperation_Set},
        {kTrovCommand_Get, kHvTROVOperation_Get},
        {kTrovCommand_GetDefault, kHvTROVOperation_GetDefault},
        {kTrovCommand_GetArray, kHvTROVOperation_GetArray},
    };
    // The bits do not rise with the commands, so they are listed and not computed by shifting. At
    // index 1 the command is 6 and its bit 0x04, while command 7 at index 2 has 0x02.
    const uint32_t documentedBits[] = {0x01, 0x04, 0x02, 0x10, 0x08};
    uint32_t seen = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The rows must stay in command order, because the index gives the expected number: the
        // five commands are 5 to 9.
        EXPECT_EQ(cases[i].command, 5 + i);
        EXPECT_EQ(cases[i].bit, documentedBits[i]);
        // Tested before the bit is added, since afterwards it would always be found. The mask
        // grows 0x01, 0x05, 0x07, 0x17, 0x1F; a bit used twice would already be set and fail.
        EXPECT_EQ(seen & cases[i].bit, 0u);
        seen |= cases[i].bit;
    }
    EXPECT_EQ(kTrovCommand_CopyParentRecord, 14u); // commands above 14 are refused
}

// The numbers form two groups, 4 to 13 and 264 to 294, with gaps in both, so every event is pinned
// separately.
TEST(BoundaryConstants, EventsHaveTheirDocumentedNumbers)
{
    const NumberCase cases[] = {
        {kHvTROVEvent_CapChange, 4},
        {kHvTROVEvent_CapChangeValueOnly, 6},
        {kHvTROVEvent_DeviceInfoChanged, 7},
        {kHvTROVEvent_ImageSaved, 8},
        {kHvTROVEvent_ImageSavedInCard, 9},
        {kHvTROVEvent_StorageFull_ImageNotSaved, 10},
        {kHvTROVEvent_AcquireFailed_ImageNotSaved, 11},
        {kHvTROVEvent_ChangeSaveDestination, 12},
        {kHvTROVEvent_AddImageInCard, 13},
        {kHvTROVEvent_CaptureComplete, 264},
        {kHvTROVEvent_AddChildInCard, 265},
        {kHvTROVEvent_RecordingInterrupted, 266},
        {kHvTROVEvent_CapChangeOperationOnly, 267},
        {kHvTROVEvent_1stCaptureComplete, 268},
        {kHvTROVEvent_MovieRecordComplete, 277},
        {kHvTROVEvent_StartMovieRecord, 279},
        {kHvTROVEvent_OpenCaptureComplete, 285},
        {kHvTROVEvent_LiveViewStateChanged, 287},
        {kHvTROVEvent_SkinToneBalanceAdjustChanged, 289},
        {kHvTROVEvent_FocusShiftShootingStarted, 291},
        {kHvTROVEvent_FocusShiftShootingStopped, 292},
        {kHvTROVEvent_PixelShiftShootingStarted, 293},
        {kHvTROVEvent_PixelShiftShootingStopped, 294},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.constant, c.documented);
}

// What the event procedure last received, plus a count that tells a new call from values left by
// an earlier one.
struct EventSeen {
    uint32_t event = 0;
    uint64_t datum = 0;
    int calls = 0;
};

// A plain function, because the records hold bare procedure pointers; its state arrives through
// pReference, which must point to a live EventSeen. Each call overwrites the event and the datum,
// and the count alone accumulates.
void recordEvent(void* pReference, uint32_t ulEvent, uint64_t ullDatum)
{
    auto* seen = static_cast<EventSeen*>(pReference);
    seen->event = ulEvent;
    seen->datum = ullDatum;
    ++seen->calls;
}

// The answer depends on the request kind, so a Yes shows that the request record reached the
// procedure intact. The reference is ignored and may be null; pInfo is read unchecked and must not
// be.
uint32_t answerYes(void*, tagHvTROVUIRequestInfo* pInfo)
{
    return pInfo->ulRequestKind == kHvTROVUIRequest_YesNo ? kHvTROVUIAnswer_Yes : kHvTROVUIAnswer_None;
}

// A datum may be a pointer: all 64 bits must reach the procedure.
TEST(BoundaryProcedures, EventProcedureSurvivesTheCallbackRecords)
{
    tagHvTROVCSCallback callbacks{};
    callbacks.pfnEventProc = recordEvent;
    callbacks.pfnUIRequestProc = answerYes;
    // The calls below go through this copy, so they show that the procedure pointers survive
    // copying the record.
    const tagHvTROVCSCallback copy = callbacks;

    EventSeen seen;
    // The two halves of the datum differ and the upper one is not zero. Cut to 32 bits it would
    // arrive as 0x9ABCDEF0 and fail the comparison.
    copy.pfnEventProc(&seen, kHvTROVEvent_CapChange, 0x123456789ABCDEF0ull);
    EXPECT_EQ(seen.event, kHvTROVEvent_CapChange);
    EXPECT_EQ(seen.datum, 0x123456789ABCDEF0ull);

    tagHvTROVCallback record{};
    // The record holds one generic procedure type for different signatures. The pointer has to be
    // cast back to its real type before the call, since calling a function through a mismatched
    // type is undefined.
    record.pfnProc = reinterpret_cast<HvTROVGenericProc>(recordEvent);
    record.pReference = &seen;
    const auto proc = reinterpret_cast<HvTROVEventProc>(record.pfnProc);
    proc(record.pReference, kHvTROVEvent_ImageSaved, 0);
    // Two calls, one through each record, have reached the same EventSeen.
    EXPECT_EQ(seen.calls, 2);
    EXPECT_EQ(seen.event, kHvTROVEvent_ImageSaved);

    tagHvTROVUIRequestInfo request{};
    request.ulRequestKind = kHvTROVUIRequest_YesNo;
    EXPECT_EQ(copy.pfnUIRequestProc(nullptr, &request), kHvTROVUIAnswer_Yes);
}

// Owns the loaded library until the test ends, also when an assertion returns early. RTLD_NOW
// resolves function references while loading, so an unresolved one fails dlopen and not a later
// call; RTLD_LOCAL keeps the library's names out of the global lookup scope. Keep a single owner,
// as a copy would close the handle again.
struct LibraryHandle {
    void* handle = dlopen(HVTROV_EXPORT_FIXTURE, RTLD_NOW | RTLD_LOCAL);
    ~LibraryHandle()
    {
        if (handle != nullptr)
            dlclose(handle);
    }
};

// Built with -fvisibility=hidden like every library here: only what carries
// the export macro can be bound by name.
TEST(BoundaryExports, ExportMacroMakesSdkNamesBindable)
{
    LibraryHandle library;
    // Must stop the test: with glibc a null handle means RTLD_DEFAULT, and the lookups below would
    // then search the whole process instead of the fixture library.
    ASSERT_NE(library.handle, nullptr) << dlerror();

    auto freeSdk = reinterpret_cast<FreeSDKFn>(dlsym(library.handle, "FreeSDK"));
    auto getLevel = reinterpret_cast<GetLoggingLevelFn>(dlsym(library.handle, "GetLoggingLevel"));
    // Fatal checks, because both pointers are called next.
    ASSERT_NE(freeSdk, nullptr);
    ASSERT_NE(getLevel, nullptr);
    EXPECT_EQ(freeSdk(), kHvTROVResult_OK);
    int32_t level = 0;
    EXPECT_EQ(getLevel(&level), kHvTROVResult_OK);
    EXPECT_EQ(level, kHvTROVLoggingLevel_Error);

    // This helper is also extern "C", so its name is not mangled; the lookup fails because the
    // symbol is hidden, not because it is spelled differently.
    EXPECT_EQ(dlsym(library.handle, "hvtrovFixtureUnexported"), nullptr);
}

} // namespace
