#pragma once

// Public symbols of the program-launch library.
#define SLV_LAUNCH_API __attribute__((visibility("default")))
