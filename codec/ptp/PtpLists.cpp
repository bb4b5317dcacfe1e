/*
 * Converts two kinds of counted list between bytes and vectors: plain 32-bit values, and events
 * that each carry their own parameter list. Decoding goes through a ByteReader, whose error is
 * returned beside whatever was collected, so a caller checks the result before taking the list as
 * complete. Encoding goes through a ByteWriter, and only the event list can refuse its input. Both
 * event functions need the same width for the same data, since the bytes don't tell which one was
 * used.
 */
#include "ptp/PtpLists.h"

#include <algorithm>

#include "ptp/ByteReader.h"
#include "ptp/ByteWriter.h"

namespace solvane::ptp {

PtpResult<std::vector<std::uint32_t>> decodeUint32List(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  std::vector<std::uint32_t> values;
  r.readArray(values);
  return {std::move(values), r.error()};
}

std::vector<std::uint8_t> encodeUint32List(std::span<const std::uint32_t> values) {
  ByteWriter w;
  w.writeArray(values);
  return w.take();
}

PtpResult<std::vector<VendorEvent>> decodeVendorEventList(std::span<const std::uint8_t> bytes,
                                                          EventCountWidth width) {
  ByteReader r(bytes);
  std::uint32_t count = 0;
  if (width == EventCountWidth::U32) {
    r.read(count);
  } else {
    std::uint16_t shortCount = 0;
    // A failed read keeps the count at 0, so the loop is skipped and the caller gets an empty list
    // with the error.
    if (r.read(shortCount)) count = shortCount;
  }
  std::vector<VendorEvent> events;
  // An event takes at least four bytes.
  events.reserve(std::min<std::size_t>(count, r.remaining() / 4));
  for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
    VendorEvent event;
    std::uint16_t parameterCount = 0;
    r.read(event.code);
    r.read(parameterCount);
    // Checked before the resize, so a large count in a short input can't cause a large allocation.
    // With 11 bytes left, 11 / 4 = 2, so a count of 3 fails and this event is not added.
    if (r.remaining() / 4 < parameterCount) r.fail(PtpError::Truncated);
    if (!r.ok()) break;
    event.parameters.resize(parameterCount);
    for (std::uint32_t& parameter : event.parameters) r.read(parameter);
    events.push_back(std::move(event));
  }
  return {std::move(events), r.error()};
}

PtpResult<std::vector<std::uint8_t>> encodeVendorEventList(const std::vector<VendorEvent>& events,
                                                           EventCountWidth width) {
  using Bytes = std::vector<std::uint8_t>;
  const std::size_t maxEvents = width == EventCountWidth::U16 ? 0xFFFF : 0xFFFFFFFF;
  const bool tooManyParameters = std::any_of(events.begin(), events.end(), [](const VendorEvent& e) {
    return e.parameters.size() > 0xFFFF;
  });
  // Checked before the first write, so the casts to 16 and 32 bits below can't cut a size short.
  if (events.size() > maxEvents || tooManyParameters) return ptpFailure<Bytes>(PtpError::BadValue);

  ByteWriter w;
  if (width == EventCountWidth::U32) {
    w.write(static_cast<std::uint32_t>(events.size()));
  } else {
    w.write(static_cast<std::uint16_t>(events.size()));
  }
  for (const VendorEvent& event : events) {
    w.write(event.code).write(static_cast<std::uint16_t>(event.parameters.size()));
    for (const std::uint32_t parameter : event.parameters) w.write(parameter);
  }
  return {w.take()};
}

}  // namespace solvane::ptp
