// The PTP-IP event connection as the service reads it: framing, events (with
// their relay to the device) and probe requests, fed arbitrary bytes in pieces.

#include "BGLPtpIpService.h"
#include "BGLStreams.h"
#include "platform/runloop/RunLoop.h"

namespace {
struct Relay : bellgate::BGLPtpIpServiceDelegate {
    void didLostConnectedDevice(bellgate::BGLPtpIpService&) override {}
    void didAddObject(std::uint32_t handle) override { sum += handle; }
    void didReceivePTPEvent(const bellgate::Bytes& packet) override { sum += packet.size(); }
    std::uint64_t sum = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static platform::RunLoop& loop = platform::RunLoop::current();
    static Relay relay;
    {
        bellgate::BGLPtpIpService service("127.0.0.1", 9, "127.0.0.1");
        service.setDelegate(&relay);
        bellgate::BGLEventInputStream stream(platform::net::makeStreamPair("127.0.0.1", 9).input, &service);
        const std::size_t piece = size > 0 ? data[0] % 29 + 1 : 1;
        try {
            for (std::size_t at = 1; at < size; at += piece)
                stream.receive(bellgate::Bytes(data + at, data + std::min(size, at + piece)));
        } catch (const bellgate::BGLException&) {
        }
    }
    // What the connection posted to its loop (reports of a connection that is
    // gone by now) runs here, instead of piling up for the whole run.
    while (loop.runOnce(std::chrono::nanoseconds(0), false) == platform::RunLoop::RunResult::handledSource) {
    }
    return 0;
}
