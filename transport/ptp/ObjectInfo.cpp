#include "ptp/ObjectInfo.h"

#include "ptp/ByteReader.h"
#include "ptp/ByteWriter.h"

namespace solvane::ptp {

PtpResult<ObjectInfo> decodeObjectInfo(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  ObjectInfo info;
  r.read(info.storageID);
  r.read(info.objectFormat);
  r.read(info.protectionStatus);
  r.read(info.objectCompressedSize);
  r.read(info.thumbFormat);
  r.read(info.thumbCompressedSize);
  r.read(info.thumbPixWidth);
  r.read(info.thumbPixHeight);
  r.read(info.imagePixWidth);
  r.read(info.imagePixHeight);
  r.read(info.imageBitDepth);
  r.read(info.parentObject);
  r.read(info.associationType);
  r.read(info.associationDesc);
  r.read(info.sequenceNumber);
  r.readString(info.filename);
  r.readString(info.captureDate);
  r.readString(info.modificationDate);
  r.readString(info.keywords);
  return {std::move(info), r.error()};
}

std::vector<std::uint8_t> encodeObjectInfo(const ObjectInfo& info) {
  ByteWriter w;
  w.write(info.storageID)
      .write(info.objectFormat)
      .write(info.protectionStatus)
      .write(info.objectCompressedSize)
      .write(info.thumbFormat)
      .write(info.thumbCompressedSize)
      .write(info.thumbPixWidth)
      .write(info.thumbPixHeight)
      .write(info.imagePixWidth)
      .write(info.imagePixHeight)
      .write(info.imageBitDepth)
      .write(info.parentObject)
      .write(info.associationType)
      .write(info.associationDesc)
      .write(info.sequenceNumber)
      .writeString(info.filename)
      .writeString(info.captureDate)
      .writeString(info.modificationDate)
      .writeString(info.keywords);
  return w.take();
}

}  // namespace solvane::ptp
