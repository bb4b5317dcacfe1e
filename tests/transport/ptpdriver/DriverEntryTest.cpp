// What the driver's entry answers before any open: every command that needs
// the driver context says so without touching a camera.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>

#include "HvDriverEntry.h"

namespace {
// Set: the next allocation that may fail without throwing fails.
std::atomic<bool> g_failNextNothrow {false};
} // namespace

// Allocates as the plain form does, so the usual delete matches it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_failNextNothrow.exchange(false))
        return nullptr;
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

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

// An open that cannot make its context answers the interface level in words
// 2 to 4 all the same, and keeps nothing: word 5 is left as given.
TEST(DriverEntry, AnOpenWithoutMemoryStillAnswersTheInterfaceLevel)
{
    HVD_REQUEST request {};
    std::memcpy(&request, HVD_VERSION_TEXT, 4);
    for (int word = 1; word < 5; ++word)
        request.Word[word] = 0xFFFF;
    g_failNextNothrow = true;
    EXPECT_EQ(HvDriverMacOSXEntry(HVD_SEL_OPEN_DRIVER, &request, nullptr), 0x11002u);
    g_failNextNothrow = false;
    EXPECT_EQ(request.Word[1], 0x3000u);
    EXPECT_EQ(request.Word[2], 0u);
    EXPECT_EQ(request.Word[3], 0u);
    EXPECT_EQ(request.Word[4], 0xFFFFu) << "no context was made";
    HVD_REQUEST close {};
    EXPECT_EQ(HvDriverMacOSXEntry(HVD_SEL_CLOSE_DRIVER, &close, nullptr), 0x11003u) << "nothing was opened";
}

} // namespace
