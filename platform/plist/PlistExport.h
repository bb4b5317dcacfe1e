#pragma once

// Symbols of the property-list library that other deliverables may use.
#define SLV_PLIST_API __attribute__((visibility("default")))
