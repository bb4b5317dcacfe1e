#pragma once

// Symbols of the platform core library that other deliverables may use.
// Everything else stays hidden (-fvisibility=hidden); on ELF the importing
// side needs no attribute of its own, so both sides share one definition.
#define SLV_PLATFORM_API __attribute__((visibility("default")))
