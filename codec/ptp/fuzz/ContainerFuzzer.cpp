// Container decode: every input either fails cleanly or decodes to a
// container that re-encodes and decodes to itself.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "ptp/PtpContainer.h"

using namespace solvane::ptp;

namespace {

void checkRoundTrip(const PtpContainer& container) {
  const auto encoded = encodeContainer(container);
  if (!encoded.ok()) {
    // The one refusal allowed: decoding may accept a command with more parameters than the encoder
    // takes. A refusal for another type, or within that limit, aborts.
    PTP_FUZZ_CHECK(container.type == ContainerType::Command &&
                   container.parameters.size() > kMaxCommandParameters);
    return;
  }
  // Passes no limits, whichever ones the first decode ran under.
  const auto again = decodeContainer(*encoded);
  PTP_FUZZ_CHECK(again.ok());
  PTP_FUZZ_CHECK(again->type == container.type && again->code == container.code &&
                 again->transactionId == container.transactionId &&
                 again->parameters == container.parameters && again->payload == container.payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  (void)decodeContainerHeader(bytes);
  for (const ContainerLimits& limits : {ContainerLimits{}, kResponseContainerLimits, kEventContainerLimits}) {
    const auto decoded = decodeContainer(bytes, limits);
    if (!decoded.ok()) continue;
    // A decoder must not yield more than it was given: two parameters and 10 payload bytes need an
    // input of at least 18 bytes plus the header.
    PTP_FUZZ_CHECK(decoded->parameters.size() * 4 + decoded->payload.size() + kContainerHeaderSize <= size);
    checkRoundTrip(*decoded);
  }
  return 0;
}
