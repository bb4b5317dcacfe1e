/*
 * Drives the USB camera browser and its cameras without hardware. A scripted core is attached as
 * an in-process camera, or a stub backend is handed to the browser, and a recorder keeps what the
 * browser reports. Answers go through the TaskQueue's executor, so they run while the test waits
 * in runUntil; the test that drops the last reference sets no executor and uses atomics instead. A
 * core that a test attaches is detached again at its end.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <thread>
#include <mutex>

#include "TaskQueue.h"
#include "platform/usbcamera/InProcessCamera.h"
#include "platform/usbcamera/UsbBackend.h"
#include "platform/usbcamera/UsbCameraBrowser.h"

using namespace platform::usbcamera;
using namespace std::chrono_literals;

namespace {

// Replies from fields the test sets and logs what arrives. The mutex is public because the tests
// lock it themselves to change the script or read the log.
class ScriptedCore final : public InProcessCamera {
public:
    std::string productName() const override { return "Scripted"; }
    InProcessReply handle(const InProcessRequest& request, const std::vector<std::uint8_t>* dataOut) override
    {
        std::lock_guard lock(mutex);
        requests.push_back(request);
        if (dataOut)
            received = *dataOut;
        InProcessReply reply;
        reply.fault = nextFault;
        if (request.code == 0x1001) {
            reply.hasData = true;
            // 12 header bytes + 1012 = 1024 = 2 * 512, so no short packet marks the end of the
            // data.
            reply.data.assign(1012, 0x33); // with its header exactly two packets
        }
        return reply;
    }
    std::optional<InProcessEvent> nextEvent() override
    {
        std::lock_guard lock(mutex);
        if (!pendingEvent)
            return std::nullopt;
        auto e = pendingEvent;
        // Handed out once: without the reset, each poll would deliver the same event again.
        pendingEvent.reset();
        return e;
    }

    std::mutex mutex;
    std::vector<InProcessRequest> requests;
    std::vector<std::uint8_t> received;
    InProcessReply::Fault nextFault = InProcessReply::Fault::none;
    std::optional<InProcessEvent> pendingEvent;
};

struct Recorder final : UsbCameraBrowserDelegate {
    void usbCameraAdded(const std::shared_ptr<UsbCamera>& camera, bool) override { added.push_back(camera); }
    void usbCameraRemoved(const std::shared_ptr<UsbCamera>& camera, bool) override { removed.push_back(camera); }
    void usbCamerasEnumerated() override { enumerated = true; }
    std::vector<std::shared_ptr<UsbCamera>> added, removed;
    bool enumerated = false;
};

// A bare PTP command container, little-endian: length 12, type 1, code, transaction id 0. Code
// 0x1001 becomes the bytes 01 10. The id stays 0 here; the session test expects the core to see 1,
// so the number is filled in on the way.
std::vector<std::uint8_t> command(std::uint16_t code)
{
    return {12, 0, 0, 0, 1, 0, std::uint8_t(code), std::uint8_t(code >> 8), 0, 0, 0, 0};
}

// Sends one command and waits for its answer: the link error, or none.
std::optional<LinkError> errorOf(TaskQueue& loop, UsbCamera& camera, std::uint16_t code)
{
    std::optional<LinkError> error;
    bool answered = false;
    camera.sendCommand(command(code), std::nullopt,
                       [&](const std::vector<std::uint8_t>*, const std::vector<std::uint8_t>&,
                           std::optional<LinkError> e) {
                           answered = true;
                           error = e;
                       });
    // EXPECT, since ASSERT cannot return from a function with a result. A timeout therefore also
    // yields an empty optional, with the failure already recorded.
    EXPECT_TRUE(loop.runUntil([&] { return answered; }));
    return error;
}

} // namespace

TEST(UsbCameraBrowser, ReportsEnumeratedWithoutAnyCamera)
{
    // Declared first so that it is destroyed last, after the browser that was given its executor
    // and a pointer to the recorder.
    TaskQueue loop;
    Recorder recorder;
    UsbCameraBrowser browser;
    browser.start(&recorder, loop.executor());
    EXPECT_TRUE(loop.runUntil([&] { return recorder.enumerated; }));
    EXPECT_TRUE(recorder.added.empty());
}

TEST(UsbCameraBrowser, InProcessCameraCarriesTransactionsEventsAndDeparture)
{
    auto core = std::make_shared<ScriptedCore>();
    // Attached before start, so the camera belongs to the first enumeration and is already in
    // added when enumerated turns true.
    attachInProcessCamera(core);
    TaskQueue loop;
    Recorder recorder;
    UsbCameraBrowser browser;
    browser.start(&recorder, loop.executor());
    ASSERT_TRUE(loop.runUntil([&] { return recorder.enumerated; }));
    ASSERT_EQ(recorder.added.size(), 1u);
    auto camera = recorder.added[0];
    EXPECT_EQ(camera->name(), "Scripted");
    camera->setExecutor(loop.executor());

    // The outer optional tells whether the callback ran, the inner one carries its error: success
    // stores an empty inner value, so has_value() is true while *opened tests false.
    std::optional<std::optional<LinkError>> opened;
    camera->openSession([&](std::optional<LinkError> e) { opened = e; });
    ASSERT_TRUE(loop.runUntil([&] { return opened.has_value(); }));
    EXPECT_FALSE(*opened);
    EXPECT_TRUE(camera->hasOpenSession());

    bool answered = false;
    std::size_t inSize = 0;
    std::size_t responseSize = 0;
    camera->sendCommand(command(0x1001), std::nullopt,
                        [&](const std::vector<std::uint8_t>* in, const std::vector<std::uint8_t>& response,
                            std::optional<LinkError> e) {
                            answered = true;
                            inSize = in ? in->size() : 0;
                            responseSize = response.size();
                            EXPECT_FALSE(e);
                        });
    ASSERT_TRUE(loop.runUntil([&] { return answered; }));
    EXPECT_EQ(inSize, 1012u);
    EXPECT_EQ(responseSize, 12u);
    {
        // The block frees the mutex before the next command, whose handle call needs it. Opening
        // the session was request 0 with id 0, the command request 1 with id 1.
        std::lock_guard lock(core->mutex);
        ASSERT_EQ(core->requests.size(), 2u);
        EXPECT_EQ(core->requests[0].transactionId, 0u);
        EXPECT_EQ(core->requests[1].transactionId, 1u);
    }

    // Left true, it would end the next wait before the new answer ran.
    answered = false;
    camera->sendCommand(command(0x1016), std::vector<std::uint8_t>(500, 7),
                        [&](const std::vector<std::uint8_t>* in, const std::vector<std::uint8_t>&,
                            std::optional<LinkError> e) {
                            answered = true;
                            EXPECT_EQ(in, nullptr);
                            EXPECT_FALSE(e);
                        });
    ASSERT_TRUE(loop.runUntil([&] { return answered; }));
    EXPECT_EQ(core->received.size(), 500u);

    std::vector<std::uint8_t> event;
    // Set before the event is posted, because the core gives it out only once.
    camera->setEventHandler([&](const std::vector<std::uint8_t>& e) { event = e; });
    {
        std::lock_guard lock(core->mutex);
        core->pendingEvent = InProcessEvent{0x4002, 0, {0x1234}};
    }
    ASSERT_TRUE(loop.runUntil([&] { return !event.empty(); }));
    // 12 header bytes plus one 4-byte parameter.
    EXPECT_EQ(event.size(), 16u);

    detachInProcessCamera(core);
    ASSERT_TRUE(loop.runUntil([&] { return !recorder.removed.empty(); }));
    EXPECT_EQ(recorder.removed[0], camera);
    EXPECT_EQ(errorOf(loop, *camera, 0x1001), LinkError::disconnected);
}

TEST(UsbCameraBrowser, InjectedFaultsEndInErrorsWithinTheTimeout)
{
    auto core = std::make_shared<ScriptedCore>();
    attachInProcessCamera(core);
    TaskQueue loop;
    Recorder recorder;
    UsbCameraBrowser browser;
    browser.start(&recorder, loop.executor());
    ASSERT_TRUE(loop.runUntil([&] { return recorder.enumerated; }));
    ASSERT_FALSE(recorder.added.empty());
    // A camera of its own with a short transfer timeout.
    auto camera = std::make_shared<UsbCamera>(
        "short", [] { return std::unique_ptr<UsbTransfer>(); }, LinkSettings{100ms, 1 << 20});
    camera->setExecutor(loop.executor());
    EXPECT_EQ(errorOf(loop, *camera, 0x1001), LinkError::disconnected); // the device could not be opened

    auto real = recorder.added[0];
    real->setExecutor(loop.executor());
    for (auto fault : {InProcessReply::Fault::stall, InProcessReply::Fault::disconnect}) {
        {
            std::lock_guard lock(core->mutex);
            // handle never clears the fault, so it holds for each request until the next round
            // replaces it.
            core->nextFault = fault;
        }
        EXPECT_EQ(errorOf(loop, *real, 0x1001),
                  fault == InProcessReply::Fault::stall ? LinkError::stall : LinkError::disconnected);
    }
    detachInProcessCamera(core);
}

// A queued request may hold the camera's last reference once its owner lets
// go: the camera is then destroyed on its own transfer thread, which must not
// wait for itself.
TEST(UsbCamera, DroppingTheOwnerWhileARequestIsQueuedDoesNotDeadlock)
{
    // Lives in the camera's factory, so its destructor shows that the camera has let the factory
    // go. The flag is shared separately because it is read after the sentinel is gone.
    struct Sentinel {
        std::shared_ptr<std::atomic<bool>> destroyed = std::make_shared<std::atomic<bool>>(false);
        ~Sentinel() { *destroyed = true; }
    };
    auto sentinel = std::make_shared<Sentinel>();
    const auto destroyed = sentinel->destroyed;
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    auto camera = std::make_shared<UsbCamera>("Dropped", [sentinel, released]() -> std::unique_ptr<UsbTransfer> {
        released.wait_for(5s); // until the owner has let go
        return nullptr;
    });
    // The test's own reference would keep the sentinel alive and the flag false.
    sentinel.reset();
    std::atomic<bool> answered{false};
    camera->sendCommand(command(0x1001), std::nullopt,
                        [&answered](std::vector<std::uint8_t>*, const std::vector<std::uint8_t>&,
                                    std::optional<LinkError>) { answered = true; });
    camera.reset(); // the queued job now holds the only reference
    // Released only after the reset: the other way round, the job could finish first and the
    // camera would be destroyed on this thread, leaving the case untested.
    release->set_value();
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!*destroyed && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(*destroyed) << "the camera's destruction waits for its own thread";
}

// The browser counts the backends it is given: the enumeration ends once each
// has listed its cameras, however many there are.
TEST(UsbCameraBrowser, EnumerationEndsWhenEveryGivenBackendHasListed)
{
    // Lists and finishes inside start, possibly before a later backend has started. With three of
    // them, the first backendEnumerated must not end the enumeration, or added could hold fewer
    // than three.
    struct Bus final : UsbBackend {
        void start(UsbBackendListener& listener) override
        {
            listener.backendAdded(std::make_shared<UsbCamera>("On the bus", nullptr));
            listener.backendEnumerated();
        }
        void stop() override {}
    };
    // With 0 no backend ever calls back, so the browser has to report the end by itself.
    for (std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(3)}) {
        SCOPED_TRACE(count);
        TaskQueue loop;
        Recorder recorder;
        UsbCameraBrowser browser(std::vector<UsbCameraBrowser::BackendFactory>(
            count, [] { return std::unique_ptr<UsbBackend>(std::make_unique<Bus>()); }));
        browser.start(&recorder, loop.executor());
        EXPECT_TRUE(loop.runUntil([&] { return recorder.enumerated; }));
        EXPECT_EQ(recorder.added.size(), count);
        browser.stop();
    }
}
