#pragma once

// The upload server's reply as the library keeps it: seven fixed text fields,
// each filled with at most its size in bytes (not always NUL-terminated).
// Also stored whole as record 2020, so the layout is fixed.
#include <cstddef>

struct ulix_ResponseInfo {
    char text1[32];
    char date[16];      // 14 digits: YYYYMMDDhhmmss
    char pcId[16];
    char message[32];   // empty when the server accepted the upload
    char status[16];    // third and fourth characters: the result, "00" success
    char text6[16];
    char number[16];    // decimal
};
static_assert(sizeof(ulix_ResponseInfo) == 144);
static_assert(offsetof(ulix_ResponseInfo, date) == 32);
static_assert(offsetof(ulix_ResponseInfo, pcId) == 48);
static_assert(offsetof(ulix_ResponseInfo, message) == 64);
static_assert(offsetof(ulix_ResponseInfo, status) == 96);
static_assert(offsetof(ulix_ResponseInfo, text6) == 112);
static_assert(offsetof(ulix_ResponseInfo, number) == 128);
