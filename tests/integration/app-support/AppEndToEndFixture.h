#pragma once

// The camera-and-folders set-up every end-to-end test of the application
// shares: the simulated camera on loopback over PTP-IP (static DNS-SD list,
// paired), the module's console captured, a pictures folder in the test's
// private home and the staged module checked; a missing camera or module fails.

#include "app/bridge/AppController.h"

#include "TransportTestSupport.h"
#include "simulator/core/CameraCore.h"
#include "simulator/ptpip/PtpIpResponder.h"

#include "../../platform/ui/QtTestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

namespace appe2e {

using namespace transporttest;

class AppEndToEndFixture : public QtAppSuite {
protected:
    static constexpr const char* kCameraGuid = "5AF0A1B2";

    void SetUp() override;
    void TearDown() override;

    // The module loaded and opened through `controller`, the first camera
    // found and connected (null on failure, the reason in `why`).
    std::shared_ptr<solvane::bridge::DeviceDetails> connect(std::string& why);
    // The camera disconnected and the module's SDK freed, so that the next
    // test of the process can open it again; true when the SDK was freed.
    bool closeCamera();
    // The camera taken away: its responder stops and its connections drop.
    void pullCamera();
    // The camera served again, before connect(), as another model or with
    // faults; `served` is then the camera's core.
    void serveCamera(::sim::CameraModel model, const ::sim::FaultOptions& faults = {});
    // A model of simulator/models by its file name ("Y5").
    static ::sim::CameraModel model(const std::string& name);
    // The number of entries in a folder (0 when it does not exist).
    static std::size_t entries(const std::filesystem::path& folder);
    // What the module wrote to its console so far, for failure messages.
    std::string log() const { return consoleText.text(); }

    ::sim::CameraCore core {model("Y20")};
    ::sim::CameraCore* served = &core;
    std::unique_ptr<::sim::PtpIpResponder> responder;
    std::filesystem::path pictures; // a fresh folder under the private home
    // The module's procedures write the console from its threads at once (the
    // application's is std::cout, which bears that): a text buffer under a lock.
    class LockedText : public std::stringbuf {
    public:
        std::string text() const
        {
            std::lock_guard lock(mutex_);
            return str();
        }

    protected:
        std::streamsize xsputn(const char* s, std::streamsize n) override
        {
            std::lock_guard lock(mutex_);
            return std::stringbuf::xsputn(s, n);
        }
        int_type overflow(int_type c) override
        {
            std::lock_guard lock(mutex_);
            return std::stringbuf::overflow(c);
        }

    private:
        mutable std::recursive_mutex mutex_; // xsputn calls overflow when the buffer is full
    };
    LockedText consoleText;
    std::ostream console {&consoleText};
    std::unique_ptr<solvane::bridge::AppController> controller = std::make_unique<solvane::bridge::AppController>();
    solvane::bridge::HvCapInfo capabilities; // what connect() got from the camera

private:
    void startResponder(const ::sim::FaultOptions& faults);

    bool sdkOpen_ = false;
    std::unique_ptr<::sim::CameraCore> otherCore_;
};

// A refresh of the capability sync started by `start` with its `done`,
// waited for on this thread's run loop; true when it was applied.
template <class Start> bool syncApplied(Start&& start, std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    auto outcome = std::make_shared<std::optional<bool>>();
    start([outcome](bool applied) { *outcome = applied; });
    return pumpUntil([&] { return outcome->has_value(); }, limit) && **outcome;
}

} // namespace appe2e
