#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "simulator/core/CameraModel.h"
#include "simulator/core/ObjectStore.h"

namespace sim {

struct PendingEvent {
    std::uint16_t code = 0;
    std::vector<std::uint32_t> parameters;
};

// The data phases the camera sends and reads, in the PTP byte layouts.
namespace dataset {

std::vector<std::uint8_t> deviceInfo(const CameraModel& model, const std::vector<std::uint16_t>& properties);
// The DevicePropDesc dataset; `extended` writes the property code as u32.
std::vector<std::uint8_t> propDesc(const PropertyModel& property, bool extended);
std::vector<std::uint8_t> propValue(const PropertyModel& property);
// A value sent by the host for a property of this type; none when the bytes do not hold one.
std::optional<PropValue> parseValue(std::uint16_t dataType, std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> objectInfo(const CameraObject& object);
std::vector<std::uint8_t> storageInfo(const StorageModel& storage, std::uint64_t used, std::uint32_t freeImages);
std::vector<std::uint8_t> u32List(const std::vector<std::uint32_t>& values);
// The vendor event list: u16 count, then per event u16 code, u16 parameter count and the parameters.
std::vector<std::uint8_t> eventList(const std::vector<PendingEvent>& events);
std::vector<std::uint8_t> u32Value(std::uint32_t value);
std::vector<std::uint8_t> u64Value(std::uint64_t value);

} // namespace dataset

} // namespace sim
