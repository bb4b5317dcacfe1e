// PTP-over-USB answers reassembled from bulk transfers of any size and content,
// and event containers from the interrupt pipe.

#include "../FakeUsbTransfer.h"
#include "platform/usbcamera/PtpUsbLink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace platform::usbcamera;
    if (size < 2)
        return 0;
    // The first byte picks 16, 32, 48 or 64; a value of 5 gives (5 % 4 + 1) * 16 = 32.
    FakeUsbTransfer fake(std::size_t(data[0] % 4 + 1) * 16);
    // The + 1 keeps the step above zero, so the loop below ends; pieces run from 1 to 1786 bytes.
    const std::size_t piece = std::size_t(data[1]) * 7 + 1;
    for (std::size_t at = 2; at < size; at += piece)
        fake.reads.push_back({TransferStatus::ok, std::vector<std::uint8_t>(data + at, data + std::min(size, at + piece))});
    fake.events.push_back(std::vector<std::uint8_t>(data + 2, data + std::min<std::size_t>(size, 66)));
    PtpUsbLink link(fake, LinkSettings{std::chrono::milliseconds(0), std::size_t(1) << 20});
    // One link serves up to three calls, so reads that one leaves over reach the next.
    for (int i = 0; i < 3 && !fake.reads.empty(); ++i)
        link.transact(usbContainer(1, 0x1009, 0, {1}), nullptr);
    LinkError error = LinkError::none;
    link.pollEvent(std::chrono::milliseconds(0), error);
    return 0;
}
