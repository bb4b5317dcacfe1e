// The PTP-IP command stream's framing and data-phase collection, fed arbitrary bytes in pieces.

#include "BGLPtpIpService.h"
#include "BGLStreams.h"

namespace {
struct Sink : bellgate::BGLCommandInputStreamDelegate {
    void commandInputDidReceiveError(bellgate::BGLCommandInputStream&, const bellgate::BGLError&) override {}
    void commandInputDidReceiveException(bellgate::BGLCommandInputStream&, const bellgate::BGLError&) override {}
    void commandInputDidReceiveInitCommandAck(bellgate::BGLCommandInputStream&, std::int32_t) override {}
    void commandInputDidReceiveCommandResponse(bellgate::BGLCommandInputStream&, const bellgate::Bytes& packet,
                                               std::optional<bellgate::Bytes>) override
    {
        // A packet the conversion refuses ends here, so its exception cannot reach the loop that
        // feeds the stream and cut off the pieces after it.
        try {
            bellgate::BGLPtpIpService::convertPtpResponseFrom(packet);
        } catch (const bellgate::BGLException&) {
        }
    }
    void commandInputDidDetectEol(bellgate::BGLCommandInputStream&) override {}
    void commandInputHasBytesAvailable(bellgate::BGLCommandInputStream&) override {}
    void commandInputDidReceiveInitFail(bellgate::BGLCommandInputStream&) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Sink sink;
    // The stream is given the sink's address, so the sink is declared first and destroyed last.
    bellgate::BGLCommandInputStream stream(platform::net::makeStreamPair("127.0.0.1", 9).input, &sink);
    stream.setDataPhaseLimit(1 << 20); // a caller's bound; the ceiling would only cost the fuzzer time
    // The first byte picks a piece length of 1 to 17 and is not fed itself: 0x12 is 18, 18 % 17 +
    // 1 gives 2. Empty input has no byte to read, and the loop then does not run.
    const std::size_t piece = size > 0 ? data[0] % 17 + 1 : 1;
    try {
        // The last piece is cut at the end of the input: size 10 with pieces of 4 feeds bytes 1-4,
        // 5-8 and 9.
        for (std::size_t at = 1; at < size; at += piece)
            stream.receive(bellgate::Bytes(data + at, data + std::min(size, at + piece)));
    } catch (const bellgate::BGLException&) {
    }
    return 0;
}
