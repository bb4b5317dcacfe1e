#pragma once

// Symbols of the platform core library that other deliverables may use.
#if defined(SOLVANE_PLATFORM_CORE_BUILD)
#define SLV_PLATFORM_API __attribute__((visibility("default")))
#else
#define SLV_PLATFORM_API __attribute__((visibility("default")))
#endif
