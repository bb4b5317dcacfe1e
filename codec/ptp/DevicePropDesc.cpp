#include "ptp/DevicePropDesc.h"

#include <algorithm>

#include "ptp/ByteReader.h"
#include "ptp/ByteWriter.h"

namespace solvane::ptp {
namespace {

void readForm(ByteReader& r, DevicePropDesc& desc) {
  if (desc.formFlag == kFormRange) {
    r.readValue(desc.dataType, desc.minimumValue);
    r.readValue(desc.dataType, desc.maximumValue);
    r.readValue(desc.dataType, desc.stepSize);
  } else if (desc.formFlag == kFormEnumeration) {
    std::uint16_t count = 0;
    if (!r.read(count)) return;
    // Every value takes at least one byte, so this bounds the reservation.
    desc.enumerationValues.reserve(std::min<std::size_t>(count, r.remaining()));
    for (std::uint16_t i = 0; i < count; ++i) {
      PropValue value;
      if (!r.readValue(desc.dataType, value)) return;
      desc.enumerationValues.push_back(std::move(value));
    }
  }
}

}  // namespace

PtpResult<DevicePropDesc> decodeDevicePropDesc(std::span<const std::uint8_t> bytes,
                                               PropCodeWidth width) {
  ByteReader r(bytes);
  DevicePropDesc desc;
  if (width == PropCodeWidth::Extended) {
    r.read(desc.devicePropertyCode);
  } else {
    std::uint16_t code = 0;
    if (r.read(code)) desc.devicePropertyCode = code;
  }
  r.read(desc.dataType);
  r.read(desc.getSet);
  r.readValue(desc.dataType, desc.factoryDefaultValue);
  r.readValue(desc.dataType, desc.currentValue);
  r.read(desc.formFlag);
  if (r.ok()) readForm(r, desc);
  return {std::move(desc), r.error()};
}

PtpResult<std::vector<std::uint8_t>> encodeDevicePropDesc(const DevicePropDesc& desc,
                                                          PropCodeWidth width) {
  using Bytes = std::vector<std::uint8_t>;
  if (width == PropCodeWidth::Standard && desc.devicePropertyCode > 0xFFFF) {
    return ptpFailure<Bytes>(PtpError::BadValue);
  }
  if (desc.formFlag == kFormEnumeration && desc.enumerationValues.size() > 0xFFFF) {
    return ptpFailure<Bytes>(PtpError::BadValue);
  }
  std::vector<const PropValue*> values = {&desc.factoryDefaultValue, &desc.currentValue};
  if (desc.formFlag == kFormRange) {
    values.insert(values.end(), {&desc.minimumValue, &desc.maximumValue, &desc.stepSize});
  } else if (desc.formFlag == kFormEnumeration) {
    for (const PropValue& value : desc.enumerationValues) values.push_back(&value);
  }
  const bool typesMatch = std::all_of(values.begin(), values.end(), [&](const PropValue* value) {
    return value->dataType == desc.dataType;
  });
  if (!typesMatch) return ptpFailure<Bytes>(PtpError::BadType);

  ByteWriter w;
  if (width == PropCodeWidth::Extended) {
    w.write(desc.devicePropertyCode);
  } else {
    w.write(static_cast<std::uint16_t>(desc.devicePropertyCode));
  }
  w.write(desc.dataType).write(desc.getSet);
  if (!w.writeValue(desc.factoryDefaultValue)) return ptpFailure<Bytes>(PtpError::BadType);
  w.writeValue(desc.currentValue);
  w.write(desc.formFlag);
  if (desc.formFlag == kFormRange) {
    w.writeValue(desc.minimumValue);
    w.writeValue(desc.maximumValue);
    w.writeValue(desc.stepSize);
  } else if (desc.formFlag == kFormEnumeration) {
    w.write(static_cast<std::uint16_t>(desc.enumerationValues.size()));
    for (const PropValue& value : desc.enumerationValues) w.writeValue(value);
  }
  return {w.take()};
}

PtpResult<PropValue> decodeDevicePropValue(std::span<const std::uint8_t> bytes,
                                           std::uint16_t dataType) {
  ByteReader r(bytes);
  PropValue value;
  r.readValue(dataType, value);
  return {std::move(value), r.error()};
}

PtpResult<std::vector<std::uint8_t>> encodeDevicePropValue(const PropValue& value) {
  ByteWriter w;
  if (!w.writeValue(value)) return ptpFailure<std::vector<std::uint8_t>>(PtpError::BadType);
  return {w.take()};
}

}  // namespace solvane::ptp
