/*
 * Exercises the USB adapter at three levels: raw containers through transact, decoded commands
 * through handle, and the same handle through the in-process camera interface. Each adapter wraps
 * a fresh core built from the y20 table, and a session is opened with 0x1002 before the operations
 * that follow. Injected faults are observed as the fault field of a reply.
 */
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "simulator/usb/UsbAdapter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using sim::usb::Reply;

// Builds a command container: length, type 1, code, transaction ID and parameters, low byte first.
// One parameter gives a length of 12 + 4 = 16.
Bytes command(std::uint16_t code, std::uint32_t tid, std::vector<std::uint32_t> params)
{
    Bytes c;
    auto put = [&c](std::uint32_t v, int w) {
        for (int i = 0; i < w; ++i)
            c.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(12 + 4 * static_cast<std::uint32_t>(params.size()), 4);
    put(1, 2);
    put(code, 2);
    put(tid, 4);
    for (std::uint32_t p : params)
        put(p, 4);
    return c;
}

TEST(SimulatorUsbAdapter, ContainersInAndOut)
{
    sim::usb::UsbAdapter usb(std::make_shared<sim::CameraCore>(simtest::y20()));
    EXPECT_EQ(usb.productName(), "Y 20");
    const sim::usb::ContainerReply open = usb.transact(command(0x1002, 0, {1}), nullptr);
    // The response is container type 3 with code 0x2001 and the command's transaction ID, here 0
    // and in the next call 5.
    EXPECT_EQ(open.response, (Bytes{12, 0, 0, 0, 3, 0, 0x01, 0x20, 0, 0, 0, 0}));
    EXPECT_FALSE(open.hasDataIn);

    const sim::usb::ContainerReply ids = usb.transact(command(0x1004, 5, {}), nullptr);
    EXPECT_EQ(ids.response, (Bytes{12, 0, 0, 0, 3, 0, 0x01, 0x20, 5, 0, 0, 0}));
    EXPECT_TRUE(ids.hasDataIn);
    // A count of 1 followed by the storage ID 0x00010001.
    EXPECT_EQ(ids.dataIn, (Bytes{1, 0, 0, 0, 1, 0, 1, 0}));

    // 0x0320, or 800, as the two-byte value sent for property 0x5007.
    const Bytes value{0x20, 0x03};
    EXPECT_EQ(usb.transact(command(0x1016, 6, {0x5007}), &value).response[6], 0x01);
    // Setting the property queued a change event: container type 4, code 0x4006, with the property
    // code as parameter. The queue is empty after this one is taken.
    EXPECT_EQ(usb.nextEventContainer(), (Bytes{16, 0, 0, 0, 4, 0, 0x06, 0x40, 0, 0, 0, 0, 0x07, 0x50, 0, 0}));
    EXPECT_FALSE(usb.nextEventContainer());

    // A container that is too short, too long or not a command is answered with General Error.
    for (const Bytes& bad : {Bytes{8, 0, 0, 0}, command(0x1001, 1, {1, 2, 3, 4, 5, 6}), Bytes{12, 0, 0, 0, 2, 0, 1, 0x10, 0, 0, 0, 0}})
        EXPECT_EQ(usb.transact(bad, nullptr).response[6], 0x02);
}

TEST(SimulatorUsbAdapter, FaultsBecomePipeFailures)
{
    sim::FaultOptions faults;
    // The fault applies to the first matching command alone, so the second 0x1004 succeeds. It is
    // reported as silence, whereas the malformed operation is reported as a stall.
    faults.stallOperation = 0x1004;
    faults.malformedOperation = 0x1005;
    faults.dropAfterBytes = 1000;
    sim::usb::UsbAdapter usb(std::make_shared<sim::CameraCore>(simtest::y20()), faults);
    ASSERT_EQ(usb.handle({0x1002, 0, {1}}, nullptr).code, 0x2001);
    EXPECT_EQ(usb.handle({0x1004, 1, {}}, nullptr).fault, Reply::Fault::silence);
    EXPECT_EQ(usb.handle({0x1004, 2, {}}, nullptr).fault, Reply::Fault::none);
    EXPECT_EQ(usb.handle({0x1005, 3, {0x00010001}}, nullptr).fault, Reply::Fault::stall);
    EXPECT_EQ(usb.handle({0x1001, 4, {}}, nullptr).fault, Reply::Fault::none); // DeviceInfo is short
    // This object's data crosses the 1000-byte limit. The disconnect happens once, and the same
    // request then goes through.
    EXPECT_EQ(usb.handle({0x1009, 5, {0x58000001}}, nullptr).fault, Reply::Fault::disconnect);
    EXPECT_EQ(usb.handle({0x1009, 6, {0x58000001}}, nullptr).fault, Reply::Fault::none);
}

TEST(SimulatorUsbAdapter, GoesAwayInTheMiddleOfLiveView)
{
    sim::FaultOptions faults;
    faults.liveViewDropAfterFrames = 1;
    sim::usb::UsbAdapter usb(std::make_shared<sim::CameraCore>(simtest::y20()), faults);
    ASSERT_EQ(usb.handle({0x1002, 0, {1}}, nullptr).code, 0x2001);
    ASSERT_EQ(usb.handle({0x9201, 1, {}}, nullptr).code, 0x2001);
    // Starting live view takes a while, during which 0x90C8 answers busy, 0x2019. The loop polls
    // at most ten times, t serving as both counter and transaction ID.
    for (std::uint32_t t = 2; t < 12 && usb.handle({0x90C8, t, {}}, nullptr).code == 0x2019; ++t) {
    }
    EXPECT_EQ(usb.handle({0x9428, 20, {}}, nullptr).fault, Reply::Fault::none);
    // One frame is allowed by the option, so the second request meets the disconnect.
    EXPECT_EQ(usb.handle({0x9428, 21, {}}, nullptr).fault, Reply::Fault::disconnect);
}

TEST(SimulatorUsbAdapter, ServesTheInProcessCameraInterface)
{
    sim::FaultOptions faults;
    faults.stallOperation = 0x1004;
    // Held through the base interface, so the calls below check that the adapter's overrides
    // behave as they do when called directly.
    std::unique_ptr<platform::usbcamera::InProcessCamera> camera =
        std::make_unique<sim::usb::UsbAdapter>(std::make_shared<sim::CameraCore>(simtest::y20()), faults);
    EXPECT_EQ(camera->productName(), "Y 20");
    EXPECT_EQ(camera->handle({0x1002, 0, {1}}, nullptr).code, 0x2001);
    EXPECT_EQ(camera->handle({0x1004, 1, {}}, nullptr).fault, Reply::Fault::silence);
    const Reply ids = camera->handle({0x1004, 2, {}}, nullptr);
    EXPECT_TRUE(ids.hasData);
    EXPECT_EQ(ids.data.size(), 8u);
    const Bytes value{0x20, 0x03};
    ASSERT_EQ(camera->handle({0x1016, 3, {0x5007}}, &value).code, 0x2001);
    // The same change event as in the container test, but already decoded into code and
    // parameters.
    const std::optional<sim::usb::Event> e = camera->nextEvent();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code, 0x4006);
    EXPECT_EQ(e->parameters, std::vector<std::uint32_t>{0x5007});
}

} // namespace
