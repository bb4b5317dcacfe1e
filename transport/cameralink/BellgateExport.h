#pragma once

// Public symbols of the camera-link library.
#define SLV_BELLGATE_API __attribute__((visibility("default")))
