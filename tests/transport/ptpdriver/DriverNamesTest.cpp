// The driver's command numbers, result codes and origins, checked value by value
// against the published table, with the names the diagnostics print.

#include <gtest/gtest.h>

#include "HvDriverEntry.h"
#include "HvDriverNames.h"

#include <sstream>
#include <string>

using namespace hvdriver;

namespace {

// The published table: kind, value, name. The lookups pair each constant's
// value with its own spelling, so a match also checks the header's values.
constexpr const char* kTable = R"(
selector 1 HVD_SEL_OPEN_DRIVER      selector 2 HVD_SEL_GET_DEVICELIST   selector 3 HVD_SEL_GET_DEVICEINFO
selector 4 HVD_SEL_OPEN_DEVICE      selector 5 HVD_SEL_EXECUTE_IO       selector 6 HVD_SEL_CLOSE_DEVICE
selector 7 HVD_SEL_CLOSE_DRIVER     selector 8 HVD_SEL_RESET_SESSION    selector 9 HVD_SEL_ABORT_IO
origin 0x0 HVD_CODE_NONE            origin 0x1 HVD_CODE_DRIVER          origin 0x2 HVD_CODE_INTERFACE
origin 0x3 HVD_CODE_DEVICE          origin 0x1000 HVD_CODE_NOTIFY
code 0x0 HVD_INF_NONE               code 0x1 HVD_INF_BUSY               code 0x2 HVD_INF_OVERBUFFER
code 0x3 HVD_INF_ABORT              code 0x4 HVD_INF_DISCONNECT         code 0x5 HVD_INF_TIMEOUT
code 0x6 HVD_INF_STATUSCHANGE       code 0x7 HVD_INF_BUSRESET           code 0x1001 HVD_ERR_UNSUPPORT
code 0x1002 HVD_ERR_NOMEMORY        code 0x1003 HVD_ERR_SEQUENCE        code 0x1004 HVD_ERR_INVALIDPARAM
code 0x1005 HVD_ERR_NOINTERFACE     code 0x1006 HVD_ERR_VERSION         code 0x1007 HVD_ERR_UNEXPECTED
code 0x1008 HVD_ERR_NODEVICE        code 0x1011 HVD_ERR_NORESOURCE      code 0x1012 HVD_ERR_SESSIONFAIL
code 0x1020 HVD_ERR_ICADOWN
)";

} // namespace

TEST(DriverNames, CommandsCodesAndOriginsHaveTheirValuesAndNames)
{
    std::istringstream in(kTable);
    std::string kind, value, name;
    int rows = 0;
    // Extraction splits on any white space, so the table's columns and line breaks carry no
    // meaning. The loop ends quietly at the first incomplete triple.
    while (in >> kind >> value >> name) {
        SCOPED_TRACE(name);
        // Base 0 takes the base from the prefix: "0x1001" is read as hexadecimal and "7" as
        // decimal. A leading zero without the x would be read as octal.
        const auto v = std::uint32_t(std::stoul(value, nullptr, 0));
        // Any kind other than "selector" and "origin" is looked up as a code, so a misspelled kind
        // shows up as a name mismatch rather than as a skipped row.
        const std::string found = kind == "selector" ? hvdSelectorName(v)
                                  : kind == "origin" ? hvdOriginName(v)
                                                     : hvdCodeName(v);
        EXPECT_EQ(found, name);
        ++rows;
    }
    // Without this count an empty or cut table would pass, since the loop would just run fewer
    // times. A row added to the table must be added to its term here: 9 selectors, 5 origins, 19
    // codes.
    EXPECT_EQ(rows, 9 + 5 + 19);
    EXPECT_EQ(HVD_SEL_ABORT_IO, 9u);
    EXPECT_EQ(HVD_ERR_ICADOWN, 0x1020u);
    // Values outside the table get a fallback text with the number in decimal, so 0x1009, in the
    // gap between 0x1008 and 0x1011, prints as 4105. An unknown origin says CODE as well, not
    // ORIGIN.
    EXPECT_EQ(hvdSelectorName(0), "HVD UNKNOWN SELECTOR 0");
    EXPECT_EQ(hvdSelectorName(11), "HVD UNKNOWN SELECTOR 11");
    EXPECT_EQ(hvdCodeName(8), "HVD UNKNOWN CODE 8");
    EXPECT_EQ(hvdCodeName(0x1009), "HVD UNKNOWN CODE 4105");
    EXPECT_EQ(hvdOriginName(4), "HVD UNKNOWN CODE 4");
}

TEST(DriverNames, ResultsTheDriverReturnsCombineOriginAndCode)
{
    // The origin fills the bits from 16 up and the code the low 16: origin 0x2 with code 0x1008
    // gives 0x21008, and origin 0x1000 with code 0x4 gives 0x10000004.
    const struct {
        HVD_RESULT result;
        HVD_RESULT expected;
    } results[] = {
        {HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_INF_OVERBUFFER), 0x10002},
        {HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_UNSUPPORT), 0x11001},
        {HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_NOMEMORY), 0x11002},
        {HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_SEQUENCE), 0x11003},
        {HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_INVALIDPARAM), 0x11004},
        {HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_NOINTERFACE), 0x11005},
        {HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_VERSION), 0x11006},
        {HVD_RESULT_OF(HVD_CODE_DRIVER, HVD_ERR_UNEXPECTED), 0x11007},
        {HVD_RESULT_OF(HVD_CODE_INTERFACE, HVD_ERR_NODEVICE), 0x21008},
        {HVD_RESULT_OF(HVD_CODE_DEVICE, HVD_ERR_SESSIONFAIL), 0x31012},
        {HVD_RESULT_OF(HVD_CODE_NOTIFY, HVD_INF_DISCONNECT), 0x10000004},
    };
    for (const auto& r : results)
        EXPECT_EQ(r.result, r.expected) << std::hex << r.expected;
    // Taking a result apart again: 0x21008 >> 16 is 2, the interface origin, and the low 16 bits
    // are 0x1008, the code.
    EXPECT_EQ(hvdOriginName(0x21008 >> 16), "HVD_CODE_INTERFACE");
    EXPECT_EQ(hvdCodeName(0x21008 & 0xFFFF), "HVD_ERR_NODEVICE");

    // The request is eleven words; the blocks of a transaction are 28 bytes with
    // the parameter count at byte 4 and the first parameter at byte 8.
    EXPECT_EQ(sizeof(HVD_REQUEST), 11 * sizeof(std::uint64_t));
    EXPECT_EQ(offsetof(HVD_PTP_BLOCK, Count), 4u);
    EXPECT_EQ(offsetof(HVD_PTP_BLOCK, Param), 8u);
    // The context's layout is pinned by byte offset too: a change that shifts one of these fields
    // still compiles, and fails only here.
    EXPECT_EQ(offsetof(HVD_CONTEXT, Started), 1u);
    EXPECT_EQ(offsetof(HVD_CONTEXT, LastSessionHandle), 4u);
    EXPECT_EQ(offsetof(HVD_CONTEXT, CameraCount), 8u);
    EXPECT_EQ(offsetof(HVD_CONTEXT, DeviceTable), 16u);
}
