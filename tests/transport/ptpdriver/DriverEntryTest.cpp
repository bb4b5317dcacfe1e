// What the driver's entry answers before any open: every command that needs
// the driver context says so without touching a camera.

#include <gtest/gtest.h>

#include "HvDriverEntry.h"

namespace {

struct Case {
    uint32_t command;
    bool withRequest;
    HVD_RESULT expected;
};

// A close of a driver that was never opened is out of sequence, whether the
// caller passes its zeroed request or none at all.
TEST(DriverEntry, CommandsWithoutAContextAnswerTheirOwnCodes)
{
    const Case cases[] = {
        {HVD_SEL_CLOSE_DRIVER, false, 0x11003u},
        {HVD_SEL_CLOSE_DRIVER, true, 0x11003u},
        {HVD_SEL_GET_DEVICELIST, true, 0x11003u},
        {HVD_SEL_EXECUTE_IO, true, 0x11004u},
        {HVD_SEL_RESET_SESSION, true, 0x11004u},
        {11u, false, 0x11001u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << (c.withRequest ? " with" : " without")
                                        << " a request");
        HVD_REQUEST request {};
        request.Word[0] = 0x3000;
        EXPECT_EQ(HvDriverMacOSXEntry(c.command, c.withRequest ? &request : nullptr, nullptr), c.expected);
    }
}

} // namespace
