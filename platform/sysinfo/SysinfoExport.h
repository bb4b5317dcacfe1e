#pragma once

// Symbols of the system-information library that other deliverables may use.
#define SLV_SYSINFO_API __attribute__((visibility("default")))
