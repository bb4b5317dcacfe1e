#pragma once

// Public symbols of the DNS-SD library.
#define SLV_DNSSD_API __attribute__((visibility("default")))
