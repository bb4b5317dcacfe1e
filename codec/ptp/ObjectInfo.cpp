#include "ptp/ObjectInfo.h"

#include "ptp/DatasetFields.h"

namespace solvane::ptp {
namespace {

constexpr auto kFields = [](auto& io, auto& d) {
  io(d.storageID)(d.objectFormat)(d.protectionStatus)(d.objectCompressedSize)(d.thumbFormat)(
      d.thumbCompressedSize)(d.thumbPixWidth)(d.thumbPixHeight)(d.imagePixWidth)(d.imagePixHeight)(
      d.imageBitDepth)(d.parentObject)(d.associationType)(d.associationDesc)(d.sequenceNumber)(
      d.filename)(d.captureDate)(d.modificationDate)(d.keywords);
};

}  // namespace

PtpResult<ObjectInfo> decodeObjectInfo(std::span<const std::uint8_t> bytes) {
  return detail::decodeFields<ObjectInfo>(bytes, kFields);
}

PtpResult<ObjectInfo> decodeObjectInfoKeepingTerminators(std::span<const std::uint8_t> bytes) {
  return detail::decodeFields<ObjectInfo>(bytes, kFields, true);
}

std::vector<std::uint8_t> encodeObjectInfo(const ObjectInfo& info) { return detail::encodeFields(info, kFields); }

}  // namespace solvane::ptp
