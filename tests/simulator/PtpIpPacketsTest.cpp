/*
 * Compares the simulator's PTP/IP packet builders with literal bytes and feeds its parsers both
 * complete and shortened packets. Numbers are little-endian, and a packet opens with a four-byte
 * length and a four-byte type. The length counts the header too, except in the deliberately
 * malformed response.
 */
#include <gtest/gtest.h>

#include "simulator/ptpip/PtpIpPackets.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace ptpip = sim::ptpip;

TEST(SimulatorPtpIpPackets, BuiltPacketsMatchTheLayouts)
{
    struct Case {
        const char* name;
        Bytes built;
        Bytes expected;
    };
    const Bytes payload{0xAA, 0xBB};
    // A response with one parameter is 8 + 2 + 4 + 4 = 18 bytes. Start data has a 64-bit total, so
    // 0x100000001 shows as two words of 1, low word first. The malformed response declares 4
    // bytes, less than its own header, yet carries 14.
    const Case cases[] = {
        {"init event ack", ptpip::initEventAck(), {8, 0, 0, 0, 4, 0, 0, 0}},
        {"init fail", ptpip::initFail(1), {12, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0}},
        {"probe response", ptpip::probeResponse(), {8, 0, 0, 0, 14, 0, 0, 0}},
        {"response", ptpip::operationResponse(0x2001, 5, {7}),
         {18, 0, 0, 0, 7, 0, 0, 0, 0x01, 0x20, 5, 0, 0, 0, 7, 0, 0, 0}},
        {"response without parameters", ptpip::operationResponse(0x2019, 9, {}),
         {14, 0, 0, 0, 7, 0, 0, 0, 0x19, 0x20, 9, 0, 0, 0}},
        {"event", ptpip::event(0x4002, 0, {0x58000001}),
         {18, 0, 0, 0, 8, 0, 0, 0, 0x02, 0x40, 0, 0, 0, 0, 1, 0, 0, 0x58}},
        {"start data", ptpip::startData(3, 0x100000001ull),
         {20, 0, 0, 0, 9, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        {"data", ptpip::data(ptpip::kData, 3, payload), {14, 0, 0, 0, 10, 0, 0, 0, 3, 0, 0, 0, 0xAA, 0xBB}},
        {"end data, empty", ptpip::data(ptpip::kEndData, 3, {}), {12, 0, 0, 0, 12, 0, 0, 0, 3, 0, 0, 0}},
        {"malformed", ptpip::malformedResponse(2), {4, 0, 0, 0, 7, 0, 0, 0, 0x01, 0x20, 2, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected) << c.name;
}

TEST(SimulatorPtpIpPackets, InitCommandAckCarriesNumberGuidNameAndVersion)
{
    const Bytes ack = ptpip::initCommandAck(7, "Y 20");
    // Header, connection number, 16-byte GUID, name and version. "Y 20" takes ten bytes: four
    // characters and a terminator, two bytes each.
    ASSERT_EQ(ack.size(), 8u + 4 + 16 + 10 + 4);
    EXPECT_EQ(ptpip::lengthOf(ack), ack.size());
    EXPECT_EQ(ptpip::typeOf(ack), 2u);
    EXPECT_EQ(ack[8], 7);
    // The name begins at 8 + 4 + 16 = 28.
    EXPECT_EQ((Bytes(ack.begin() + 28, ack.begin() + 38)), (Bytes{'Y', 0, ' ', 0, '2', 0, '0', 0, 0, 0}));
    EXPECT_EQ((Bytes(ack.end() - 4, ack.end())), (Bytes{0, 0, 1, 0}));
}

TEST(SimulatorPtpIpPackets, ParsesRequestsAndDataPackets)
{
    // 18 fixed bytes and two parameters make the declared length of 26.
    const Bytes request{26, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0, 0x07, 0x10, 4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0};
    const auto r = ptpip::parseOperationRequest(request);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->dataPhase, 1u);
    EXPECT_EQ(r->code, 0x1007);
    EXPECT_EQ(r->transactionId, 4u);
    EXPECT_EQ(r->parameters, (std::vector<std::uint32_t>{0xFFFFFFFF, 1}));
    // One byte short of the 18-byte fixed part, so there is no request to return.
    EXPECT_FALSE(ptpip::parseOperationRequest(Bytes(request.begin(), request.begin() + 17)));
    // A trailing partial parameter is dropped; no more than five are read.
    Bytes longRequest = request;
    // Makes 44 bytes: room for six whole parameters and half of a seventh. The length then still
    // fits in the single byte patched below.
    longRequest.resize(18 + 6 * 4 + 2, 9);
    longRequest[0] = static_cast<std::uint8_t>(longRequest.size());
    EXPECT_EQ(ptpip::parseOperationRequest(longRequest)->parameters.size(), 5u);

    const Bytes start = ptpip::startData(1, 70000);
    EXPECT_EQ(ptpip::startDataLength(start), 70000u);
    // A packet cut off before its length field reads as 0, and so does an event connection request
    // without its number.
    EXPECT_EQ(ptpip::startDataLength(Bytes(start.begin(), start.begin() + 12)), 0u);
    EXPECT_EQ(ptpip::dataPayload(Bytes{12, 0, 0, 0, 12, 0, 0, 0, 1, 0, 0, 0}).size(), 0u);
    EXPECT_EQ(ptpip::initEventConnection(Bytes{12, 0, 0, 0, 3, 0, 0, 0, 9, 0, 0, 0}), 9u);
    EXPECT_EQ(ptpip::initEventConnection(Bytes{8, 0, 0, 0, 3, 0, 0, 0}), 0u);
}

} // namespace
