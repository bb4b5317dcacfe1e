/*
 * Feeds a byte stream to the framer in pieces of varying size and checks that whole packets come
 * out unchanged and in order. Bytes go in through append(), and next() is called until it stops
 * returning Packet. What is left over stays buffered for the next append(), while a bad length
 * blocks the framer until reset().
 */
#include "ptp/PtpIpFramer.h"

#include <gtest/gtest.h>

#include "TestBytes.h"

namespace solvane::ptp {
namespace {

using test::bytes;
using test::Bytes;

using Status = PtpIpFramer::Status;

// The length in the first four bytes counts the whole packet, header included: 12 here and 8 for
// the probe.
const Bytes kInitEventRequest = bytes({0x0C, 0, 0, 0, 0x03, 0, 0, 0, 0x01, 0, 0, 0});
const Bytes kProbeRequest = bytes({0x08, 0, 0, 0, 0x0D, 0, 0, 0});

// Stops on NeedMore and on Failed alike, so a caller that must tell them apart has to ask the
// framer afterwards.
std::vector<Bytes> drain(PtpIpFramer& framer) {
  std::vector<Bytes> packets;
  Bytes packet;
  while (framer.next(packet) == Status::Packet) packets.push_back(packet);
  return packets;
}

TEST(PtpIpFramer, APacketInPiecesIsReportedOnceWhenComplete) {
  PtpIpFramer framer;
  Bytes packet;
  framer.append(std::span(kInitEventRequest).subspan(0, 3));
  EXPECT_EQ(framer.next(packet), Status::NeedMore);
  framer.append(std::span(kInitEventRequest).subspan(3, 5));  // header complete, body not
  EXPECT_EQ(framer.next(packet), Status::NeedMore);
  framer.append(std::span(kInitEventRequest).subspan(8, 4));
  ASSERT_EQ(framer.next(packet), Status::Packet);
  EXPECT_EQ(packet, kInitEventRequest);
  EXPECT_EQ(framer.next(packet), Status::NeedMore);
  EXPECT_EQ(framer.buffered(), 0u);
}

TEST(PtpIpFramer, ConcatenatedPacketsComeOutInOrder) {
  PtpIpFramer framer;
  Bytes stream = kInitEventRequest;
  stream.insert(stream.end(), kProbeRequest.begin(), kProbeRequest.end());
  stream.insert(stream.end(), kInitEventRequest.begin(), kInitEventRequest.begin() + 5);
  framer.append(stream);
  EXPECT_EQ(drain(framer), (std::vector<Bytes>{kInitEventRequest, kProbeRequest}));
  EXPECT_EQ(framer.buffered(), 5u);

  // The five buffered bytes and these seven make up the 12-byte packet.
  framer.append(std::span(kInitEventRequest).subspan(5));
  EXPECT_EQ(drain(framer), std::vector<Bytes>{kInitEventRequest});
}

TEST(PtpIpFramer, EverySplitOfAStreamGivesTheSamePackets) {
  Bytes stream = kProbeRequest;
  stream.insert(stream.end(), kInitEventRequest.begin(), kInitEventRequest.end());
  stream.insert(stream.end(), kProbeRequest.begin(), kProbeRequest.end());
  for (std::size_t step = 1; step <= stream.size(); ++step) {
    SCOPED_TRACE(step);
    PtpIpFramer framer;
    std::vector<Bytes> packets;
    for (std::size_t at = 0; at < stream.size(); at += step) {
      // The last piece may be shorter than the step: with 28 bytes and a step of 3, one byte is
      // left at offset 27. A subspan reaching past the end would be undefined behaviour.
      framer.append(std::span(stream).subspan(at, std::min(step, stream.size() - at)));
      for (Bytes& p : drain(framer)) packets.push_back(std::move(p));
    }
    EXPECT_EQ(packets, (std::vector<Bytes>{kProbeRequest, kInitEventRequest, kProbeRequest}));
  }
}

TEST(PtpIpFramer, LengthUnderEightFailsForGood) {
  PtpIpFramer framer;
  framer.append(bytes({0x04, 0, 0, 0, 0x0D, 0, 0, 0}));
  Bytes packet;
  EXPECT_EQ(framer.next(packet), Status::Failed);
  EXPECT_EQ(framer.error(), PtpError::BadLength);
  // A valid packet after the bad length does not revive the framer, because the stream position
  // can no longer be known.
  framer.append(kProbeRequest);
  EXPECT_EQ(framer.next(packet), Status::Failed);

  framer.reset();
  framer.append(kProbeRequest);
  EXPECT_EQ(framer.next(packet), Status::Packet);
}

TEST(PtpIpFramer, LengthsAreBoundedByTheMaximum) {
  // The largest Data packet is accepted (it waits for its bytes); one more is refused.
  PtpIpFramer framer;
  // Little-endian 0x0400000C: 64 MiB of payload plus the 12 bytes of header and transaction id.
  framer.append(bytes({0x0C, 0x00, 0x00, 0x04, 0x0A, 0, 0, 0}));
  Bytes packet;
  EXPECT_EQ(framer.next(packet), Status::NeedMore);

  PtpIpFramer tooLong;
  tooLong.append(bytes({0x0D, 0x00, 0x00, 0x04, 0x0A, 0, 0, 0}));
  EXPECT_EQ(tooLong.next(packet), Status::Failed);
  EXPECT_EQ(tooLong.error(), PtpError::TooLarge);

  // The maximum covers the whole packet, so 11 is one too few for 12 bytes.
  PtpIpFramer small(11);
  small.append(kInitEventRequest);
  EXPECT_EQ(small.next(packet), Status::Failed);
  EXPECT_EQ(small.error(), PtpError::TooLarge);
}

}  // namespace
}  // namespace solvane::ptp
