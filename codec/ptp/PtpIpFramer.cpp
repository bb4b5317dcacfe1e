/*
 * Collects stream bytes in one buffer and cuts whole packets off its front. append adds bytes and
 * next is then called until it stops returning Packet, since one append can complete several.
 * start_ marks the consumed part, and error_ blocks both calls until reset.
 */
#include "ptp/PtpIpFramer.h"

#include <cstddef>

namespace solvane::ptp {

void PtpIpFramer::append(std::span<const std::uint8_t> bytes) {
  if (error_ != PtpError::None) return;
  // Drop consumed bytes before growing, so the buffer holds at most one
  // packet plus what arrived with it.
  if (start_ > 0) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

PtpIpFramer::Status PtpIpFramer::next(std::vector<std::uint8_t>& packet) {
  if (error_ != PtpError::None) return Status::Failed;
  const std::span<const std::uint8_t> pending(buffer_.data() + start_, buffered());
  if (pending.size() < kPtpIpHeaderSize) return Status::NeedMore;
  const auto header = decodePtpIpHeader(pending);
  if (!header) {
    error_ = header.error;
    return Status::Failed;
  }
  // Tested before waiting for the body, so an oversized length fails at once instead of making the
  // buffer grow towards it.
  if (header->length > maxPacketLength_) {
    error_ = PtpError::TooLarge;
    return Status::Failed;
  }
  if (pending.size() < header->length) return Status::NeedMore;
  // Copies the packet out, so it stays valid when a later append moves the buffer.
  packet.assign(pending.begin(), pending.begin() + header->length);
  start_ += header->length;
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  return Status::Packet;
}

void PtpIpFramer::reset() {
  buffer_.clear();
  start_ = 0;
  error_ = PtpError::None;
}

}  // namespace solvane::ptp
