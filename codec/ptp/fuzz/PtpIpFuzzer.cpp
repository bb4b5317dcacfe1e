// PTP-IP framing and packet decode: the stream is fed in pieces whose size
// comes from the first byte; each framed packet is decoded, and a decoded
// packet must be stable through encode and decode.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "ptp/PtpIpFramer.h"
#include "ptp/PtpIpPacket.h"

using namespace solvane::ptp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t step = data[0] % 16 + 1;
  const std::span<const std::uint8_t> stream(data + 1, size - 1);

  // A small maximum keeps big length fields from waiting for megabytes.
  PtpIpFramer framer(4096);
  std::vector<std::uint8_t> packet;
  std::size_t framedBytes = 0;
  for (std::size_t at = 0; at < stream.size(); at += step) {
    framer.append(stream.subspan(at, std::min(step, stream.size() - at)));
    PtpIpFramer::Status status;
    while ((status = framer.next(packet)) == PtpIpFramer::Status::Packet) {
      PTP_FUZZ_CHECK(packet.size() >= kPtpIpHeaderSize && packet.size() <= framer.maxPacketLength());
      framedBytes += packet.size();
      const auto decoded = decodePtpIpPacket(packet);
      if (!decoded.ok()) continue;
      const auto again = decodePtpIpPacket(encodePtpIpPacket(*decoded));
      PTP_FUZZ_CHECK(again.ok());
      const auto third = decodePtpIpPacket(encodePtpIpPacket(*again));
      PTP_FUZZ_CHECK(third.ok() && *third == *again);
    }
    if (status == PtpIpFramer::Status::Failed) break;
  }
  PTP_FUZZ_CHECK(framedBytes <= stream.size());
  return 0;
}
