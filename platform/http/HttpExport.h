#pragma once

// Public symbols of the HTTP client library.
#define SLV_HTTP_API __attribute__((visibility("default")))
