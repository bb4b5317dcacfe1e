/*
 * Checks the PTP/IP packet codec by comparing packets with bytes written out by hand. One table
 * holds a sample of each packet type and is run through encoding and decoding. Further tests cover
 * input that is short but still usable, such as a partial last parameter, and input that must be
 * refused. The rest checks the helper that writes a data header ahead of its payload, and the text
 * and size rules of the GUID.
 */
#include "ptp/PtpIpPacket.h"

#include <gtest/gtest.h>

#include "TestBytes.h"

namespace solvane::ptp {
namespace {

using test::bytes;
using test::Bytes;
using test::concat;

// Consecutive byte values make a shifted or swapped GUID byte show up in a comparison. Values past
// 255 wrap to 0.
Guid sequentialGuid(std::uint8_t first) {
  Guid guid;
  for (std::size_t i = 0; i < guid.bytes.size(); ++i) guid.bytes[i] = static_cast<std::uint8_t>(first + i);
  return guid;
}

struct PacketCase {
  const char* name;
  PtpIpPacket packet;
  Bytes wire;
};

// Each wire starts with length and type, four little-endian bytes apiece. The Init Command Request
// adds a 16-byte GUID, the name in UTF-16 with its terminator and a 4-byte version: 8 + 16 + 6 + 4
// = 34, written 0x22. An Operation Request has 18 bytes before its parameters, so one parameter
// makes 22, or 0x16.
std::vector<PacketCase> packetCases() {
  const Guid host = sequentialGuid(0x00);
  const Guid camera = sequentialGuid(0x10);
  return {
      {"Init Command Request", InitCommandRequest{host, "AB", kPtpIpProtocolVersion},
       concat({bytes({0x22, 0, 0, 0, 0x01, 0, 0, 0}), Bytes(host.bytes.begin(), host.bytes.end()),
               bytes({'A', 0, 'B', 0, 0, 0, 0x00, 0x00, 0x01, 0x00})})},
      {"Init Command Ack", InitCommandAck{0x01020304, camera, "C", kPtpIpProtocolVersion},
       concat({bytes({0x24, 0, 0, 0, 0x02, 0, 0, 0, 0x04, 0x03, 0x02, 0x01}),
               Bytes(camera.bytes.begin(), camera.bytes.end()),
               bytes({'C', 0, 0, 0, 0x00, 0x00, 0x01, 0x00})})},
      {"Init Event Request", InitEventRequest{1}, bytes({0x0C, 0, 0, 0, 0x03, 0, 0, 0, 0x01, 0, 0, 0})},
      {"Init Event Ack", InitEventAck{}, bytes({0x08, 0, 0, 0, 0x04, 0, 0, 0})},
      {"Init Fail", InitFail{1}, bytes({0x0C, 0, 0, 0, 0x05, 0, 0, 0, 0x01, 0, 0, 0})},
      {"Operation Request", OperationRequest{kDataPhaseNoneOrIn, 0x1002, 2, {7}},
       bytes({0x16, 0, 0, 0, 0x06, 0, 0, 0, 0x01, 0, 0, 0, 0x02, 0x10, 0x02, 0, 0, 0, 0x07, 0, 0, 0})},
      {"Operation Response", OperationResponse{0x2001, 2, {}},
       bytes({0x0E, 0, 0, 0, 0x07, 0, 0, 0, 0x01, 0x20, 0x02, 0, 0, 0})},
      {"Event", EventPacket{0x4002, 0, {0x1234}},
       bytes({0x12, 0, 0, 0, 0x08, 0, 0, 0, 0x02, 0x40, 0, 0, 0, 0, 0x34, 0x12, 0, 0})},
      {"Start Data", StartData{3, 10},
       bytes({0x14, 0, 0, 0, 0x09, 0, 0, 0, 0x03, 0, 0, 0, 0x0A, 0, 0, 0, 0, 0, 0, 0})},
      {"Data", DataPacket{3, bytes({0xAA, 0xBB})},
       bytes({0x0E, 0, 0, 0, 0x0A, 0, 0, 0, 0x03, 0, 0, 0, 0xAA, 0xBB})},
      {"Cancel", Cancel{3}, bytes({0x0C, 0, 0, 0, 0x0B, 0, 0, 0, 0x03, 0, 0, 0})},
      {"End Data", EndData{3, bytes({0xCC})}, bytes({0x0D, 0, 0, 0, 0x0C, 0, 0, 0, 0x03, 0, 0, 0, 0xCC})},
      {"End Data without payload", EndData{4, {}}, bytes({0x0C, 0, 0, 0, 0x0C, 0, 0, 0, 0x04, 0, 0, 0})},
      {"Probe Request", ProbeRequest{}, bytes({0x08, 0, 0, 0, 0x0D, 0, 0, 0})},
      {"Probe Response", ProbeResponse{}, bytes({0x08, 0, 0, 0, 0x0E, 0, 0, 0})},
  };
}

TEST(PtpIpPacket, EveryTypeEncodesAndDecodesItsLayout) {
  for (const PacketCase& c : packetCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(encodePtpIpPacket(c.packet), c.wire);
    const auto decoded = decodePtpIpPacket(c.wire);
    ASSERT_TRUE(decoded.ok()) << ptpErrorName(decoded.error);
    EXPECT_EQ(*decoded, c.packet);
    // Comparing the lowest type byte is enough, as the types in the table end at 0x0E.
    EXPECT_EQ(static_cast<std::uint32_t>(packetType(*decoded)), c.wire[4]);
  }
}

// Raw parameter bytes need not be a multiple of four: five of them follow the 18 fixed bytes and
// the length becomes 23, or 0x17.
TEST(PtpIpPacket, PassThroughParameterBytesAreSentUnchanged) {
  const Bytes parameters = bytes({0x11, 0x50, 0, 0, 0xAB});
  EXPECT_EQ(encodeOperationRequest(kDataPhaseOut, 0x1016, 9, parameters),
            bytes({0x17, 0, 0, 0, 0x06, 0, 0, 0, 0x02, 0, 0, 0, 0x16, 0x10, 0x09, 0, 0, 0,
                   0x11, 0x50, 0, 0, 0xAB}));
}

TEST(PtpIpPacket, ResponsesKeepEveryCompleteParameter) {
  // 21 bytes: one parameter and a 3-byte tail, which is dropped.
  const Bytes oneAndTail = bytes({0x15, 0, 0, 0, 0x07, 0, 0, 0, 0x01, 0x20, 0x05, 0, 0, 0,
                                  0x2A, 0, 0, 0, 0x01, 0x02, 0x03});
  const auto decoded = decodePtpIpPacket(oneAndTail);
  ASSERT_TRUE(decoded.ok());
  EXPECT_EQ(std::get<OperationResponse>(*decoded).parameters, std::vector<std::uint32_t>{42});

  // The limit on command parameters in USB containers has no counterpart here: six values survive
  // the round trip.
  const OperationResponse six{0x2001, 1, {1, 2, 3, 4, 5, 6}};
  const auto sixBack = decodePtpIpPacket(encodePtpIpPacket(six));
  ASSERT_TRUE(sixBack.ok());
  EXPECT_EQ(std::get<OperationResponse>(*sixBack), six);
}

// The packet ends after the connection number, at 12 bytes. The fields that did not arrive keep
// their empty values and decoding still succeeds.
TEST(PtpIpPacket, AShortInitCommandAckStillGivesTheConnectionNumber) {
  const auto decoded = decodePtpIpPacket(bytes({0x0C, 0, 0, 0, 0x02, 0, 0, 0, 0x05, 0, 0, 0}));
  ASSERT_TRUE(decoded.ok());
  const auto& ack = std::get<InitCommandAck>(*decoded);
  EXPECT_EQ(ack.connectionNumber, 5u);
  EXPECT_TRUE(ack.guid.isNull());
  EXPECT_EQ(ack.friendlyName, "");
}

TEST(PtpIpPacket, MalformedPacketsAreErrors) {
  struct Case {
    const char* name;
    Bytes wire;
    PtpError error;
  };
  // Apart from the intended defect the rows are consistent, so the error can be put down to that
  // defect. The name row announces 28 bytes and has them (8 + 16 + 4) and lacks just the
  // terminator. An Operation Response needs 8 + 2 + 4 = 14 bytes, so 13 is one short.
  const Case cases[] = {
      {"fewer than 8 bytes", bytes({0x08, 0, 0, 0, 0x0D, 0, 0}), PtpError::Truncated},
      {"length under 8", bytes({0x07, 0, 0, 0, 0x0D, 0, 0, 0}), PtpError::BadLength},
      {"length 0", bytes({0, 0, 0, 0, 0x0D, 0, 0, 0}), PtpError::BadLength},
      {"length beyond the data", bytes({0x10, 0, 0, 0, 0x0D, 0, 0, 0}), PtpError::Truncated},
      {"unknown type", bytes({0x08, 0, 0, 0, 0x63, 0, 0, 0}), PtpError::BadType},
      {"Operation Response of 13 bytes", bytes({0x0D, 0, 0, 0, 0x07, 0, 0, 0, 0x01, 0x20, 0, 0, 0}),
       PtpError::Truncated},
      {"Init Command Request name without NUL",
       concat({bytes({0x1C, 0, 0, 0, 0x01, 0, 0, 0}), Bytes(16, 0), bytes({'A', 0, 'B', 0})}),
       PtpError::Truncated},
      {"Start Data without its length", bytes({0x0C, 0, 0, 0, 0x09, 0, 0, 0, 0x03, 0, 0, 0}),
       PtpError::Truncated},
      {"Data without transaction id", bytes({0x0A, 0, 0, 0, 0x0A, 0, 0, 0, 0x03, 0}), PtpError::Truncated},
      {"Init Event Request without number", bytes({0x08, 0, 0, 0, 0x03, 0, 0, 0}), PtpError::Truncated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodePtpIpPacket(c.wire).error, c.error);
  }
}

TEST(PtpIpPacket, ShortEventHasNoParameters) {
  // 16 bytes: code, transaction id and half a parameter.
  const auto decoded =
      decodePtpIpPacket(bytes({0x10, 0, 0, 0, 0x08, 0, 0, 0, 0x02, 0x40, 0, 0, 0, 0, 0x01, 0x00}));
  // Code and transaction id end at byte 14, and the two bytes left cannot form a parameter. They
  // are dropped without an error.
  ASSERT_TRUE(decoded.ok());
  EXPECT_TRUE(std::get<EventPacket>(*decoded).parameters.empty());
}

TEST(PtpIpPacket, FriendlyNamesRoundTripBeyondAscii) {
  // The last character lies outside the 16-bit range and needs a surrogate pair in UTF-16. The
  // literal is split after \xBC because the following "c" is a hex digit and would be taken into
  // the escape.
  const InitCommandRequest request{sequentialGuid(1), "RBU-K\xC3\xBC" "che \xF0\x9F\x93\xB7", 0x00010000};
  const auto decoded = decodePtpIpPacket(encodePtpIpPacket(request));
  ASSERT_TRUE(decoded.ok());
  EXPECT_EQ(std::get<InitCommandRequest>(*decoded), request);
}

// A header sent ahead of a payload that stays in place makes the same bytes as the whole packet.
TEST(PtpIpPacket, DataHeaderAheadOfItsPayloadIsTheWholePacket) {
  const Bytes payload = {1, 2, 3, 4, 5};
  for (const bool last : {false, true}) {
    SCOPED_TRACE(last);
    // The header has to announce the payload before it is attached: 8 + 4 + 5 = 17 bytes in both
    // variants.
    Bytes split = encodePtpIpDataHeader(last, 0x1234, payload.size());
    split.insert(split.end(), payload.begin(), payload.end());
    const Bytes whole =
        last ? encodePtpIpPacket(EndData{0x1234, payload}) : encodePtpIpPacket(DataPacket{0x1234, payload});
    EXPECT_EQ(split, whole);
  }
}

TEST(Guid, TextFormAndStrictSize) {
  // The first three groups are stored little-endian and so appear reversed, while the last eight
  // bytes are printed in storage order.
  EXPECT_EQ(sequentialGuid(0).toBraceString(), "{03020100-0504-0706-0809-0A0B0C0D0E0F}");
  const Bytes fifteen(15, 1);
  const Bytes sixteen(16, 0xAB);
  EXPECT_FALSE(Guid::fromBytes(fifteen).has_value());
  ASSERT_TRUE(Guid::fromBytes(sixteen).has_value());
  EXPECT_EQ(Guid::fromBytes(sixteen)->bytes[15], 0xAB);
  EXPECT_TRUE(Guid{}.isNull());
}

}  // namespace
}  // namespace solvane::ptp
