#include "ptp/DevicePropDesc.h"
#include "ptp/PtpCodes.h"
#include "ptp/PtpLists.h"

#include <gtest/gtest.h>

#include "TestBytes.h"

namespace solvane::ptp {
namespace {

using test::bytes;
using test::Bytes;

PropValue u8(std::uint64_t v) { return PropValue::fromUnsigned(dtc::UINT8, v); }
PropValue i8(std::int64_t v) { return PropValue::fromInt(dtc::INT8, v); }

struct DescCase {
  const char* name;
  PropCodeWidth width;
  Bytes wire;
  DevicePropDesc desc;
};

std::vector<DescCase> descCases() {
  std::vector<DescCase> cases;

  DevicePropDesc enumeration;
  enumeration.devicePropertyCode = 0xD20D;
  enumeration.dataType = dtc::UINT8;
  enumeration.getSet = 1;
  enumeration.factoryDefaultValue = u8(0);
  enumeration.currentValue = u8(1);
  enumeration.formFlag = kFormEnumeration;
  enumeration.enumerationValues = {u8(0), u8(1), u8(2)};
  // Byte 5 is the default and byte 7 the form flag of a one-byte property.
  cases.push_back({"UINT8 enumeration", PropCodeWidth::Standard,
                   bytes({0x0D, 0xD2, 0x02, 0x00, 0x01, 0x00, 0x01, 0x02, 0x03, 0x00, 0x00, 0x01, 0x02}),
                   enumeration});

  DevicePropDesc range;
  range.devicePropertyCode = prop::DPC_ExposureBiasCompensation;
  range.dataType = dtc::INT8;
  range.getSet = 1;
  range.factoryDefaultValue = i8(0);
  range.currentValue = i8(-3);
  range.formFlag = kFormRange;
  range.minimumValue = i8(-30);
  range.maximumValue = i8(30);
  range.stepSize = i8(1);
  cases.push_back({"INT8 range", PropCodeWidth::Standard,
                   bytes({0x10, 0x50, 0x01, 0x00, 0x01, 0x00, 0xFD, 0x01, 0xE2, 0x1E, 0x01}), range});

  DevicePropDesc extended;
  extended.devicePropertyCode = 0x1D011;
  extended.dataType = dtc::UINT16;
  extended.getSet = 0;
  extended.factoryDefaultValue = PropValue::fromUnsigned(dtc::UINT16, 0x8010);
  extended.currentValue = PropValue::fromUnsigned(dtc::UINT16, 0x0102);
  extended.formFlag = kFormEnumeration;
  extended.enumerationValues = {PropValue::fromUnsigned(dtc::UINT16, 0x0102)};
  // Every field after the 32-bit code lies two bytes further than in the standard form.
  cases.push_back({"extended UINT16 enumeration", PropCodeWidth::Extended,
                   bytes({0x11, 0xD0, 0x01, 0x00, 0x04, 0x00, 0x00, 0x10, 0x80, 0x02, 0x01, 0x02,
                          0x01, 0x00, 0x02, 0x01}),
                   extended});

  DevicePropDesc text;
  text.devicePropertyCode = prop::DPC_DateTime;
  text.dataType = dtc::STR;
  text.getSet = 1;
  text.factoryDefaultValue = PropValue::fromString("");
  text.currentValue = PropValue::fromString("ABC");
  text.formFlag = kFormNone;
  cases.push_back({"string without form", PropCodeWidth::Standard,
                   bytes({0x11, 0x50, 0xFF, 0xFF, 0x01, 0x00, 0x04, 'A', 0, 'B', 0, 'C', 0, 0, 0, 0x00}),
                   text});

  DevicePropDesc array;
  array.devicePropertyCode = 0xD0A3;
  array.dataType = dtc::AUINT8;
  array.getSet = 1;
  array.factoryDefaultValue = PropValue::fromArray(dtc::AUINT8, {});
  array.currentValue = PropValue::fromArray(dtc::AUINT8, {7, 8});
  array.formFlag = kFormNone;
  cases.push_back({"byte array", PropCodeWidth::Standard,
                   bytes({0xA3, 0xD0, 0x02, 0x40, 0x01, 0, 0, 0, 0, 2, 0, 0, 0, 7, 8, 0x00}), array});

  DevicePropDesc wide;
  wide.devicePropertyCode = 0xD1F1;
  wide.dataType = dtc::UINT32;
  wide.getSet = 0;
  wide.factoryDefaultValue = PropValue::fromUnsigned(dtc::UINT32, 0);
  wide.currentValue = PropValue::fromUnsigned(dtc::UINT32, 0xFFFFFFFF);
  wide.formFlag = kFormRange;
  wide.minimumValue = PropValue::fromUnsigned(dtc::UINT32, 0);
  wide.maximumValue = PropValue::fromUnsigned(dtc::UINT32, 0xFFFFFFFF);
  wide.stepSize = PropValue::fromUnsigned(dtc::UINT32, 1);
  cases.push_back({"UINT32 range", PropCodeWidth::Standard,
                   bytes({0xF1, 0xD1, 0x06, 0x00, 0x00, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,
                          0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}),
                   wide});
  return cases;
}

TEST(DevicePropDescDataset, FormsDecodeAndEncodeTheirLayout) {
  for (const DescCase& c : descCases()) {
    SCOPED_TRACE(c.name);
    const auto decoded = decodeDevicePropDesc(c.wire, c.width);
    ASSERT_TRUE(decoded.ok()) << ptpErrorName(decoded.error);
    EXPECT_EQ(*decoded, c.desc);
    const auto encoded = encodeDevicePropDesc(c.desc, c.width);
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(*encoded, c.wire);
  }
}

TEST(DevicePropDescDataset, EveryCutIsAnError) {
  for (const DescCase& c : descCases()) {
    SCOPED_TRACE(c.name);
    for (std::size_t cut = 0; cut < c.wire.size(); ++cut) {
      EXPECT_EQ(decodeDevicePropDesc(std::span(c.wire).first(cut), c.width).error, PtpError::Truncated)
          << cut;
    }
  }
}

TEST(DevicePropDescDataset, MalformedDescriptors) {
  // Data type 0 has no layout.
  EXPECT_EQ(decodeDevicePropDesc(bytes({0x0D, 0xD2, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00})).error,
            PtpError::BadType);
  // An enumeration that claims more values than follow.
  const auto shortList =
      decodeDevicePropDesc(bytes({0x0D, 0xD2, 0x02, 0x00, 0x01, 0x00, 0x01, 0x02, 0xFF, 0xFF, 0x00, 0x01}));
  EXPECT_EQ(shortList.error, PtpError::Truncated);
  EXPECT_EQ(shortList->enumerationValues.size(), 2u);
  // A form we do not know carries no form fields.
  const auto otherForm = decodeDevicePropDesc(bytes({0x0D, 0xD2, 0x02, 0x00, 0x01, 0x00, 0x01, 0x03}));
  ASSERT_TRUE(otherForm.ok());
  EXPECT_EQ(otherForm->formFlag, 3);
  EXPECT_TRUE(otherForm->enumerationValues.empty());
}

TEST(DevicePropDescDataset, EncoderRefusesWhatTheWireCannotCarry) {
  DevicePropDesc desc = descCases()[0].desc;
  desc.devicePropertyCode = 0x1D011;
  EXPECT_EQ(encodeDevicePropDesc(desc, PropCodeWidth::Standard).error, PtpError::BadValue);
  EXPECT_TRUE(encodeDevicePropDesc(desc, PropCodeWidth::Extended).ok());

  desc.enumerationValues.push_back(PropValue::fromUnsigned(dtc::UINT16, 3));
  EXPECT_EQ(encodeDevicePropDesc(desc, PropCodeWidth::Extended).error, PtpError::BadType);

  DevicePropDesc untyped;
  EXPECT_EQ(encodeDevicePropDesc(untyped).error, PtpError::BadType);
}

TEST(DevicePropValue, BareValueDataPhase) {
  const auto value = decodeDevicePropValue(bytes({0x34, 0x12, 0xEE}), dtc::INT16);
  ASSERT_TRUE(value.ok());
  EXPECT_EQ(value->toInt64(), 0x1234);
  EXPECT_EQ(decodeDevicePropValue(bytes({0x34}), dtc::INT16).error, PtpError::Truncated);
  const auto encoded = encodeDevicePropValue(PropValue::fromString("T"));
  ASSERT_TRUE(encoded.ok());
  EXPECT_EQ(*encoded, bytes({0x02, 'T', 0, 0, 0}));
}

TEST(PtpLists, Uint32Lists) {
  const Bytes wire = bytes({0x02, 0, 0, 0, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00});
  const auto decoded = decodeUint32List(wire);
  ASSERT_TRUE(decoded.ok());
  EXPECT_EQ(*decoded, (std::vector<std::uint32_t>{0x00010001, 0x00010002}));
  EXPECT_EQ(encodeUint32List(*decoded), wire);
  EXPECT_EQ(*decodeUint32List(bytes({0, 0, 0, 0})), std::vector<std::uint32_t>{});
  EXPECT_EQ(decodeUint32List(bytes({0x03, 0, 0, 0, 1, 0, 0, 0})).error, PtpError::Truncated);
  EXPECT_EQ(decodeUint32List(bytes({0x03, 0})).error, PtpError::Truncated);
}

TEST(PtpLists, VendorEventListsInBothCountWidths) {
  const std::vector<VendorEvent> events = {{0x4006, {0x5011, 2}}, {0x400D, {}}};
  const Bytes body = bytes({0x06, 0x40, 0x02, 0x00, 0x11, 0x50, 0, 0, 0x02, 0, 0, 0, 0x0D, 0x40, 0x00, 0x00});

  Bytes pollAnswer = bytes({0x02, 0x00});
  pollAnswer.insert(pollAnswer.end(), body.begin(), body.end());
  EXPECT_EQ(*encodeVendorEventList(events), pollAnswer);
  pollAnswer.resize(4100, 0);  // the poll's zeroed buffer
  const auto fromPoll = decodeVendorEventList(pollAnswer);
  ASSERT_TRUE(fromPoll.ok());
  EXPECT_EQ(*fromPoll, events);

  Bytes driverList = bytes({0x02, 0x00, 0x00, 0x00});
  driverList.insert(driverList.end(), body.begin(), body.end());
  EXPECT_EQ(*encodeVendorEventList(events, EventCountWidth::U32), driverList);
  EXPECT_EQ(*decodeVendorEventList(driverList, EventCountWidth::U32), events);

  // The second event's parameters are cut: the first event is kept.
  const Bytes cut = bytes({0x02, 0x00, 0x0D, 0x40, 0x00, 0x00, 0x06, 0x40, 0x01, 0x00, 0x11});
  const auto partial = decodeVendorEventList(cut);
  EXPECT_EQ(partial.error, PtpError::Truncated);
  EXPECT_EQ(*partial, (std::vector<VendorEvent>{{0x400D, {}}}));
  EXPECT_EQ(*decodeVendorEventList(bytes({0x00, 0x00})), std::vector<VendorEvent>{});
}

}  // namespace
}  // namespace solvane::ptp
