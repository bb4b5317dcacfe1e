// A USB camera's capability texts become this library's: known ones in
// their order, unknown ones dropped.
#include <gtest/gtest.h>

#include "BGLCameraDevice.h"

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
