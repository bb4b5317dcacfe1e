/*
 * Checks the USB container codec against byte strings written out by hand. The encode table runs
 * in both directions, so each row fixes a container's layout and its way back from the wire. The
 * decode table feeds built or damaged wires through decodeContainer() with chosen limits and
 * compares the error first, then the parameters when decoding succeeded. The remaining tests read
 * a header without its body and look up codes and names.
 */
#include "ptp/PtpContainer.h"
#include "ptp/PtpCodes.h"

#include <gtest/gtest.h>

#include "TestBytes.h"

namespace solvane::ptp {
namespace {

using test::bytes;
using test::Bytes;

// A container starts with 12 little-endian bytes: length (4), type (2), code (2) and transaction
// id (4). The length counts this header too, so two parameters give 12 + 2 * 4 = 20, written 0x14,
// and two payload bytes give 14, written 0x0E.
TEST(PtpContainer, CommandsEncodeToTheUsbLayout) {
  struct Case {
    const char* name;
    PtpContainer container;
    Bytes wire;
  };
  const Case cases[] = {
      {"GetDeviceInfo without parameters", makeCommand(op::STC_GetDeviceInfo, 0),
       bytes({0x0C, 0, 0, 0, 0x01, 0, 0x01, 0x10, 0, 0, 0, 0})},
      {"two parameters give length 20", makeCommand(op::STC_GetDevicePropDesc, 5, {0x5011, 7}),
       bytes({0x14, 0, 0, 0, 0x01, 0, 0x14, 0x10, 0x05, 0, 0, 0, 0x11, 0x50, 0, 0, 0x07, 0, 0, 0})},
      {"response", makeResponse(rc::PTPResponseCodeDeviceBusy, 0x01020304, {1}),
       bytes({0x10, 0, 0, 0, 0x03, 0, 0x19, 0x20, 0x04, 0x03, 0x02, 0x01, 0x01, 0, 0, 0})},
      {"data", PtpContainer{ContainerType::Data, op::STC_SetDevicePropValue, 9, {}, bytes({0xAA, 0xBB})},
       bytes({0x0E, 0, 0, 0, 0x02, 0, 0x16, 0x10, 0x09, 0, 0, 0, 0xAA, 0xBB})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto encoded = encodeContainer(c.container);
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(*encoded, c.wire);

    // Decodes the handwritten wire and not the encoder's output, so a mistake made the same way in
    // both directions cannot cancel itself out.
    const auto decoded = decodeContainer(c.wire);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded->type, c.container.type);
    EXPECT_EQ(decoded->code, c.container.code);
    EXPECT_EQ(decoded->transactionId, c.container.transactionId);
    EXPECT_EQ(decoded->parameters, c.container.parameters);
    EXPECT_EQ(decoded->payload, c.container.payload);
  }
}

TEST(PtpContainer, ACommandWithSixParametersIsRefused) {
  const auto encoded = encodeContainer(makeCommand(0x1001, 0, {1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(encoded.error, PtpError::TooManyParameters);
  // Responses are not limited: a camera may send more and we read them.
  EXPECT_TRUE(encodeContainer(makeResponse(0x2001, 0, {1, 2, 3, 4, 5, 6})).ok());
}

// Builds a response-shaped container whose parameters are 1, 2, 3 and so on. Type and length are
// each written into a single byte, so the count must stay at 60 or below: 12 + 4 * 60 = 252 fits,
// while 61 would give 256 and wrap to 0.
Bytes responseOf(std::size_t parameterCount, std::uint16_t type = 3) {
  const std::size_t length = 12 + 4 * parameterCount;
  Bytes wire = bytes({static_cast<int>(length), 0, 0, 0, type, 0, 0x01, 0x20, 0x07, 0, 0, 0});
  for (std::size_t i = 1; i <= parameterCount; ++i) {
    for (const int b : {static_cast<int>(i), 0, 0, 0}) wire.push_back(static_cast<std::uint8_t>(b));
  }
  return wire;
}

TEST(PtpContainer, DecodeLimitsAndMalformedInput) {
  struct Case {
    const char* name;
    Bytes wire;
    ContainerLimits limits;
    PtpError error;
    std::size_t parameters;
  };
  // Empty limits let a container of 36 bytes through, while the named limits refuse it. The length
  // field decides what is read: 14 leaves two bytes after the header, too few for a parameter, and
  // 16 in an 18-byte buffer leaves the two trailing nines unread.
  const Case cases[] = {
      {"12-byte response", responseOf(0), kResponseContainerLimits, PtpError::None, 0},
      {"32-byte response", responseOf(5), kResponseContainerLimits, PtpError::None, 5},
      {"36-byte response under the driver's limits", responseOf(6), kResponseContainerLimits,
       PtpError::TooLarge, 0},
      {"36-byte response without limits", responseOf(6), {}, PtpError::None, 6},
      {"data container where a response is expected", responseOf(1, 2), kResponseContainerLimits,
       PtpError::BadType, 0},
      {"24-byte event", responseOf(3, 4), kEventContainerLimits, PtpError::None, 3},
      {"28-byte event", responseOf(4, 4), kEventContainerLimits, PtpError::TooLarge, 0},
      {"type 0", responseOf(0, 0), {}, PtpError::BadType, 0},
      {"type 5", responseOf(0, 5), {}, PtpError::BadType, 0},
      {"shorter than a header", bytes({0x0C, 0, 0, 0, 3, 0, 1, 0x20}), {}, PtpError::Truncated, 0},
      {"length field under 12", bytes({0x0B, 0, 0, 0, 3, 0, 1, 0x20, 0, 0, 0, 0}), {},
       PtpError::BadLength, 0},
      {"length field beyond the data",
       bytes({0x14, 0, 0, 0, 3, 0, 1, 0x20, 0, 0, 0, 0, 1, 0, 0, 0}), {}, PtpError::Truncated, 0},
      {"partial last parameter is dropped",
       bytes({0x0E, 0, 0, 0, 3, 0, 1, 0x20, 0, 0, 0, 0, 1, 0}), {}, PtpError::None, 0},
      {"bytes after the length are ignored",
       bytes({0x10, 0, 0, 0, 3, 0, 1, 0x20, 0, 0, 0, 0, 1, 0, 0, 0, 9, 9}), {}, PtpError::None, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = decodeContainer(c.wire, c.limits);
    EXPECT_EQ(decoded.error, c.error);
    // The result holds a container only on success, so the parameters of a refused row must not be
    // touched.
    if (decoded.ok()) {
      // Every case numbers its parameters 1, 2, ...
      ASSERT_EQ(decoded->parameters.size(), c.parameters);
      for (std::size_t i = 0; i < c.parameters; ++i) EXPECT_EQ(decoded->parameters[i], i + 1);
    }
  }
}

// The length field reads 0x1000, or 4096 bytes, while just the 12 header bytes are there. A reader
// can thus learn how much is still to come before it can decode the whole.
TEST(PtpContainer, HeaderAloneReadsADataContainerStillArriving) {
  const Bytes head = bytes({0x00, 0x10, 0, 0, 2, 0, 0x09, 0x10, 0x03, 0, 0, 0});
  const auto header = decodeContainerHeader(head);
  ASSERT_TRUE(header.ok());
  EXPECT_EQ(header->length, 0x1000u);
  EXPECT_EQ(header->type, ContainerType::Data);
  EXPECT_EQ(header->code, op::STC_GetObject);
  EXPECT_EQ(header->transactionId, 3u);
  // The same 12 bytes fail as a full container, since 4096 were announced.
  EXPECT_EQ(decodeContainer(head).error, PtpError::Truncated);
}

TEST(PtpCodes, NamesForLogs) {
  EXPECT_EQ(responseName(0x2019), "PTPResponseCodeDeviceBusy");
  EXPECT_EQ(responseName(0x2020), "PTPResponseCodeSpecificationOfDestinationUnsupported");
  // An unknown code gives an empty optional and no placeholder text, even directly after a named
  // code such as 0x2020.
  EXPECT_FALSE(responseName(0x2021).has_value());
  EXPECT_FALSE(responseName(0x1FFF).has_value());
  EXPECT_EQ(operationName(0x941C), "VUC_GetEventEx");
  EXPECT_EQ(operationCode("VUC_GetVendorCodes"), 0x9439);
  // Looking up a code by name is case-sensitive.
  EXPECT_FALSE(operationCode("vuc_getvendorcodes").has_value());
  // A code with two names is logged under the first.
  EXPECT_EQ(eventName(0xC103), "VEV_PreviewImageAdded");
  EXPECT_EQ(ev::VEV_CaptureSkip, 0xC103);
  EXPECT_EQ(eventName(0x4004), "VEV_StoreAdded");
  // The log's 28 event names leave these two without one.
  EXPECT_FALSE(eventName(ev::SEV_ObjectRemoved).has_value());
  EXPECT_FALSE(eventName(ev::VEV_PtpIpOtherEvent).has_value());
  EXPECT_EQ(propertyName(0x5011), "DPC_DateTime");
  EXPECT_EQ(objectFormatName(0x3801), "OFC_EXIF_JPEG");
  EXPECT_EQ(dataTypeName(0xFFFF), "STR");
  EXPECT_EQ(dataTypeName(0x4002), "AUINT8");
  EXPECT_EQ(operationName(0x1006), "STC_GetNumObjects");
  EXPECT_FALSE(operationName(0x1FFF).has_value());
}

}  // namespace
}  // namespace solvane::ptp
