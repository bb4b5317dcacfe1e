#include "ptp/DeviceInfo.h"
#include "ptp/ObjectInfo.h"
#include "ptp/PtpCodes.h"
#include "ptp/StorageInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TestBytes.h"

namespace solvane::ptp {
namespace {

using test::bytes;
using test::Bytes;
using test::concat;

// A PTP string of ASCII text: count (units with terminator), UTF-16LE, NUL.
Bytes ptpString(const std::string& ascii) {
  if (ascii.empty()) return {0};
  Bytes out{static_cast<std::uint8_t>(ascii.size() + 1)};
  for (const char c : ascii) {
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

const Bytes kDeviceInfoWire = concat({
    bytes({0x64, 0x00,              // StandardVersion 100
           0x06, 0x00, 0x00, 0x00,  // VendorExtensionID
           0x64, 0x00}),            // VendorExtensionVersion
    bytes({0x00}),                  // VendorExtensionDesc ""
    bytes({0x00, 0x00,              // FunctionalMode
           0x02, 0, 0, 0, 0x01, 0x10, 0x39, 0x94,  // OperationsSupported
           0x01, 0, 0, 0, 0x02, 0x40,              // EventsSupported
           0x01, 0, 0, 0, 0x11, 0x50,              // DevicePropertiesSupported
           0x00, 0, 0, 0,                          // CaptureFormats (empty)
           0x01, 0, 0, 0, 0x01, 0x38}),            // ImageFormats
    ptpString("Halvo"), ptpString("Y 10"), ptpString("1.00"), ptpString(""),
});

DeviceInfo expectedDeviceInfo() {
  DeviceInfo info;
  info.standardVersion = 100;
  info.vendorExtensionID = 6;
  info.vendorExtensionVersion = 100;
  info.operationsSupported = {op::STC_GetDeviceInfo, op::VUC_GetVendorCodes};
  info.eventsSupported = {ev::SEV_ObjectAdded};
  info.devicePropertiesSupported = {prop::DPC_DateTime};
  info.imageFormats = {ofc::OFC_EXIF_JPEG};
  info.manufacturer = "Halvo";
  info.model = "Y 10";
  info.deviceVersion = "1.00";
  return info;
}

TEST(DeviceInfoDataset, DecodesAndEncodesTheWireLayout) {
  const auto decoded = decodeDeviceInfo(kDeviceInfoWire);
  ASSERT_TRUE(decoded.ok()) << ptpErrorName(decoded.error);
  EXPECT_EQ(*decoded, expectedDeviceInfo());
  EXPECT_TRUE(decoded->supportsOperation(0x9439));
  EXPECT_FALSE(decoded->supportsOperation(0x90C2));
  EXPECT_EQ(encodeDeviceInfo(expectedDeviceInfo()), kDeviceInfoWire);
}

TEST(DeviceInfoDataset, EveryCutFailsAndKeepsTheFieldsBeforeIt) {
  const std::size_t afterModel = kDeviceInfoWire.size() - ptpString("").size() - ptpString("1.00").size();
  // Where each of the 14 fields of kDeviceInfoWire ends.
  const std::size_t fieldEnds[] = {2, 6, 8, 9, 11, 19, 25, 31, 35, 41, 54, 65, 76, 77};
  ASSERT_EQ(fieldEnds[13], kDeviceInfoWire.size());
  for (std::size_t cut = 0; cut < kDeviceInfoWire.size(); ++cut) {
    SCOPED_TRACE(cut);
    std::size_t fieldsRead = 99;
    const auto decoded = decodeDeviceInfo(std::span(kDeviceInfoWire).first(cut), &fieldsRead);
    EXPECT_EQ(decoded.error, PtpError::Truncated);
    EXPECT_EQ(decoded->model, cut >= afterModel ? "Y 10" : "");
    EXPECT_EQ(fieldsRead, std::size_t(std::upper_bound(std::begin(fieldEnds), std::end(fieldEnds), cut) -
                                      std::begin(fieldEnds)));
  }
  std::size_t wholeCount = 0;
  EXPECT_TRUE(decodeDeviceInfo(kDeviceInfoWire, &wholeCount).ok());
  EXPECT_EQ(wholeCount, 14u);
  // A trailer after SerialNumber is not part of the dataset.
  Bytes longer = kDeviceInfoWire;
  longer.push_back(0x55);
  EXPECT_TRUE(decodeDeviceInfo(longer).ok());
}

TEST(DeviceInfoDataset, AHugeArrayCountIsTruncationNotAnAllocation) {
  Bytes wire = kDeviceInfoWire;
  wire[11] = 0xFF;  // OperationsSupported count
  wire[12] = 0xFF;
  wire[13] = 0xFF;
  wire[14] = 0x7F;
  const auto decoded = decodeDeviceInfo(wire);
  EXPECT_EQ(decoded.error, PtpError::Truncated);
  EXPECT_TRUE(decoded->operationsSupported.empty());
}

const Bytes kObjectInfoFixed = bytes({
    0x01, 0x00, 0x01, 0x00,  // 0 StorageID 0x00010001
    0x01, 0x38,              // 4 ObjectFormat EXIF/JPEG
    0x01, 0x00,              // 6 ProtectionStatus read-only
    0x56, 0x34, 0x12, 0x00,  // 8 ObjectCompressedSize
    0x08, 0x38,              // 12 ThumbFormat JFIF
    0x00, 0x10, 0x00, 0x00,  // 14 ThumbCompressedSize
    0xA0, 0x00, 0x00, 0x00,  // 18 ThumbPixWidth 160
    0x78, 0x00, 0x00, 0x00,  // 22 ThumbPixHeight 120
    0x70, 0x17, 0x00, 0x00,  // 26 ImagePixWidth 6000
    0xA0, 0x0F, 0x00, 0x00,  // 30 ImagePixHeight 4000
    0x18, 0x00, 0x00, 0x00,  // 34 ImageBitDepth 24
    0x00, 0x01, 0x00, 0x00,  // 38 ParentObject
    0x01, 0x00,              // 42 AssociationType
    0x02, 0x00, 0x00, 0x00,  // 44 AssociationDesc
    0x03, 0x00, 0x00, 0x00,  // 48 SequenceNumber
});

TEST(ObjectInfoDataset, FieldsSitAtTheirOffsets) {
  const Bytes wire = concat({kObjectInfoFixed, ptpString("DSC_0001.JPG"), ptpString("20240102T030405"),
                             ptpString(""), ptpString("k")});
  const auto decoded = decodeObjectInfo(wire);
  ASSERT_TRUE(decoded.ok());
  const ObjectInfo& info = *decoded;
  EXPECT_EQ(info.storageID, 0x00010001u);
  EXPECT_EQ(info.objectFormat, ofc::OFC_EXIF_JPEG);
  EXPECT_EQ(info.protectionStatus, 1);
  EXPECT_EQ(info.objectCompressedSize, 0x123456u);
  EXPECT_EQ(info.thumbFormat, ofc::OFC_JFIF);
  EXPECT_EQ(info.thumbCompressedSize, 0x1000u);
  EXPECT_EQ(info.thumbPixWidth, 160u);
  EXPECT_EQ(info.thumbPixHeight, 120u);
  EXPECT_EQ(info.imagePixWidth, 6000u);
  EXPECT_EQ(info.imagePixHeight, 4000u);
  EXPECT_EQ(info.imageBitDepth, 24u);
  EXPECT_EQ(info.parentObject, 0x100u);
  EXPECT_EQ(info.associationType, 1);
  EXPECT_EQ(info.associationDesc, 2u);
  EXPECT_EQ(info.sequenceNumber, 3u);
  EXPECT_EQ(info.filename, "DSC_0001.JPG");
  EXPECT_EQ(info.captureDate, "20240102T030405");
  EXPECT_EQ(info.modificationDate, "");
  EXPECT_EQ(info.keywords, "k");
  EXPECT_EQ(encodeObjectInfo(info), wire);

  for (std::size_t cut = 0; cut < wire.size(); ++cut) {
    EXPECT_FALSE(decodeObjectInfo(std::span(wire).first(cut)).ok()) << cut;
  }
}

TEST(ObjectInfoDataset, AFilenameRunningPastTheEndIsAnError) {
  const Bytes wire = concat({kObjectInfoFixed, bytes({0x40, 'A', 0})});
  const auto decoded = decodeObjectInfo(wire);
  EXPECT_EQ(decoded.error, PtpError::Truncated);
  EXPECT_EQ(decoded->sequenceNumber, 3u);
  EXPECT_EQ(decoded->filename, "");
}

TEST(StorageInfoDataset, DecodesAndEncodesTheWireLayout) {
  const Bytes wire = concat({bytes({0x04, 0x00,                                      // removable RAM
                                    0x02, 0x00,                                      // DCF
                                    0x00, 0x00,                                      // read-write
                                    0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,  // 64 GiB
                                    0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00,  // 2 GiB free
                                    0xE8, 0x03, 0x00, 0x00}),                        // 1000 images
                             ptpString("SD1"), ptpString("")});
  const StorageInfo expected{4, 2, 0, 0x1000000000ull, 0x80000000ull, 1000, "SD1", ""};
  const auto decoded = decodeStorageInfo(wire);
  ASSERT_TRUE(decoded.ok());
  EXPECT_EQ(*decoded, expected);
  EXPECT_EQ(encodeStorageInfo(expected), wire);
  EXPECT_EQ(decodeStorageInfo(std::span(wire).first(25)).error, PtpError::Truncated);
}

}  // namespace
}  // namespace solvane::ptp
