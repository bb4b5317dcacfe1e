#pragma once

// Public symbols of the TCP stream library.
#define SLV_NET_API __attribute__((visibility("default")))
