// Dataset decode: the first byte picks the decoder, the rest is its input.
// A successful decode, once normalised by one encode and decode, must stay
// the same through another.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "ptp/DeviceInfo.h"
#include "ptp/DevicePropDesc.h"
#include "ptp/ObjectInfo.h"
#include "ptp/PtpLists.h"
#include "ptp/StorageInfo.h"

using namespace solvane::ptp;

namespace {

// Failing the first decode is a normal outcome, but after one success each later decode has to
// succeed too. The comparison is between the second and third values, since the first may still
// hold something that encoding changes. `encode` must return plain bytes, not a result.
template <class Decode, class Encode>
void checkStable(std::span<const std::uint8_t> bytes, Decode decode, Encode encode) {
  const auto first = decode(bytes);
  if (!first.ok()) return;
  const auto second = decode(encode(*first));
  PTP_FUZZ_CHECK(second.ok());
  const auto third = decode(encode(*second));
  PTP_FUZZ_CHECK(third.ok() && *third == *second);
}

// Unwraps an encoder's result for checkStable. A refusal aborts, because the value to encode has
// just come out of the matching decoder.
template <class T>
T mustEncode(const PtpResult<T>& result) {
  PTP_FUZZ_CHECK(result.ok());
  return *result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without a first byte there is no selector, and `size - 1` would wrap around.
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  switch (data[0] % 7) {
    case 0:
      checkStable(
          bytes, [](auto in) { return decodeDeviceInfo(in); }, encodeDeviceInfo);
      break;
    case 1:
      checkStable(bytes, decodeObjectInfo, encodeObjectInfo);
      break;
    case 2:
      checkStable(bytes, decodeStorageInfo, encodeStorageInfo);
      break;
    case 3:
    case 4: {
      // Both remainders share this case and differ only in the width, which decoder and encoder
      // must use alike.
      const auto width = data[0] % 7 == 3 ? PropCodeWidth::Standard : PropCodeWidth::Extended;
      checkStable(
          bytes, [&](auto in) { return decodeDevicePropDesc(in, width); },
          [&](const DevicePropDesc& desc) { return mustEncode(encodeDevicePropDesc(desc, width)); });
      break;
    }
    case 5: {
      // The top bit picks the width separately from the remainder: 5 leads here with U16, while
      // 0x83 (131, also remainder 5) leads here with U32.
      const auto width = (data[0] & 0x80) ? EventCountWidth::U32 : EventCountWidth::U16;
      checkStable(
          bytes, [&](auto in) { return decodeVendorEventList(in, width); },
          [&](const std::vector<VendorEvent>& events) { return mustEncode(encodeVendorEventList(events, width)); });
      break;
    }
    case 6:
      checkStable(bytes, decodeUint32List,
                  [](const std::vector<std::uint32_t>& values) { return encodeUint32List(values); });
      break;
  }
  return 0;
}
