#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ptp/PtpError.h"
#include "ptp/PtpIpPacket.h"

namespace solvane::ptp {

// Cuts a PTP-IP byte stream into packets by their length fields. Bytes may
// arrive in any pieces; a packet is handed out once it is complete.
// A length under 8 (which could never advance the stream) or above the
// configured maximum fails the framer for good: the connection is unusable.
class PtpIpFramer {
 public:
  enum class Status { Packet, NeedMore, Failed };

  explicit PtpIpFramer(std::uint32_t maxPacketLength = kMaxPtpIpDataPacketLength)
      : maxPacketLength_(maxPacketLength) {}

  // Ignored once the framer has failed.
  void append(std::span<const std::uint8_t> bytes);

  // Packet: `packet` holds the next whole packet. NeedMore: wait for bytes.
  // Failed: see error().
  Status next(std::vector<std::uint8_t>& packet);

  PtpError error() const { return error_; }
  std::size_t buffered() const { return buffer_.size() - start_; }
  std::uint32_t maxPacketLength() const { return maxPacketLength_; }
  void reset();

 private:
  std::uint32_t maxPacketLength_;
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;
  PtpError error_ = PtpError::None;
};

}  // namespace solvane::ptp
