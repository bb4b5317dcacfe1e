// A USB camera's capability texts become this library's: known ones in
// their order, unknown ones dropped.
#include <gtest/gtest.h>

#include "BGLCameraDevice.h"
#include "../../platform/usbcamera/TaskQueue.h"
#include "platform/usbcamera/UsbCamera.h"

using namespace bellgate;

TEST(UsbCapabilities, EachKnownTextBecomesItsOwnAndOthersAreDropped)
{
    const struct {
        const char* usb;
        const char* own; // "" when dropped
    } cases[] = {
        {"ICCameraDeviceCanTakePicture", BGLCameraDeviceCanTakePicture},
        {"ICCameraDeviceCanTakePictureUsingShutterReleaseOnCamera",
         BGLCameraDeviceCanTakePictureUsingShutterReleaseOnCamera},
        {"ICCameraDeviceCanDeleteOneFile", BGLCameraDeviceCanDeleteOneFile},
        {"ICCameraDeviceCanDeleteAllFiles", BGLCameraDeviceCanDeleteAllFiles},
        {"ICCameraDeviceCanSyncClock", BGLCameraDeviceCanSyncClock},
        {"ICCameraDeviceCanReceiveFile", BGLCameraDeviceCanReceiveFile},
        {"ICCameraDeviceCanAcceptPTPCommands", BGLCameraDeviceCanAcceptPTPCommands},
        {"ICCameraDeviceCanEjectMedia", ""},
        {"icCameraDeviceCanSyncClock", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usb);
        EXPECT_EQ(BGLCameraDevice::ToBGLCapability(c.usb), c.own);
    }
    // The texts are the library's own names.
    EXPECT_EQ(BGLCameraDevice::ToBGLCapability("ICCameraDeviceCanSyncClock"), "BGLCameraDeviceCanSyncClock");

    const std::vector<std::string> listed{"ICCameraDeviceCanAcceptPTPCommands", "unknown",
                                          "ICCameraDeviceCanTakePicture", "ICCameraDeviceCanDeleteOneFile"};
    EXPECT_EQ(BGLCameraDevice::ToBGLCapabilities(listed),
              (std::vector<std::string>{BGLCameraDeviceCanAcceptPTPCommands, BGLCameraDeviceCanTakePicture,
                                        BGLCameraDeviceCanDeleteOneFile}));
    EXPECT_TRUE(BGLCameraDevice::ToBGLCapabilities({"unknown"}).empty());
}

// A USB camera's capabilities are its own list, mapped, when a session is
// asked for and again at readiness, which also takes its mount point; a
// missing dictionary of the client's is made at readiness.
TEST(UsbCapabilities, TakenFromTheCamerasOwnListWithItsMountPoint)
{
    // The session's answer comes to this thread, as the program's run loop takes it.
    TaskQueue loop;
    auto camera = std::make_shared<platform::usbcamera::UsbCamera>("none", nullptr);
    camera->setExecutor(loop.executor());
    EXPECT_EQ(camera->capabilities(), std::vector<std::string>{"ICCameraDeviceCanAcceptPTPCommands"})
        << "the layer takes the camera's PTP operations";
    EXPECT_EQ(camera->mountPoint(), "") << "a PTP camera is mounted nowhere";
    camera->setCapabilities({"ICCameraDeviceCanSyncClock", "unknown", "ICCameraDeviceCanAcceptPTPCommands"});
    struct SessionAnswer : BGLDeviceDelegate {
        bool answered = false;
        BGLErrorOpt error;
        void deviceDidOpenSession(BGLDevice&, const BGLErrorOpt& e) override
        {
            answered = true;
            error = e;
        }
    } sessionAnswer;
    auto device = std::make_shared<BGLCameraDevice>();
    device->setUsbDevice(camera);
    device->setDelegate(&sessionAnswer);
    device->requestOpenSession(false);
    EXPECT_EQ(device->capabilities(),
              (std::vector<std::string>{BGLCameraDeviceCanSyncClock, BGLCameraDeviceCanAcceptPTPCommands}));
    EXPECT_EQ(device->mountPoint(), "");
    // This camera has no link: the session is refused, and the answer says so.
    ASSERT_TRUE(loop.runUntil([&] { return sessionAnswer.answered; }));
    EXPECT_TRUE(sessionAnswer.error.has_value());

    camera->setCapabilities({"ICCameraDeviceCanDeleteOneFile"});
    camera->setMountPoint("/media/camera");
    device->cameraCatalogComplete(*camera, std::nullopt);
    EXPECT_EQ(device->capabilities(), std::vector<std::string>{BGLCameraDeviceCanDeleteOneFile});
    EXPECT_EQ(device->mountPoint(), "/media/camera");
    ASSERT_NE(device->userData(), nullptr);
    EXPECT_TRUE(device->userData()->empty());
}
