#pragma once

// Symbols of the crypto layer that other libraries may use.
#define SLV_CRYPTO_API __attribute__((visibility("default")))
