#pragma once

// Public symbols of the USB camera library.
#define SLV_USBCAMERA_API __attribute__((visibility("default")))
